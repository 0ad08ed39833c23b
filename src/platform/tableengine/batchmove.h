#pragma once

class TDataSet;
class TTable;

// Copies every row of a source (a query result or a table) into a new destination table
// that takes the source's columns.
class TBatchMove
{
public:
    enum TBatchMode { batCopy };

    TDataSet *Source = nullptr;
    TTable *Destination = nullptr;
    TBatchMode Mode = batCopy;

    void Execute();
    int MovedCount() const { return m_moved; }

private:
    int m_moved = 0;
};

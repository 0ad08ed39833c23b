#pragma once

#include <functional>
#include <vector>

class TTable;

// Links a table to what follows its current row: grids, edits and detail tables.
class TDataSource
{
public:
    explicit TDataSource(TTable *dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    TTable *DataSet() const { return m_dataSet; }
    void SetDataSet(TTable *dataSet);
    bool Enabled = true;
    // Called after the current row of the dataset changed.
    std::function<void()> OnDataChange;

private:
    friend class TTable;
    TTable *m_dataSet = nullptr;
    std::vector<TTable *> m_details;
};

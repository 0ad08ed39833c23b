#pragma once

#include <QString>

class TOszlop;
class TTable;
class TTablazat2SorAdat;

// The storage of a year's user-defined tables, for the window that edits them: the table
// names N<yyyy>TBL, the column titles N<yyyy>OSZ and the rows N<yyyy>T01..T19, ordered by the
// key K0. Every table object is the caller's; none of the routines shows a message.
class TTablazatDB
{
public:
    // dataDir may come with or without a trailing '/'.
    explicit TTablazatDB(const QString &dataDir);

    QString DataDir;  // the company directory, ending in '/'

    // Opens tableName of DataDir on indexName (empty: the primary key). False on any error.
    bool OpenTable(TTable &table, const QString &tableName, const QString &indexName);
    // Closes the table; errors are swallowed.
    void CloseTable(TTable &table);
    bool OpenTblTable(TTable &table, int year);
    void CloseTblTable(TTable &table);
    bool OpenOszTable(TTable &table, int year);
    void CloseOszTable(TTable &table);
    bool OpenRowTable(TTable &table, int year, int tableNumber);
    void CloseRowTable(TTable &table);

    // Renames the current TBL row, on which the caller has positioned the table.
    bool WriteTableName(TTable &table, const QString &name);
    // False when the table has no row for oszlop.SORSZAM.
    bool WriteColumnTitles(TTable &table, const TOszlop &oszlop);
    bool ReadColumnTitles(TTable &table, TOszlop &oszlop, int tableNumber);
    // The titles of the columns A, B and C and whether each is shown, from the current OSZ row.
    static void ReadValueColumnTitles(const TTable &table, TOszlop &oszlop);

    // The current row without its key K0.
    static bool ReadRow(TTable &table, TTablazat2SorAdat &sor);
    // The current row; its key and its computed values A, B and C are kept.
    bool UpdateRow(TTable &table, const TTablazat2SorAdat &sor);
    // A new row before the current one or after the last, with A, B and C 0; its key goes
    // into sor.K0. When no key fits between the neighbours the rows are renumbered first.
    bool AddRow(TTable &table, TTablazat2SorAdat &sor, bool before);
    // Deletes the current row.
    bool DeleteRow(TTable &table);
};

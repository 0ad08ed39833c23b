#pragma once

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class TTable;

// One user-defined table of a year loaded into memory for evaluation and output: its name,
// the titles of its value columns and its rows in order. The constructor loads it; State
// tells how that went.
class TTablazat2
{
public:
    static constexpr int Loaded = 0;
    static constexpr int LoadFailed = 1;     // what was read before the failure stays
    static constexpr int TitlesMissing = 2;  // no TBL or OSZ row for the table; rows loaded

    // dataDir may come with or without a trailing '/'.
    TTablazat2(int tableNumber, int year, const QString &dataDir);

    // The tables loading the table reads (see TableLayouts::RunTables): the year's names,
    // titles and the table's rows.
    static QStringList TablesRead(int tableNumber, int year);

    QString DataDir;                        // the company directory, ending in '/'
    quint16 Ev = 0;
    std::vector<TTablazat2SorAdat> Rows;    // in K0 order; their K0 is not loaded (0)
    TOszlop Oszlop;                         // only the titles and flags of A, B and C
    int State = Loaded;
    QString TableName;
    int TableNo = 0;                        // 1..19

private:
    void Load();
    void OpenYearTable(TTable &table, const QString &code);
    void LoadName(TTable &table);
    void LoadTitles(TTable &table);
    void LoadRows(TTable &table);
};

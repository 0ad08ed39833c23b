#pragma once

#include "database/records/statisztika.h"

#include <QString>

class TDorvinDB;
class TListak;
class TStatParameterek;
class TTable;

// The usage statistics of the open company: stores each period of use in the year's
// N<yyyy>STA table and builds the temporary tables the two statistics reports run on.
class TStat
{
public:
    // The journals of the per-journal count: the cash and bank drawers 1..6 keep their own
    // numbers, the invoices follow them.
    static constexpr int ImportedDrawer = 6;
    static constexpr int CustomerJournal = 7;
    static constexpr int SupplierJournal = 8;
    // The months of the count: 00 opening values, 01..12 and 13.
    static constexpr int MonthCount = 14;

    TDorvinDB *Db = nullptr;        // the open company's, not owned
    TListak *Listak = nullptr;      // the open company's, not owned
    TStatisztika Session;           // the program visit of the open company
    TStatisztika Work;              // the visit being copied

    // A company has been opened: its objects are handed over and its program visit starts.
    void StartSession(TDorvinDB &db, TListak &listak);
    // The company closes: the program visit ends now and is stored for the logged-in user.
    bool StoreProgramVisit();
    // Appends rec to N<yyyy>STA of the open year; a failed write is reported (message 4 or
    // 128) and lost. False when the table cannot be opened.
    bool StoreSession(TStatisztika &rec);

    // The users and visits tables of the period report, in the work directory, opened
    // exclusively. False on any error.
    bool CreateSessionTempTables(TTable &users, TTable &visits);
    // The detail (journal and document number) and summary (journal) tables of the
    // per-journal count.
    bool CreateJournalCountTempTables(TTable &detail, TTable &summary);
    // Closes and deletes both; a table never created is skipped.
    static void DropTempTables(TTable &t1, TTable &t2);

    // Copies each selected user found in userTable into users and the user's qualifying rows
    // of statTable into visits. 0 when a user was copied, 1 when none, -1 on a failure.
    int SelectSessionData(TTable &users, TTable &visits, const TStatParameterek &params,
                          TTable &statTable, TTable &userTable);
    // Counts the entries and documents posted in year per journal and month (00 opening
    // values, 01..12): the cash and bank entries of N<yyyy>SAV by drawer, the customer and
    // supplier invoices of nfolyo by the month of their performance date. 0 when something
    // was counted, 1 when nothing, -1 on a failure.
    int CountPostedItems(TTable &detail, TTable &summary, int year);

    // "1. fiók" .. "5. fiók", "Idegen adatok" (drawer 6), "Vevő", "Szállító".
    static QString JournalName(int naplo);
    // The count column of a month (0..13) in the journal tables: prefix 'T' items, 'B'
    // documents, then the month in two digits.
    static QString CountField(QChar prefix, int month);
};

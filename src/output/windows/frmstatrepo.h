#pragma once

#include "output/statistics/stattotals.h"

#include "database/records/statisztika.h"
#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

class TDorvinDB;
class TQRLabel;
class TQRMemo;
class TStatParameterek;
class TTable;

// The period report of the usage statistics (layout qrStat): each user on pages of their
// own numbered from 1, the user's visits when the detailed list is asked for, and the
// user's result lines. Runs on the users and visits tables TStat filled; they stay the
// caller's, the visits linked to the users only while the layout lives.
class TfrmStatRepo
{
public:
    TfrmStatRepo(TDorvinDB &db, TTable &users, TTable &visits, const TStatParameterek &params);
    ~TfrmStatRepo();
    TfrmStatRepo(const TfrmStatRepo &) = delete;
    TfrmStatRepo &operator=(const TfrmStatRepo &) = delete;

    TQuickRep qrStat;

    // Builds the pages from the first user on.
    void Prepare();

private:
    void CreatePageHeader();
    void CreateUserBand();
    void CreateVisitBands();
    void CreateClosingBands();
    void StartPage();
    void AddVisit(bool &printBand);
    void ShowResults();

    TDorvinDB &m_db;
    TTable &m_users;
    TTable &m_visits;
    const TStatParameterek &m_params;
    TDataSource m_userSource;
    TStatisztika m_work;
    TStatTotals m_totals;
    TQRLabel *m_pageNumber = nullptr;
    TQRMemo *m_continuationRules = nullptr;
    TQRMemo *m_continuedEntry = nullptr;  // the captions of the visit columns on later pages
    TQRMemo *m_continuedExit = nullptr;
    TQRLabel *m_visitKind = nullptr;
    TQRMemo *m_resultCaptions = nullptr;
    TQRMemo *m_resultFigures = nullptr;
    TQRMemo *m_resultMessages = nullptr;
    TQRLabel *m_continues = nullptr;
};

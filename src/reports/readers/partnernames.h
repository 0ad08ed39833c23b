#pragma once

#include <QHash>
#include <QString>

class TDorvinDB;
class TTable;

// The partner names of one listing run, each looked up once by code in an open partner table
// (on an index led by the partner code) and kept for the rest of the run.
class TPartnerNames
{
public:
    TPartnerNames(TDorvinDB &db, TTable &partners);

    // False, with an empty name, when the code is 0 or not in the table.
    bool Find(int code, QString &name);

private:
    struct TEntry
    {
        bool Found = false;
        QString Name;
    };

    TDorvinDB &m_db;
    TTable &m_partners;
    QHash<int, TEntry> m_names;
};

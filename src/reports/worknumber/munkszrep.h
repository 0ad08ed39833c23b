#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TTable;

// The texts the screen layouts of the work-number extract head every page with.
struct TMunkszLayoutHead
{
    QString Databases;       // "N2024arc.db"
    QString Title;           // the period and "   Munkaszámos kivonat"
    QString CompanyName;
    QString TaxNumber;
    QString ColumnInterval;  // "00 - 99"
    QString WorkNumbers;     // every listed work number, each followed by ", "
};

// What the three screen layouts share (A4 portrait, mm, Arial): the page header with the
// company, the column interval, the listed work numbers (wrapped over as many lines as they
// take) and the layout's captions; the end line; a continuation line at the foot of every
// page but the one where the master rows end.
class TQRMunksz
{
public:
    virtual ~TQRMunksz();
    TQRMunksz(const TQRMunksz &) = delete;
    TQRMunksz &operator=(const TQRMunksz &) = delete;

    TQuickRep &Report() { return m_report; }

protected:
    // master: the table whose rows the layout walks.
    TQRMunksz(TTable &master, const TMunkszLayoutHead &head, const QStringList &captions, const QList<double> &lefts);
    // Links detail to the master's rows on masterField for as long as the layout lives.
    void LinkDetail(TTable &detail, const QString &masterField);

    TQuickRep m_report;
    TTable &m_master;

private:
    TDataSource m_link;
    TTable *m_linked = nullptr;
};

// Kinds 1 and 2: a line per result row, bold for a main column with a double rule above it
// (not above the first); in kind 2 each column's work numbers under it.
class TQRMunksz1 : public TQRMunksz
{
public:
    TQRMunksz1(TTable &result, TTable &detail, int kind, const TMunkszLayoutHead &head);

private:
    bool m_first = true;   // no result row printed yet
};

// Kind 3: every listed work number in bold between two rules, its columns under it.
class TQRMunksz2 : public TQRMunksz
{
public:
    TQRMunksz2(TTable &workNumbers, TTable &result, const TMunkszLayoutHead &head);
};

// Kind 4: every listed work number in bold between two rules, its items under it.
class TQRMunksz3 : public TQRMunksz
{
public:
    TQRMunksz3(TTable &workNumbers, TTable &detail, const TMunkszLayoutHead &head);
};

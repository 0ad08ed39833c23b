#pragma once

#include "platform/tableengine/datetime.h"

#include <QList>
#include <QString>

class TStatParameterek;
class TStatisztika;

// One result line of a user: the caption and the value, which the report prints in columns.
struct TStatResultLine
{
    QString Caption;
    QString Value;
    // A count, a duration or "-" for none: right-aligned in the value column. Otherwise a
    // message, which starts where the column starts.
    bool IsFigure = true;
};

// The totals of one user's visits in the period report and the result lines built from them.
class TStatTotals
{
public:
    // The time a visit lasted: its end minus its start whenever the end is later (across
    // midnight too), otherwise 0.
    static TDateTime VisitDuration(const TStatisztika &visit);
    // "<whole days> nap hh:nn:ss", to the nearest second.
    static QString FormatDuration(TDateTime duration);

    void Reset() { *this = TStatTotals(); }
    // Adds a visit; true when it is the first of its kind (program or posting) for the user.
    bool Add(const TStatisztika &visit);
    bool HasVisits() const { return m_programVisits + m_postingVisits > 0; }
    // The lines of the options asked for, in option order; a user without visits gets "-"
    // values.
    QList<TStatResultLine> ResultLines(const TStatParameterek &params) const;

private:
    static TStatResultLine TimeLine(QStringView caption, TDateTime total);

    TDateTime m_programTime = 0;
    TDateTime m_postingTime = 0;
    int m_programVisits = 0;
    int m_postingVisits = 0;
    int m_stored = 0;
    int m_entries = 0;
    int m_exits = 0;
};

#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>
#include <QStringList>

class TStatParameterek;
class TStatisztika;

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
    QStringList ResultLines(const TStatParameterek &params) const;

private:
    QString TimeLine(QStringView caption, TDateTime total) const;
    QString PostingTimeLine() const;

    TDateTime m_programTime = 0;
    TDateTime m_postingTime = 0;
    int m_programVisits = 0;
    int m_postingVisits = 0;
    int m_stored = 0;
    int m_entries = 0;
    int m_exits = 0;
};

/*
 * Adds up one user's visits of the period report by kind and turns the totals into caption and
 * value pairs for the options asked for. A program visit adds only its duration; a posting visit
 * adds its duration, its stored item count and its start and end. Reset clears the totals between
 * users, Add takes each qualifying visit and ResultLines reads them out.
 */
#include "stattotals.h"

#include "output/statistics/statparameterek.h"

#include "database/records/statisztika.h"
#include "database/text/stringhelpers.h"

#include <cmath>

namespace {

constexpr qint64 SecondsPerDay = 86400;
constexpr QStringView NoValue = u"-";
constexpr QStringView ClockChanged = u"Átállitották az időt és/vagy a dátumot";

constexpr QStringView ProgramTimeCaption = u"A programban eltöltött össz idő:";
constexpr QStringView PostingTimeCaption = u"A könyvelésben eltöltött össz idő:";
constexpr QStringView EntriesCaption = u"A könyvelésbe hányszor lépett be:";
constexpr QStringView ExitsCaption = u"A könyvelésből hányszor lépett ki:";
constexpr QStringView StoredCaption = u"Tárolt adatok száma:";

TStatResultLine Line(QStringView caption, const QString &value, bool isFigure = true)
{
    return {caption.toString(), value, isFigure};
}

} // namespace

TDateTime TStatTotals::VisitDuration(const TStatisztika &visit)
{
    return visit.KI > visit.BE ? visit.KI - visit.BE : 0;
}

QString TStatTotals::FormatDuration(TDateTime duration)
{
    // TDateTime is in days: 1.5 becomes 129600 seconds, that is 1 whole day and 43200 seconds
    // left, printed as "1 nap 12:00:00".
    const qint64 seconds = std::llround(duration * SecondsPerDay);
    const qint64 days = seconds / SecondsPerDay;
    const qint64 rest = seconds % SecondsPerDay;
    return QString::number(days) + QStringLiteral(" nap ") + TwoDigits(rest / 3600) + u':'
            + TwoDigits(rest / 60 % 60) + u':' + TwoDigits(rest % 60);
}

bool TStatTotals::Add(const TStatisztika &visit)
{
    const TDateTime duration = VisitDuration(visit);
    // Mkod 0 is a program visit; any other value counts as posting.
    if (visit.Mkod == 0) {
        m_programTime += duration;
        return ++m_programVisits == 1;
    }
    m_postingTime += duration;
    m_stored += visit.SRec;
    // A zero start or end is not counted as an entry or an exit.
    if (visit.BE != 0)
        ++m_entries;
    if (visit.KI != 0)
        ++m_exits;
    return ++m_postingVisits == 1;
}

QList<TStatResultLine> TStatTotals::ResultLines(const TStatParameterek &params) const
{
    const bool visits = HasVisits();
    // Count lines show "-" only when the user has no visits at all; a user with program visits
    // only gets 0.
    const auto count = [visits](int value) { return visits ? QString::number(value) : NoValue.toString(); };
    QList<TStatResultLine> lines;
    if (params.IsSet(TStatParameterek::ProgramTime))
        lines << (visits ? TimeLine(ProgramTimeCaption, m_programTime) : Line(ProgramTimeCaption, NoValue.toString()));
    // A user with visits in the period but none of them posting has no posting time either.
    if (params.IsSet(TStatParameterek::PostingTime))
        lines << (m_postingVisits > 0 ? TimeLine(PostingTimeCaption, m_postingTime)
                                      : Line(PostingTimeCaption, NoValue.toString()));
    if (params.IsSet(TStatParameterek::PostingEntries))
        lines << Line(EntriesCaption, count(m_entries));
    if (params.IsSet(TStatParameterek::PostingExits))
        lines << Line(ExitsCaption, count(m_exits));
    if (params.IsSet(TStatParameterek::StoredItems))
        lines << Line(StoredCaption, count(m_stored));
    return lines;
}

// A total of 0 means every visit ended before it started: the clock was set back.
TStatResultLine TStatTotals::TimeLine(QStringView caption, TDateTime total)
{
    // A message instead of a figure, so IsFigure is false.
    if (total > 0)
        return Line(caption, FormatDuration(total));
    return Line(caption, ClockChanged.toString(), false);
}

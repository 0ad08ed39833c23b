/*
 * Sums one user's visits of the period report by kind and renders each requested total as one text
 * line, the value appended after a caption padded with spaces. Program visits (Mkod 0) add only
 * their duration; other visits add their duration, their stored items and an entry or exit for a
 * nonzero start or end. ResultLines builds the lines in option order, with "- " where the user had
 * no visits.
 */
#include "stattotals.h"

#include "statparameterek.h"

#include "database/statisztika.h"
#include "database/stringhelpers.h"

#include <cmath>

namespace {

constexpr qint64 SecondsPerDay = 86400;
constexpr QStringView NoValue = u"- ";
constexpr QStringView ClockChanged = u"Átállitották az időt és/vagy a dátumot";

constexpr QStringView ProgramTimeCaption = u"A programban eltöltött össz idő:      ";
constexpr QStringView PostingTimeCaption = u"A könyvelésben eltöltött össz idő:   ";
constexpr QStringView EntriesCaption = u"A könyvelésbe hányszor lépett be:   ";
constexpr QStringView ExitsCaption = u"A könyvelésből hányszor lépett ki:   ";
constexpr QStringView StoredCaption = u"Tárolt adatok száma:                          ";

QString Line(QStringView caption, QStringView value)
{
    // Plain concatenation: the value begins right after the caption's trailing spaces.
    return caption.toString().append(value);
}

} // namespace

TDateTime TStatTotals::VisitDuration(const TStatisztika &visit)
{
    return visit.KI > visit.BE ? visit.KI - visit.BE : 0;
}

QString TStatTotals::FormatDuration(TDateTime duration)
{
    // The duration is in days: 0.25 gives 21600 seconds, printed as "0 nap 06:00:00".
    const qint64 seconds = std::llround(duration * SecondsPerDay);
    const qint64 days = seconds / SecondsPerDay;
    const qint64 rest = seconds % SecondsPerDay;
    return QString::number(days) + QStringLiteral(" nap ") + TwoDigits(rest / 3600) + u':'
            + TwoDigits(rest / 60 % 60) + u':' + TwoDigits(rest % 60);
}

bool TStatTotals::Add(const TStatisztika &visit)
{
    const TDateTime duration = VisitDuration(visit);
    if (visit.Mkod == 0) {
        m_programTime += duration;
        return ++m_programVisits == 1;
    }
    m_postingTime += duration;
    m_stored += visit.SRec;
    if (visit.BE != 0)
        ++m_entries;
    if (visit.KI != 0)
        ++m_exits;
    return ++m_postingVisits == 1;
}

QStringList TStatTotals::ResultLines(const TStatParameterek &params) const
{
    const bool visits = HasVisits();
    // Counts print as "- " only when the user had no visits at all.
    const auto count = [visits](int value) { return visits ? QString::number(value) : NoValue.toString(); };
    QStringList lines;
    if (params.IsSet(TStatParameterek::ProgramTime))
        lines << (visits ? TimeLine(ProgramTimeCaption, m_programTime) : Line(ProgramTimeCaption, NoValue));
    if (params.IsSet(TStatParameterek::PostingTime))
        lines << (visits ? PostingTimeLine() : Line(PostingTimeCaption, NoValue));
    if (params.IsSet(TStatParameterek::PostingEntries))
        lines << Line(EntriesCaption, count(m_entries));
    if (params.IsSet(TStatParameterek::PostingExits))
        lines << Line(ExitsCaption, count(m_exits));
    if (params.IsSet(TStatParameterek::StoredItems))
        lines << Line(StoredCaption, count(m_stored));
    return lines;
}

// A total of 0 means every visit ended before it started: the clock was set back.
QString TStatTotals::TimeLine(QStringView caption, TDateTime total) const
{
    // The clock message stands where the figure would be, after the caption.
    return Line(caption, total > 0 ? FormatDuration(total) : ClockChanged.toString());
}

// Visits in the period, but none of them posting.
QString TStatTotals::PostingTimeLine() const
{
    // The value becomes " - ", a space before NoValue.
    if (m_postingVisits == 0)
        return Line(PostingTimeCaption, QStringLiteral(" ").append(NoValue));
    return TimeLine(PostingTimeCaption, m_postingTime);
}

/*
 * Turns the report dialog's choices into users, period and options, and decides for each visit
 * whether it belongs in the report.
 */
#include "statparameterek.h"

#include "database/records/statisztika.h"

#include <algorithm>

bool TStatParameterek::ReadSelection(const QString &year, const QString &fromText,
                                     const QList<int> &tickedUsers,
                                     const std::array<bool, OptionCount> &optionBoxes,
                                     const QString &toText)
{
    UserCodes.clear();
    for (const int user : tickedUsers)
        UserCodes << QString::number(user);
    Year = year;
    TDateTime from = 0;
    TDateTime to = 0;
    // From and To change only when users and both dates are valid; otherwise the earlier values
    // stay.
    const bool datesGiven = DateTimeUtil::TryStrToDate(fromText, from)
            && DateTimeUtil::TryStrToDate(toText, to);
    if (!UserCodes.isEmpty() && datesGiven) {
        From = from;
        // TDateTime counts days, so +1 is the next midnight: a last day D at 00:00 gives To at D+1
        // 00:00, which admits visits ending on D.
        To = to + 1;
    }
    Options = optionBoxes;
    const bool anyOption = std::any_of(Options.cbegin(), Options.cend(), [](bool set) { return set; });
    return !UserCodes.isEmpty() && datesGiven && anyOption;
}

bool TStatParameterek::Qualifies(const TStatisztika &visit) const
{
    if (visit.BE < From || visit.KI > To)
        return false;
    const bool program = IsSet(ProgramTime);
    const bool posting = IsSet(PostingTime) || IsSet(PostingEntries) || IsSet(PostingExits);
    if (program && !posting)
        return visit.Mkod == 0;
    if (posting && !program)
        return visit.Mkod == 1;
    // Both kinds, or neither, as with only StoredItems or Detailed ticked, admit every visit in
    // the period.
    return true;
}

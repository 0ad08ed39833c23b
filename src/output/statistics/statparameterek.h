#pragma once

#include "platform/tableengine/datetime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class TStatisztika;

// What the period report of the usage statistics is asked for.
class TStatParameterek
{
public:
    static constexpr int OptionCount = 6;
    // The options in the order of their check boxes.
    enum Option {
        ProgramTime = 1,    // time spent in the program
        PostingTime,        // time spent posting
        PostingEntries,     // posting visits started
        PostingExits,       // posting visits ended
        StoredItems,        // entries posted
        Detailed            // every visit listed
    };

    QStringList UserCodes;  // the selected user numbers as text
    QString Year;
    TDateTime From = 0;
    TDateTime To = 0;       // the chosen last day + 1: its visits end before this midnight
    std::array<bool, OptionCount> Options{};

    bool IsSet(Option option) const { return Options[option - 1]; }

    // Takes the ticked users, the year and the dates (to moves on to the next midnight) and
    // the option boxes. True when users, two dates and at least one option are given; a date
    // text that is not a date counts as missing.
    bool ReadSelection(const QString &year, const QString &fromText, const QList<int> &tickedUsers,
                       const std::array<bool, OptionCount> &optionBoxes, const QString &toText);

    // A visit lies in the period and is of a kind the options ask about: program visits for
    // the program time alone, posting visits for the posting options alone, otherwise both.
    bool Qualifies(const TStatisztika &visit) const;
};

#pragma once

#include <QString>

class TNaploAltParAdat;

// The three kinds of the cash and bank book, as the radio group "rgrPBE" orders them, and the
// list fields each one fills.
enum class TPBanalKind { Cash = 0, Bank = 1, Other = 2 };

// The "Egyéb" lists and list name, remembered for the whole run of the program, across
// windows and companies; never saved. Empty at program start.
struct TPBanalOtherLists
{
    QString Increasing;
    QString Decreasing;
    QString Name;
};
TPBanalOtherLists &RememberedOtherLists();

// What choosing a kind puts into the window's list fields.
struct TPBanalKindFields
{
    QString Increasing;
    QString Decreasing;
    QString Name;
    bool NameReadOnly = true;  // the list name is typed only for "Egyéb"

    bool operator==(const TPBanalKindFields &) const = default;
};

// Cash and bank take their lists from the general parameters of the year open in the program
// (whichever year is listed), "Egyéb" the remembered values.
TPBanalKindFields PBanalKindFields(TPBanalKind kind, const TNaploAltParAdat &generalParams);

#pragma once

#include "database/records/boundedarray.h"
#include "database/records/cegadat.h"
#include "database/records/naploaltparadat.h"

#include <QString>
#include <array>

// The name of a user-defined table slot that is not in use (left out of the tables menu).
inline const QString UnusedTableSlot = QStringLiteral("##");

// The logged-in user and the open year. The login check fills the user fields, the year
// parameter load the year fields; nothing else writes them.
class TParam
{
public:
    // The parameter row of the older table format, kept only while such a table is converted.
    struct TLegacyAltPar
    {
        QString AB06, AB07, AB08, AB09, AB10, AB12;  // 60 characters each
        QString AB26, AB28;                          // 120 each
        qint16 MUNKASZAM = 0;
        qint16 AFAINT = 0;
        QString EUFA, EULA, EUTF;                    // 10 each
        int EUAK = 0;
        QString EUSZ;                                // 60
    };

    int UserNo = 0;                     // 1 is the owner, who holds every right
    QString UserName;
    QString UserFullName;
    int Ev = 0;                         // the open year; 0 when none is open
    bool PrevYearExists = false;
    std::array<bool, 4> BizonylatOptions{};
    quint8 Bizonylat = 0;               // not 0: print the posting document after posting
    quint8 EllenorzoErtek = 0;          // 1: ask for a control total before posting
    TBoundedArray<bool, 301, 400> Rights;
    TLegacyAltPar LegacyAltPar;
    std::array<qint16, 13> PeriodOpen{};  // 0 opening, 1..12 the months; 0 = closed
    TNaploAltParAdat AltPar;
    TBoundedArray<QString, 1, 19> TableNames;  // UnusedTableSlot marks an unused slot
    int ABC = 0;                        // background colour of the focused entry field
    int AFC = 0;                        // font colour of the focused entry field
    int EvaluateInterval = 0;           // warning-formula evaluation, milliseconds
    TCegadat Cegadat;

    // Whether column starts with one of the comma-separated prefixes of list. Case-sensitive;
    // an empty item (leading or doubled comma) matches every column, a trailing comma adds none.
    static bool IsInColumnList(const QString &list, const QString &column);
    // kind "P": a cash column, "B": a bank column, by the general parameters' lists.
    bool IsCashBankColumn(const QString &column, const QString &kind) const;
    // Puts value in place of the first occurrence of token.
    static QString ReplaceFirst(const QString &text, const QString &token, const QString &value);
    // 30 for any month number outside 1..12.
    static int DaysInMonth(int year, int month);
};

// The program's parameter object; set up with the program context.
extern TParam *Param;

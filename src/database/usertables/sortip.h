#pragma once

#include <QChar>
#include <QStringView>

#include <array>

// A row type of the user-defined tables: its code and its Hungarian and foreign labels.
struct TSorTip
{
    QChar Kod;
    QStringView Nev;
    QStringView IdegenNev;
};

inline constexpr int SorTipCount = 9;

// The row types in the order the tables list them; positions count from 1.
inline constexpr std::array<TSorTip, SorTipCount> SorTipok = {{
    {u'T', u"Táblázati sor", u"Sheet row"},
    {u'L', u"Lapdobás", u"Page feed"},
    {u'J', u"Jobbra igazított szöveg", u"Right margin text"},
    {u'B', u"Balra igazított szöveg", u"Left margin text"},
    {u'K', u"Középre igazított szöveg", u"Middle margin text"},
    {u'A', u"Vonal", u"Line"},
    {u'_', u"Vonal vastagsága: ", u"Line size: "},
    {u'F', u"Fejléc", u"Header"},
    {u'N', u"Nem nyomtatandó", u"No print"},
}};

// The position (1 to SorTipCount) of the first row type whose code is `kod`, compared
// exactly; -1 when there is none.
int FindSorTip(QChar kod);

/*
 * Turns a stored row of a user-defined table into the texts the table window shows. The row's kind
 * is the first character of K1, looked up with FindSorTip in SorTipok. The foreign flag picks
 * IdegenNev over Nev and K25 over K2. DetailLines switches on that kind to the header, formula and
 * line builders, and falls back to KindName; FontLines only filters on the kind.
 */
#include "sheetrows.h"

#include "database/usertables/sortip.h"
#include "platform/tableengine/formatfloat.h"

namespace {

// The detail panel shows a line row under the thickness entry.
constexpr QChar LineKind = u'A';
constexpr QChar LineSizeKind = u'_';

QChar KindCode(const QString &code)
{
    // A null QChar marks an empty code: KindName turns it into a single space and DetailLines
    // falls to its default.
    return code.isEmpty() ? QChar() : code.at(0);
}

QString SorTipName(QChar code, bool foreign)
{
    const int position = FindSorTip(code);
    // FindSorTip's result is used as a 1-based position, hence the minus one.
    const TSorTip &kind = SorTipok[size_t(position - 1)];
    return (foreign ? kind.IdegenNev : kind.Nev).toString();
}

struct TValueColumn
{
    bool Shown;
    QString Title;
    QString Formula;
};

QList<TValueColumn> ValueColumns(const TTablazat2SorAdat &row, const TOszlop &oszlop)
{
    return {{oszlop.AKELL, oszlop.AMEGN, row.AK}, {oszlop.BKELL, oszlop.BMEGN, row.BK}, {oszlop.CKELL, oszlop.CMEGN, row.CK}};
}

QStringList HeaderLines(const TOszlop &oszlop)
{
    QStringList lines{oszlop.SRSZMEGN, oszlop.MEGNMEGN};
    // A default row is enough here, since only the Shown flags and titles are read, never the
    // formulas.
    for (const TValueColumn &column : ValueColumns({}, oszlop)) {
        if (column.Shown)
            lines << column.Title;
    }
    return lines;
}

QStringList FormulaLines(const TTablazat2SorAdat &row, const TOszlop &oszlop)
{
    QStringList lines;
    for (const TValueColumn &column : ValueColumns(row, oszlop)) {
        if (column.Shown)
            lines << column.Title + QStringLiteral(" képlete: ") + column.Formula;
    }
    return lines;
}

} // namespace

namespace SheetRows {

QString KindName(const QString &code, bool foreign)
{
    const QChar kind = KindCode(code);
    if (kind.isNull())
        return QStringLiteral(" ");
    // An unknown kind returns the whole stored code, not just its first character.
    return FindSorTip(kind) < 0 ? code : SorTipName(kind, foreign);
}

QString RowNumberText(int rowNumber)
{
    return rowNumber == -1 ? QString() : QString::number(rowNumber);
}

QString NameText(const TTablazat2SorAdat &row, bool foreign)
{
    return foreign ? row.K25 : row.K2;
}

QStringList DetailLines(const TTablazat2SorAdat &row, const TOszlop &oszlop, bool foreign)
{
    switch (KindCode(row.K1).unicode()) {
    case u'F':
        return HeaderLines(oszlop);
    case u'T':
    case u'N':
        return FormulaLines(row, oszlop);
    case LineKind.unicode():
        // FontSize of a line row counts tenths of a millimetre: 5 is divided to 0.5 and printed
        // with one decimal.
        return {SorTipName(LineSizeKind, foreign) + QLatin1Char(' ') + FormatFloat(QStringLiteral("#0.0"), row.FontSize / 10.0)
                + QStringLiteral(" mm")};
    default:
        return {KindName(row.K1, foreign)};
    }
}

QStringList FontLines(const TTablazat2SorAdat &row)
{
    if (row.K1.isEmpty() || !QStringView(u"BFJKT").contains(row.K1.at(0)))
        return {};
    QStringList lines{QStringLiteral("Betű típusa: ") + row.FontName, QStringLiteral("Betű mérete: ") + QString::number(row.FontSize),
                      QStringLiteral("Betű stílusa: ")};
    const char16_t *styles[] = {u"  Bold", u"  Italic", u"  Underlined", u"  Striked out"};
    for (int bit = 0; bit < 4; ++bit) {
        if (row.FontStyle & (1 << bit))
            lines << QString::fromUtf16(styles[bit]);
    }
    return lines;
}

} // namespace SheetRows

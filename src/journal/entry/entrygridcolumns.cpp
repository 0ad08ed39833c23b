/*
 * Builds the column lists of the entry window's row grids (cash/bank, invoice and open-item), plus
 * single calculated columns for the reference grids. Plain columns show the field as stored;
 * Amount and Date columns carry a formatter lambda that turns the field into text. The invoice and
 * open-item lists take their widths by position from one shared table. Columns drops the widths
 * when only the TGridColumn part is needed.
 */
#include "journal/entry/entrygridcolumns.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"

namespace EntryGridColumns {

namespace {

const QString AmountMask = QStringLiteral(",#0.00");

TGridColumn Plain(const char *field, const QString &caption)
{
    return {QLatin1String(field), caption};
}

TGridColumn Amount(const char *field, const QString &caption)
{
    // The lambda reads the field as a float and formats it with AmountMask each time a cell is
    // shown.
    return {QLatin1String(field), caption, [](const TField &value) { return FormatFloat(AmountMask, value.AsFloat()); }};
}

TGridColumn Date(const char *field, const QString &caption)
{
    return {QLatin1String(field), caption, [](const TField &value) {
                const TDateTime date = value.AsDateTime();
                // Any date not above 0, an unset one included, shows as empty text.
                return date > 0 ? DateTimeUtil::DateToStr(date) : QString();
            }};
}

// A journal column's code has up to four digits; a date is shown as yyyy.mm.dd. Eights stand
// for the widest digit.
const QString WidestColumnCode = QStringLiteral("8888");
const QString WidestDate = QStringLiteral("8888.88.88");

// The invoice and open-item pages share their widths, and both show two dates after the
// partner.
constexpr struct
{
    int Pixels;
    bool Date;
} InvoiceWidths[] = {{195, false}, {70, true}, {70, true}, {160, false}, {46, false}, {64, false}, {37, false}, {97, false}};

// Widths are taken by position, so the columns must come in the order of InvoiceWidths and there
// may be at most eight; both callers pass exactly eight.
QList<TEntryGridColumn> WithInvoiceWidths(const QList<TGridColumn> &columns)
{
    QList<TEntryGridColumn> result;
    for (qsizetype i = 0; i < columns.size(); ++i)
        result.append({columns[i], InvoiceWidths[i].Pixels, InvoiceWidths[i].Date ? WidestDate : QString()});
    return result;
}

} // namespace

QList<TEntryGridColumn> CashBank()
{
    return {{Plain("A02", QStringLiteral("Hó ")), 23},
            {Plain("A04", QStringLiteral("Nap")), 23},
            {Plain("A08", QStringLiteral("Tart.")), 30, WidestColumnCode},
            {Plain("A10", QStringLiteral("Köv.")), 30, WidestColumnCode},
            {Plain("A11", QStringLiteral("Áfa    ")), 30, WidestColumnCode},
            {Plain("A12", QStringLiteral("Biz. szám    ")), 120},
            {Plain("A18", QStringLiteral("Megnevezés")), 190},
            {Plain("PNEV", QStringLiteral("Partner")), 200},
            {Amount("A20", QStringLiteral("Bruttó")), 91}};
}

QList<TEntryGridColumn> Invoices()
{
    return WithInvoiceWidths({Plain("S04", QStringLiteral("Partner")), Date("S10", QStringLiteral("Telj.dátuma")),
                              Date("S05", QStringLiteral("Esed.kelte")), Plain("S06", QStringLiteral("Biz.szám")),
                              Plain("S11", QStringLiteral("Áfa oszl.")), Amount("S08", QStringLiteral("Áfa %")),
                              Plain("S09", QStringLiteral("Könyv.oszl.")), Amount("S07", QStringLiteral("Bruttó"))});
}

QList<TEntryGridColumn> OpenItems()
{
    return WithInvoiceWidths({Plain("F04", QStringLiteral("Partner")), Date("F09", QStringLiteral("Telj.dátuma")),
                              Date("F05", QStringLiteral("Esed.kelte")), Plain("F02", QStringLiteral("Biz.szám")),
                              Plain("F08", QStringLiteral("Áfa oszl.")), Amount("F07", QStringLiteral("Áfa %")),
                              Plain("F10", QStringLiteral("Könyv.oszl.")), Amount("F06", QStringLiteral("Érték"))});
}

TGridColumn KindColumn()
{
    return {QStringLiteral("F03"), QStringLiteral("jel"), [](const TField &value) {
                const QString kind = value.AsString();
                // Only a kind that is exactly "Z" is replaced; any other text is shown unchanged.
                return kind == u'Z' ? QStringLiteral("K") : kind;
            }};
}

TGridColumn PerformanceDateColumn()
{
    return Date("F09", QStringLiteral("F09s"));
}

QList<TGridColumn> ReferenceColumns()
{
    // The shared kind and date columns are reused here with their captions replaced for this
    // sheet.
    TGridColumn kind = KindColumn();
    kind.Caption = QStringLiteral("Tip");
    TGridColumn date = PerformanceDateColumn();
    date.Caption = QStringLiteral("Telj. dátum");
    return {kind, Plain("F02", QStringLiteral("Hiv. szám")), date, Amount("F06", QStringLiteral("Bruttó"))};
}

QList<TGridColumn> Columns(const QList<TEntryGridColumn> &columns)
{
    QList<TGridColumn> result;
    for (const TEntryGridColumn &column : columns)
        result.append(column.Column);
    return result;
}

} // namespace EntryGridColumns

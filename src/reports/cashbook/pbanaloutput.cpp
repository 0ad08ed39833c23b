/*
 * Renders the cash and bank book's result table in three forms, HTML, paginated text and PDF,
 * sharing the kind and interval texts, the per-row cell list and the totals. Each writer first
 * walks the whole table once through PBAnalTotals. It then walks the table again from the first
 * row, writing one output row per result row, and ends with an interval total row. The HTML and
 * text writers also step the shared progress bar once per data row. Because PBAnalTotals and the
 * writers move the table's cursor, the caller's current row is lost after any of them.
 */
#include "reports/cashbook/pbanaloutput.h"

#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layout 5 of the HTML and text writers: five text columns and four amounts.
constexpr int ListLayout = 5;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// These are the values of TPBanalParam::Fajta that have fixed captions; any other value is treated
// as the user-named list.
constexpr int CashKind = 1;
constexpr int BankKind = 2;
// Every route writes nine columns; the PDF row definition addresses them through 1-based slots.
constexpr int CellCount = 9;
// These are style and alignment codes of the PDF row definition; the text columns are left at 0.
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString TwoDigits(int value)
{
    // Pads to two digits, so 2 gives "02"; a wider value is not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The title under the main title: the interval and the kind, two blanks apart.
QString FileTitle(const TPBanalParam &params)
{
    // With Ev 2024, months 2 to 5 and the bank kind, this gives "2024.  02-05  BANK ANALITIKA".
    return PBAnalIntervalText(params) + QStringLiteral("  ") + PBAnalKindText(params);
}

double Amount(const TTable &result, const char *field)
{
    return result.FieldByName(QLatin1String(field))->AsFloat();
}

} // namespace

QString PBAnalKindText(const TPBanalParam &params)
{
    switch (params.Fajta) {
    case CashKind:
        return QStringLiteral("PÉNZTÁR ANALITIKA");
    case BankKind:
        return QStringLiteral("BANK ANALITIKA");
    default:
        return params.ListaNev;
    }
}

QString PBAnalIntervalText(const TPBanalParam &params)
{
    // The year is zero-padded to four digits, so Ev 987 gives "0987.  ..."; both months are padded
    // to two.
    return QStringLiteral("%1.  %2-%3")
        .arg(params.Ev, 4, 10, QLatin1Char('0'))
        .arg(TwoDigits(params.HonapTol), TwoDigits(params.HonapIg));
}

QString PBAnalDatabases(int year)
{
    const QString yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return QStringLiteral("N%1arc.db; N%1nap.db").arg(yearText);
}

TListingHead PBAnalFileHead(const TPBanalParam &params, const QString &taxNumber)
{
    // Starts from whatever CompanyListingHead fills for the tax number, and replaces only the
    // title, the main title and the database names.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = FileTitle(params);
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = PBAnalDatabases(params.Ev);
    return head;
}

TPBAnalTotals PBAnalTotals(TTable &result)
{
    TPBAnalTotals totals;
    // Closing is overwritten on each row, so it ends as the last row's balance. On an empty table
    // all three totals stay 0.
    for (result.First(); !result.Eof(); result.Next()) {
        totals.Increase += Amount(result, "Nov");
        totals.Decrease += Amount(result, "Csok");
        totals.Closing = Amount(result, "Egy");
    }
    return totals;
}

QStringList PBAnalRowCells(const TTable &result)
{
    return {result.FieldByName(QStringLiteral("Dat"))->AsString(),
            result.FieldByName(QStringLiteral("FSZ"))->AsString(),
            result.FieldByName(QStringLiteral("BSZ"))->AsString(),
            result.FieldByName(QStringLiteral("Megj"))->AsString(),
            result.FieldByName(QStringLiteral("Megn"))->AsString(),
            AmountText(Amount(result, "Nov")),
            AmountText(Amount(result, "Csok")),
            AmountText(Amount(result, "Egy")),
            AmountText(Amount(result, "BEgy"))};
}

void WritePBAnalHtml(QIODevice &file, TTable &result, const TListingHead &head, const QString &kindText)
{
    // The totals are taken first because the total row follows the data rows; PBAnalTotals leaves
    // the cursor at the end, which is why the loop below restarts at First.
    const TPBAnalTotals totals = PBAnalTotals(result);
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 -   ") + kindText);
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file,
                                     {"Dátum", "E.O.", "Biz. szám", "Megjegyzés", "Megnevezés",
                                      "Növekedés", "Csökkenés", "Egyenleg", "Biz.össz"},
                                     ListLayout);
    for (result.First(); !result.Eof(); result.Next()) {
        TNListak::WriteHtmlDataRow(file, PBAnalRowCells(result), ListLayout, true);
        // There is one progress step per data row; the total row takes none.
        KozosWinTools->StepProgress(1);
    }
    // The three totals sit under their own columns, with the caption in the Megnevezés column and
    // the document-total cell empty.
    TNListak::WriteHtmlTotalRow(file,
                                {QString(), QString(), QString(), QString(),
                                 QStringLiteral("Intervallum összesen:"), AmountText(totals.Increase),
                                 AmountText(totals.Decrease), AmountText(totals.Closing), QString()},
                                ListLayout);
    TNListak::WriteHtmlEnd(file);
}

void WritePBAnalText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head)
{
    const TPBAnalTotals totals = PBAnalTotals(result);
    // The block passed here writes a rule, the column captions and a rule; TextBlockLines (18) is
    // the height given for the page header together with this block.
    TTextPager pager(lists, file, ListLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, ListLayout);
        lists.WriteTextColumnHeaders(file,
                                     {"DÁTUM", "E.O.", "BIZONYLATSZÁM", "MEGJEGYZÉS", "MEGNEVEZÉS",
                                      "NÖVEKEDÉS", "CSÖKENÉS", "EGYENLEG", "BIZ.ÖSSZ"},
                                     ListLayout);
        lists.WriteTextRuleLine(file, ListLayout);
    });
    pager.Start();
    for (result.First(); !result.Eof(); result.Next()) {
        pager.WriteDataRow(PBAnalRowCells(result));
        KozosWinTools->StepProgress(1);
    }
    pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, ListLayout); });
    // The text totals take two lines. Increase and closing balance go on the first, under their
    // columns. The decrease goes alone in the Csökkenés column on the second. Both cell lists stop
    // short of nine entries.
    pager.WriteDataRow({QString(), QString(), QString(), QString(), QStringLiteral("Intervallum összesen:"),
                        AmountText(totals.Increase), QString(), AmountText(totals.Closing)});
    pager.WriteDataRow({QString(), QString(), QString(), QString(), QString(), QString(),
                        AmountText(totals.Decrease)});
    lists.WriteTextEnd(file, ListLayout);
}

namespace {

// Row definition 1: nine columns, the four amounts right-aligned; captions bold, all 8 point.
// (The Data* fields set the captions' font, the Header* fields the cells'.)
void DefinePBAnalPdfRow(TPdfRowDef &row)
{
    // The captions are indexed 0 to 8 and copied into slots 1 to 9.
    static const char *const captions[CellCount] = {"Dátum", "E.O.", "Biz. szám", "Megjegyzés", "Megnevezés",
                                                    "Növekedés", "Csökkenés", "Egyenleg", "Biz.össz"};
    static const double widths[CellCount] = {8, 6, 13, 13, 20, 10, 10, 10, 10};
    row.ColCount = CellCount;
    for (int column = 1; column <= CellCount; ++column) {
        row.Texts[column] = QString::fromUtf8(captions[column - 1]);
        row.WidthPct[column] = widths[column - 1];
        // Columns 6 to 9, the four amounts, are right-aligned.
        row.Align[column] = column > 5 ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
}

void SetPdfCells(TPdfRowDef &row, const QStringList &cells)
{
    // The cell texts go in slots 21 to 29, apart from the captions in slots 1 to 9. A missing cell
    // becomes an empty string through QStringList::value.
    for (int column = 1; column <= CellCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

} // namespace

void WritePBAnalPdf(TPDFReport &report, TTable &result, const TPBanalParam &params)
{
    const TPBAnalTotals totals = PBAnalTotals(result);
    report.Header.Cim = QStringLiteral("  ") + PBAnalKindText(params);
    report.Header.Alap = QStringLiteral("nap.db");
    // Three condition lines go under the title: the interval and the two column lists from the
    // parameters.
    report.Header.AddCondition(PBAnalIntervalText(params));
    report.Header.AddCondition(QStringLiteral("Egyenleget növelő oszlopok:") + params.NoveloOszlopok);
    report.Header.AddCondition(QStringLiteral("Egyenleget csökkentő  oszlopok:") + params.CsokkentoOszlopok);
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[1];
    DefinePBAnalPdfRow(row);
    // Only the first PrintRow gets true; on an empty table the total row gets it as well.
    bool first = true;
    for (result.First(); !result.Eof(); result.Next()) {
        SetPdfCells(row, PBAnalRowCells(result));
        report.PrintRow(1, first);
        first = false;
    }
    report.DrawRule(100, 0);
    report.MoveDown(1);
    SetPdfCells(row, {QString(), QString(), QString(), QString(), QStringLiteral("Intervallum összesen:"),
                      AmountText(totals.Increase), AmountText(totals.Decrease), AmountText(totals.Closing),
                      QString()});
    // Cells 5 to 8, the caption and the three totals, are made bold for the total row only. The
    // override is set on the shared row definition and is not reset afterwards.
    for (int column = 5; column <= 8; ++column)
        row.HeaderStyleOv[column] = BoldStyle;
    report.PrintRow(1, first);
    report.MoveDown(1);
    report.DrawRule(100, 0);
}

/*
 * Turns the shop retail VAT tables into listing lines that the HTML and text writers share. For
 * each list type there is one walker. It reads the total table row by row, and for the interval
 * details it also reads the item table ranged to that row's rate and key. It formats the values
 * into cells, hands them to visitor callbacks and advances the program's progress by one step per
 * total row. WriteBoltKerHtml and WriteBoltKerText supply those callbacks, so both routes get
 * identical cells and differ only in layouts, rules, blank lines and the text route's paging.
 */
#include "reports/shopvat/boltkeroutput.h"

#include "reports/frame/textpager.h"
#include "reports/shopvat/boltkerdata.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/text/stringhelpers.h"
#include "output/lists/nlistak.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

#include <array>

namespace {

// Only in this year does a computation for a month past August start its title's month range at 09
// instead of 00; see BoltKerTitle.
constexpr int StockYear = 2006;
// Layouts of the HTML writer: details' items (16) and totals (17), the computation (15); of
// the text writer: details' items (17) and totals (18), the computation (16).
constexpr int HtmlItemLayout = 16;
constexpr int HtmlTotalLayout = 17;
constexpr int HtmlComputationLayout = 15;
constexpr int TextItemLayout = 17;
constexpr int TextTotalLayout = 18;
constexpr int TextComputationLayout = 16;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;

// Amounts are thousands-separated with two decimals, and every amount cell uses this one format.
QString Amount(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

// Reads the named field of the table's current record, so the caller must have positioned the
// table first.
QString Amount(const TTable &table, const char *field)
{
    return Amount(table.FieldByName(QLatin1String(field))->AsFloat());
}

bool IsComputation(const TBoltiKiskerListaParam &params)
{
    return params.ListaTipus == BoltKerList::VatComputation;
}

// Builds eight cells per item: the blank margin cell, then date, document number, text and four
// amounts in caption order; a null TDat gives an empty date cell.
QStringList DetailItemCells(const TTable &detail)
{
    const TField *date = detail.FieldByName(QStringLiteral("TDat"));
    return {QString(),
            date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime()),
            detail.FieldByName(QStringLiteral("Bszam"))->AsString(),
            detail.FieldByName(QStringLiteral("Megn"))->AsString(),
            Amount(detail, "Alap"),
            Amount(detail, "AFA"),
            Amount(detail, "AFAer"),
            Amount(detail, "Brutto")};
}

} // namespace

// The year is zero-padded to four digits; the details title uses the from and to months, and the
// computation title uses the single month.
QString BoltKerTitle(const TBoltiKiskerListaParam &params)
{
    const QString year = QStringLiteral("%1").arg(params.Ev, 4, 10, QLatin1Char('0'));
    if (!IsComputation(params))
        return year + QStringLiteral(".  ") + TwoDigits(params.HonapTol) + QLatin1Char('-') + TwoDigits(params.HonapIg)
            + QStringLiteral("   BOLTI KISKERESKEDELMI ÁFA KIMUTATÁSA ANALITIKUSAN");
    // For example, year 2006 with Honap 11 is true here, so the range reads "2006.  09 - 11"; 2006
    // with month 8, or any other year, starts the range at 00.
    const bool secondHalf = params.Ev == StockYear && params.Honap > 8;
    return year + (secondHalf ? QStringLiteral(".  09 - ") : QStringLiteral(".  00 - ")) + TwoDigits(params.Honap)
        + QStringLiteral("   AZ ÉRTÉKESÍTÉST TERHELŐ FIZETENDŐ ÁFA MEGÁLLAPÍTÁSA");
}

QString BoltKerDatabases(int year, bool text)
{
    // For example, 2024 gives "Nfolyo.db; N2024ana.db"; the screen and HTML form adds a trailing
    // "; ".
    const QString names = QStringLiteral("Nfolyo.db; N%1ana.db").arg(year, 4, 10, QLatin1Char('0'));
    return text ? names : names + QStringLiteral("; ");
}

TListingHead BoltKerFileHead(const TBoltiKiskerListaParam &params, const QString &taxNumber, bool text)
{
    // Starts from the company head for the tax number and overrides only the title, the main title
    // and the database list.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = BoltKerTitle(params);
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = BoltKerDatabases(params.Ev, text);
    return head;
}

QStringList BoltKerCaptions(const TBoltiKiskerListaParam &params)
{
    // Computation captions are the text, five amounts, the coefficient, then the last amount,
    // which is the cell order WalkBoltKerComputation builds; detail captions start with an empty
    // margin caption over each item's blank first cell.
    if (IsComputation(params))
        return {"Megnevezés", "Termék: 5%", "Termék: 15%", "Termék: 20%", "Összes termék", "Ertékesítés", "Koef.",
                "Mód. értékesít"};
    return {"", "Telj.dat.", "Bizonylatszám", "Megnevezés", "ÁFA alap", "ÁFA %", "ÁFA", "Bruttó érték"};
}

void WalkBoltKerDetails(TTable &result, TTable &detail, const TBoltiKiskerListaParam &params,
                        const TBoltKerDetailVisitor &visitor)
{
    // Grand totals are summed from the total table's rows rather than from the items, so they
    // agree with the rate totals printed above them.
    double net = 0, vat = 0, gross = 0;
    for (result.First(); !result.Eof(); result.Next()) {
        const double rate = result.FieldByName(QStringLiteral("AFA"))->AsFloat();
        const int key = result.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        // Limits the item table to records whose rate and key both equal this total row's, so each
        // group lists only its own items; a row with no matching items still gets its total line.
        detail.SetRange({rate, key}, {rate, key});
        for (detail.First(); !detail.Eof(); detail.Next())
            visitor.Item(DetailItemCells(detail));
        // The range is cancelled before the next row so that each range starts from the whole
        // table and the caller gets the item table back unranged.
        detail.CancelRange();
        // Gives five cells for the total layout: label, net, an empty percent cell, VAT and gross.
        visitor.RateTotal({QStringLiteral("ÁFA alap összesen:"), Amount(result, "Alap"), QString(),
                           Amount(result, "AFAer"), Amount(result, "Brutto")});
        net += result.FieldByName(QStringLiteral("Alap"))->AsFloat();
        vat += result.FieldByName(QStringLiteral("AFAer"))->AsFloat();
        gross += result.FieldByName(QStringLiteral("Brutto"))->AsFloat();
        // Adds one progress step per rate and key row, whatever the number of items.
        KozosWinTools->StepProgress(1);
    }
    // The ratio line shows Koef to three decimals and Eredmeny[0] to four; for example, Koef 0.2
    // gives "(ÁFA/Bruttó*0.200)".
    visitor.End({QStringLiteral("Összesen:"), Amount(net), QString(), Amount(vat), Amount(gross)},
                {QStringLiteral("Bolti kisker.(ÁFA/Bruttó*") + FormatFloat(QStringLiteral("0.000"), params.Koef)
                     + QLatin1Char(')'),
                 FormatFloat(QStringLiteral(",#0.0000"), params.Eredmeny[0])});
}

void WalkBoltKerComputation(TTable &result, const TBoltiKiskerListaParam &params,
                            const TBoltKerComputationVisitor &visitor)
{
    // Fields are summed in this order; the row's Koef is shown just before the last one but is not
    // summed.
    static const std::array<const char *, 6> summed = {"Nulla", "Hat_tiz", "H_ot", "Termek", "Ertek", "Mod_Ertek"};
    std::array<double, 6> totals{};
    for (result.First(); !result.Eof(); result.Next()) {
        // Each row becomes eight cells: the text, five amounts, the coefficient, then the sixth
        // amount.
        QStringList cells{result.FieldByName(QStringLiteral("Szoveg"))->AsString()};
        for (size_t i = 0; i < summed.size(); ++i) {
            const double value = result.FieldByName(QLatin1String(summed[i]))->AsFloat();
            totals[i] += value;
            // The coefficient goes in just before the sixth amount, under the "Koef." caption that
            // precedes "Mód. értékesít".
            if (i + 1 == summed.size())
                cells << FormatFloat(QStringLiteral("0.000"), result.FieldByName(QStringLiteral("Koef"))->AsFloat());
            cells << Amount(value);
        }
        visitor.Row(cells);
        KozosWinTools->StepProgress(1);
    }
    // The total row keeps the same eight columns, with an empty cell where the unsummed
    // coefficient stands.
    QStringList total{QStringLiteral("Összesen:")};
    for (size_t i = 0; i < totals.size(); ++i) {
        if (i + 1 == totals.size())
            total << QString();
        total << Amount(totals[i]);
    }
    // The three result lines show Eredmeny[0], [1] and [2] in that order, each with its own label;
    // the first label includes the chosen month.
    visitor.End(total, {{QStringLiteral("A(z) ") + TwoDigits(params.Honap) + QStringLiteral("-ik hónapig fizetendő ÁFA:"),
                         Amount(params.Eredmeny[0])},
                        {QStringLiteral("Eddig lekönyvelve:"), Amount(params.Eredmeny[1])},
                        {QStringLiteral("Könyvelendő:"), Amount(params.Eredmeny[2])}});
}

void WriteBoltKerHtml(QIODevice &file, TTable &result, TTable &detail, const TBoltiKiskerListaParam &params,
                      const TListingHead &head)
{
    // The document head carries the program-prefixed title, and the page header then repeats the
    // file head's fields.
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - ") + BoltKerTitle(params));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    if (IsComputation(params)) {
        // Column headers, rows, the total and the result lines all share the computation layout.
        TNListak::WriteHtmlColumnHeaders(file, BoltKerCaptions(params), HtmlComputationLayout);
        WalkBoltKerComputation(result, params, {
            .Row = [&](const QStringList &cells) {
                TNListak::WriteHtmlDataRow(file, cells, HtmlComputationLayout, true);
            },
            .End = [&](const QStringList &total, const QList<QStringList> &results) {
                TNListak::WriteHtmlTotalRow(file, total, HtmlComputationLayout);
                for (const QStringList &line : results)
                    TNListak::WriteHtmlTotalRow(file, line, HtmlComputationLayout);
            },
        });
    } else {
        // Items and totals use separate layouts because an item row has eight cells and a total
        // row has five.
        TNListak::WriteHtmlColumnHeaders(file, BoltKerCaptions(params), HtmlItemLayout);
        WalkBoltKerDetails(result, detail, params, {
            .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlItemLayout, true); },
            .RateTotal = [&](const QStringList &cells) { TNListak::WriteHtmlTotalRow(file, cells, HtmlTotalLayout); },
            .End = [&](const QStringList &grandTotal, const QStringList &ratio) {
                TNListak::WriteHtmlTotalRow(file, grandTotal, HtmlTotalLayout);
                // Two blank rows separate the grand total from the ratio line, as the two blank
                // lines do on the text route.
                TNListak::WriteHtmlBlankRow(file, HtmlItemLayout);
                TNListak::WriteHtmlBlankRow(file, HtmlItemLayout);
                TNListak::WriteHtmlTotalRow(file, ratio, HtmlTotalLayout);
            },
        });
    }
    TNListak::WriteHtmlEnd(file);
}

// No condensed-print switch lines: the listing's lines fit the page as they stand.
void WriteBoltKerText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                      const TBoltiKiskerListaParam &params, const TListingHead &head)
{
    // One layout serves rules, captions, blank lines and data rows, while the detail totals switch
    // to TextTotalLayout line by line.
    const int layout = IsComputation(params) ? TextComputationLayout : TextItemLayout;
    const QStringList captions = BoltKerCaptions(params);
    // The callback writes the rule, captions and rule that belong to the heading block counted by
    // TextBlockLines; layout and captions are captured by reference, and both are locals declared
    // before the pager.
    TTextPager pager(lists, file, layout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, captions, layout);
        lists.WriteTextRuleLine(file, layout);
    });
    // Every data line goes through the pager, so each one is counted towards the page.
    const auto line = [&](const QStringList &cells, int lineLayout) {
        pager.WriteLine([&] { lists.WriteTextDataRow(file, cells, lineLayout); });
    };
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); }); };
    // Counted like every other line, so that the ratio or the results never run past the page.
    const auto blankLines = [&] {
        for (int blank = 0; blank < 2; ++blank)
            pager.WriteLine([&] { lists.WriteTextBlankLine(file, layout); });
    };
    pager.Start();
    if (IsComputation(params)) {
        WalkBoltKerComputation(result, params, {
            .Row = [&](const QStringList &cells) { line(cells, layout); },
            .End = [&](const QStringList &total, const QList<QStringList> &results) {
                doubleRule();
                line(total, layout);
                blankLines();
                for (const QStringList &cells : results)
                    line(cells, layout);
            },
        });
    } else {
        WalkBoltKerDetails(result, detail, params, {
            .Item = [&](const QStringList &cells) { line(cells, layout); },
            .RateTotal = [&](const QStringList &cells) {
                // Each rate total sits between two double rules, so it takes three counted lines.
                doubleRule();
                line(cells, TextTotalLayout);
                doubleRule();
            },
            .End = [&](const QStringList &grandTotal, const QStringList &ratio) {
                line(grandTotal, TextTotalLayout);
                blankLines();
                line(ratio, TextTotalLayout);
            },
        });
    }
    // Closes the listing with the main layout, whichever list type ran.
    lists.WriteTextEnd(file, layout);
}

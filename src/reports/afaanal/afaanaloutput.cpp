#include "reports/afaanal/afaanaloutput.h"

#include "reports/afaanal/afaanaldata.h"
#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layouts of the HTML writer: the register (16) and the unsettled items (14); of the text
// writer: 17 and 15.
constexpr int HtmlLayout = 16;
constexpr int HtmlFolyoLayout = 14;
constexpr int TextLayout = 17;
constexpr int TextFolyoLayout = 15;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
constexpr int CellCount = 8;
constexpr int FolyoCellCount = 10;
// The cells of a footer line: caption, base, percent, VAT, gross.
constexpr int CaptionCell = 3;
constexpr int BaseCell = 4;
constexpr int PercentCell = 5;
constexpr int VatCell = 6;
constexpr int GrossCell = 7;
// The cells of a partner line: name and balance.
constexpr int PartnerNameCell = 3;
constexpr int BalanceCell = 7;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

const QStringList &Captions()
{
    static const QStringList captions = {"    ",     "Telj.dat.", "Bizonylatszám", "Megnevezés",
                                         "ÁFA alap", "ÁFA %",     "ÁFA",           "Bruttó érték"};
    return captions;
}

const QStringList &FolyoCaptions()
{
    static const QStringList captions = {"Bizonylatszám", "Es.kelt", "Telj.dat.", "Megnevezés", "Érték",
                                         "ÁFA %",         "ÁFA",     "Egyenleg",  "K.nap",      QString()};
    return captions;
}

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString DateText(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->IsNull()
        ? QString()
        : DateTimeUtil::DateToStr(table.FieldByName(QLatin1String(field))->AsDateTime());
}

double Value(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->AsFloat();
}

QStringList ItemCells(const TTable &detail)
{
    return {detail.FieldByName(QStringLiteral("Jel"))->AsString(),
            DateText(detail, "TDat"),
            detail.FieldByName(QStringLiteral("BSZ"))->AsString(),
            detail.FieldByName(QStringLiteral("Megn"))->AsString(),
            AmountText(Value(detail, "Alap")),
            AmountText(Value(detail, "ASzaz")),
            AmountText(Value(detail, "AFAert")),
            AmountText(Value(detail, "Brutto"))};
}

// A footer or total line: its caption and amounts in their cells; percent may be empty.
QStringList AmountLine(const QString &caption, double base, const QString &percent, double vat, double gross)
{
    QStringList cells(CellCount);
    cells[CaptionCell] = caption;
    cells[BaseCell] = AmountText(base);
    cells[PercentCell] = percent;
    cells[VatCell] = AmountText(vat);
    cells[GrossCell] = AmountText(gross);
    return cells;
}

QStringList PartnerLine(const QString &name, double balance)
{
    QStringList cells(FolyoCellCount);
    cells[PartnerNameCell] = name;
    cells[BalanceCell] = AmountText(balance);
    return cells;
}

// The detail table's range on the rows of the summary table's current group.
void SetGroupRange(const TAfaAnalTables &tables, int rendezes)
{
    if (rendezes == AfaAnalOrder::PerColumn) {
        const QString column = tables.Result.FieldByName(QStringLiteral("AOszl"))->AsString();
        tables.Detail.SetRange({column}, {column});
    } else {
        const QVariantList key = {Value(tables.Result, "ASzaz"),
                                  tables.Result.FieldByName(QStringLiteral("AFAKEY"))->AsInteger()};
        tables.Detail.SetRange(key, key);
    }
}

bool HasFolyo(const TAfaAnalTables &tables)
{
    return tables.FolyoPartners && tables.FolyoItems;
}

} // namespace

QString AfaAnalInterval(const TAFAAnalParam &params)
{
    return QStringLiteral("%1. %2-%3").arg(params.Ev).arg(params.DatumTol, params.DatumIg);
}

QString AfaAnalDatabases(int year)
{
    return QStringLiteral("Nfolyo.db; N%1ana.db; ").arg(year, 4, 10, QLatin1Char('0'));
}

QString AfaFolyDatabases()
{
    return QStringLiteral("Nfolyo.db");
}

QString AfaAnalGroupTotalCaption(int rendezes)
{
    return rendezes == AfaAnalOrder::PerColumn ? QStringLiteral("ÁFA oszlop összesen:")
                                               : QStringLiteral("ÁFA alap összesen:");
}

void WalkAfaAnal(const TAfaAnalTables &tables, const TAFAAnalParam &params, const TAfaAnalVisitor &visitor)
{
    double books[3] = {0, 0, 0};
    double current[3] = {0, 0, 0};
    TTable &result = tables.Result;
    for (result.First(); !result.Eof(); result.Next()) {
        if (tables.Detailed) {
            SetGroupRange(tables, params.Rendezes);
            for (tables.Detail.First(); !tables.Detail.Eof(); tables.Detail.Next())
                visitor.Item(ItemCells(tables.Detail));
            tables.Detail.CancelRange();
        }
        const double k[3] = {Value(result, "K_Alap"), Value(result, "K_AFA"), Value(result, "K_Brutto")};
        const double f[3] = {Value(result, "F_Alap"), Value(result, "F_AFA"), Value(result, "F_Brutto")};
        for (int i = 0; i < 3; ++i) {
            books[i] += k[i];
            current[i] += f[i];
        }
        const QString percent = tables.Detailed ? QString() : AmountText(Value(result, "ASzaz"));
        visitor.GroupFooter({
            AmountLine(QStringLiteral("Könyvelésből: ") + result.FieldByName(QStringLiteral("Nev"))->AsString(), k[0],
                       percent, k[1], k[2]),
            AmountLine(QStringLiteral("Folyószámlából:"), f[0], percent, f[1], f[2]),
            AmountLine(AfaAnalGroupTotalCaption(params.Rendezes), k[0] + f[0], percent, k[1] + f[1], k[2] + f[2]),
        });
        KozosWinTools->StepProgress(1);
    }
    visitor.GrandTotals({
        AmountLine(QStringLiteral("Könyvelésből össz.:"), books[0], QString(), books[1], books[2]),
        AmountLine(QStringLiteral("Folyószámlából össz:"), current[0], QString(), current[1], current[2]),
        AmountLine(QStringLiteral("Összesen:"), books[0] + current[0], QString(), books[1] + current[1],
                   books[2] + current[2]),
    });
}

void WalkAfaFoly(const TAfaAnalTables &tables, const TAfaFolyVisitor &visitor)
{
    TTable &partners = *tables.FolyoPartners;
    TTable &items = *tables.FolyoItems;
    double total = 0;
    for (partners.First(); !partners.Eof(); partners.Next()) {
        const int partner = partners.FieldByName(QStringLiteral("PID"))->AsInteger();
        if (tables.Detailed) {
            items.SetRange({partner}, {partner});
            for (items.First(); !items.Eof(); items.Next()) {
                visitor.Item({items.FieldByName(QStringLiteral("BSZ"))->AsString(), DateText(items, "Eskelt"),
                              DateText(items, "TDat"), items.FieldByName(QStringLiteral("Megn"))->AsString(),
                              AmountText(Value(items, "Ert")), AmountText(Value(items, "AfaSzaz")),
                              AmountText(Value(items, "AfaErtek")), AmountText(Value(items, "Egy")),
                              items.FieldByName(QStringLiteral("Keses"))->AsString(), QString()});
            }
            items.CancelRange();
        }
        const double balance = Value(partners, "Egy");
        total += balance;
        visitor.Partner(partners.FieldByName(QStringLiteral("PNev"))->AsString(), balance);
        KozosWinTools->StepProgress(1);
    }
    visitor.Total(total);
}

TListingHead AfaAnalFileHead(const TAFAAnalParam &params, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = AfaAnalInterval(params) + QStringLiteral(" ÁFA NYILVÁNTARTÁS");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = AfaAnalDatabases(params.Ev);
    return head;
}

TListingHead AfaFolyFileHead(const TAFAAnalParam &params, const QString &taxNumber)
{
    TListingHead head = AfaAnalFileHead(params, taxNumber);
    head.Title = AfaAnalInterval(params) + QStringLiteral(" NEM RENDEZETT SZÁLÍTÓI TÉTELEK");
    head.Databases = AfaFolyDatabases();
    return head;
}

void WriteAfaAnalHtml(QIODevice &file, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                      const QString &taxNumber)
{
    const auto pageHeader = [&](const TListingHead &head) {
        TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                      head.MainTitle, head.Databases);
    };
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Áfa nyilvántartás"));
    TNListak::WriteHtmlBodyStart(file);
    pageHeader(AfaAnalFileHead(params, taxNumber));
    TNListak::WriteHtmlColumnHeaders(file, Captions(), HtmlLayout);
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlLayout, true); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            for (const QStringList &line : lines) {
                if (tables.Detailed)
                    TNListak::WriteHtmlTotalRow(file, line, HtmlLayout);
                else
                    TNListak::WriteHtmlDataRow(file, line, HtmlLayout, true);
            }
            if (!tables.Detailed)
                TNListak::WriteHtmlBlankRow(file, HtmlLayout);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) {
            TNListak::WriteHtmlBlankRow(file, HtmlLayout);
            TNListak::WriteHtmlBlankRow(file, HtmlLayout);
            for (const QStringList &line : lines)
                TNListak::WriteHtmlTotalRow(file, line, HtmlLayout);
        },
    });
    if (HasFolyo(tables)) {
        pageHeader(AfaFolyFileHead(params, taxNumber));
        TNListak::WriteHtmlColumnHeaders(file, FolyoCaptions(), HtmlFolyoLayout);
        WalkAfaFoly(tables, {
            .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlFolyoLayout, true); },
            .Partner = [&](const QString &name, double balance) {
                TNListak::WriteHtmlTotalRow(file, PartnerLine(name, balance), HtmlFolyoLayout);
            },
            .Total = [&](double total) {
                TNListak::WriteHtmlBlankRow(file, HtmlFolyoLayout);
                TNListak::WriteHtmlBlankRow(file, HtmlFolyoLayout);
                TNListak::WriteHtmlTotalRow(file, PartnerLine(QStringLiteral("Összesen"), total), HtmlFolyoLayout);
            },
        });
    }
    TNListak::WriteHtmlEnd(file);
}

// Every line is counted, each after its own page check. The unsettled items go on under the
// register on its last page when their head and a line fit there, numbered from 1.
void WriteAfaAnalText(const TNListak &lists, QIODevice &file, const TAfaAnalTables &tables,
                      const TAFAAnalParam &params, const QString &taxNumber)
{
    TTextPager pager(lists, file, TextLayout, AfaAnalFileHead(params, taxNumber), TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextColumnHeaders(file, Captions(), TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
    });
    const auto doubleRule = [&](TTextPager &on, int layout) {
        on.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); });
    };
    lists.WritePrinterControl(file, true);
    pager.Start();
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { pager.WriteDataRow(cells); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            if (tables.Detailed)
                doubleRule(pager, TextLayout);
            for (const QStringList &line : lines)
                pager.WriteDataRow(line);
            doubleRule(pager, TextLayout);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) {
            for (const QStringList &line : lines)
                pager.WriteDataRow(line);
        },
    });
    if (!HasFolyo(tables)) {
        lists.WriteTextEnd(file, TextLayout);
        lists.WritePrinterControl(file, false);
        return;
    }
    TTextPager folyo(lists, file, TextFolyoLayout, AfaFolyFileHead(params, taxNumber), TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextFolyoLayout);
        lists.WriteTextColumnHeaders(file, FolyoCaptions(), TextFolyoLayout);
        lists.WriteTextRuleLine(file, TextFolyoLayout);
    });
    folyo.StartAfter(pager.LineCount(), TextLayout);
    WalkAfaFoly(tables, {
        .Item = [&](const QStringList &cells) { folyo.WriteDataRow(cells); },
        .Partner = [&](const QString &name, double balance) {
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
            folyo.WriteDataRow(PartnerLine(name, balance));
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
        },
        .Total = [&](double total) {
            if (!tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
            folyo.WriteDataRow(PartnerLine(QStringLiteral("Összesen"), total));
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
        },
    });
    lists.WriteTextEnd(file, TextFolyoLayout);
    lists.WritePrinterControl(file, false);
}

namespace {

// A row definition of the full width: captions bold with a rule under them, data regular,
// all 8 point, the columns from firstRight on right-aligned. (The Data* fields set the
// captions' font, the Header* fields the cells'.)
void DefinePdfRow(TPdfRowDef &row, const QStringList &captions, const QList<double> &widths, int firstRight,
                  int lastRight)
{
    row = TPdfRowDef();
    row.ColCount = qint16(captions.size());
    for (int column = 1; column <= captions.size(); ++column) {
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = widths[column - 1];
        row.Align[column] = column >= firstRight && column <= lastRight ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.HeaderStyle = RegularStyle;
    row.RuleUnder = true;
}

void PrintPdfLine(TPDFReport &report, const QStringList &cells, bool &first, qint16 style = RegularStyle)
{
    TPdfRowDef &row = report.RowDefs[1];
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
    row.HeaderStyle = style;
    report.PrintRow(1, first);
    row.HeaderStyle = RegularStyle;
    first = false;
}

// Lines in bold between two full-width rules.
void PrintPdfBoldBlock(TPDFReport &report, const QList<QStringList> &lines, bool &first)
{
    report.DrawRule(100, 0);
    report.MoveDown(1);
    for (const QStringList &line : lines)
        PrintPdfLine(report, line, first, BoldStyle);
    report.MoveDown(1);
    report.DrawRule(100, 0);
}

} // namespace

void WriteAfaAnalPdf(TPDFReport &report, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                     const TAfaAnalPdfTexts &texts)
{
    report.Header.Cim = QStringLiteral("ÁFA analitika");
    report.Header.Alap = AfaAnalDatabases(params.Ev);
    report.Header.AddCondition(QStringLiteral("Intervallum: ") + AfaAnalInterval(params));
    report.Header.AddCondition(QStringLiteral("ÁFA oszlopok: ") + texts.Columns);
    if (params.PartnerFajta == AfaAnalPartners::Customers)
        report.Header.AddCondition(QStringLiteral("Halasztás napjainak száma: ") + texts.Deferral);
    report.PrintMainHeader();
    DefinePdfRow(report.RowDefs[1], Captions(), {5, 10, 15, 30, 10, 10, 10, 10}, 5, 8);
    bool first = true;
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { PrintPdfLine(report, cells, first); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            if (tables.Detailed) {
                PrintPdfBoldBlock(report, lines, first);
                return;
            }
            for (const QStringList &line : lines)
                PrintPdfLine(report, line, first);
            report.MoveDown(2);
            report.DrawRule(100, 0);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) { PrintPdfBoldBlock(report, lines, first); },
    });
    if (!HasFolyo(tables))
        return;
    report.AddPage();
    report.Header.Cim = QStringLiteral("Nem rendezett szállítói tételek");
    report.Header.AddCondition(QStringLiteral("Szállítói analitika kezdete: ") + texts.SupplierStart);
    report.Header.AddCondition(QStringLiteral("ÁFA zárás dátuma: ") + texts.ClosingDate);
    report.Header.Alap = AfaFolyDatabases();
    report.PrintMainHeader();
    DefinePdfRow(report.RowDefs[1], FolyoCaptions(), {10, 10, 10, 20, 10, 10, 10, 10, 5, 5}, 5, 9);
    first = true;
    WalkAfaFoly(tables, {
        .Item = [&](const QStringList &cells) { PrintPdfLine(report, cells, first); },
        .Partner = [&](const QString &name, double balance) {
            PrintPdfBoldBlock(report, {PartnerLine(name, balance)}, first);
        },
        .Total = [&](double total) {
            PrintPdfBoldBlock(report, {PartnerLine(QStringLiteral("Összesen"), total)}, first);
        },
    });
}

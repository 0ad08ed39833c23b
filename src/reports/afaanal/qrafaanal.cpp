/*
 * Builds the VAT register's report layout on two tables: the report walks the group table, and the
 * item table is tied to the group table's current row through a master link, which is set in the
 * constructor and cleared in the destructor. Each group row prints its items (detailed form only),
 * then a three-line footer: the booked amounts (K_ fields), the current-account amounts (F_
 * fields) and their sum. Each printed footer adds its row's amounts into m_books and m_current.
 * The summary band prints those grand totals, and the report's BeforePrint sets them back to zero
 * at the start of every print run.
 */
#include "reports/afaanal/qrafaanal.h"

#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afaanaloutput.h"
#include "reports/frame/layoutlabels.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Page body width in mm. Every rule spans it, and the last column ends on it: Gross at 166 + 24 =
// 190.
constexpr double BodyWidth = 190;

// Where the columns stand; the amounts end at Left + Width.
struct TColumn
{
    // Left edge in mm from the body's left margin.
    double Left;
    // Width in mm. Right-aligned amounts end at Left + Width, e.g. Base at 108 + 24 = 132, which
    // is where Percent begins.
    double Width;
};
constexpr TColumn Sign{0, 6};
constexpr TColumn Day{6, 16};
constexpr TColumn Document{22, 24};
constexpr TColumn Name{46, 42};
constexpr TColumn Note{88, 20};
constexpr TColumn Base{108, 24};
constexpr TColumn Percent{132, 12};
constexpr TColumn Vat{144, 22};
constexpr TColumn Gross{166, 24};

// Uses the same mask as the item amounts' DisplayMask, so footer and item figures print alike.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

// Reads the field of the table's current row. The field is looked up by name on every call, so in
// the footer this runs once per group row.
double Value(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->AsFloat();
}

// Figure label on the column's left edge, spanning its width so the amount ends on the column's
// right edge.
TQRLabel *AddAmount(TQRBand &band, const TColumn &column, double top)
{
    return AddFigure(band, column.Left, top, column.Width);
}

} // namespace

TQRAfaAnal::TQRAfaAnal(TTable &result, TTable &detail, const TAFAAnalParam &params, bool detailed,
                       const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_detailed(detailed), m_source(&result)
{
    // The item table follows whatever row the report stands on in the group table. In the
    // per-column order it matches on AOszl; otherwise it matches on percent and VAT key together.
    m_detail.SetMasterSource(&m_source);
    m_detail.SetMasterFields(params.Rendezes == AfaAnalOrder::PerColumn ? QStringLiteral("AOszl")
                                                                       : QStringLiteral("ASzaz;AFAKEY"));
    // The report steps through the group table, so each group row gives one footer band.
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    // Resets the grand totals for each print run, so printing a second time does not add every
    // group to the totals again.
    qRepo.BeforePrint = [this](TQuickRep &, bool &) {
        for (int i = 0; i < 3; ++i)
            m_books[i] = m_current[i] = 0;
    };
    BuildPageHeader(params, companyName, taxNumber);
    BuildGroups(params);
    BuildEnds();
}

TQRAfaAnal::~TQRAfaAnal()
{
    // Removes the master link before m_source is destroyed, so the item table is not left tied to
    // a source that no longer exists.
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TQRAfaAnal::BuildPageHeader(const TAFAAnalParam &params, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("QRBand1"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), AfaAnalDatabases(params.Ev),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    // Three centred title lines. The third shows the MMDD interval of the parameters.
    AddTitles(*header, qRepo, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"), QStringLiteral("ÁFA NYILVÁNTARTÁS"), AfaAnalInterval(params)});
    AddCompanyLine(*header, 35, 110, companyName, taxNumber);
    header->AddLabel(0, 40, QStringLiteral("Áfa számlaszámok:"));
    // The column list as it stands in the parameters, typed or picked.
    header->AddLabel(30, 40, params.OszlopLista);
    header->AddLabel(110, 40, QStringLiteral("Halasztás napjainak száma:"));
    header->AddLabel(150, 40, QString::number(params.Halasztas));
    header->AddRule(0, 45, BodyWidth);
    const QFont bold = Bold(qRepo.Font);
    const auto caption = [&](const TColumn &column, const QString &text) {
        header->AddLabel(column.Left, 47, text)->Font = bold;
    };
    const auto amountCaption = [&](const TColumn &column, const QString &text) {
        AddRightAligned(*header, column.Left, 47, column.Width, text)->Font = bold;
    };
    // Only the detailed form has item columns to caption. The summarised form prints just a name
    // caption at the far left, above the group line's name.
    if (m_detailed) {
        caption(Day, QStringLiteral("Telj.dat."));
        caption(Document, QStringLiteral("Bizonylatszám"));
        caption(Name, QStringLiteral("Megnevezés"));
    } else {
        caption(Sign, QStringLiteral("Megnevezés"));
    }
    caption(Note, QStringLiteral("Megjegyzés"));
    amountCaption(Base, QStringLiteral("ÁFA alap"));
    amountCaption(Percent, QStringLiteral("ÁFA %"));
    amountCaption(Vat, QStringLiteral("ÁFA"));
    amountCaption(Gross, QStringLiteral("Bruttó érték"));
    header->AddRule(0, 52, BodyWidth);
}

void TQRAfaAnal::BuildGroups(const TAFAAnalParam &params)
{
    // The summarised form prints no item: the sub-detail has no rows to walk.
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("QRSubDetail2"), 4, m_detailed ? &m_detail : nullptr);
    // The item fields stand at the column left edges. In the summarised form the band has no
    // table, so nothing is printed from them.
    items->AddDBText(Sign.Left, 0, &m_detail, QStringLiteral("Jel"));
    items->AddDBText(Day.Left, 0, &m_detail, QStringLiteral("TDat"));
    items->AddDBText(Document.Left, 0, &m_detail, QStringLiteral("BSZ"));
    items->AddDBText(Name.Left, 0, &m_detail, QStringLiteral("Megn"));
    items->AddDBText(Note.Left, 0, &m_detail, QStringLiteral("Megj"));
    // The four amounts are right-aligned in their columns and use the same mask as AmountText.
    for (auto [column, field] : {std::pair{Base, "Alap"}, {Percent, "ASzaz"}, {Vat, "AFAert"}, {Gross, "Brutto"}}) {
        TQRDBText *amount = items->AddDBText(column.Left, 0, &m_detail, QLatin1String(field));
        amount->Width = column.Width;
        amount->Alignment = Qt::AlignRight;
        amount->DisplayMask = QStringLiteral(",#0.00");
    }

    // Footer band, 15 mm high: three lines, at tops 1.5, 5 and 8.5 mm.
    TQRBand *footer = items->AddGroupFooter(QStringLiteral("QRBand2"), 15);
    // The summarised form's lines follow each other under the header without rules.
    if (m_detailed)
        footer->AddRule(0, 0.5, BodyWidth);
    const QFont bold = Bold(qRepo.Font);
    // In the detailed form all three caption lines are bold, standing out from the items above. In
    // the summarised form only the first line is bold.
    const QFont lineFont = m_detailed ? bold : qRepo.Font;
    TQRLabel *books = footer->AddLabel(Day.Left, 1.5);
    books->Font = bold;
    footer->AddLabel(Day.Left, 5, QStringLiteral("Folyószámlából:"))->Font = lineFont;
    footer->AddLabel(Day.Left, 8.5, AfaAnalGroupTotalCaption(params.Rendezes))->Font = lineFont;
    // The group's percent stands on the first line; it is filled only in the summarised form.
    TQRLabel *percent = AddAmount(*footer, Percent, 1.5);
    TQRLabel *cells[3][3];
    for (int line = 0; line < 3; ++line) {
        int i = 0;
        for (const TColumn &column : {Base, Vat, Gross}) {
            cells[line][i] = AddAmount(*footer, column, 1.5 + line * 3.5);
            // Only the sum line takes the line font. The booked and current-account figures stay
            // plain in both forms.
            cells[line][i++]->Font = line == 2 ? lineFont : qRepo.Font;
        }
    }
    if (m_detailed)
        footer->AddRule(0, 12.5, BodyWidth);
    // The lambda copies the array of label pointers, so the labels stay reachable after
    // BuildGroups returns. They are filled from the group row the report stands on.
    footer->BeforePrint = [this, books, percent, cells](TQRBand &, bool &) {
        books->Caption = QStringLiteral("Könyvelésből: ") + m_result.FieldByName(QStringLiteral("Nev"))->AsString();
        percent->Caption = m_detailed ? QString() : AmountText(Value(m_result, "ASzaz"));
        const double k[3] = {Value(m_result, "K_Alap"), Value(m_result, "K_AFA"), Value(m_result, "K_Brutto")};
        const double f[3] = {Value(m_result, "F_Alap"), Value(m_result, "F_AFA"), Value(m_result, "F_Brutto")};
        for (int i = 0; i < 3; ++i) {
            cells[0][i]->Caption = AmountText(k[i]);
            cells[1][i]->Caption = AmountText(f[i]);
            // The third line is the sum of the other two, e.g. booked base 1000.00 plus
            // current-account base 250.00 prints 1,250.00.
            cells[2][i]->Caption = AmountText(k[i] + f[i]);
        }
    };
    // Adds the row only once the band has actually printed, so the grand totals count only the
    // groups that appear in the listing.
    footer->AfterPrint = [this](TQRBand &, bool printed) {
        if (!printed)
            return;
        const char *books[3] = {"K_Alap", "K_AFA", "K_Brutto"};
        const char *current[3] = {"F_Alap", "F_AFA", "F_Brutto"};
        for (int i = 0; i < 3; ++i) {
            m_books[i] += Value(m_result, books[i]);
            m_current[i] += Value(m_result, current[i]);
        }
    };
}

void TQRAfaAnal::BuildEnds()
{
    // Summary after the last group, 20 mm high. Its three total lines stand at tops 1.5, 5.5 and
    // 9.5 mm (1.5 + line * 4), all bold.
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("QRBand4"), 20);
    summary->AddRule(0, 0.5, BodyWidth);
    const QFont bold = Bold(qRepo.Font);
    const QString captions[3] = {QStringLiteral("Könyvelésből össz.:"), QStringLiteral("Folyószámlából össz:"),
                                 QStringLiteral("Összesen:")};
    TQRLabel *cells[3][3];
    for (int line = 0; line < 3; ++line) {
        summary->AddLabel(Day.Left, 1.5 + line * 4, captions[line])->Font = bold;
        int i = 0;
        for (const TColumn &column : {Base, Vat, Gross}) {
            cells[line][i] = AddAmount(*summary, column, 1.5 + line * 4);
            cells[line][i++]->Font = bold;
        }
    }
    // Fills the lines from the totals that the footers' AfterPrint gathered over the run. The
    // third line is again the sum of the first two.
    summary->BeforePrint = [this, cells](TQRBand &, bool &) {
        for (int i = 0; i < 3; ++i) {
            cells[0][i]->Caption = AmountText(m_books[i]);
            cells[1][i]->Caption = AmountText(m_current[i]);
            cells[2][i]->Caption = AmountText(m_books[i] + m_current[i]);
        }
    };
    // End line at 15 mm, under the three total lines.
    AddListEnd(*summary, 15, BodyWidth);
    // Continuation line at the foot of each page, following the group table.
    AddContinuationFooter(qRepo, m_result, BodyWidth);
}

/*
 * Builds the layout of the unsettled supplier items on a partner table and an item table, with the
 * items tied to the current partner through a master link on PID. The link is set in the
 * constructor and removed in the destructor. Each partner row prints its items (detailed form
 * only), then a footer with the partner's name and balance. A printed footer adds the partner's
 * Egy balance into m_total, which the report resets at the start of each print run and the summary
 * band prints as the overall total.
 */
#include "reports/afaanal/qrafafoly.h"

#include "reports/afaanal/afaanaloutput.h"
#include "reports/frame/layoutlabels.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Page body width in mm, which all rules span. The last column, Late, ends on it: 174 + 16 = 190.
constexpr double BodyWidth = 190;

struct TColumn
{
    double Left;
    double Width;
};
constexpr TColumn Document{0, 24};
// The Due column holds two stacked dates: Eskelt on top, TDat 3.5 mm below. That is why the item
// band is 7.5 mm high.
constexpr TColumn Due{24, 16};
constexpr TColumn Name{40, 42};
constexpr TColumn Note{82, 22};
constexpr TColumn Gross{104, 20};
constexpr TColumn Percent{124, 12};
constexpr TColumn Vat{136, 18};
constexpr TColumn Balance{150, 22};
constexpr TColumn Late{174, 16};

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

TQRAfaFoly::TQRAfaFoly(TTable &partners, TTable &items, const TAFAAnalParam &params, bool detailed,
                       const QString &supplierStart, const QString &closingDate, const QString &companyName,
                       const QString &taxNumber)
    : m_partners(partners), m_items(items), m_detailed(detailed), m_source(&partners)
{
    // Items are matched to the current partner row by PID, so the sub-detail walks only that
    // partner's items.
    m_items.SetMasterSource(&m_source);
    m_items.SetMasterFields(QStringLiteral("PID"));
    qRepo.DataSet = &partners;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    // Starts the balance total from zero for each print run, so a repeated print does not add the
    // partners twice.
    qRepo.BeforePrint = [this](TQuickRep &, bool &) { m_total = 0; };
    BuildPageHeader(params, supplierStart, closingDate, companyName, taxNumber);
    BuildPartners();
    BuildEnds();
}

TQRAfaFoly::~TQRAfaFoly()
{
    // Removes the link before m_source goes away with this object, leaving the item table untied.
    m_items.SetMasterSource(nullptr);
    m_items.SetMasterFields(QString());
}

void TQRAfaFoly::BuildPageHeader(const TAFAAnalParam &params, const QString &supplierStart,
                                 const QString &closingDate, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("QRBand1"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), AfaFolyDatabases(),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, qRepo, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"), QStringLiteral("Nem rendezett szállítói tételek"),
               AfaAnalInterval(params)});
    AddCompanyLine(*header, 35, 110, companyName, taxNumber);
    header->AddLabel(0, 40, QStringLiteral("Szállítói analitika kezdete :"));
    header->AddLabel(40, 40, supplierStart);
    header->AddLabel(110, 40, QStringLiteral("ÁFA zárásának dátuma:"));
    header->AddLabel(150, 40, closingDate);
    header->AddLabel(0, 44, QStringLiteral("Áfa számlaszámok:"));
    header->AddLabel(40, 44, params.OszlopLista);
    // Rule under the two parameter lines (tops 40 and 44). The column captions start 2 mm below
    // it, at 51.
    header->AddRule(0, 49, BodyWidth);
    const QFont bold = Bold(qRepo.Font);
    const auto caption = [&](const TColumn &column, double top, const QString &text) {
        header->AddLabel(column.Left, top, text)->Font = bold;
    };
    const auto amountCaption = [&](const TColumn &column, const QString &text) {
        AddRightAligned(*header, column.Left, 51, column.Width, text)->Font = bold;
    };
    // Only the detailed form captions the item columns, with the two Due captions stacked at 51
    // and 54.5. The summarised form puts a name caption at the far left.
    if (m_detailed) {
        caption(Document, 51, QStringLiteral("Bizonylatszám"));
        caption(Due, 51, QStringLiteral("Es. kelt"));
        caption(Due, 54.5, QStringLiteral("Telj.dat."));
        caption(Name, 51, QStringLiteral("Megnevezés"));
        caption(Note, 51, QStringLiteral("Megjegyzés"));
        amountCaption(Gross, QStringLiteral("Érték"));
        amountCaption(Percent, QStringLiteral("ÁFA %"));
        amountCaption(Vat, QStringLiteral("ÁFA"));
        amountCaption(Late, QStringLiteral("K.nap"));
    } else {
        caption(Document, 51, QStringLiteral("Megnevezés"));
    }
    // The balance caption appears in both forms, since every partner footer prints a balance.
    amountCaption(Balance, QStringLiteral("Egyenleg"));
    header->AddRule(0, 59, BodyWidth);
}

void TQRAfaFoly::BuildPartners()
{
    // The summarised form gives the sub-detail no table, so it prints no items and goes straight
    // to each partner's footer.
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("QRSubDetail2"), 7.5, m_detailed ? &m_items : nullptr);
    items->AddDBText(Document.Left, 0, &m_items, QStringLiteral("BSZ"));
    items->AddDBText(Due.Left, 0, &m_items, QStringLiteral("Eskelt"));
    items->AddDBText(Due.Left, 3.5, &m_items, QStringLiteral("TDat"));
    items->AddDBText(Name.Left, 0, &m_items, QStringLiteral("Megn"));
    items->AddDBText(Note.Left, 0, &m_items, QStringLiteral("Megj"));
    for (auto [column, field] : {std::pair{Gross, "Ert"}, {Percent, "AfaSzaz"}, {Vat, "AfaErtek"}, {Balance, "Egy"}}) {
        TQRDBText *amount = items->AddDBText(column.Left, 0, &m_items, QLatin1String(field));
        amount->Width = column.Width;
        amount->Alignment = Qt::AlignRight;
        amount->DisplayMask = QStringLiteral(",#0.00");
    }
    // Delay column, right-aligned across its width.
    TQRDBText *late = items->AddDBText(Late.Left, 0, &m_items, QStringLiteral("Keses"));
    late->Width = Late.Width;
    late->Alignment = Qt::AlignRight;
    late->Figure = true;

    // Footer height depends on the form: 7 mm between two rules (tops 0.5 and 5.5) in the detailed
    // form, 4.5 mm without rules in the summarised one.
    TQRBand *footer = items->AddGroupFooter(QStringLiteral("QRBand2"), m_detailed ? 7 : 4.5);
    if (m_detailed)
        footer->AddRule(0, 0.5, BodyWidth);
    const QFont lineFont = m_detailed ? Bold(qRepo.Font) : qRepo.Font;
    TQRLabel *name = footer->AddLabel(Name.Left, 1.5);
    name->Font = lineFont;
    TQRLabel *balance = AddFigure(*footer, Balance.Left, 1.5, Balance.Width);
    balance->Font = lineFont;
    if (m_detailed)
        footer->AddRule(0, 5.5, BodyWidth);
    // Name and balance come from the partner row the report stands on. The balance uses the
    // partner table's own Egy field, not a sum of the printed items.
    footer->BeforePrint = [this, name, balance](TQRBand &, bool &) {
        name->Caption = m_partners.FieldByName(QStringLiteral("PNev"))->AsString();
        balance->Caption = AmountText(m_partners.FieldByName(QStringLiteral("Egy"))->AsFloat());
    };
    // Only a printed footer adds its balance, so m_total matches the partners that appear in the
    // listing.
    footer->AfterPrint = [this](TQRBand &, bool printed) {
        if (printed)
            m_total += m_partners.FieldByName(QStringLiteral("Egy"))->AsFloat();
    };
}

void TQRAfaFoly::BuildEnds()
{
    // Summary after the last partner, 13 mm high: the total at top 2 mm, the end line at 8 mm.
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("QRBand4"), 13);
    summary->AddRule(0, 0.5, BodyWidth, true);
    summary->AddLabel(Name.Left, 2, QStringLiteral("Összesen:"))->Font = Bold(qRepo.Font);
    TQRLabel *total = AddFigure(*summary, Balance.Left, 2, Balance.Width);
    total->Font = Bold(qRepo.Font);
    summary->BeforePrint = [this, total](TQRBand &, bool &) { total->Caption = AmountText(m_total); };
    AddListEnd(*summary, 8, BodyWidth);
    // Continuation line at the foot of each page, following the partner table.
    AddContinuationFooter(qRepo, m_partners, BodyWidth);
}

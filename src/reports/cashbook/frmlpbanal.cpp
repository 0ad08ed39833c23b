/*
 * Window of the cash, bank or "Egyéb" book listing. It lays out a month interval, a three-way kind
 * choice and three list edits, reads them into m_params, and gives TListingWindow the steps that
 * create, compute, route and drop the single result table. Choosing a kind refills the list edits
 * from PBanalKindFields; while "Egyéb" is chosen, leaving any of the three edits stores their
 * texts in the remembered other lists. The route step sends the result to the screen preview or to
 * an HTML, text or PDF file.
 */
#include "reports/cashbook/frmlpbanal.h"

#include "reports/frame/fieldchecks.h"
#include "reports/cashbook/pbanaldata.h"
#include "reports/cashbook/pbanalkind.h"
#include "reports/cashbook/pbanaloutput.h"
#include "reports/cashbook/qrpbanal.h"
#include "reports/frame/radiogroup.h"

#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

// QPointer clears itself when the window is destroyed; closeEvent clears it already on close.
QPointer<TfrmlPBAnal> frmlPBAnal;

namespace {

constexpr int HelpContext = 359;
// The length limit of the three edits and the cut applied again in ReadParams.
constexpr int ListLength = 80;

TChEdit *CreateListEdit(const QString &charSet, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->SetCharSet(charSet);
    edit->setMaxLength(ListLength);
    edit->setMinimumWidth(280);
    return edit;
}

} // namespace

// Members are built in header declaration order, so each group box exists before the edits that
// take it as parent; reordering the declarations would hand those edits a null parent.
TfrmlPBAnal::TfrmlPBAnal(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      grbHaviInt(new QGroupBox(QStringLiteral(" Időintervallum "), this)),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, grbHaviInt)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, grbHaviInt)),
      rgrPBE(new TRadioGroup(QString(), {QStringLiteral("Pénztár"), QStringLiteral("Bank"), QStringLiteral("Egyéb")},
                             3, this)),
      grbEgyebek(new QGroupBox(this)),
      chedEgyNov(CreateListEdit(QStringLiteral("0123456789,"), grbEgyebek)),
      chedEgyCsokk(CreateListEdit(QStringLiteral("0123456789,"), grbEgyebek)),
      edListaNeve(CreateListEdit(QString(), grbEgyebek))
{
    setObjectName(QStringLiteral("frmlPBAnal"));
    setWindowTitle(QStringLiteral("Bank, pénztár analitika"));
    setProperty("helpContext", HelpContext);
    SetUpMonthFields(*chedKezdHo, *chedVegHo);
    rgrPBE->setObjectName(QStringLiteral("rgrPBE"));
    chedEgyNov->setObjectName(QStringLiteral("chedEgyNov"));
    chedEgyCsokk->setObjectName(QStringLiteral("chedEgyCsokk"));
    edListaNeve->setObjectName(QStringLiteral("edListaNeve"));
    AddOptions(BuildMonths());
    AddOptions(rgrPBE);
    AddOptions(BuildLists());
    // The result table is opened for exclusive use.
    m_result.SetExclusive(true);
    // The month edits start from the months held in m_params.
    ShowMonths(*chedKezdHo, *chedVegHo, m_params.HonapTol, m_params.HonapIg);
    for (TChEdit *edit : {chedEgyNov, chedEgyCsokk, edListaNeve})
        edit->OnExit = [this] { RememberOther(); };
    connect(rgrPBE->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, &TfrmlPBAnal::rgrPBEClick);
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlPBAnal::YearChanged);
    // Called once here so the list edits match the kind selected at start.
    rgrPBEClick();
}

QWidget *TfrmlPBAnal::BuildMonths()
{
    auto *months = new QFormLayout(grbHaviInt);
    AddMonthRows(*months, chedKezdHo, chedVegHo);
    return grbHaviInt;
}

QWidget *TfrmlPBAnal::BuildLists()
{
    auto *lists = new QFormLayout(grbEgyebek);
    lists->addRow(QStringLiteral("Egyenleget növelő oszlopok:"), chedEgyNov);
    lists->addRow(QStringLiteral("Egyenleget csökkentő oszlopok:"), chedEgyCsokk);
    lists->addRow(QStringLiteral("Lista megnevezése:"), edListaNeve);
    return grbEgyebek;
}

void TfrmlPBAnal::closeEvent(QCloseEvent *event)
{
    if (frmlPBAnal == this)
        frmlPBAnal = nullptr;
    TListingWindow::closeEvent(event);
}

void TfrmlPBAnal::rgrPBEClick()
{
    // The radio index converts straight to TPBanalKind, so the items' order must follow that
    // enum's order.
    const TPBanalKindFields fields = PBanalKindFields(TPBanalKind(rgrPBE->ItemIndex()), Param->AltPar);
    chedEgyNov->setText(fields.Increasing);
    chedEgyCsokk->setText(fields.Decreasing);
    edListaNeve->setText(fields.Name);
    edListaNeve->setReadOnly(fields.NameReadOnly);
}

void TfrmlPBAnal::RememberOther()
{
    // Only "Egyéb" keeps typed lists; the other kinds get theirs from PBanalKindFields on each
    // click.
    if (TPBanalKind(rgrPBE->ItemIndex()) != TPBanalKind::Other)
        return;
    TPBanalOtherLists &other = RememberedOtherLists();
    other.Increasing = chedEgyNov->text();
    other.Decreasing = chedEgyCsokk->text();
    other.Name = edListaNeve->text();
}

void TfrmlPBAnal::YearChanged()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
}

void TfrmlPBAnal::CheckFields()
{
    CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
}

void TfrmlPBAnal::ReadParams()
{
    // Re-reads the year so Ev matches the combo even if its change signal was never emitted.
    YearChanged();
    m_params.HonapTol = qint16(chedKezdHo->text().toInt());
    m_params.HonapIg = qint16(chedVegHo->text().toInt());
    // Fajta is 1-based: Pénztár 1, Bank 2, Egyéb 3.
    m_params.Fajta = qint16(rgrPBE->ItemIndex() + 1);
    // Trimmed and cut to 80 characters, the same limit as the edits.
    m_params.NoveloOszlopok = chedEgyNov->text().trimmed().left(ListLength);
    m_params.CsokkentoOszlopok = chedEgyCsokk->text().trimmed().left(ListLength);
    m_params.ListaNev = edListaNeve->text().trimmed().left(ListLength);
}

TListingSteps TfrmlPBAnal::Steps()
{
    // The year's tables are taken from m_params.Ev when the steps are built.
    return {
        .Create = [this] { return CreatePBAnalTemp(m_listak, m_result); },
        .Compute = [this] { return ComputePBAnal(m_db, m_result, m_params); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropPBAnalTemp(m_result); },
        .Tables = PBAnalTables(m_params.Ev),
    };
}

void TfrmlPBAnal::RunRoute()
{
    // The company's tax number goes into every file head.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WritePBAnalHtml(file, m_result, PBAnalFileHead(m_params, taxNumber), PBAnalKindText(m_params));
        });
        break;
    case TListingRoute::Text:
        // The text route also receives the result's row count.
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WritePBAnalText(m_nlistak, file, m_result, PBAnalFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("pbanal.pdf"), 0, [&](TPDFReport &report) {
            WritePBAnalPdf(report, m_result, m_params);
        });
        break;
    }
}

void TfrmlPBAnal::ShowOnScreen()
{
    // An empty company name is passed when no company is set.
    TQRPBAnal layout(m_result, m_params, AktCeg ? AktCeg->DisplayName : QString(), m_db.Cegadat.Ceg_Adoszam);
    // The report is prepared before the preview is opened.
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}

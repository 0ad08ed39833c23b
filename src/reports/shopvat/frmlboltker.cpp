/*
 * Implements the shop retail VAT listing window. It collects the list type, the month interval or
 * single month and the coefficient, checks them and copies them into m_params. It then gives the
 * base window the steps that create, compute, route and drop the temporary result and detail
 * tables. The list type radio group decides which month fields are enabled, which checks apply and
 * which screen layout or writer runs. The coefficient passes between windows through boltkerrules:
 * it is stored when the edit is left and read on each show.
 */
#include "reports/shopvat/frmlboltker.h"

#include "reports/frame/fieldchecks.h"
#include "reports/frame/radiogroup.h"
#include "reports/shopvat/boltkerdata.h"
#include "reports/shopvat/boltkeroutput.h"
#include "reports/shopvat/boltkerrules.h"
#include "reports/shopvat/qrboltker1.h"
#include "reports/shopvat/qrboltker2.h"

#include "controls/tchedit.h"
#include "controls/tnumedit.h"
#include "database/books/zkdb.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TfrmlBoltKer> frmlBoltKer;

namespace {

constexpr int HelpContext = 354;
constexpr int ShownListWidth = 80;  // of the general parameters' column lists

QLineEdit *ShownList(const QString &name, const QString &list, QWidget *parent)
{
    // Long column lists are cut to their first 80 characters; the field is read-only and sits in a
    // disabled group, so it only displays the general parameters.
    auto *edit = new QLineEdit(list.left(ShownListWidth), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMinimumWidth(260);
    return edit;
}

} // namespace

TfrmlBoltKer::TfrmlBoltKer(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      rgrListTip(new TRadioGroup(QStringLiteral(" Lista típusa "),
                                 {QStringLiteral("Megadott intervallum részletezése"),
                                  QStringLiteral("Általános Forgalmi Adó számolása")},
                                 1, this)),
      grbHaviInt(new QGroupBox(QStringLiteral(" Időintervallum "), this)),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, grbHaviInt)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, grbHaviInt)),
      chedHonap(new TChEdit(this)),
      nedKoeff(new TNumEdit(this)),
      grbEgyebek(new QGroupBox(this))
{
    setObjectName(QStringLiteral("frmlBoltKer"));
    setWindowTitle(QStringLiteral("Bolti kiskereskedelem Általános Forgalmi Adója"));
    setProperty("helpContext", HelpContext);
    rgrListTip->setObjectName(QStringLiteral("rgrListTip"));
    grbHaviInt->setObjectName(QStringLiteral("grbHaviInt"));
    grbEgyebek->setObjectName(QStringLiteral("grbEgyebek"));
    SetUpMonthFields(*chedKezdHo, *chedVegHo);
    auto *months = new QFormLayout(grbHaviInt);
    months->addRow(QStringLiteral("Kezdő hónap:"), chedKezdHo);
    months->addRow(QStringLiteral("Végső hónap:"), chedVegHo);

    chedHonap->setObjectName(QStringLiteral("chedHonap"));
    chedHonap->SetCharSet(QStringLiteral("0123456789"));
    chedHonap->setMaxLength(2);
    auto *grbHonap = new QGroupBox(this);
    grbHonap->setObjectName(QStringLiteral("grbHonap"));
    auto *month = new QFormLayout(grbHonap);
    month->addRow(QStringLiteral("Hónap:"), chedHonap);

    nedKoeff->setObjectName(QStringLiteral("nedKoeff"));
    nedKoeff->SetMask(QStringLiteral(",0.000"));
    nedKoeff->setMaxLength(5);
    // The coefficient is stored on leaving the edit rather than on running, so a typed value
    // reaches the next window even if this one never runs.
    nedKoeff->OnExit = [this] { RememberBoltKerKoef(nedKoeff->Value()); };

    // The three lists are copied into the edits once, here, so later changes to the general
    // parameters show only in a new window.
    const TNaploAltParAdat &lists = Param->AltPar;
    chedAruBe = ShownList(QStringLiteral("chedAruBe"), lists.K01, grbEgyebek);
    chedErt = ShownList(QStringLiteral("chedErt"), lists.K02, grbEgyebek);
    chedAfaErt = ShownList(QStringLiteral("chedAfaErt"), lists.K03, grbEgyebek);
    auto *columns = new QFormLayout(grbEgyebek);
    columns->addRow(QStringLiteral("Kisker. árubeszerzés oszlopok:"), chedAruBe);
    columns->addRow(QStringLiteral("Kisker. értékesítés oszlopai:"), chedErt);
    columns->addRow(QStringLiteral("Kisker. értékesítés ÁFA oszlopai:"), chedAfaErt);
    grbEgyebek->setEnabled(false);

    auto *options = new QWidget(this);
    auto *layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rgrListTip);
    auto *intervals = new QHBoxLayout;
    intervals->addWidget(grbHaviInt);
    intervals->addWidget(grbHonap);
    layout->addLayout(intervals);
    auto *koef = new QFormLayout;
    koef->addRow(QStringLiteral("Koefficiens:"), nedKoeff);
    layout->addLayout(koef);
    layout->addWidget(grbEgyebek);
    AddOptions(options);
    // Screen, HTML and text only.
    rgrTipus->findChildren<QRadioButton *>().at(int(TListingRoute::Pdf))->hide();

    m_result.SetExclusive(true);
    m_detail.SetExclusive(true);
    // The stored list type picks the radio item, and any value other than VatComputation shows the
    // details.
    rgrListTip->SetItemIndex(m_params.ListaTipus == BoltKerList::VatComputation ? 1 : 0);
    ShowMonths(*chedKezdHo, *chedVegHo, m_params.HonapTol, m_params.HonapIg);
    // The month is shown zero-padded to two digits, for example 5 as "05".
    chedHonap->setText(QStringLiteral("%1").arg(m_params.Honap, 2, 10, QLatin1Char('0')));
    // Called once by hand, before the signal is connected, so the enabled fields match the
    // restored list type.
    rgrListTipClick();
    connect(rgrListTip, &TRadioGroup::ItemIndexChanged, this, &TfrmlBoltKer::rgrListTipClick);
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlBoltKer::YearChanged);
}

void TfrmlBoltKer::showEvent(QShowEvent *event)
{
    // Reloaded on every show, so a reopened window shows the coefficient last left in any window.
    nedKoeff->SetValue(RememberedBoltKerKoef());
    TListingWindow::showEvent(event);
}

void TfrmlBoltKer::closeEvent(QCloseEvent *event)
{
    // Cleared only while it still points at this window, so closing another instance leaves the
    // pointer alone.
    if (frmlBoltKer == this)
        frmlBoltKer = nullptr;
    TListingWindow::closeEvent(event);
}

bool TfrmlBoltKer::Details() const
{
    return rgrListTip->ItemIndex() == 0;
}

void TfrmlBoltKer::rgrListTipClick()
{
    // Interval months apply only to the details, and the single month only to the computation.
    grbHaviInt->setEnabled(Details());
    chedHonap->setEnabled(!Details());
}

void TfrmlBoltKer::YearChanged()
{
    // Keeps m_params.Ev current as the combo changes, so Steps' table list follows the selected
    // year even before ReadParams runs.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
}

void TfrmlBoltKer::CheckFields()
{
    // The computation month is checked in FieldsValid instead.
    if (Details())
        CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
}

// A month of the computation past December would read turnovers past the year's periods: it
// stops the run. An interval of 2006 across its halves has no stock to list.
bool TfrmlBoltKer::FieldsValid()
{
    if (Details()) {
        // For example, 2006 with 03 to 10 is refused; 2006 with 01 to 08 or 09 to 12, and any
        // interval of another year, passes.
        if (!MixesHalvesOf2006(cbxEv->currentText().toInt(), chedKezdHo->text().toInt(), chedVegHo->text().toInt()))
            return true;
        MessageService().ShowText(QStringLiteral("Ezt az intervallumot ebben az évben nem adhatja meg!"),
                                  TMessageIcon::Information);
        return false;
    }
    // The padded month is written back even when it is invalid, so the user sees "05" after typing
    // "5".
    QString text = chedHonap->text();
    const quint16 message = CheckBoltKerMonth(text);
    chedHonap->setText(text);
    if (message == 0)
        return true;
    MessageService().ShowMessage(message);
    chedHonap->setFocus();
    return false;
}

void TfrmlBoltKer::ReadParams()
{
    // Radio index 0 is stored as 1 and index 1 as 2.
    m_params.ListaTipus = qint16(rgrListTip->ItemIndex() + 1);
    m_params.Ev = qint16(cbxEv->currentText().toInt());
    // Only the active mode's months are read, and the other mode's fields in m_params keep their
    // previous values; BoltKerTitle reads only the active mode's fields.
    if (Details()) {
        m_params.HonapTol = qint16(chedKezdHo->text().toInt());
        m_params.HonapIg = qint16(chedVegHo->text().toInt());
    } else {
        m_params.Honap = qint16(chedHonap->text().toInt());
    }
    m_params.Koef = nedKoeff->Value();
}

TListingSteps TfrmlBoltKer::Steps()
{
    return {
        .Create = [this] { return CreateBoltKerTemp(m_listak, m_result, m_detail, m_params); },
        .Compute = [this] { return ComputeBoltKer(m_db, m_result, m_detail, m_params, Param->AltPar); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropBoltKerTemp(m_result, m_detail); },
        .Tables = BoltKerTables(m_params.Ev),
    };
}

void TfrmlBoltKer::RunRoute()
{
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        // The HTML and text heads differ only in the database list's trailing separator.
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteBoltKerHtml(file, m_result, m_detail, m_params, BoltKerFileHead(m_params, taxNumber, false));
        });
        break;
    case TListingRoute::Text:
        // The total table's record count is passed along; it equals the number of progress steps
        // the walkers take, one per total row.
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteBoltKerText(m_nlistak, file, m_result, m_detail, m_params, BoltKerFileHead(m_params, taxNumber, true));
        });
        break;
    // The PDF button is hidden in the constructor, and nothing is written here.
    case TListingRoute::Pdf:
        break;
    }
}

void TfrmlBoltKer::ShowOnScreen()
{
    // Without a current company the layouts get an empty name.
    const QString company = AktCeg ? AktCeg->DisplayName : QString();
    // Tests m_params rather than the radio group, so the screen shows what ReadParams stored.
    if (m_params.ListaTipus == BoltKerList::VatComputation) {
        TQRBoltKer2 layout(m_result, m_params, company, m_db.Cegadat.Ceg_Adoszam);
        layout.Report().Prepare();
        Dialogs.Preview(layout.Report().QRPrinter());
        return;
    }
    TQRBoltKer1 layout(m_result, m_detail, m_params, company, m_db.Cegadat.Ceg_Adoszam);
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}

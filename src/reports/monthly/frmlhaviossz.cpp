/*
 * Runs the monthly summary listing. Options choose monthly or daily selection, interval or
 * cumulative months, a detailed or summary list, a nonzero-only filter and the list's language,
 * and a button opens the definitions grid. ReadParams copies the controls into m_params. Steps
 * gives the listing frame the create, compute, route and drop steps over the two temporary tables
 * m_result and m_detail, and RunRoute sends them to the screen, HTML, text or PDF. Leaving an
 * interval field checks it against its partner, and CheckFields checks both intervals.
 */
#include "reports/monthly/frmlhaviossz.h"

#include "reports/frame/fieldchecks.h"
#include "reports/monthly/frmhaviosszgrid.h"
#include "reports/monthly/haviosszdata.h"
#include "reports/monthly/haviosszoutput.h"
#include "reports/monthly/haviosszrep.h"
#include "reports/frame/radiogroup.h"

#include "controls/formfocus.h"
#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

QPointer<TfrmlHaviOssz> frmlHaviOssz;

namespace {

// This is the same help context as the definitions grid.
constexpr int HelpContext = 351;
// These are item indexes in the radio groups.
constexpr int MonthlyItem = 0;
constexpr int CumulativeItem = 1;
constexpr int DetailedItem = 0;
constexpr int HungarianItem = 0;
constexpr quint16 OpenFailedMessage = 81; // "Sikertelen állomány megnyitás!"

// This is the same greyed look as the editor's fields, but a disabled field keeps its text.
void SetFieldEnabled(QWidget &field, bool enabled)
{
    field.setEnabled(enabled);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    field.setPalette(palette);
}

// The group box lays out the start and end fields as two labelled rows.
QGroupBox *IntervalBox(const QString &caption, const QString &startLabel, TChEdit *start, const QString &endLabel,
                       TChEdit *end, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QFormLayout(box);
    layout->addRow(startLabel, start);
    layout->addRow(endLabel, end);
    return box;
}

} // namespace

TfrmlHaviOssz::TfrmlHaviOssz(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      rgrLevTip(new TRadioGroup(QStringLiteral("Leválogatás típusa"), {QStringLiteral("Havi"), QStringLiteral("Napi")},
                                1, this)),
      rgrIntGongy(new TRadioGroup(QString(), {QStringLiteral("Intervallum"), QStringLiteral("Göngyölt")}, 2, this)),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, this)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, this)),
      chedKezdDat(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::Start, this)),
      chedVegDat(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::End, this)),
      rgrListaFajta(new TRadioGroup(QStringLiteral("Lista fajta"),
                                    {QStringLiteral("Részletes lista"), QStringLiteral("Összesített lista")}, 1, this)),
      chbNemNulla(new QCheckBox(QStringLiteral("Csak 0-tól eltérőeket"), this)),
      rgrNyelv(new TRadioGroup(QStringLiteral(" Lista nyelve "),
                               {QStringLiteral("Magyar nyelvű lista"), QStringLiteral("Idegen nyelvű lista")}, 1, this)),
      btnHaviOsszParam(new QPushButton(QStringLiteral("Havi összesítő paraméterezése"), this))
{
    setObjectName(QStringLiteral("frmlHaviOssz"));
    setWindowTitle(QStringLiteral("Havi összesítő"));
    setProperty("helpContext", HelpContext);
    rgrLevTip->setObjectName(QStringLiteral("rgrLevTip"));
    rgrIntGongy->setObjectName(QStringLiteral("rgrIntGongy"));
    chedKezdHo->setObjectName(QStringLiteral("chedKezdHo"));
    chedVegHo->setObjectName(QStringLiteral("chedVegHo"));
    chedKezdDat->setObjectName(QStringLiteral("chedKezdDat"));
    chedVegDat->setObjectName(QStringLiteral("chedVegDat"));
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    chbNemNulla->setObjectName(QStringLiteral("chbNemNulla"));
    rgrNyelv->setObjectName(QStringLiteral("rgrNyelv"));
    btnHaviOsszParam->setObjectName(QStringLiteral("btnHaviOsszParam"));
    btnHaviOsszParam->setAutoDefault(false);
    AddOptions(BuildOptions());
    // Both result tables are set exclusive before any step creates them.
    m_result.SetExclusive(true);
    m_detail.SetExclusive(true);

    // The controls as the parameters start, but for the two FormCreate leaves at their own
    // defaults: "Göngyölt" and "Csak 0-tól eltérőeket" ticked.
    rgrLevTip->SetItemIndex(m_params.Havi ? 0 : 1);
    rgrIntGongy->SetItemIndex(CumulativeItem);
    chedKezdHo->setText(m_params.HonapTol);
    chedVegHo->setText(m_params.HonapIg);
    chedKezdDat->setText(m_params.DatumTol);
    chedVegDat->setText(m_params.DatumIg);
    rgrListaFajta->SetItemIndex(m_params.Reszletes ? 0 : 1);
    chbNemNulla->setChecked(true);
    rgrNyelv->SetItemIndex(m_params.Magyar ? 0 : 1);
    rgrTipus->SetItemIndex(m_params.OutputRoute);
    UpdateEnabling();

    // Changing either radio group recomputes which fields are enabled.
    connect(rgrLevTip, &TRadioGroup::ItemIndexChanged, this, &TfrmlHaviOssz::UpdateEnabling);
    connect(rgrIntGongy, &TRadioGroup::ItemIndexChanged, this, &TfrmlHaviOssz::UpdateEnabling);
    // The nonzero filter can be chosen only for a detailed list, and ReadParams ignores it for a
    // summary too.
    connect(rgrListaFajta, &TRadioGroup::ItemIndexChanged, this,
            [this](int item) { chbNemNulla->setEnabled(item == DetailedItem); });
    connect(btnHaviOsszParam, &QPushButton::clicked, this, &TfrmlHaviOssz::btnHaviOsszParamClick);
    // Leaving the end month or either date field checks that field. The start month is not watched
    // here.
    for (QWidget *field : {chedVegHo, chedKezdDat, chedVegDat})
        field->installEventFilter(this);
}

QWidget *TfrmlHaviOssz::BuildOptions()
{
    grbHaviInt = IntervalBox(QStringLiteral(" Időintervallum "), QStringLiteral("Kezdő hónap"), chedKezdHo,
                             QStringLiteral("Végső hónap"), chedVegHo, this);
    grbHaviInt->setObjectName(QStringLiteral("grbHaviInt"));
    grbDatumInt = IntervalBox(QString(), QStringLiteral("Kezdő dátum"), chedKezdDat, QStringLiteral("Befejező dátum"),
                              chedVegDat, this);
    grbDatumInt->setObjectName(QStringLiteral("grbDatumInt"));
    auto *options = new QWidget(this);
    auto *layout = new QGridLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rgrLevTip, 0, 0);
    layout->addWidget(rgrIntGongy, 0, 1);
    layout->addWidget(grbHaviInt, 1, 0);
    layout->addWidget(grbDatumInt, 1, 1);
    auto *kind = new QWidget(options);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    kindLayout->addWidget(rgrListaFajta);
    kindLayout->addWidget(chbNemNulla);
    layout->addWidget(kind, 2, 0);
    layout->addWidget(rgrNyelv, 2, 1);
    layout->addWidget(btnHaviOsszParam, 3, 0, 1, 2);
    return options;
}

// Monthly: the month fields, the start month only for an interval; daily: the date fields.
void TfrmlHaviOssz::UpdateEnabling()
{
    // For example, monthly with "Göngyölt" enables only the end month, monthly with "Intervallum"
    // enables both months, and "Napi" enables only the two dates and also disables the interval or
    // cumulative choice.
    const bool monthly = rgrLevTip->ItemIndex() == MonthlyItem;
    rgrIntGongy->setEnabled(monthly);
    grbHaviInt->setEnabled(monthly);
    grbDatumInt->setEnabled(!monthly);
    SetFieldEnabled(*chedVegHo, monthly);
    SetFieldEnabled(*chedKezdHo, monthly && rgrIntGongy->ItemIndex() != CumulativeItem);
    SetFieldEnabled(*chedKezdDat, !monthly);
    SetFieldEnabled(*chedVegDat, !monthly);
}

bool TfrmlHaviOssz::eventFilter(QObject *watched, QEvent *event)
{
    // The end month is checked against the start month, and each date against the other date.
    if (TFormFocus::IsLeave(*event)) {
        if (watched == chedVegHo)
            CheckIntervalField(TIntervalKind::Month, *chedVegHo, *chedKezdHo);
        else if (watched == chedKezdDat)
            CheckIntervalField(TIntervalKind::Date, *chedKezdDat, *chedVegDat);
        else if (watched == chedVegDat)
            CheckIntervalField(TIntervalKind::Date, *chedVegDat, *chedKezdDat);
    }
    return TListingWindow::eventFilter(watched, event);
}

// The definitions of the year the list shows; the grid runs modally until it closes.
void TfrmlHaviOssz::btnHaviOsszParamClick()
{
    // The year is taken from the combo box at the time of the click.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    // The grid is created once and reused for as long as it exists. The QPointer turns null once
    // the grid is destroyed.
    if (!frmHaviOsszGrid)
        frmHaviOsszGrid = new TfrmHaviOsszGrid(m_db, this);
    if (!frmHaviOsszGrid->OpenHooTable(m_params.Ev)) {
        // If the table cannot be opened, message 81 is shown and the grid is not displayed.
        MessageService().ShowMessage(OpenFailedMessage, {}, TMessageIcon::Warning);
        return;
    }
    TfrmHaviOsszGrid *grid = frmHaviOsszGrid;
    // The local loop ends only when the grid is destroyed, not when it is hidden, so this handler
    // blocks until then. Application modality keeps other windows from taking input meanwhile.
    QEventLoop loop;
    connect(grid, &QObject::destroyed, &loop, &QEventLoop::quit);
    grid->setWindowModality(Qt::ApplicationModal);
    grid->show();
    loop.exec();
}

void TfrmlHaviOssz::closeEvent(QCloseEvent *event)
{
    // The global is cleared only if it still points at this window.
    if (frmlHaviOssz == this)
        frmlHaviOssz = nullptr;
    TListingWindow::closeEvent(event);
}

// Every field is checked, a disabled one too; the checks only warn.
void TfrmlHaviOssz::CheckFields()
{
    CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
    CheckInterval(TIntervalKind::Date, *chedKezdDat, *chedVegDat);
}

void TfrmlHaviOssz::ReadParams()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    m_params.Havi = rgrLevTip->ItemIndex() == MonthlyItem;
    m_params.HonapTol = chedKezdHo->text();
    m_params.HonapIg = chedVegHo->text();
    m_params.DatumTol = chedKezdDat->text();
    m_params.DatumIg = chedVegDat->text();
    m_params.Reszletes = rgrListaFajta->ItemIndex() == DetailedItem;
    // The nonzero filter is kept only for a detailed list, whatever the box shows.
    m_params.CsakNemNulla = m_params.Reszletes && chbNemNulla->isChecked();
    m_params.Gongyolt = rgrIntGongy->ItemIndex() == CumulativeItem;
    m_params.Magyar = rgrNyelv->ItemIndex() == HungarianItem;
    m_params.OutputRoute = rgrTipus->ItemIndex();
}

TListingSteps TfrmlHaviOssz::Steps()
{
    return {
        .Create = [this] { return CreateHaviOsszTemp(m_listak, m_result, m_detail); },
        .Compute = [this] { return ComputeHaviOssz(m_db, m_listak, m_result, m_detail, m_params); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropHaviOsszTemp(m_result, m_detail); },
        .Tables = HaviOsszTables(m_params.Ev),
    };
}

void TfrmlHaviOssz::RunRoute()
{
    // The company's tax number goes into the HTML and text file heads. The PDF route gets no file
    // head.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (TListingRoute(m_params.OutputRoute)) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteHaviOsszHtml(file, m_result, m_detail, m_params, HaviOsszFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        // The text route also receives the number of result rows.
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteHaviOsszText(m_nlistak, file, m_result, m_detail, m_params, HaviOsszFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("haviossz.pdf"), 0, [&](TPDFReport &report) {
            WriteHaviOsszPdf(report, m_result, m_detail, m_params);
        });
        break;
    }
}

void TfrmlHaviOssz::ShowOnScreen()
{
    // The report layout lives on the stack for the preview only. It gets the current company's
    // display name, or an empty one when there is no current company.
    TfrmHaviOsszRep layout(m_result, m_detail, m_params, AktCeg ? AktCeg->DisplayName : QString(),
                           m_db.Cegadat.Ceg_Adoszam);
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}

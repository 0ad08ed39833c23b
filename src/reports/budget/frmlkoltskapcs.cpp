/*
 * Runs the budget-linkage listing window. It holds the year's definition table m_kka open, shows
 * one check box per definition tagged with its key, and feeds a run from the month field, the
 * output route and the ticked keys. OpenDefinitions has to run first; until it succeeds
 * YearChanged does nothing. A run goes through Steps: the temporary tables are created, Compute
 * pairs the current definitions with the ticked keys and sums them, RunRoute writes to screen,
 * HTML, text or PDF, and the tables are dropped. The definition grid is shown modally over m_kka,
 * and an accepted close rebuilds the boxes.
 */
#include "reports/budget/frmlkoltskapcs.h"

#include "reports/budget/frmkkapcsgrid.h"
#include "reports/budget/kkapcsrep.h"
#include "reports/budget/koltskapcschoice.h"
#include "reports/budget/koltskapcsdata.h"
#include "reports/budget/koltskapcsoutput.h"
#include "reports/frame/radiogroup.h"

#include "controls/formfocus.h"
#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/windows/waitcursor.h"
#include "platform/log/logcategories.h"
#include "shell/windowcommands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

QPointer<TfrmlKoltsKapcs> frmlKoltsKapcs;

namespace {

constexpr int HelpContext = 356;
constexpr int BoxWidth = 240;
constexpr int VisibleBoxes = 8;

} // namespace

TfrmlKoltsKapcs::TfrmlKoltsKapcs(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      chedHo(new TChEdit(this)),
      btnKKapcsParam(new QPushButton(QStringLiteral("Költségvetési kapcsolat paraméterezése"), this)),
      sboxKKapcs(new QScrollArea(this))
{
    setObjectName(QStringLiteral("frmlKoltsKapcs"));
    setWindowTitle(QStringLiteral("Költségvetési kapcsolatok"));
    setProperty("helpContext", HelpContext);
    chedHo->setObjectName(QStringLiteral("chedHo"));
    // Both the character set and the validator allow only digits, at most two of them; the 00..13
    // range is checked separately, on leaving the field and before a run.
    chedHo->SetCharSet(QStringLiteral("0123456789"));
    chedHo->setMaxLength(2);
    chedHo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), chedHo));
    // Wide enough for four zeros plus padding, so a two-digit month never clips.
    chedHo->setFixedWidth(chedHo->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // The filter lets eventFilter check the month each time the field loses focus.
    chedHo->installEventFilter(this);
    btnKKapcsParam->setObjectName(QStringLiteral("btnKKapcsParam"));
    btnKKapcsParam->setAutoDefault(false);
    sboxKKapcs->setObjectName(QStringLiteral("sboxKKapcs"));
    sboxKKapcs->setWidgetResizable(true);
    // Sized for eight boxes of about 20 pixels each: 240+30 wide and 8×20+6 = 166 high; more
    // definitions scroll.
    sboxKKapcs->setFixedSize(BoxWidth + 30, VisibleBoxes * 20 + 6);

    auto *options = new QWidget(this);
    auto *layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *month = new QFormLayout;
    month->addRow(QStringLiteral("Hónap"), chedHo);
    layout->addLayout(month);
    layout->addWidget(btnKKapcsParam);
    layout->addWidget(sboxKKapcs);
    AddOptions(options);

    m_result.SetExclusive(true);
    m_detail.SetExclusive(true);
    // The stored month shows zero-padded, so 5 becomes "05".
    chedHo->setText(QStringLiteral("%1").arg(m_params.Honap, 2, 10, QLatin1Char('0')));
    rgrTipus->SetItemIndex(m_params.OutputRoute);
    connect(btnKKapcsParam, &QPushButton::clicked, this, &TfrmlKoltsKapcs::btnKKapcsParamClick);
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlKoltsKapcs::YearChanged);
}

bool TfrmlKoltsKapcs::OpenDefinitions()
{
    // The year comes from the list's current text, so whatever year the list shows is the one
    // opened.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    // On failure m_opened stays false, so later year changes are ignored.
    if (!OpenKkaTable(m_params.Ev))
        return false;
    m_opened = true;
    BuildKKapcsCheckBoxes();
    return true;
}

bool TfrmlKoltsKapcs::OpenKkaTable(int year)
{
    TWaitCursor wait;
    // An already active table is kept whatever year it was opened for; YearChanged closes it first
    // so that the new year takes effect.
    if (m_kka.Active())
        return true;
    if (!m_db.OpenKkaTable(m_kka, year)) {
        qCWarning(lcReports) << "budget linkage: the definitions of" << year << "cannot be opened";
        return false;
    }
    return true;
}

void TfrmlKoltsKapcs::BuildKKapcsCheckBoxes()
{
    // Clearing m_boxes here keeps it free of pointers to widgets that would otherwise be deleted
    // along with the old content when setWidget replaces it.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    auto *boxes = new QWidget;
    boxes->setObjectName(QStringLiteral("KKapcsBoxes"));
    auto *column = new QVBoxLayout(boxes);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    try {
        const TTableReadScope read(m_kka);
        // Refreshed so that rows other users added or removed are counted.
        m_kka.Refresh();
        for (m_kka.First(); !m_kka.Eof(); m_kka.Next()) {
            TKoltsKapcsAdat row;
            m_db.ReadKkaRow(m_kka, row);
            // Each box starts ticked, shows KK02 and carries KK00 as its tag, which ReadParams
            // collects.
            auto *box = new QCheckBox(row.KK02, boxes);
            box->setProperty("tag", row.KK00);
            box->setFixedWidth(BoxWidth);
            box->setChecked(true);
            column->addWidget(box);
            m_boxes.append(box);
        }
    } catch (const std::exception &error) {
        // A read error is logged and keeps the boxes built up to that point; the stretch and the
        // new widget are still installed.
        qCWarning(lcReports) << "budget linkage: the definitions cannot be read:" << error.what();
    }
    column->addStretch();
    sboxKKapcs->setWidget(boxes);
    // Lista's enabled state follows the new box count through CanList.
    UpdateListaEnabled();
}

bool TfrmlKoltsKapcs::CanList() const
{
    // For example, a year list with years but a definition table that gave no boxes keeps Lista
    // disabled.
    return TListingWindow::CanList() && !m_boxes.isEmpty();
}

// The list's year: its definitions in place of the last ones; a table that cannot be opened
// closes the window.
void TfrmlKoltsKapcs::YearChanged()
{
    // Index changes before OpenDefinitions has succeeded are ignored.
    if (!m_opened)
        return;
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    // Closed first because OpenKkaTable returns at once on an active table.
    m_db.CloseKkaTable(m_kka);
    if (!OpenKkaTable(m_params.Ev)) {
        CloseChildWindow(*this);
        return;
    }
    BuildKKapcsCheckBoxes();
}

void TfrmlKoltsKapcs::btnKKapcsParamClick()
{
    // Nothing runs while no definition table is open.
    if (!m_kka.Active())
        return;
    // An existing grid is reused; frmKKapcsGrid is a QPointer, so it becomes null once the grid is
    // destroyed.
    if (!frmKKapcsGrid)
        frmKKapcsGrid = new TfrmKKapcsGrid(m_db, this);
    TfrmKKapcsGrid *grid = frmKKapcsGrid;
    grid->ShowKkaTable(m_kka);
    bool accepted = false;
    // The loop quits only on the grid's destroyed signal, not on Closed, so this call waits until
    // the grid object is gone; accepted holds the last Closed flag.
    QEventLoop loop;
    connect(grid, &TfrmKKapcsGrid::Closed, &loop, [&accepted](bool ok) { accepted = ok; });
    connect(grid, &QObject::destroyed, &loop, &QEventLoop::quit);
    grid->setWindowModality(Qt::ApplicationModal);
    grid->show();
    loop.exec();
    // Only a close through "Vissza" rebuilds the boxes, and all of them then start ticked again.
    if (accepted)
        BuildKKapcsCheckBoxes();
}

bool TfrmlKoltsKapcs::eventFilter(QObject *watched, QEvent *event)
{
    // On leaving the month field its text is padded and range-checked; a bad month warns and takes
    // the focus back.
    if (watched == chedHo && TFormFocus::IsLeave(*event))
        KoltsKapcsChoice::CheckMonthField(*chedHo);
    return TListingWindow::eventFilter(watched, event);
}

bool TfrmlKoltsKapcs::FieldsValid()
{
    // The same check before a run, and it also writes the padded text back.
    return KoltsKapcsChoice::CheckMonthField(*chedHo);
}

void TfrmlKoltsKapcs::ReadParams()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    // The text has passed the two-digit check, so for example "07" gives 7.
    m_params.Honap = qint16(chedHo->text().toInt());
    m_params.OutputRoute = rgrTipus->ItemIndex();
    // The ticked keys are collected afresh on every run; the key of an unticked box is left out.
    m_ticked.clear();
    for (const QCheckBox *box : std::as_const(m_boxes))
        if (box->isChecked())
            m_ticked.insert(box->property("tag").toInt());
}

// The definitions are read as they are now, paired with the boxes by key.
int TfrmlKoltsKapcs::Compute()
{
    // Chosen is cleared before m_definitions is replaced, so it never points at rows already
    // freed; the pointers stay valid until the next Compute.
    m_params.Chosen.clear();
    m_definitions = KoltsKapcsChoice::ReadDefinitions(m_db, m_kka, m_ticked);
    for (const std::unique_ptr<TKoltsKapcsAdat> &row : m_definitions)
        m_params.Chosen.append(row.get());
    return ComputeKoltsKapcs(m_db, m_result, m_detail, m_params);
}

TListingSteps TfrmlKoltsKapcs::Steps()
{
    return {
        .Create = [this] { return CreateKoltsKapcsTemp(m_listak, m_result, m_detail); },
        .Compute = [this] { return Compute(); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropKoltsKapcsTemp(m_result, m_detail); },
        .Tables = KoltsKapcsTables(m_params.Ev),
    };
}

void TfrmlKoltsKapcs::RunRoute()
{
    // Read once for the file heads of the HTML and text routes.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    // The stored route index picks the output; a value outside the four routes writes nothing.
    switch (TListingRoute(m_params.OutputRoute)) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteKoltsKapcsHtml(file, m_result, m_detail, KoltsKapcsFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteKoltsKapcsText(m_nlistak, file, m_result, m_detail, KoltsKapcsFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("koltskapcs.pdf"), 0, [&](TPDFReport &report) {
            WriteKoltsKapcsPdf(report, m_result, m_detail, m_params);
        });
        break;
    }
}

void TfrmlKoltsKapcs::ShowOnScreen()
{
    // The company name is empty when no company is current.
    TfrmKKapcsRep layout(m_result, m_detail, m_params, AktCeg ? AktCeg->DisplayName : QString(),
                         m_db.Cegadat.Ceg_Adoszam);
    // The layout is destroyed on return, and its destructor unlinks the detail table from the
    // result table.
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}

void TfrmlKoltsKapcs::closeEvent(QCloseEvent *event)
{
    // The global is cleared only while it still points at this window.
    if (frmlKoltsKapcs == this)
        frmlKoltsKapcs = nullptr;
    // An open definition grid closes with this window, since it shows m_kka, which is closed next.
    if (frmKKapcsGrid)
        frmKKapcsGrid->close();
    m_db.CloseKkaTable(m_kka);
    TListingWindow::closeEvent(event);
}

/*
 * Runs the "Grafikus kimutatások" window: one grid lists the stored graphs, a second lists the
 * current graph's columns, and read-only fields beside each show the current row's values. Every
 * button, double click and popup item only calls m_editor, which owns the tables and the current
 * records. The editor reaches back through four callbacks set in the constructor: AskGraph and
 * AskColumn open the property dialogs, Output hands a finished chart to m_output, and Changed runs
 * ShowView to copy the editor's view into the widgets. OpenTables must succeed before the window
 * is used; ShowGrafika constructs the window, opens the tables and runs it modally.
 */
#include "frmgrafika.h"

#include "frmgrafprop.h"
#include "frmgreszlet.h"

#include "controls/cellwidth.h"
#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "platform/log/logcategories.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

// Set by ShowGrafika; being a QPointer, it turns null by itself once the window is deleted.
QPointer<TfrmGrafika> frmGrafika;

namespace {

// Stored on the window as the "helpContext" dynamic property.
constexpr int HelpContext = 180;
// Message number shown by ShowGrafika when OpenTables fails.
constexpr quint16 MsgOpenFailed = 81;

// A display field for one property of the current row: it reads "-" until ShowView gives it text,
// and its fixed vertical size keeps the form rows from growing.
QLabel *ValueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(name);
    label->setMinimumWidth(120);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// Multi-line read-only display for the header and the formula. It takes no focus, so Tab skips it,
// and with no horizontal scroll bar the text wraps within the fixed 48 pixels.
QPlainTextEdit *ValueMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFixedHeight(48);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

// Month of the period, 0 to 12; the window starts with 0 to 12.
QSpinBox *MonthField(QWidget *parent, const QString &name, int value)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setRange(0, 12);
    field->setValue(value);
    return field;
}

} // namespace

// Members are built in declaration order, so m_kif already exists when m_editor receives a
// reference to it. Popup1 and Popup2 are built in the body instead.
TfrmGrafika::TfrmGrafika(TDorvinDB &dorvin, TZKDB &zkdb, QWidget *parent)
    : QDialog(parent),
      DBGrid1(new TMDBGrid(this)),
      bbtnTorol(AddButton(QStringLiteral("bbtnTorol"), QStringLiteral("  &Töröl  "), QStringLiteral("Grafikont töröl"))),
      bbtnModosit(AddButton(QStringLiteral("bbtnModosit"), QStringLiteral("&Módosít"), QStringLiteral("Grafikon módosítása"))),
      bbtnUj(AddButton(QStringLiteral("bbtnUj"), QStringLiteral("  Bőv&it  "), QStringLiteral("Új grafikon"))),
      lnev(ValueLabel(this, QStringLiteral("lnev"))),
      memFejlec(ValueMemo(this, QStringLiteral("memFejlec"))),
      lX(ValueLabel(this, QStringLiteral("lX"))),
      lY(ValueLabel(this, QStringLiteral("lY"))),
      lGJell(ValueLabel(this, QStringLiteral("lGJell"))),
      lGTip(ValueLabel(this, QStringLiteral("lGTip"))),
      lRacs(ValueLabel(this, QStringLiteral("lRacs"))),
      dbgOszlop(new TMDBGrid(this)),
      bbtnOszlopDel(AddButton(QStringLiteral("bbtnOszlopDel"), QStringLiteral("  &Töröl  "), QStringLiteral("Oszlop törlés"))),
      bbtnOszlopModi(AddButton(QStringLiteral("bbtnOszlopModi"), QStringLiteral("&Módosít"), QStringLiteral("Oszlop módosítása"))),
      bbtnUjOszlop(AddButton(QStringLiteral("bbtnUjOszlop"), QStringLiteral("  Bőv&it  "), QStringLiteral("Új oszlop"))),
      lFelirat(ValueLabel(this, QStringLiteral("lFelirat"))),
      memKeplet(ValueMemo(this, QStringLiteral("memKeplet"))),
      nedHonapTol(MonthField(this, QStringLiteral("nedHonapTol"), 0)),
      nedHonapIg(MonthField(this, QStringLiteral("nedHonapIg"), 12)),
      rbKepernyore(new QRadioButton(QStringLiteral("Képernyőre"), this)),
      rbWmf(new QRadioButton(QStringLiteral("WMF fájlba"), this)),
      bbtnLista(AddButton(QStringLiteral("bbtnLista"), QStringLiteral("&Lista"), QStringLiteral("Grafika megjelenítése"))),
      bbtnBezar(AddButton(QStringLiteral("bbtnBezar"), QStringLiteral("  &Kilép  "), QStringLiteral("Az ablak bezárása"))),
      m_editor(dorvin, zkdb, m_kif)
{
    setObjectName(QStringLiteral("frmGrafika"));
    setWindowTitle(QStringLiteral("Grafikus kimutatások"));
    setProperty("helpContext", HelpContext);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    dbgOszlop->setObjectName(QStringLiteral("dbgOszlop"));
    rbKepernyore->setObjectName(QStringLiteral("rbKepernyore"));
    rbWmf->setObjectName(QStringLiteral("rbWmf"));
    // Screen output is the default; bbtnListaClick turns the radio choice into
    // m_output.Destination.
    rbKepernyore->setChecked(true);
    // AddButton turns autoDefault off on every other button, so Enter anywhere in the window
    // activates only "Lista".
    bbtnLista->setDefault(true);

    // The items are kept in Popup1Items and Popup2Items so that ShowView can enable the first two
    // of each by position. The third item, the new one, is never touched there.
    Popup1 = AddPopup(DBGrid1, Popup1Items, [this] { m_editor.DeleteGraph(); },
                      [this](bool isNew) { m_editor.EditGraph(isNew); });
    Popup2 = AddPopup(dbgOszlop, Popup2Items, [this] { m_editor.DeleteColumn(); },
                      [this](bool isNew) { m_editor.EditColumn(isNew); });
    connect(bbtnTorol, &QPushButton::clicked, this, [this] { m_editor.DeleteGraph(); });
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { m_editor.EditGraph(false); });
    connect(bbtnUj, &QPushButton::clicked, this, [this] { m_editor.EditGraph(true); });
    // A double click edits the grid's current row, just as "Módosít" does.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { m_editor.EditGraph(false); });
    connect(bbtnOszlopDel, &QPushButton::clicked, this, [this] { m_editor.DeleteColumn(); });
    connect(bbtnOszlopModi, &QPushButton::clicked, this, [this] { m_editor.EditColumn(false); });
    connect(bbtnUjOszlop, &QPushButton::clicked, this, [this] { m_editor.EditColumn(true); });
    connect(dbgOszlop, &QAbstractItemView::doubleClicked, this, [this] { m_editor.EditColumn(false); });
    connect(bbtnLista, &QPushButton::clicked, this, &TfrmGrafika::bbtnListaClick);
    connect(bbtnBezar, &QPushButton::clicked, this, &QDialog::reject);

    // The two list panels share the extra height equally; the output row keeps its natural height.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BuildGraphPanel(), 1);
    layout->addWidget(BuildColumnPanel(), 1);
    layout->addWidget(BuildOutputPanel());
    resize(760, 600);

    // These callbacks are the editor's only way back into the window. Without Changed, no edit,
    // deletion or row move would ever refresh the buttons and fields.
    m_editor.AskGraph = [this](TGrafika &rec, bool isNew) { return AskGraph(rec, isNew); };
    m_editor.AskColumn = [this](TGReszlet &rec, bool isNew) { return AskColumn(rec, isNew); };
    m_editor.Output = [this](const TChartSpec &chart) { return m_output.Show(chart); };
    m_editor.Changed = [this] { ShowView(); };
    // Shows the editor's view as it stands before any table is open. OpenTables later calls the
    // editor's GraphChanged, which ends in Changed and so refreshes the widgets again.
    ShowView();
}

TfrmGrafika::~TfrmGrafika()
{
    // The grids let go of the editor's datasets before CloseTables closes them.
    DBGrid1->SetDataSet(nullptr);
    dbgOszlop->SetDataSet(nullptr);
    m_editor.CloseTables();
}

// autoDefault is off so that a focused button does not claim Enter; bbtnLista is made the default
// separately.
QPushButton *TfrmGrafika::AddButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// The menu is a child of the grid, and its three items are added in the fixed order delete,
// modify, new, which ShowView relies on. edit is captured by value because the reference parameter
// is gone once this returns. For a scrolled view the requested position is in viewport
// coordinates, so it is mapped from the viewport, not from the grid. Using menu as the connection
// context drops the connection together with the menu.
QMenu *TfrmGrafika::AddPopup(TMDBGrid *grid, QList<QAction *> &items, const std::function<void()> &remove,
                             const std::function<void(bool isNew)> &edit)
{
    auto *menu = new QMenu(grid);
    items = {menu->addAction(QStringLiteral("Törlés")), menu->addAction(QStringLiteral("Módosítás")),
             menu->addAction(QStringLiteral("Bővités"))};
    connect(items[0], &QAction::triggered, this, remove);
    connect(items[1], &QAction::triggered, this, [edit] { edit(false); });
    connect(items[2], &QAction::triggered, this, [edit] { edit(true); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [grid, menu](const QPoint &position) { menu->popup(grid->viewport()->mapToGlobal(position)); });
    return menu;
}

// Grid and buttons on the left; the property form on the right, pushed to the top by the stretch.
// Both halves take equal width.
QWidget *TfrmGrafika::BuildGraphPanel()
{
    auto *panel = new QWidget(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bbtnTorol);
    buttons->addWidget(bbtnModosit);
    buttons->addWidget(bbtnUj);
    auto *list = new QVBoxLayout;
    list->addWidget(DBGrid1, 1);
    list->addLayout(buttons);
    auto *properties = new QFormLayout;
    properties->addRow(QStringLiteral("A tárolt lista neve:"), lnev);
    properties->addRow(QStringLiteral("Fejléc:"), memFejlec);
    properties->addRow(QStringLiteral("X tengely felirata:"), lX);
    properties->addRow(QStringLiteral("Y tengely felirata:"), lY);
    properties->addRow(QStringLiteral("Grafikon jellege:"), lGJell);
    properties->addRow(QStringLiteral("Grafikon típusa:"), lGTip);
    properties->addRow(QStringLiteral("Rácsozás:"), lRacs);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(list, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(properties);
    right->addStretch();
    layout->addLayout(right, 1);
    return panel;
}

// Same arrangement as the graph panel, for the column grid and the current column's caption and
// formula.
QWidget *TfrmGrafika::BuildColumnPanel()
{
    auto *panel = new QWidget(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bbtnOszlopDel);
    buttons->addWidget(bbtnOszlopModi);
    buttons->addWidget(bbtnUjOszlop);
    auto *list = new QVBoxLayout;
    list->addWidget(dbgOszlop, 1);
    list->addLayout(buttons);
    auto *properties = new QFormLayout;
    properties->addRow(QStringLiteral("Felirat:"), lFelirat);
    properties->addRow(QStringLiteral("Képlet:"), memKeplet);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(list, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(properties);
    right->addStretch();
    layout->addLayout(right, 1);
    return panel;
}

// The period, the output choice and the two main buttons in one row; the stretch pushes "Lista"
// and "Kilép" to the right edge.
QWidget *TfrmGrafika::BuildOutputPanel()
{
    auto *panel = new QWidget(this);
    auto *output = new QGroupBox(panel);
    output->setObjectName(QStringLiteral("rgrHovaListaz"));
    auto *choices = new QHBoxLayout(output);
    choices->addWidget(rbKepernyore);
    choices->addWidget(rbWmf);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Időszak:"), panel));
    layout->addWidget(nedHonapTol);
    layout->addWidget(new QLabel(QStringLiteral("---"), panel));
    layout->addWidget(nedHonapIg);
    layout->addSpacing(16);
    layout->addWidget(output);
    layout->addStretch();
    layout->addWidget(bbtnLista);
    layout->addWidget(bbtnBezar);
    return panel;
}

// If the editor cannot open its tables, this returns false before any grid is given a dataset. The
// columns are set up before the dataset is attached.
bool TfrmGrafika::OpenTables(int year)
{
    if (!m_editor.OpenTables(year))
        return false;
    DBGrid1->SetColumns({{QStringLiteral("listanev"), QStringLiteral("Lista neve")}});
    DBGrid1->SetDataSet(&m_editor.GrafikaTable);
    // The name column spans the list, which is never too narrow for a name as long as its
    // field.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The width comes from the field's declared size. For a size of 40, the grid's minimum width
    // is the cell width TextCellWidth gives for 40 characters, plus a frame on both sides, plus a
    // vertical scroll bar, so the longest name still fits when the bar is shown.
    const int nameChars = m_editor.GrafikaTable.FieldByName(QStringLiteral("listanev"))->Size();
    DBGrid1->setMinimumWidth(TextCellWidth(*DBGrid1, nameChars) + 2 * DBGrid1->frameWidth()
                             + DBGrid1->verticalScrollBar()->sizeHint().width());
    // The current graph's name beside the list as well.
    lnev->setMinimumWidth(lnev->fontMetrics().horizontalAdvance(QString(nameChars, u'0')));
    dbgOszlop->SetColumns({{QStringLiteral("felirat"), QStringLiteral("Oszlopok")}});
    dbgOszlop->SetDataSet(&m_editor.GReszletTable);
    // Runs after the tables are open, so the formula context receives an opened NapTable. It must
    // come before any column dialog, which checks formulas against m_kif.
    m_editor.ConnectKif();
    return true;
}

// Called on every editor UpdateView through Changed. Only the first two popup items of each grid
// follow the view's flags.
void TfrmGrafika::ShowView()
{
    const TGrafikaView &view = m_editor.View();
    bbtnModosit->setEnabled(view.GraphActions);
    bbtnTorol->setEnabled(view.GraphActions);
    Popup1Items[0]->setEnabled(view.GraphActions);
    Popup1Items[1]->setEnabled(view.GraphActions);
    bbtnUjOszlop->setEnabled(view.NewColumn);
    bbtnOszlopModi->setEnabled(view.ColumnActions);
    bbtnOszlopDel->setEnabled(view.ColumnActions);
    Popup2Items[0]->setEnabled(view.ColumnActions);
    Popup2Items[1]->setEnabled(view.ColumnActions);
    lnev->setText(view.Name);
    memFejlec->setPlainText(view.Header);
    lX->setText(view.XTitle);
    lY->setText(view.YTitle);
    lGJell->setText(view.Kind);
    lGTip->setText(view.Type);
    lRacs->setText(view.Grid);
    lFelirat->setText(view.Caption);
    memKeplet->setPlainText(view.Formula);
}

// The dialog lives on the stack, and frmGrafProp points to it only for the length of this call.
// rec is overwritten only on acceptance; a cancel returns false and leaves it as the editor passed
// it.
bool TfrmGrafika::AskGraph(TGrafika &rec, bool isNew)
{
    TfrmGrafProp dialog(this);
    frmGrafProp = &dialog;
    dialog.SetGrafika(rec, isNew);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetGrafika(rec);
    return true;
}

// The dialog receives the window's m_kif, the context ConnectKif set up, so its formula check sees
// the opened books.
bool TfrmGrafika::AskColumn(TGReszlet &rec, bool isNew)
{
    TfrmGReszlet dialog(m_kif, this);
    frmGReszlet = &dialog;
    dialog.SetReszlet(rec, isNew);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetReszlet(rec);
    return true;
}

// The window is disabled for the whole drawing, so a second click cannot start another one. It is
// enabled again on every return from Draw, including an early one.
void TfrmGrafika::bbtnListaClick()
{
    setEnabled(false);
    TGraphPeriod period{nedHonapTol->value(), nedHonapIg->value()};
    // The destination must be set before Draw, which hands its chart to m_output.Show through the
    // Output callback.
    m_output.Destination = rbWmf->isChecked() ? TGraphDestination::Metafile : TGraphDestination::Screen;
    m_editor.Draw(period);
    // Draw takes the period by reference; whatever values it leaves there are shown in the month
    // fields.
    nedHonapTol->setValue(period.From);
    nedHonapIg->setValue(period.To);
    setEnabled(true);
}

// Does nothing when the main window has no open books or no DorvinDB.
void ShowGrafika(TfrmMain &main)
{
    if (!main.ZKDB || !main.DorvinDB)
        return;
    auto *window = new TfrmGrafika(*main.DorvinDB, *main.ZKDB, &main);
    // Deletion on close: after exec ends, and also after the failed open below, close() leads to
    // the window's deletion, and frmGrafika then becomes null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    frmGrafika = window;
    // On failure the window is closed before the message appears, so the message never shows over
    // an empty window.
    if (!window->OpenTables(Param->Ev)) {
        qCWarning(lcTables) << "the graph tables of" << Param->Ev << "cannot be opened";
        window->close();
        MessageService().ShowMessage(MsgOpenFailed);
        return;
    }
    window->exec();
}

/*
 * Builds the two-list picker dialog on a grid layout: the lists sit on either side of the move
 * buttons, with the search hint and fields under them and the close button at the bottom. Every
 * move, whether from a button, a double click or a drop, goes through MoveSelected. That method
 * hands the selected bookmarks to the picker and then clears and refreshes both grids. The dialog
 * filters events on its controls to catch Ctrl+K, and on the grids' viewports to accept drags only
 * when they come from the other grid.
 */
#include "reports/picker/frmpartkijel.h"

#include "controls/tmdbgrid.h"
#include "database/context/messageservice.h"
#include "masterdata/family/rowdrag.h"
#include "platform/tableengine/table.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr quint16 FatalErrorMessage = 4;   // "Végzetes hiba!"

// Each column as wide as its caption or its field's widest text, whichever is wider, and the
// grid as wide as its columns.
void FitColumns(TMDBGrid &grid, TTable &table, const QList<TGridColumn> &columns)
{
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics header(bold);
    const QFontMetrics cells(grid.font());
    // The padding is two spaces' width plus 8 pixels, added to every column.
    const int padding = 2 * cells.horizontalAdvance(QLatin1Char(' ')) + 8;
    int total = 0;
    for (int column = 0; column < columns.size(); ++column) {
        const int fieldSize = table.FieldByName(columns[column].FieldName)->Size();
        // The field width is estimated as the average character width times the field size; for
        // example a 30-character field at 7 pixels gives 210, which wins over a 150-pixel caption,
        // and the padding is then added.
        const int width = std::max(header.horizontalAdvance(columns[column].Caption),
                                   cells.averageCharWidth() * fieldSize) + padding;
        grid.horizontalHeader()->resizeSection(column, width);
        total += width;
    }
    // The vertical scroll bar and both frame edges are added, so all the columns fit without a
    // horizontal scroll.
    grid.setMinimumWidth(total + grid.verticalScrollBar()->sizeHint().width() + 2 * grid.frameWidth());
}

bool IsCtrlK(const QKeyEvent &key)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+K does not match.
    return key.key() == Qt::Key_K && key.modifiers() == Qt::ControlModifier;
}

} // namespace

TfrmPartKiJel::TfrmPartKiJel(TListPicker &picker, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      KivalButt(new QPushButton(QStringLiteral(">>>>>"), this)),
      VisszavonButt(new QPushButton(QStringLiteral("<<<<<"), this)),
      Button1(new QPushButton(QStringLiteral("Vissza"), this)),
      Label1(new QLabel(QStringLiteral("(Ctrl+K keresés)"), this)),
      Keres1Edit(new QLineEdit(this)),
      Keres2Edit(new QLineEdit(this)),
      m_picker(picker)
{
    setObjectName(QStringLiteral("frmPartKiJel"));
    setWindowTitle(picker.Layout().Title);
    // The index is chosen before the grids are built, so both lists show their rows in the search
    // index order.
    picker.SelectSearchIndex();
    MDBGrid1 = NewGrid(picker.NotChosen(), picker.Layout().NotChosenColumns);
    MDBGrid2 = NewGrid(picker.Chosen(), picker.Layout().ChosenColumns);
    MDBGrid1->setObjectName(QStringLiteral("MDBGrid1"));
    MDBGrid2->setObjectName(QStringLiteral("MDBGrid2"));
    KivalButt->setObjectName(QStringLiteral("KivalButt"));
    VisszavonButt->setObjectName(QStringLiteral("VisszavonButt"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Keres1Edit->setObjectName(QStringLiteral("Keres1Edit"));
    Keres2Edit->setObjectName(QStringLiteral("Keres2Edit"));
    KivalButt->setAutoDefault(false);
    VisszavonButt->setAutoDefault(false);
    // With the move buttons not auto-default, Enter goes to Button1 and accepts the dialog even
    // while a move button has the focus.
    Button1->setDefault(true);

    auto *layout = new QGridLayout(this);
    const bool captioned = !picker.Layout().NotChosenCaption.isEmpty();
    // With captions the lists start one row lower.
    const int top = captioned ? 1 : 0;
    if (captioned) {
        Label2 = NewCaption(QStringLiteral("Label2"), picker.Layout().NotChosenCaption);
        Label3 = NewCaption(QStringLiteral("Label3"), picker.Layout().ChosenCaption);
        // Label4 repeats Label1's hint text, this time under the right list.
        Label4 = new QLabel(Label1->text(), this);
        Label4->setObjectName(QStringLiteral("Label4"));
        layout->addWidget(Label2, 0, 0);
        layout->addWidget(Label3, 0, 2);
        layout->addWidget(Label4, top + 1, 2);
    }
    // With captions the rows are captions, lists, hints, search fields and close button; without
    // them, everything moves up one row and there is a single hint under the left list.
    layout->addWidget(MDBGrid1, top, 0);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(KivalButt);
    moves->addWidget(VisszavonButt);
    moves->addStretch();
    layout->addLayout(moves, top, 1);
    layout->addWidget(MDBGrid2, top, 2);
    layout->addWidget(Label1, top + 1, 0);
    layout->addWidget(Keres1Edit, top + 2, 0);
    layout->addWidget(Keres2Edit, top + 2, 2);
    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(Button1);
    close->addStretch();
    // The close button's row spans all three layout columns, so the button stays centred under the
    // whole dialog.
    layout->addLayout(close, top + 3, 0, 1, 3);

    connect(KivalButt, &QPushButton::clicked, this, &TfrmPartKiJel::KivalButtClick);
    connect(VisszavonButt, &QPushButton::clicked, this, &TfrmPartKiJel::VisszavonButtClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(MDBGrid1, &TMDBGrid::doubleClicked, this, &TfrmPartKiJel::KivalButtClick);
    connect(MDBGrid2, &TMDBGrid::doubleClicked, this, &TfrmPartKiJel::VisszavonButtClick);
    // Each search field positions only its own list; an empty text leaves that list where it is.
    connect(Keres1Edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { TListPicker::Search(m_picker.NotChosen(), text); });
    connect(Keres2Edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { TListPicker::Search(m_picker.Chosen(), text); });
    // The dialog sees Ctrl+K before the focused control (a line edit would take it).
    const QList<QWidget *> controls = {MDBGrid1, MDBGrid2, KivalButt, VisszavonButt, Button1, Keres1Edit, Keres2Edit};
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

QLabel *TfrmPartKiJel::NewCaption(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

TMDBGrid *TfrmPartKiJel::NewGrid(TTable &table, const QList<TGridColumn> &columns)
{
    auto *grid = new TMDBGrid(this);
    // Before the rows come, lest the current row show as picked.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->SetDataSet(&table);
    grid->SetColumns(columns);
    // The picker layout's TitleRow decides whether the column titles are shown.
    grid->horizontalHeader()->setVisible(m_picker.Layout().TitleRow);
    FitColumns(*grid, table, columns);
    // Drops reach the viewport, and its events go through this dialog's eventFilter and
    // HandleDrag.
    grid->viewport()->setAcceptDrops(true);
    grid->viewport()->installEventFilter(this);
    // A drag starts only while the grid has selected rows.
    new TRowDrag(grid, [grid] { return !grid->SelectedRows().isEmpty(); }, [] { return QString(); });
    return grid;
}

TMDBGrid *TfrmPartKiJel::OtherGrid(const TMDBGrid *grid) const
{
    // Any grid other than MDBGrid1, a null one included, maps to MDBGrid1.
    return grid == MDBGrid1 ? MDBGrid2 : MDBGrid1;
}

void TfrmPartKiJel::KivalButtClick()
{
    MoveSelected(MDBGrid1, MDBGrid2);
}

void TfrmPartKiJel::VisszavonButtClick()
{
    MoveSelected(MDBGrid2, MDBGrid1);
}

void TfrmPartKiJel::GridDropped(TMDBGrid *target, QObject *source)
{
    TMDBGrid *from = OtherGrid(target);
    // A drop whose drag started in the target grid itself, or outside both grids, moves nothing.
    if (source == from)
        MoveSelected(from, target);
}

void TfrmPartKiJel::FocusSearch()
{
    (focusWidget() == MDBGrid2 ? Keres2Edit : Keres1Edit)->setFocus();
}

void TfrmPartKiJel::MoveSelected(TMDBGrid *from, TMDBGrid *to)
{
    // The bookmarks are taken before the move, because the move deletes those rows from the source
    // table.
    const QList<TBookmark> rows = from->SelectedRows();
    if (rows.isEmpty())
        return;
    const bool moved = m_picker.Move(*from->DataSet(), *to->DataSet(), rows);
    // Both selections are cleared and both grids redrawn whether or not the move succeeded.
    from->clearSelection();
    to->clearSelection();
    from->Refresh();
    to->Refresh();
    if (!moved)
        MessageService().ShowMessage(FatalErrorMessage, {}, TMessageIcon::Warning);
}

bool TfrmPartKiJel::HandleDrag(TMDBGrid *target, QEvent *event)
{
    // The cast holds because only DragEnter, DragMove and Drop reach this method, and the drag
    // enter and drag move events are both drop events.
    auto *drop = static_cast<QDropEvent *>(event);
    // The drag of a grid belongs to the grid (TRowDrag).
    const bool fromOther = drop->source() == OtherGrid(target);
    if (event->type() == QEvent::Drop && fromOther) {
        drop->acceptProposedAction();
        GridDropped(target, drop->source());
        return true;
    }
    // Enter and move events are accepted only from the other grid, so a drag from anywhere else
    // shows no drop target. Returning true in every case keeps the viewport from handling any drag
    // event itself.
    if (fromOther)
        drop->acceptProposedAction();
    else
        drop->ignore();
    return true;
}

bool TfrmPartKiJel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // The shortcut override is accepted too, so a line edit does not take Ctrl+K for itself;
        // the focus moves only on the key press, so it happens once.
        if (IsCtrlK(*static_cast<QKeyEvent *>(event))) {
            if (event->type() == QEvent::KeyPress)
                FocusSearch();
            event->accept();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (watched == MDBGrid1->viewport())
            return HandleDrag(MDBGrid1, event);
        if (watched == MDBGrid2->viewport())
            return HandleDrag(MDBGrid2, event);
        break;
    default:
        break;
    }
    // Every other event goes on to the base class.
    return QDialog::eventFilter(watched, event);
}

/*
 * Shared base of the closing and opening windows. It holds the balance grid over ZAS with its add,
 * change and delete buttons and an inline edit panel, the column list of chart codes, and the code
 * fields registered by tag. Code fields are checked when left against m_listChart, which the
 * subclass reads, and parameter fields then go to ParameterLeft, which the subclasses override.
 * Editing a balance row disables the browsing controls until Tárol or Mégsem. A stored row takes
 * its name from the chart and its amount from the subclass's BalanceOf.
 */
#include "yearenddialog.h"

#include "yearendrules.h"
#include "yearendwidgets.h"

#include "platform/tableengine/formatfloat.h"
#include "database/context/messageservice.h"
#include "database/books/yearendcomputation.h"
#include "database/records/zartateladat.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace YearEndRules;

namespace {

// Message numbers passed to the message service.
constexpr quint16 UnknownColumn = 6;
constexpr quint16 AskDeleteRow = 14;
constexpr quint16 FatalError = 4;
constexpr char AmountMask[] = ",#0.00";

// Every cell is centred vertically and left-aligned unless told otherwise.
QTableWidgetItem *Cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

TYearEndDialog::TYearEndDialog(TZKDB &db, int year, QWidget *parent)
    : QDialog(parent), m_db(db), m_year(year), m_columnList(new TColumnList(this))
{
    // Help topic shared by the closing and opening windows.
    setProperty("helpContext", 344);
    m_columnList->setObjectName(QStringLiteral("dbgNap"));
    // The list keeps its room while hidden: the click that leaves a code field hides it, and
    // the buttons beside or under it must stay where that click's release lands.
    QSizePolicy policy = m_columnList->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_columnList->setSizePolicy(policy);
    // Hidden until a code field whose filter shows it gets the focus.
    m_columnList->hide();
    // Focus is watched for the whole application; FocusChanged keeps only changes inside this
    // window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { FocusChanged(now); });
}

TYearEndDialog::~TYearEndDialog()
{
    // Closes the ZAS that the subclass opened; the subclass destructors have closed their own
    // tables before this runs.
    m_db.CloseZasTable(m_zas);
}

QString TYearEndDialog::TotalText() const
{
    return m_total->text();
}

bool TYearEndDialog::IsEditing() const
{
    // isHidden is used rather than isVisible, so the editing state holds even while the window
    // itself is not shown.
    return !m_editPanel->isHidden();
}

QGroupBox *TYearEndDialog::BuildBalanceGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Számlák egyenlege"), this);
    m_balanceGrid = new QTableWidget(0, 4, group);
    m_balanceGrid->setObjectName(QStringLiteral("dbgZas"));
    m_balanceGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Megnevezés"), QStringLiteral("T.O."), QStringLiteral("K.O."), QStringLiteral("Egyenleg")});
    m_balanceGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_balanceGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_balanceGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_balanceGrid->verticalHeader()->hide();
    m_balanceGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_balanceGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_balanceGrid->setColumnWidth(1, 48);
    m_balanceGrid->setColumnWidth(2, 48);
    m_balanceGrid->setColumnWidth(3, 110);
    m_total = new QLabel(group);
    m_total->setObjectName(QStringLiteral("pnlZasTotal"));
    m_total->setFrameShape(QFrame::Panel);
    m_total->setFrameShadow(QFrame::Sunken);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setMinimumWidth(110);

    m_add = new QPushButton(QStringLiteral("Bővít"), group);
    m_add->setObjectName(QStringLiteral("btnBovit"));
    m_change = new QPushButton(QStringLiteral("Módosít"), group);
    m_change->setObjectName(QStringLiteral("btnModosit"));
    m_delete = new QPushButton(QStringLiteral("Töröl"), group);
    m_delete->setObjectName(QStringLiteral("btnTorol"));
    connect(m_add, &QPushButton::clicked, this, &TYearEndDialog::AddClicked);
    connect(m_change, &QPushButton::clicked, this, &TYearEndDialog::ChangeClicked);
    connect(m_delete, &QPushButton::clicked, this, &TYearEndDialog::DeleteClicked);

    m_editPanel = new QWidget(group);
    m_editPanel->setObjectName(QStringLiteral("pnlEdit"));
    m_debit = AddCodeEdit(FirstBalanceTag);
    m_credit = AddCodeEdit(FirstBalanceTag + 1);
    m_store = new QPushButton(QStringLiteral("Tárol"), m_editPanel);
    m_store->setObjectName(QStringLiteral("btnTarol"));
    m_cancel = new QPushButton(QStringLiteral("Mégsem"), m_editPanel);
    m_cancel->setObjectName(QStringLiteral("btnMegsem"));
    connect(m_store, &QPushButton::clicked, this, &TYearEndDialog::StoreClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TYearEndDialog::CancelClicked);
    auto *editLayout = new QHBoxLayout(m_editPanel);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(new QLabel(QStringLiteral("Tartozik"), m_editPanel));
    editLayout->addWidget(m_debit);
    editLayout->addWidget(new QLabel(QStringLiteral("Követel"), m_editPanel));
    editLayout->addWidget(m_credit);
    editLayout->addStretch();
    editLayout->addWidget(m_store);
    editLayout->addWidget(m_cancel);
    m_editPanel->hide();

    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(m_add);
    totalRow->addWidget(m_change);
    totalRow->addWidget(m_delete);
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("A számlák egyenlege:"), group));
    totalRow->addWidget(m_total);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_balanceGrid, 1);
    layout->addLayout(totalRow);
    layout->addWidget(m_editPanel);
    // These controls are disabled during editing so that the current row cannot change under the
    // row being edited.
    m_browseOnly << m_balanceGrid << m_add << m_change << m_delete;
    return group;
}

TCodeEdit *TYearEndDialog::AddCodeEdit(int tag)
{
    auto *edit = new TCodeEdit(tag, this);
    edit->setObjectName(QStringLiteral("edtTag%1").arg(tag));
    // List fields take comma-separated codes with no length cap here, and FieldLeft checks their
    // width. Single codes are capped at CodeWidth digits.
    const TFieldKind kind = KindOf(tag);
    if (kind == TFieldKind::List) {
        edit->SetCharSet(QStringLiteral("0123456789,"));
        edit->setToolTip(QStringLiteral("Sorolja fel vesszővel elválsztva a főkönyvi számokat"));
    } else {
        edit->SetCharSet(QStringLiteral("0123456789"));
        edit->setMaxLength(CodeWidth);
        // Wide enough for five digits plus the frame.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        edit->setToolTip(kind == TFieldKind::Debit ? QStringLiteral("Tartozik") : QStringLiteral("Követel"));
    }
    edit->OnEnter = [this, tag] { FieldEntered(tag); };
    edit->OnExit = [this, edit] { FieldLeft(*edit); };
    edit->OnDrop = [this, edit](const QString &code) { CodeDropped(*edit, code); };
    edit->OnKeyDown = [this, tag](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            MoveAfterEnter(tag);
        }
    };
    // The text is searched at each keystroke, but only for the tags the subclass asked to follow.
    connect(edit, &QLineEdit::textEdited, this, [this, tag](const QString &text) {
        if (m_followedTags.contains(tag))
            m_columnList->FindNearest(text);
    });
    RegisterField(tag, edit);
    return edit;
}

void TYearEndDialog::RegisterField(int tag, QWidget *field)
{
    // A second registration under the same tag replaces the first.
    m_fields.insert(tag, field);
}

void TYearEndDialog::ShowColumns(const TChartTurnovers &chart)
{
    // The list is emptied first so that no stale items survive when the chart has fewer columns.
    m_columnList->setRowCount(0);
    m_columnList->setRowCount(int(chart.Columns().size()));
    int row = 0;
    for (const TChartTurnovers::TColumn &column : chart.Columns()) {
        QTableWidgetItem *code = Cell(column.Code);
        // The column's Credit flag is kept on the code cell for FieldEntered's filter.
        code->setData(Qt::UserRole, column.Credit);
        m_columnList->setItem(row, 0, code);
        m_columnList->setItem(row, 1, Cell(column.Name));
        ++row;
    }
}

void TYearEndDialog::FieldEntered(int tag)
{
    // A row is hidden when the field's filter rejects its credit flag; the Hidden filter hides the
    // whole list.
    const TColumnFilter filter = FilterFor(tag);
    for (int row = 0; row < m_columnList->rowCount(); ++row)
        m_columnList->setRowHidden(row, !Shows(filter, m_columnList->item(row, 0)->data(Qt::UserRole).toBool()));
    m_columnList->setVisible(filter != TColumnFilter::Hidden);
}

// Any other control of the window hides the column list; the list itself keeps it.
void TYearEndDialog::FocusChanged(QWidget *now)
{
    // Focus leaving the application, going to another window or moving into the list leaves the
    // list as it is.
    if (!now || now->window() != this || now == m_columnList || m_columnList->isAncestorOf(now))
        return;
    // A move to another code field keeps the list, and the filter is left to that field's own
    // OnEnter.
    if (!qobject_cast<TCodeEdit *>(now))
        m_columnList->hide();
}

// A balance row's codes abandoned ("Mégsem", Escape) are not checked, nor those "Tárol" checks
// itself.
bool TYearEndDialog::LeftForStoreOrCancel(int tag) const
{
    if (tag < FirstBalanceTag)
        return false;
    const QWidget *next = QApplication::focusWidget();
    // Not editing means the panel was already closed, for example by Escape through reject, so the
    // codes are abandoned and go unchecked.
    return !IsEditing() || next == m_store || next == m_cancel;
}

// A refused code or list keeps the focus, and the click that left it does nothing.
void TYearEndDialog::FieldLeft(TCodeEdit &edit)
{
    const int tag = edit.Tag();
    if (LeftForStoreOrCancel(tag))
        return;
    const QString text = edit.text();
    // A list longer than its stored width would lose its trailing codes, so it is refused with
    // both lengths shown.
    if (KindOf(tag) == TFieldKind::List && !FitsWidth(tag, text)) {
        MessageService().ShowText(
            QStringLiteral("A lista legfeljebb %1 karakter lehet, most %2. Rövidítse, különben a lemaradó "
                           "főkönyvi számok kimaradnának a zárásból!")
                .arg(ListWidth(tag))
                .arg(text.size()),
            TMessageIcon::Warning);
        edit.setFocus(Qt::OtherFocusReason);
        return;
    }
    if (KindOf(tag) != TFieldKind::List && !IsKnownCode(tag, text, m_listChart)) {
        MessageService().ShowMessage(UnknownColumn);
        edit.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only parameter fields go on to ParameterLeft; balance-row codes are stored by Tárol.
    if (tag < FirstBalanceTag)
        ParameterLeft(tag);
}

// A window without parameter fields needs nothing done when a field is left.
void TYearEndDialog::ParameterLeft(int)
{
}

void TYearEndDialog::CodeDropped(TCodeEdit &edit, const QString &code)
{
    // DropCode works out the new text. No value means the code would not fit in the list, so the
    // field stays as it was.
    const std::optional<QString> text = DropCode(edit.Tag(), edit.text(), code);
    if (!text) {
        MessageService().ShowText(QStringLiteral("A(z) %1 főkönyvi szám már nem fér el a listában (legfeljebb %2 "
                                                 "karakter), ezért nem vettem fel.")
                                      .arg(code)
                                      .arg(ListWidth(edit.Tag())),
                                  TMessageIcon::Warning);
        return;
    }
    edit.setText(*text);
}

void TYearEndDialog::MoveAfterEnter(int tag)
{
    const int next = NextAfterEnter(tag);
    // AddButton and StoreButton are tags standing for buttons; any other value looks up a
    // registered field, and an unregistered one moves the focus nowhere.
    QWidget *target = next == AddButton ? m_add : next == StoreButton ? m_store : m_fields.value(next);
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

void TYearEndDialog::ShowBalances()
{
    // The current row is kept and clamped after the reload: row 5 with 3 rows left becomes 2, and
    // -1 becomes 0.
    const int currentRow = m_balanceGrid->currentRow();
    m_balanceGrid->setRowCount(0);
    double total = 0;
    // When ZAS is not active the loop is skipped, which leaves an empty grid and a zero total.
    for (m_zas.First(); m_zas.Active() && !m_zas.Eof(); m_zas.Next()) {
        TZarTetelAdat row;
        m_db.ReadZasRow(m_zas, row);
        const int at = m_balanceGrid->rowCount();
        m_balanceGrid->insertRow(at);
        QTableWidgetItem *name = Cell(row.B00);
        // The row's Kulcs is kept on the name cell so the row can be located again later.
        name->setData(Qt::UserRole, row.Kulcs);
        m_balanceGrid->setItem(at, 0, name);
        m_balanceGrid->setItem(at, 1, Cell(row.B01));
        m_balanceGrid->setItem(at, 2, Cell(row.B02));
        m_balanceGrid->setItem(at, 3, Cell(FormatFloat(QString::fromLatin1(AmountMask), row.B03), Qt::AlignRight));
        total += row.B03;
    }
    const int rows = m_balanceGrid->rowCount();
    if (rows > 0)
        m_balanceGrid->setCurrentCell(qBound(0, currentRow, rows - 1), 0);
    m_total->setText(FormatFloat(QString::fromLatin1(AmountMask), total));
    // Change and delete need a row, and both are off while editing.
    m_change->setEnabled(rows > 0 && !IsEditing());
    m_delete->setEnabled(rows > 0 && !IsEditing());
}

bool TYearEndDialog::LocateCurrentRow()
{
    const int row = m_balanceGrid->currentRow();
    if (row < 0)
        return false;
    // The grid holds no table position, so the row is found again by its Kulcs. A failed or
    // throwing Locate leaves nothing to act on.
    const int kulcs = m_balanceGrid->item(row, 0)->data(Qt::UserRole).toInt();
    try {
        return m_zas.Locate(QStringLiteral("Kulcs"), {kulcs});
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "balance row" << kulcs << "not found:" << error.what();
        return false;
    }
}

void TYearEndDialog::AddClicked()
{
    // The empty panel appends a new row when it is stored.
    m_appending = true;
    m_debit->clear();
    m_credit->clear();
    SetEditing(true);
}

void TYearEndDialog::ChangeClicked()
{
    if (!LocateCurrentRow())
        return;
    TZarTetelAdat row;
    m_db.ReadZasRow(m_zas, row);
    m_appending = false;
    // The codes are shown trimmed, the same way StoreClicked writes them.
    m_debit->setText(row.B01.trimmed());
    m_credit->setText(row.B02.trimmed());
    SetEditing(true);
}

void TYearEndDialog::DeleteClicked()
{
    // The question is asked only after the row is found; a missing row or a No changes nothing.
    if (!LocateCurrentRow() || !MessageService().AskDestructive(AskDeleteRow))
        return;
    if (!m_db.DeleteZasRow(m_zas)) {
        qCWarning(lcShell) << "balance row not deleted";
        MessageService().ShowMessage(FatalError);
    }
    // The grid is reloaded even after a failed delete.
    ShowBalances();
}

// The row is written with its name and balance at once: what the list shows is always what
// the closing or the opening posts.
void TYearEndDialog::StoreClicked()
{
    // Both codes are checked before anything is located or written, and the first unknown one gets
    // the focus.
    for (TCodeEdit *edit : {m_debit, m_credit}) {
        if (!IsKnownCode(edit->Tag(), edit->text(), m_listChart)) {
            MessageService().ShowMessage(UnknownColumn);
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A change needs the table on the edited row; if that row can no longer be located, nothing is
    // written.
    if (!m_appending && !LocateCurrentRow())
        return;
    TZarTetelAdat row;
    row.B01 = m_debit->text().trimmed();
    row.B02 = m_credit->text().trimmed();
    row.B00 = BalanceName(row.B01);
    // The amount comes from the subclass's rule: the closing rule uses m_params and the open year,
    // the opening rule the previous year.
    row.B03 = BalanceOf(row.B01, row.B02);
    if (m_db.WriteZasRow(m_zas, row, m_appending) != 0) {
        qCWarning(lcShell) << "balance row" << row.B01 << row.B02 << "not stored";
        MessageService().ShowMessage(FatalError);
        return;
    }
    // Kulcs is read from the table after the write, so even a newly appended row can be selected
    // again after the reload.
    const int kulcs = m_zas.FieldByName(QStringLiteral("Kulcs"))->AsInteger();
    SetEditing(false);
    ShowBalances();
    for (int at = 0; at < m_balanceGrid->rowCount(); ++at) {
        if (m_balanceGrid->item(at, 0)->data(Qt::UserRole).toInt() == kulcs)
            m_balanceGrid->setCurrentCell(at, 0);
    }
}

QString TYearEndDialog::BalanceName(const QString &debit) const
{
    // The name of the debit column in the checked chart.
    return YearEndComputation::ColumnName(debit, m_listChart);
}

void TYearEndDialog::CancelClicked()
{
    SetEditing(false);
}

void TYearEndDialog::reject()
{
    // Escape or the close button during editing cancels the edit instead of closing the window.
    if (IsEditing())
        CancelClicked();
    else
        QDialog::reject();
}

void TYearEndDialog::SetEditing(bool editing)
{
    for (QWidget *widget : std::as_const(m_browseOnly))
        widget->setEnabled(!editing);
    m_editPanel->setVisible(editing);
    if (editing) {
        m_debit->setFocus(Qt::OtherFocusReason);
    } else {
        // Leaving edit mode hides the column list, gives the focus to Bővít and reloads the grid,
        // so a cancelled edit shows the rows as they were.
        m_columnList->hide();
        m_add->setFocus(Qt::OtherFocusReason);
        ShowBalances();
    }
}

TChartTurnovers TYearEndDialog::ReadChart(TTable &nap)
{
    TChartTurnovers chart;
    try {
        // A failed read is logged rather than passed on, and the chart is returned as it stands
        // after the failure.
        chart.Read(nap);
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "the chart's turnovers cannot be read:" << error.what();
    }
    return chart;
}

void TYearEndDialog::ShowResult(int result, const QMap<int, quint16> &messages, const QVariantList &args)
{
    // Negative results are also logged. Any result missing from the map, negative ones included,
    // shows the fatal-error message.
    if (result < 0)
        qCWarning(lcShell) << "year-end run failed";
    MessageService().ShowMessage(messages.value(result, FatalError), args);
}

#include "masterdata/autocodes/frmnakk.h"

#include "masterdata/chart/columndrag.h"
#include "masterdata/family/editfields.h"
#include "masterdata/chart/frmnfoto.h"
#include "masterdata/family/lastrow.h"
#include "masterdata/chart/naprules.h"
#include "masterdata/family/rowdrag.h"
#include "masterdata/chart/silverselection.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "shell/windowcommands.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmNAkk> frmNAkk;

namespace {

constexpr int HelpContext = 329;
constexpr int ColumnsRight = 324;
constexpr int StoreTag = 0;

} // namespace

TfrmNAkk::TfrmNAkk(TZKDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmNAkk"), QStringLiteral("Automata kontírkód"), HelpContext, parent),
      m_db(db),
      edAkkID(NewTextEdit(this, QStringLiteral("edAkkID"), 10, 10)),
      chedAkkTartOszl(NewCodeEdit(QStringLiteral("chedAkkTartOszl"), 4, this)),
      chedAkkKovOszl(NewCodeEdit(QStringLiteral("chedAkkKovOszl"), 4, this)),
      edAkkMegnev(NewTextEdit(this, QStringLiteral("edAkkMegnev"), 30, 20)),
      edAkkMegj(NewTextEdit(this, QStringLiteral("edAkkMegj"), 15, 15)),
      dbFoToGrid(new TMDBGrid(this)),
      panelSzoveg(new QLabel(QStringLiteral("Bővitéshez kattintson ide..."), this)),
      m_columnPopup(new QMenu(this)),
      m_timer(new QTimer(this))
{
    AddInput(QStringLiteral("Kontírkód:"), edAkkID);
    AddInput(QStringLiteral("Tartozik oszlop:"), chedAkkTartOszl);
    AddInput(QStringLiteral("Követel oszlop:"), chedAkkKovOszl);
    AddInput(QStringLiteral("Megnevezés:"), edAkkMegnev);
    AddInput(QStringLiteral("Megjegyzés:"), edAkkMegj);
    BuildColumnList();

    m_checks = new TFieldCheckWatcher({AkkRules::CodeField, AkkRules::DebitField, AkkRules::CreditField},
                                      {.Check = [this](int tag) { return CheckField(tag); },
                                       .Field = [this](int tag) { return FieldOf(tag); },
                                       .Settled = [this](QWidget *entered) { Settled(entered); }},
                                      this);
    m_checks->Watch(edAkkID, AkkRules::CodeField);
    m_checks->Watch(chedAkkTartOszl, AkkRules::DebitField);
    m_checks->Watch(chedAkkKovOszl, AkkRules::CreditField);
    m_checks->Watch(edAkkMegnev, AkkRules::NameField);
    m_checks->Watch(edAkkMegj, AkkRules::NoteField);
    m_checks->Watch(bbtnTarol, StoreTag);
    for (TChEdit *field : {chedAkkTartOszl, chedAkkKovOszl}) {
        connect(field, &QLineEdit::textEdited, this, &TfrmNAkk::ColumnTyped);
        field->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) { ColumnKey(key); };
        field->setAcceptDrops(true);
    }

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(Kini->RefreshInt);
    connect(m_timer, &QTimer::timeout, this, &TfrmNAkk::RefreshTick);
    frmNAkk = this;
}

TfrmNAkk::~TfrmNAkk()
{
    m_timer->stop();
    dbFoToGrid->SetDataSet(nullptr);
    m_columnSource.SetDataSet(nullptr);
    m_db.CloseNapTable(m_columnList);
}

void TfrmNAkk::BuildColumnList()
{
    dbFoToGrid->setObjectName(QStringLiteral("dbFoToGrid"));
    dbFoToGrid->SetColumns({{QStringLiteral("N04"), QStringLiteral("Oszl.")},
                            {QStringLiteral("N06"), QStringLiteral("Megnevezés (magyar)")}});
    dbFoToGrid->horizontalHeader()->setStretchLastSection(true);
    dbFoToGrid->setMinimumHeight(dbFoToGrid->verticalHeader()->defaultSectionSize() * 8);
    dbFoToGrid->setItemDelegate(
        new TSilverSelection([this] { return HasColumns() && m_column.N15 == 0; }, dbFoToGrid));
    dbFoToGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    panelSzoveg->setObjectName(QStringLiteral("panelSzoveg"));
    panelSzoveg->setFrameShape(QFrame::StyledPanel);
    panelSzoveg->setAlignment(Qt::AlignCenter);
    panelSzoveg->installEventFilter(this);
    m_columnPopup->setObjectName(QStringLiteral("PopupMenu1"));
    m_columnDelete = m_columnPopup->addAction(QStringLiteral("Törlés"), this, &TfrmNAkk::ColumnDeleteClicked);
    m_columnModify = m_columnPopup->addAction(QStringLiteral("Módosítás"), this, [this] { ColumnEditClicked(0); });
    m_columnNew = m_columnPopup->addAction(QStringLiteral("Bővítés"), this, [this] { ColumnEditClicked(1); });
    connect(dbFoToGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        UpdateColumnPopup();
        m_columnPopup->popup(dbFoToGrid->viewport()->mapToGlobal(position));
    });
    connect(dbFoToGrid, &QAbstractItemView::doubleClicked, this, [this] {
        UpdateColumnPopup();
        if (m_columnModify->isEnabled())
            ColumnEditClicked(0);
    });
    new TRowDrag(
        dbFoToGrid, [this] { return ColumnDrag::CanStart(HasColumns(), m_column); }, [this] { return m_column.N04; });
    m_columnSource.OnDataChange = [this] { ColumnChanged(); };

    auto *box = new QWidget(this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(dbFoToGrid);
    boxLayout->addWidget(panelSzoveg);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, box);
}

bool TfrmNAkk::OpenNapTable()
{
    if (!m_db.OpenNapTable(m_columnList, Param->Ev)) {
        qCWarning(lcMasterData) << "code dialog: columns not opened, year" << Param->Ev;
        reject();
        return false;
    }
    dbFoToGrid->SetDataSet(&m_columnList);
    ColumnChanged();
    m_timer->start();
    return true;
}

bool TfrmNAkk::HasColumns() const
{
    return m_columnList.Active() && m_columnList.GetBookmark().Valid;
}

AkkRules::TInput TfrmNAkk::Input() const
{
    return {edAkkID->text(), chedAkkTartOszl->text(), chedAkkKovOszl->text(), edAkkMegnev->text(), edAkkMegj->text()};
}

void TfrmNAkk::SetInput(const AkkRules::TInput &input)
{
    edAkkID->setText(input.Code);
    chedAkkTartOszl->setText(input.Debit);
    chedAkkKovOszl->setText(input.Credit);
    edAkkMegnev->setText(input.Name);
    edAkkMegj->setText(input.Note);
}

void TfrmNAkk::ShowRecord()
{
    const bool isNew = Tag() == int(TEditMode::New);
    setWindowTitle(isNew ? QStringLiteral("Automata kontírkód bővítése...")
                         : QStringLiteral("Automata kontírkód módosítása..."));
    m_record = {};
    if (Table() && Table()->Active() && Table()->GetBookmark().Valid)
        m_db.ReadAkkRow(*Table(), m_record);
    m_startCode = isNew ? QString() : m_record.AKK02;
    SetInput(isNew ? AkkRules::TInput{} : AkkRules::InputOf(m_record));
    edAkkID->setEnabled(isNew && HasColumns());
}

// Every move of the list enables the edits again (the code too, in modify mode: a changed
// code is then checked as a new one); without columns nothing can be typed or stored.
void TfrmNAkk::ColumnChanged()
{
    const bool rows = HasColumns();
    m_column = {};
    if (rows)
        m_db.ReadNapRow(m_columnList, m_column);
    for (QWidget *input : {static_cast<QWidget *>(edAkkID), static_cast<QWidget *>(chedAkkTartOszl),
                           static_cast<QWidget *>(chedAkkKovOszl), static_cast<QWidget *>(edAkkMegnev),
                           static_cast<QWidget *>(edAkkMegj), static_cast<QWidget *>(bbtnTarol)})
        input->setEnabled(rows);
}

void TfrmNAkk::ColumnTyped(const QString &text)
{
    if (!m_columnList.Active())
        return;
    // The list passes no row on its way: the field typed in stays enabled.
    m_columnSource.Enabled = false;
    const TTableReadScope read(m_columnList);
    m_db.FindNearestNapCode(m_columnList, text);
    StayOnLastRow(m_columnList);
    m_columnSource.Enabled = true;
    ColumnChanged();
}

void TfrmNAkk::ColumnKey(int &key)
{
    if (!IsTableMoveKey(key) || !HasColumns())
        return;
    try {
        NavigateTableByKey(m_columnList, key);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "column list move failed:" << error.what();
    }
    key = 0;
}

// The list shows the columns of the entered field's side, on the field's code.
void TfrmNAkk::FilterFor(QWidget *entered)
{
    if (!m_columnList.Active())
        return;
    const int field = entered == chedAkkTartOszl ? AkkRules::DebitField
                      : entered == chedAkkKovOszl ? AkkRules::CreditField
                                                  : 0;
    const QString code = field != 0 ? static_cast<QLineEdit *>(entered)->text().trimmed() : QString();
    m_columnSource.Enabled = false;
    AkkRules::ShowColumnsFor(m_columnList, field, code);
    m_columnSource.Enabled = true;
    ColumnChanged();
}

TFieldResult TfrmNAkk::CheckField(int tag)
{
    QWidget *field = FieldOf(tag);
    if (!field || !field->isEnabled() || !isVisible())
        return TFieldResult::Passed;
    if (tag == AkkRules::CodeField) {
        const std::optional<TEditMode> mode = EditModeOf(Tag());
        return !Table()
                       || AkkRules::CheckCodeField(m_db, *Table(), mode.value_or(TEditMode::New), m_startCode,
                                                   edAkkID->text())
                   ? TFieldResult::Passed
                   : TFieldResult::Failed;
    }
    auto *column = static_cast<QLineEdit *>(field);
    const QLineEdit *other = column == chedAkkTartOszl ? chedAkkKovOszl : chedAkkTartOszl;
    // Enter takes the highlighted column of the list for a typed beginning.
    if (m_enterPressed && HasColumns())
        column->setText(m_column.N04);
    // The check looks the column up in the list; the list and its grid stay where they were.
    const TBookmark shown = m_columnList.GetBookmark();
    const TTableReadScope read(m_columnList);
    const TDisabledControls quiet(m_columnList);
    const bool passed = AkkRules::CheckColumnField(m_db, m_columnList, column->text(), other->text());
    try {
        if (shown.Valid && m_columnList.GetBookmark().RowId != shown.RowId)
            m_columnList.GotoBookmark(shown);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "column list not back on its row:" << error.what();
    }
    return passed ? TFieldResult::Passed : TFieldResult::Failed;
}

QWidget *TfrmNAkk::FieldOf(int tag) const
{
    switch (tag) {
    case AkkRules::CodeField:
        return edAkkID;
    case AkkRules::DebitField:
        return chedAkkTartOszl;
    case AkkRules::CreditField:
        return chedAkkKovOszl;
    default:
        return nullptr;
    }
}

void TfrmNAkk::Settled(QWidget *entered)
{
    m_enterPressed = false;
    FilterFor(entered);
}

bool TfrmNAkk::Store()
{
    m_checks->RunPending();
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (!mode || !Table())
        return false;
    const AkkRules::TMissing missing = AkkRules::MissingFields(Input());
    if (missing.FirstField != 0) {
        MessageService().ShowText(missing.Text, TMessageIcon::Warning);
        FieldOf(missing.FirstField)->setFocus();
        return false;
    }
    // A field whose check failed is checked again: its column may be unknown still.
    if (!m_checks->RecheckFailed())
        return false;
    return AkkRules::Store(m_db, *Table(), *mode, m_record, Input());
}

void TfrmNAkk::UpdateColumnPopup()
{
    const bool right = Param->Rights[ColumnsRight] && Param->Ev != 0;
    const bool rows = HasColumns();
    m_columnDelete->setEnabled(right && rows && m_column.Hasznalt == 0);
    m_columnModify->setEnabled(right && rows);
    m_columnNew->setEnabled(right);
}

void TfrmNAkk::ColumnEditClicked(int tag)
{
    const std::optional<TEditMode> mode = EditModeOf(tag);
    if (!mode)
        return;
    if (*mode == TEditMode::Modify && !HasColumns()) {
        ShowMessage(MasterMessages::NothingToModify);
        return;
    }
    m_columnSource.Enabled = false;
    {
        TfrmNFoTo dialog(m_db, this);
        dialog.SetTable(&m_columnList);
        dialog.SetTag(tag);
        if (dialog.OpenTables())
            dialog.exec();
        else
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
    }
    m_columnSource.Enabled = true;
    RefreshTick();
}

void TfrmNAkk::ColumnDeleteClicked()
{
    if (!HasColumns())
        return;
    ColumnChanged();
    const TRecordRules<TFokSzamAdat> rules = NapRules::Rules(m_db);
    if (rules.Used(m_column)) {
        ShowMessage(rules.UsedMessage);
        return;
    }
    if (!MessageService().AskDestructive(MasterMessages::ConfirmDelete))
        return;
    m_columnSource.Enabled = false;
    DeleteRow(m_columnList, rules, m_column);
    m_columnSource.Enabled = true;
    RefreshTick();
}

bool TfrmNAkk::DragAccepted(QWidget *field, QObject *source) const
{
    const ColumnDrag::TSide side = field == chedAkkKovOszl ? ColumnDrag::TSide::Credit : ColumnDrag::TSide::Debit;
    return HasColumns()
           && ColumnDrag::Accepts(side, m_column, {qobject_cast<TMDBGrid *>(source) != nullptr, source == field});
}

bool TfrmNAkk::DropColumn(QWidget *field, QObject *source)
{
    if (!DragAccepted(field, source))
        return false;
    static_cast<QLineEdit *>(field)->setText(m_column.N04);
    field->setFocus();
    return true;
}

void TfrmNAkk::RefreshTick()
{
    m_columnSource.Enabled = false;
    try {
        if (Table() && Table()->Active())
            Table()->Refresh();
        if (m_columnList.Active())
            m_columnList.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "code dialog refresh failed:" << error.what();
    }
    m_columnSource.Enabled = true;
    dbFoToGrid->Refresh();
    ColumnChanged();
}

bool TfrmNAkk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panelSzoveg && event->type() == QEvent::MouseButtonRelease) {
        UpdateColumnPopup();
        if (m_columnNew->isEnabled())
            ColumnEditClicked(1);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_enterPressed = true;
    }
    auto *field = qobject_cast<QWidget *>(watched);
    if (field == chedAkkTartOszl || field == chedAkkKovOszl) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            DragAccepted(field, drag->source()) ? drag->acceptProposedAction() : drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (DropColumn(field, drop->source()))
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

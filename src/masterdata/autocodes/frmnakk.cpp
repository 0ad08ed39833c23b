/*
 * Runs the automatic account code dialog: five edits below a column pick list, with field checks,
 * typed-state tracking, column drag and drop, and a refresh timer. Settled, called with the field
 * entered, clears the Enter flag and refilters the list for that field's side. CheckField uses
 * AkkRules and then puts the list back on its row. ShowRecord loads the table's current row, or
 * blanks for a new code. Store validates the input and passes it to AkkRules::Store, with the row
 * read at showing as the snapshot.
 */
#include "masterdata/autocodes/frmnakk.h"

#include "masterdata/chart/columndrag.h"
#include "masterdata/family/editfields.h"
#include "masterdata/family/rowdrag.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/typedfields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmNAkk> frmNAkk;

namespace {

constexpr int HelpContext = 329;
// The store button's tag for the check watcher; 0 lies outside the field tags 1 to 5.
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
      m_columns(new TColumnPickList(db, [](const TFokSzamAdat &column) { return ColumnDrag::CanStart(true, column); },
                                    this)),
      m_typed(new TTypedFields(this)),
      m_timer(new QTimer(this))
{
    AddInput(QStringLiteral("Kontírkód:"), edAkkID);
    AddInput(QStringLiteral("Tartozik oszlop:"), chedAkkTartOszl);
    AddInput(QStringLiteral("Követel oszlop:"), chedAkkKovOszl);
    AddInput(QStringLiteral("Megnevezés:"), edAkkMegnev);
    AddInput(QStringLiteral("Megjegyzés:"), edAkkMegj);
    BuildColumnList();

    // Only tags 1 to 3 are checked, because FieldOf gives no widget for the others. The name, note
    // and store widgets are still watched, and Settled with one of them refilters the list to
    // every column.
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
    for (QLineEdit *field : {edAkkID, static_cast<QLineEdit *>(chedAkkTartOszl),
                             static_cast<QLineEdit *>(chedAkkKovOszl), edAkkMegnev, edAkkMegj})
        m_typed->Watch(field);
    // Each column field moves the list as it is typed and passes keys to the list. It also accepts
    // dropped columns: a drop writes the list's current N04 and marks the field as typed, just
    // like typing in it.
    for (TChEdit *field : {chedAkkTartOszl, chedAkkKovOszl}) {
        connect(field, &QLineEdit::textEdited, this, &TfrmNAkk::ColumnTyped);
        field->OnKeyDown = [this, field](int &key, Qt::KeyboardModifiers) { ColumnKey(field, key); };
        m_columns->AcceptDrops(field, {.Accepts = [this](QLineEdit &target, QObject *source) {
                                           return DragAccepted(&target, source);
                                       },
                                       .Apply = [this](QLineEdit &target) {
                                           target.setText(Column().N04);
                                           m_typed->Typed(&target);
                                           return true;
                                       }});
    }

    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer only starts in OpenNapTable, so a dialog whose list never opened does not refresh.
    m_timer->setInterval(Kini->RefreshInt);
    connect(m_timer, &QTimer::timeout, this, &TfrmNAkk::RefreshTick);
    frmNAkk = this;
}

TfrmNAkk::~TfrmNAkk()
{
    m_timer->stop();
}

void TfrmNAkk::BuildColumnList()
{
    m_columns->OnColumnChanged = [this] { ColumnChanged(); };
    // The dialog's layout must be a QVBoxLayout; the list goes in at index 1.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_columns);
}

bool TfrmNAkk::OpenNapTable()
{
    if (!m_columns->Open(Param->Ev)) {
        // On failure the dialog is rejected and the timer stays off; callers exec only on true.
        reject();
        return false;
    }
    m_timer->start();
    return true;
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
    // Without an active table on a valid row, m_record stays empty, so a modify then opens with
    // blank fields.
    if (Table() && Table()->Active() && Table()->GetBookmark().Valid)
        m_db.ReadAkkRow(*Table(), m_record);
    // The starting code lets CheckCodeField skip the lookup while a modified code is unchanged.
    m_startCode = isNew ? QString() : m_record.AKK02;
    SetInput(isNew ? AkkRules::TInput{} : AkkRules::InputOf(m_record));
    // A new code counts every field as typed, so Enter takes the list's column. A modified code
    // keeps its stored columns as they stand.
    if (isNew)
        m_typed->TypeAll();
    else
        m_typed->HoldStored();
    // The code is editable only for a new code, and only when the year has columns.
    edAkkID->setEnabled(isNew && m_columns->HasColumns());
}

// Every move of the list enables the edits again (the code too, in modify mode: a changed
// code is then checked as a new one); without columns nothing can be typed or stored.
void TfrmNAkk::ColumnChanged()
{
    const bool rows = m_columns->HasColumns();
    for (QWidget *input : {static_cast<QWidget *>(edAkkID), static_cast<QWidget *>(chedAkkTartOszl),
                           static_cast<QWidget *>(chedAkkKovOszl), static_cast<QWidget *>(edAkkMegnev),
                           static_cast<QWidget *>(edAkkMegj), static_cast<QWidget *>(bbtnTarol)})
        input->setEnabled(rows);
}

void TfrmNAkk::ColumnTyped(const QString &text)
{
    m_columns->FindNearest(text);
}

void TfrmNAkk::ColumnKey(QLineEdit *field, int &key)
{
    const int pressed = key;
    // MoveByKey may change key in place; a changed key means the list took it.
    m_columns->MoveByKey(key);
    // The list moved for the field: Enter takes its row, though it may be the field's own code.
    if (key != pressed)
        m_typed->Typed(field);
}

// The list shows the columns of the entered field's side, on the field's code.
void TfrmNAkk::FilterFor(QWidget *entered)
{
    if (!ColumnList().Active())
        return;
    // Any widget other than the two column fields gives field 0 and an empty code, which shows
    // every column.
    const int field = entered == chedAkkTartOszl ? AkkRules::DebitField
                      : entered == chedAkkKovOszl ? AkkRules::CreditField
                                                  : 0;
    const QString code = field != 0 ? static_cast<QLineEdit *>(entered)->text().trimmed() : QString();
    // The source is off while the list refilters, so the grid does not follow each step;
    // ReadColumn then reads the row the list ended on.
    m_columns->Source().Enabled = false;
    AkkRules::ShowColumnsFor(ColumnList(), field, code);
    m_columns->Source().Enabled = true;
    m_columns->ReadColumn();
}

TFieldResult TfrmNAkk::CheckField(int tag)
{
    QWidget *field = FieldOf(tag);
    // A missing, disabled or hidden field passes. That covers the name and note tags, fields
    // locked for lack of columns, and a dialog already hidden.
    if (!field || !field->isEnabled() || !isVisible())
        return TFieldResult::Passed;
    if (tag == AkkRules::CodeField) {
        // When Tag is no edit mode, the code is checked as new and must be free.
        const std::optional<TEditMode> mode = EditModeOf(Tag());
        return !Table()
                       || AkkRules::CheckCodeField(m_db, *Table(), mode.value_or(TEditMode::New), m_startCode,
                                                   edAkkID->text())
                   ? TFieldResult::Passed
                   : TFieldResult::Failed;
    }
    auto *column = static_cast<QLineEdit *>(field);
    const QLineEdit *other = column == chedAkkTartOszl ? chedAkkKovOszl : chedAkkTartOszl;
    // Enter takes the highlighted column of the list for a typed beginning; a column the field
    // still holds from the stored code stays as it stands.
    if (m_enterPressed && !m_typed->HoldsStored(column) && m_columns->HasColumns())
        column->setText(Column().N04);
    // The check looks the column up in the list; the list and its grid stay where they were.
    TTable &list = ColumnList();
    // The row shown before the check, so the list can return to it if CheckColumnField moved it.
    const TBookmark shown = list.GetBookmark();
    const TTableReadScope read(list);
    const TDisabledControls quiet(list);
    const bool passed = AkkRules::CheckColumnField(m_db, list, column->text(), other->text());
    try {
        // The list moves back only when its row changed; a failure is logged and the check result
        // stands.
        if (shown.Valid && list.GetBookmark().RowId != shown.RowId)
            list.GotoBookmark(shown);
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
    // Clearing the flag here means only an Enter pressed after the field was entered picks a
    // column in its check.
    m_enterPressed = false;
    FilterFor(entered);
}

bool TfrmNAkk::Store()
{
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (!mode || !Table())
        return false;
    const AkkRules::TMissing missing = AkkRules::MissingFields(Input());
    if (missing.FirstField != 0) {
        MessageService().ShowText(missing.Text, TMessageIcon::Warning);
        // FirstField is 1, 2 or 3 here, each with a widget, so the focus goes to the first blank
        // required field.
        FieldOf(missing.FirstField)->setFocus();
        return false;
    }
    // A field whose check failed is checked again: its column may be unknown still.
    if (!m_checks->RecheckFailed())
        return false;
    // AkkRules::Store repeats the missing-field check, but only this one moves the focus.
    return AkkRules::Store(m_db, *Table(), *mode, m_record, Input());
}

bool TfrmNAkk::DragAccepted(QWidget *field, QObject *source) const
{
    const ColumnDrag::TSide side = field == chedAkkKovOszl ? ColumnDrag::TSide::Credit : ColumnDrag::TSide::Debit;
    // A drop onto the credit field is judged for the credit side, and any other field for the
    // debit side. The flags tell whether the drag comes from a grid and whether its source is the
    // field itself.
    return ColumnDrag::Accepts(side, Column(), {qobject_cast<TMDBGrid *>(source) != nullptr, source == field});
}

bool TfrmNAkk::DropColumn(QWidget *field, QObject *source)
{
    auto *edit = qobject_cast<QLineEdit *>(field);
    // Only line edits take a drop; anything else is refused.
    return edit && m_columns->Drop(edit, source);
}

void TfrmNAkk::RefreshTick()
{
    try {
        // A failed refresh of the caller's table is only logged; the column list is refreshed
        // after it either way.
        if (Table() && Table()->Active())
            Table()->Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "code dialog refresh failed:" << error.what();
    }
    m_columns->Refresh();
}

bool TfrmNAkk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Any Return or Enter press seen here marks the next column check. The event always goes
        // on to the base filter, so nothing is swallowed here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_enterPressed = true;
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

// The entry window's keys, field navigation, lookup page and field checks: Enter walks the
// fields and ends on "&Tárol", Esc cancels, F2 repeats the last stored entry, Ctrl+Enter opens
// the master data of the field; the field left is checked when the next one is entered.
#include "journal/entry/frmnrogzito.h"

#include "journal/checks/entryfieldchecks.h"
#include "journal/checks/fieldchecks.h"
#include "journal/entry/entrykeys.h"
#include "journal/entry/lookuppage.h"
#include "journal/checks/splitvat.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "controls/formfocus.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"
#include "controls/typedfields.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// "Kiegyenlítés esetén a partner törzsből válasszon!"
constexpr quint16 ChoosePartnerMessage = 186;
// The maintenance window's date field ("MMDD"): no check of its own.
constexpr int ArchiveDateTag = 71;

int TagOf(const QObject *control)
{
    // A null control, or one without a tag property, gives 0, which IsEntryControl rejects.
    return control ? control->property("tag").toInt() : 0;
}

void SetTags(const QList<QWidget *> &fields, std::initializer_list<int> tags)
{
    // Pairs fields and tags in order. There must be at least as many tags as fields; any extra
    // tags go unused.
    auto tag = tags.begin();
    for (QWidget *field : fields)
        field->setProperty("tag", *tag++);
}

bool IsEnter(int key)
{
    // Both the main Return key and the keypad's Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The fields Ctrl+Enter opens master data from.
bool OpensMasterData(int tag)
{
    // Every tag numerically from Debit to BookingColumn counts, so the order of EntryField decides
    // which columns open master data.
    return tag == EntryField::AutoCode || tag == EntryField::Partner || tag == EntryField::Reference
           || tag == EntryField::VatPercent || (tag >= EntryField::Debit && tag <= EntryField::BookingColumn);
}

// Keys whose release follows no typing: the table stays where it is.
bool TypesText(const QKeyEvent &event)
{
    // Example: releasing a letter or a digit makes the sheet follow the typing. Releasing Shift,
    // F5, Tab or a table move key does not.
    const int key = event.key();
    return !IsEnter(key) && key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab
           && !(key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) && !(key >= Qt::Key_F1 && key <= Qt::Key_F35)
           && !IsTableMoveKey(key);
}

} // namespace

// Adds no members of its own to the lookup page's field state.
struct TfrmNRogzito::TLookupFieldState : TLookupPage::TFieldState
{
};

// The store and cancel buttons are watched too, so their focus and key events reach the filter;
// FieldEntered turns the cancel button away. The partner skip is cleared whenever the lookup page
// shows a sheet. The reset comes after the checks are installed and sets the field left to the
// page's last amount.
void TfrmNRogzito::InstallEntryKeys()
{
    for (QWidget *control : {StoreButton(), CancelButton()})
        control->installEventFilter(this);
    connect(LookupPage, &TLookupPage::SheetShown, this, [this] { m_checks.SetPartnerSkipped(false); });
    InstallFieldChecks();
    ResetFieldChecks();
}

// The field numbers of a page's fields, and its fields and drawer box watched for keys.
void TfrmNRogzito::InstallPageKeys(QWidget *sheet)
{
    // Each tag list follows the order of its page's All(), so reordering either list gives fields
    // the wrong checks. The page's combo box is appended after tagging, so it gets no tag here,
    // and Enter never walks to it.
    QList<QWidget *> controls;
    if (sheet == TabSheet1) {
        controls = CashBankFields.All();
        SetTags(controls, {1, 2, 3, 41, 42, 43, 16, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        controls << cbxPBFiok;
    } else if (sheet == TabSheet2) {
        controls = ArchiveFields.All();
        SetTags(controls, {ArchiveDateTag, 41, 42, 5, 6, 7, 8, 9, 10, 11, 43, 16});
        controls << cbxArcFiok;
    } else {
        const bool customer = sheet == TabSheet3;
        controls = (customer ? CustomerFields : SupplierFields).All();
        SetTags(controls, {7, 16, 17, 5, 44, 12, 45, 11});
        controls << (customer ? cbxVFiok : cbxSzFiok);
    }
    for (QWidget *control : controls) {
        // Line edits are watched for typing, which HoldsStored later reads. A TFocusEdit reports
        // its entry through OnEnter instead, because the filter skips its FocusIn.
        control->installEventFilter(this);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            m_typed->Watch(edit);
        if (auto *edit = qobject_cast<TFocusEdit *>(control))
            edit->OnEnter = [this, edit] { FieldEntered(edit); };
    }
}

// The three text fields share TakeText, and each lambda captures its own tag by value. The checks
// of the columns, dates and reference are installed last, so every check is in place before any
// field is entered.
void TfrmNRogzito::InstallFieldChecks()
{
    using namespace EntryField;
    m_checks.SetFieldCheck(Month, [this](const TFieldCheckContext &c) { return CheckMonthField(c); });
    m_checks.SetFieldCheck(Day, [this](const TFieldCheckContext &c) { return CheckDayField(c); });
    m_checks.SetFieldCheck(DocNumber, [this](const TFieldCheckContext &) { return CheckDocNumberField(); });
    m_checks.SetFieldCheck(Partner, [this](const TFieldCheckContext &c) { return CheckPartnerField(c); });
    m_checks.SetFieldCheck(VatPercent, [this](const TFieldCheckContext &c) { return CheckVatPercentField(c); });
    for (const int tag : {int(CashDocNumber), int(Description), int(Note)})
        m_checks.SetFieldCheck(tag, [this, tag](const TFieldCheckContext &) { return TakeText(tag); });
    m_checks.SetFieldCheck(Gross, [this](const TFieldCheckContext &c) { return TakeGross(c); });
    m_checks.SetFieldCheck(VatBase, [this](const TFieldCheckContext &c) { return TakeVatBase(c); });
    m_checks.SetFieldCheck(VatAmount, [this](const TFieldCheckContext &c) { return TakeVatAmount(c); });
    InstallEntryChecks();
}

// Every flag true and the last field left the page's last amount, so that entering the first
// field checks nothing of the last entry.
void TfrmNRogzito::ResetFieldChecks()
{
    m_checks.Reset();
    // The field left starts at the page's last amount, whatever page was shown before.
    m_prevControl = PageLastAmountField();
    // An Enter pressed before the reset does not count for the first field entered.
    m_leftByEnter = false;
}

// The invoice pages end on their gross. The cash/bank page ends on the archive's gross or on the
// VAT amount.
QWidget *TfrmNRogzito::PageLastAmountField() const
{
    switch (Page()) {
    case TEntryPage::Customer: return CustomerFields.Gross;
    case TEntryPage::Supplier: return SupplierFields.Gross;
    case TEntryPage::CashBank: break;
    }
    return m_tag == TEntryTag::Archive ? static_cast<QWidget *>(ArchiveFields.Gross)
                                       : static_cast<QWidget *>(CashBankFields.VatAmount);
}

QWidget *TfrmNRogzito::StoreButton() const
{
    return m_tag == TEntryTag::Archive ? bbtnKarbTarol : bbtnTarol;
}

QWidget *TfrmNRogzito::CancelButton() const
{
    return m_tag == TEntryTag::Archive ? bbtnKarbMegse : bbtnMegse;
}

// Enter walks the page's All() list. The combo boxes appended in InstallPageKeys are not in that
// list.
QList<QWidget *> TfrmNRogzito::EnterOrderList() const
{
    QList<QWidget *> order;
    switch (Page()) {
    case TEntryPage::Customer: order = CustomerFields.All(); break;
    case TEntryPage::Supplier: order = SupplierFields.All(); break;
    case TEntryPage::CashBank: order = m_tag == TEntryTag::Archive ? ArchiveFields.All() : CashBankFields.All(); break;
    }
    return order;
}

// A tagged control counts unless it is the archive date or a combo box. Entering a control that
// does not count runs no check.
bool TfrmNRogzito::IsEntryControl(const QObject *object) const
{
    const int tag = TagOf(object);
    return tag > 0 && tag != ArchiveDateTag && !qobject_cast<const QComboBox *>(object);
}

// True for the cash/bank page on any tag but the archive. The column, split and VAT amount checks
// act only in this case.
bool TfrmNRogzito::CashBankEntry() const
{
    return Page() == TEntryPage::CashBank && m_tag != TEntryTag::Archive;
}

// Every watched event of a widget is handled inside Guarded. The event is swallowed only when a
// handler says so; otherwise it goes on to the base filter. Only key presses and releases, focus
// changes and drags are acted on.
bool TfrmNRogzito::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return QWidget::eventFilter(watched, event);
    bool handled = false;
    Guarded("entry key", [&] {
        switch (event->type()) {
        case QEvent::KeyPress: handled = EntryKeyDown(control, static_cast<QKeyEvent *>(event)); break;
        case QEvent::KeyRelease: EntryKeyUp(control, static_cast<QKeyEvent *>(event)); break;
        case QEvent::FocusOut:
            // Only a real leave outside browsing is remembered as the field left. FieldEntered
            // checks that field on the next entry.
            if (TFormFocus::IsLeave(*event) && m_editMode != TEntryEditMode::Browse)
                m_prevControl = control;
            break;
        case QEvent::FocusIn:
            // The program's own edits enter the window's check in their own entry step.
            if (TFormFocus::IsEntry(*event) && !qobject_cast<TFocusEdit *>(control))
                FieldEntered(control);
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: handled = EntryDrag(control, event); break;
        default: break;
        }
    });
    return handled || QWidget::eventFilter(watched, event);
}

// True when the key is swallowed.
bool TfrmNRogzito::EntryKeyDown(QWidget *field, QKeyEvent *event)
{
    // The order of the tests matters. A combo box swallows only Enter, and moves to the append or
    // modify button when both are enabled. Buttons keep their keys. Ctrl+Enter is tried before
    // plain Enter because IsEnter holds for both. The modifiers must be exactly Ctrl, so
    // Ctrl+Shift+Enter walks on like Enter. A table move key is swallowed only in a field with a
    // lookup sheet, so its release moves the sheet.
    const int key = event->key();
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        if (!IsEnter(key))
            return false;
        QPushButton *next = m_tag == TEntryTag::Archive ? bbtnKarbModosit : bbtnBovit;
        if (box->isEnabled() && next->isEnabled())
            next->setFocus();
        return true;
    }
    if (qobject_cast<QPushButton *>(field))
        return false;
    if (key == Qt::Key_Escape) {
        KozosMegseClick();
        return true;
    }
    if (IsEnter(key) && event->modifiers() == Qt::ControlModifier) {
        const int tag = TagOf(field);
        // Ctrl+Enter is swallowed even in a field that opens no master data.
        if (OpensMasterData(tag))
            LookupPage->OpenEditor(1, LookupRules::SheetOfField(tag, Page() == TEntryPage::CashBank));
        return true;
    }
    if (IsEnter(key)) {
        EnterPressed(field);
        return true;
    }
    if (key == Qt::Key_F2) {
        RepeatLastEntry(field);
        return true;
    }
    return IsTableMoveKey(key) && LookupRules::SheetOfField(TagOf(field), true) != TLookupSheet::Empty;
}

// The flag is set before the focus moves, so that FieldEntered, run by the next field's entry,
// sees the leave as made by Enter. With no next field, the store button takes the focus. While
// browsing, Enter is still swallowed but moves nothing.
void TfrmNRogzito::EnterPressed(QWidget *field)
{
    if (m_editMode == TEntryEditMode::Browse)
        return;
    m_leftByEnter = true;
    if (!FocusNextControl(field, EnterOrderList()))
        StoreButton()->setFocus(Qt::TabFocusReason);
}

// The control's own F2 (back to the value last left) does not run here: the window repeats.
void TfrmNRogzito::RepeatLastEntry(QWidget *field)
{
    if (m_tag == TEntryTag::Archive || m_editMode == TEntryEditMode::Browse)
        return;
    const int tag = TagOf(field);
    // The text comes from the last stored row of the page's kind. A field with nothing to repeat
    // is left as it is.
    const std::optional<QString> text = Page() == TEntryPage::CashBank ? EntryKeys::RepeatedText(tag, m_prevRow)
                                                                       : EntryKeys::RepeatedText(tag, m_prevFolyoRow);
    if (!text)
        return;
    if (auto *dates = qobject_cast<TDateEdit *>(field)) {
        // A repeated date that does not parse leaves the date field unchanged.
        TDateTime date = 0;
        if (DateTimeUtil::TryStrToDate(*text, date))
            dates->SetDate(date);
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(*text);
    }
    // The value repeated counts as typed, also when it is the text the field held: Enter takes
    // the sheet's row, which must be its own.
    m_typed->Typed(field);
    FollowTypedText(field);
}

void TfrmNRogzito::EntryKeyUp(QWidget *field, QKeyEvent *event)
{
    // Releases are ignored while browsing and in fields without a lookup sheet.
    const int tag = TagOf(field);
    if (m_editMode == TEntryEditMode::Browse || LookupRules::SheetOfField(tag, true) == TLookupSheet::Empty)
        return;
    if (IsTableMoveKey(event->key())) {
        // The sheet moves and returns its new row's value; an empty value leaves the field as it
        // is. The cast takes every field with a sheet to be a QLineEdit. The text goes in with
        // signals on and is marked typed.
        const QString value = LookupPage->MoveByKey(LookupState(field), event->key());
        if (!value.isEmpty()) {
            static_cast<QLineEdit *>(field)->setText(value);
            m_typed->Typed(field);
        }
    } else if (TypesText(*event)) {
        FollowTypedText(field);
    }
}

// The field's lookup sheet stands on the nearest row to the field's text.
void TfrmNRogzito::FollowTypedText(QWidget *field)
{
    // Same guard as EntryKeyUp, because RepeatLastEntry calls this directly.
    if (m_editMode == TEntryEditMode::Browse || LookupRules::SheetOfField(TagOf(field), true) == TLookupSheet::Empty)
        return;
    LookupPage->FollowTyping(LookupState(field));
}

// In Qt, drag enter and drag move events are QDropEvents, so one cast serves all three events. A
// refused drag is ignored and still swallowed. On the drop, the sheet's value is put in and marked
// typed, and the field takes the focus; when the focus moves, that runs the check of the field
// left.
bool TfrmNRogzito::EntryDrag(QWidget *field, QEvent *event)
{
    if (!IsEntryControl(field) || qobject_cast<QPushButton *>(field))
        return false;
    auto *drag = static_cast<QDropEvent *>(event);
    const bool accepted = m_editMode != TEntryEditMode::Browse
                          && LookupPage->AcceptsDrop(TagOf(field), Page() == TEntryPage::CashBank, drag->source(), field);
    if (!accepted) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        static_cast<QLineEdit *>(field)->setText(LookupPage->ValueFor(TagOf(field)));
        m_typed->Typed(field);
        field->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// The window's check of the field left is the entered control's OnEnter: it runs before
// anything the entry leads to (the store button's click), and a failed check takes the focus
// back, so that the control entered does nothing.
void TfrmNRogzito::FieldEntered(QWidget *field)
{
    // Browsing, controls that are not entry controls and the cancel button run no check, so Cancel
    // can be reached even from a field whose check would fail.
    if (m_editMode == TEntryEditMode::Browse || !IsEntryControl(field) || field == CancelButton())
        return;
    // If the field left has been destroyed, the QPointer reads null and its tag is 0.
    QPointer<QWidget> left = m_prevControl;
    // The Enter flag is consumed here, so one Enter counts for one leave even when the check
    // fails.
    const bool leftByEnter = std::exchange(m_leftByEnter, false);
    const bool holdsStored = m_typed->HoldsStored(left);
    // What the check and the settling put into fields is no typing.
    const QScopedValueRollback<int> fills(m_programFills, m_programFills + 1);
    TFieldDispatch dispatch;
    const bool ran = Guarded("field check", [&] {
        dispatch = m_checks.Entered(TagOf(left), TagOf(field), leftByEnter, holdsStored);
    });
    // A check that threw shows no message, moves no focus and settles nothing.
    if (!ran)
        return;
    if (dispatch.Message != 0)
        MessageService().ShowMessage(dispatch.Message, dispatch.Args);
    // A failed check gives the focus back to the field left and skips the settling.
    if (dispatch.FocusBack && left) {
        left->setFocus(Qt::OtherFocusReason);
        return;
    }
    SettleFieldStates();
    // A check that jumped on (an automatic code to the VAT column) gave the focus to a field
    // whose own entry prepares the sheet.
    if (dispatch.PrepareLookup && focusWidget() == field)
        Guarded("lookup page", [this, field] { PrepareLookup(field); });
}

// The VAT key and percent come from three places. On an archive invoice page they come from the
// archive row. On the cash/bank page, archive included, they come from the cash/bank row.
// Otherwise they come from the current invoice row. The partner code always comes from the
// cash/bank row.
TfrmNRogzito::TLookupFieldState TfrmNRogzito::LookupState(QWidget *field) const
{
    TLookupFieldState state;
    state.Tag = TagOf(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        state.Text = edit->text();
    state.CashBankPage = Page() == TEntryPage::CashBank;
    state.Enabled = field->isEnabled();
    state.VatOnDebitSide = m_checks.VatOnDebitSide;
    state.PartnerCode = m_curRow.PKOD;
    if (m_tag == TEntryTag::Archive && Page() != TEntryPage::CashBank) {
        state.VatKey = m_arcFolyoRow.AFAKEY;
        state.VatPercent = m_arcFolyoRow.F07;
    } else if (Page() == TEntryPage::CashBank) {
        state.VatKey = m_curRow.AFAKEY;
        state.VatPercent = m_curRow.A22;
    } else {
        state.VatKey = m_curFolyoRow.AFAKEY;
        state.VatPercent = m_curFolyoRow.S08;
    }
    return state;
}

void TfrmNRogzito::PrepareLookup(QWidget *entered)
{
    const int tag = TagOf(entered);
    // The prompt is shown only on the cash/bank page of the Entry tag: on entering an enabled
    // partner field whose partner sheet is not shown, or on entering the description. A passed
    // partner check or a taken description clears it.
    const bool askPartner = CashBankEntry() && m_tag == TEntryTag::Entry;
    if (tag == EntryField::Partner && askPartner && entered->isEnabled()
        && LookupPage->Shown() != TLookupSheet::Partners)
        Panel1->setText(GetMessageText(ChoosePartnerMessage));
    if (tag == EntryField::Description && askPartner)
        Panel1->setText(GetMessageText(ChoosePartnerMessage));
    LookupPage->PrepareForField(LookupState(entered));
}

TFieldCheckResult TfrmNRogzito::CheckMonthField(const TFieldCheckContext &context)
{
    // The trimmed month is checked against the opening tag and whether the period is open. Only a
    // month that passes goes into A02.
    const QString month = CashBankFields.Month->text().trimmed();
    const TFieldCheckResult result
        = EntryFieldChecks::CheckMonth(month, m_tag == TEntryTag::Opening, Param->PeriodOpen);
    if (result.Passed)
        TakeEntryDatePart(&TSorAdat::A02, month, context);
    return result;
}

TFieldCheckResult TfrmNRogzito::CheckDayField(const TFieldCheckContext &context)
{
    const QString day = CashBankFields.Day->text().trimmed();
    // The day is checked with the parameters' year and with the month field's text as it stands,
    // not with the month held in the row.
    const TFieldCheckResult result
        = EntryFieldChecks::CheckDay(Param->Ev, CashBankFields.Month->text().trimmed(), day);
    if (result.Passed)
        TakeEntryDatePart(&TSorAdat::A04, day, context);
    return result;
}

// The month or the day into the entry; typed, it moves the entry's day, and the VAT date with it.
void TfrmNRogzito::TakeEntryDatePart(QString TSorAdat::*part, const QString &text, const TFieldCheckContext &context)
{
    // The member pointer lets one routine serve both A02 and A04. Only the first two characters go
    // in, so "123" becomes "12". The row before the change is kept for the VAT date's comparison,
    // which is made only for a typed value.
    const TSorAdat before = m_curRow;
    m_curRow.*part = text.left(2);
    if (!context.HoldsStored)
        VatDateFollowsEntryDate(before);
}

// The entry's day moved: a VAT date that was the entry's day moves with it, shown at once; any
// other VAT date was accepted against the old day and is asked about again when it is left.
void TfrmNRogzito::VatDateFollowsEntryDate(const TSorAdat &before)
{
    if (Page() != TEntryPage::CashBank || m_tag != TEntryTag::Entry)
        return;
    TDateEdit *vatDate = CashBankFields.VatDate;
    // Follows shows the new VAT date at once. AskAgain marks the VAT date typed, so its leaving
    // check runs as it does after typing. Unmoved leaves the date as it is.
    switch (FieldChecks::VatDateAfterDateMove(FieldCheckContext(), before, m_curRow)) {
    case FieldChecks::TVatDateMove::Follows: vatDate->SetDate(m_curRow.AFADAT); return;
    case FieldChecks::TVatDateMove::AskAgain: m_typed->Typed(vatDate); return;
    case FieldChecks::TVatDateMove::Unmoved: return;
    }
}

TFieldCheckResult TfrmNRogzito::CheckDocNumberField()
{
    // Off the cash/bank page, the number's first 14 characters go into F02 of the archive row or
    // S06 of the current row, and the check always passes.
    if (Page() != TEntryPage::CashBank) {
        const TInvoiceFields &fields = Page() == TEntryPage::Customer ? CustomerFields : SupplierFields;
        (m_tag == TEntryTag::Archive ? m_arcFolyoRow.F02 : m_curFolyoRow.S06) = fields.DocNumber->text().left(14);
        return TFieldCheckResult::Pass();
    }
    const bool archive = m_tag == TEntryTag::Archive;
    const QString date = archive ? ArchiveFields.Date->text() : QString();
    // The archive's date field holds MMDD: characters 0–1 are the month and 2–3 the day, so "0315"
    // gives "03" and "15".
    const QString month = archive ? date.mid(0, 2) : CashBankFields.Month->text();
    const QString day = archive ? date.mid(2, 2) : CashBankFields.Day->text();
    const QString number = (archive ? ArchiveFields.DocNumber : CashBankFields.DocNumber)->text();
    // The check runs against the archive table with the entry's KULCS. The number's first 14
    // characters go into A12 whether the check passes or not.
    const TFieldCheckResult result = EntryFieldChecks::CheckDocNumber(m_tables.Arc, month, day, number, m_curRow.KULCS);
    m_curRow.A12 = number.left(14);
    return result;
}

TFieldCheckResult TfrmNRogzito::CheckPartnerField(const TFieldCheckContext &context)
{
    // Passes on the archive's cash/bank page.
    if (m_tag == TEntryTag::Archive && Page() == TEntryPage::CashBank)
        return TFieldCheckResult::Pass();
    const bool cashBank = Page() == TEntryPage::CashBank;
    QLineEdit *field = cashBank ? CashBankFields.Partner
                                : (Page() == TEntryPage::Customer ? CustomerFields.Partner : SupplierFields.Partner);
    // Example: an invoice page always requires the name, while a cash/bank entry that involves
    // only a bank column does not.
    const bool nameRequired = !cashBank || (m_checks.BankColumnInvolved && m_checks.CashColumnInvolved);
    const EntryFieldChecks::TPartnerCheck check
        = EntryFieldChecks::CheckPartner(m_db, m_tables.Partners(), field->text(), context.LeftByEnter, nameRequired);
    if (!check.CompletedName.isEmpty()) {
        // The completed name goes in quietly, so no change handler takes it for typing.
        const QSignalBlocker blocker(field);
        field->setText(check.CompletedName);
    }
    // A name held from the stored entry keeps the entry's partner code, whoever bears the name
    // now; one no partner bears any more is listed by "Tárol".
    if (check.Taken && !context.HoldsStored) {
        const TPartner &partner = *check.Taken;
        // On cash/bank, a new partner code first clears the reference and the settlement state.
        // The name is cut to 30 characters only on cash/bank.
        if (cashBank && partner.Partner_Kod != m_curRow.PKOD)
            ReferenceLeavesWithPartner();
        if (cashBank) {
            m_curRow.PNEV = partner.Partner_Nev.left(30);
            m_curRow.PKOD = partner.Partner_Kod;
        } else if (m_tag == TEntryTag::Archive) {
            m_arcFolyoRow.F04 = partner.Partner_Nev;
            m_arcFolyoRow.PKOD = partner.Partner_Kod;
        } else {
            m_curFolyoRow.S04 = partner.Partner_Nev;
            m_curFolyoRow.S80 = partner.Partner_Kod;
        }
    }
    // An empty partner left for the reference marks the partner as skipped.
    if (cashBank && field->text().trimmed().isEmpty() && context.EnteredTag == EntryField::Reference)
        m_checks.SetPartnerSkipped(true);
    // A pass clears the partner prompt that PrepareLookup shows.
    if (check.Result.Passed)
        Panel1->clear();
    return check.Result;
}

TFieldCheckResult TfrmNRogzito::CheckVatPercentField(const TFieldCheckContext &context)
{
    const bool cashBank = Page() == TEntryPage::CashBank;
    TNumEdit *field = cashBank ? CashBankFields.VatPercent
                               : (Page() == TEntryPage::Customer ? CustomerFields.VatPercent : SupplierFields.VatPercent);
    // Without an active VAT rate table, the percent is not looked up and always passes; the split
    // still follows.
    if (m_tables.VatRates().Active()) {
        const EntryFieldChecks::TVatPercentCheck check
            = EntryFieldChecks::CheckVatPercent(m_db, m_tables.VatRates(), field->text(), context.LeftByEnter);
        // Unlike the partner's name, the completed percent goes in with signals on.
        if (!check.CompletedText.isEmpty())
            field->setText(check.CompletedText);
        // A percent held from the stored entry keeps its key and its split.
        if (!check.Result.Passed || context.HoldsStored)
            return check.Result;
        // A failed or held percent has already returned, so neither the rate nor the split changes
        // in those cases.
        if (check.Taken) {
            const TAfaAdat &rate = *check.Taken;
            if (cashBank) {
                m_curRow.A22 = rate.Afaszazalek;
                m_curRow.AFAKEY = rate.AFAKEY;
            } else if (m_tag == TEntryTag::Archive) {
                m_arcFolyoRow.F07 = rate.Afaszazalek;
                m_arcFolyoRow.AFAKEY = rate.AFAKEY;
            } else {
                m_curFolyoRow.S08 = rate.Afaszazalek;
                m_curFolyoRow.AFAKEY = rate.AFAKEY;
            }
        }
    }
    if (!context.HoldsStored)
        SplitAfterAmount();
    return TFieldCheckResult::Pass();
}

// Only the cash/bank page takes these texts, into the cash/bank row on the archive too. They are
// cut to 14, 30 and 15 characters. The description also clears the partner prompt.
TFieldCheckResult TfrmNRogzito::TakeText(int tag)
{
    const bool archive = m_tag == TEntryTag::Archive;
    if (Page() != TEntryPage::CashBank)
        return TFieldCheckResult::Pass();
    switch (tag) {
    case EntryField::CashDocNumber:
        m_curRow.PBIZ = (archive ? ArchiveFields.CashDocNumber : CashBankFields.CashDocNumber)->text().left(14);
        break;
    case EntryField::Description:
        m_curRow.A18 = (archive ? ArchiveFields.Description : CashBankFields.Description)->text().left(30);
        Panel1->clear();
        break;
    case EntryField::Note: m_curRow.A16 = (archive ? ArchiveFields.Note : CashBankFields.Note)->text().left(15); break;
    default: break;
    }
    return TFieldCheckResult::Pass();
}

// A held gross changes nothing. On cash/bank the gross goes into A20 on any tag; on an invoice
// page only the Entry tag takes it into S07. The split that follows acts only on a cash/bank
// entry.
TFieldCheckResult TfrmNRogzito::TakeGross(const TFieldCheckContext &context)
{
    if (context.HoldsStored)
        return TFieldCheckResult::Pass();
    if (Page() == TEntryPage::CashBank) {
        m_curRow.A20 = (m_tag == TEntryTag::Archive ? ArchiveFields.Gross : CashBankFields.Gross)->Value();
    } else if (m_tag == TEntryTag::Entry) {
        m_curFolyoRow.S07 = (Page() == TEntryPage::Customer ? CustomerFields.Gross : SupplierFields.Gross)->Value();
    }
    SplitAfterAmount();
    return TFieldCheckResult::Pass();
}

// The VAT split follows the gross and the percent only on a cash/bank entry with a VAT column.
void TfrmNRogzito::SplitAfterAmount()
{
    const TCashBankFields &f = CashBankFields;
    if (CashBankEntry() && f.VatBase->isEnabled())
        SplitVat(f.Gross, f.VatPercent, f.VatAmount, f.VatBase);
}

// An empty result from ::SplitVat leaves the fields and the row as they are. VatFromBase picks
// which amount is rewritten: when the base drives, the gross is recomputed; otherwise the base is.
// All three amounts go into the row either way.
void TfrmNRogzito::SplitVat(TNumEdit *gross, TNumEdit *percent, TNumEdit *vat, TNumEdit *base)
{
    const std::optional<TVatSplit> split = ::SplitVat(gross->Value(), percent->Value(), base->Value());
    if (!split)
        return;
    const TVatAmounts &amounts = split->Amounts;
    vat->SetValue(amounts.Vat);
    if (split->VatFromBase)
        gross->SetValue(amounts.Gross);
    else
        base->SetValue(amounts.Base);
    m_curRow.A20 = amounts.Gross;
    m_curRow.A24 = amounts.Base;
    m_curRow.A26 = amounts.Vat;
}

// Only a typed base counts, on a cash/bank entry with an enabled base. The VAT follows from the
// gross, the percent and the base, and the gross field is left as it stands.
TFieldCheckResult TfrmNRogzito::TakeVatBase(const TFieldCheckContext &context)
{
    const TCashBankFields &f = CashBankFields;
    if (!CashBankEntry() || !f.VatBase->isEnabled() || context.HoldsStored)
        return TFieldCheckResult::Pass();
    const TVatAmounts amounts = VatAfterBase(f.Gross->Value(), f.VatPercent->Value(), f.VatBase->Value());
    f.VatAmount->SetValue(amounts.Vat);
    m_curRow.A26 = amounts.Vat;
    m_curRow.A24 = amounts.Base;
    return TFieldCheckResult::Pass();
}

// A typed VAT amount recomputes the base and the gross and shows them; all three amounts go into
// the row.
TFieldCheckResult TfrmNRogzito::TakeVatAmount(const TFieldCheckContext &context)
{
    const TCashBankFields &f = CashBankFields;
    if (!CashBankEntry() || !f.VatAmount->isEnabled() || context.HoldsStored)
        return TFieldCheckResult::Pass();
    const TVatAmounts amounts = VatAfterAmount(f.Gross->Value(), f.VatBase->Value(), f.VatAmount->Value());
    f.VatBase->SetValue(amounts.Base);
    f.Gross->SetValue(amounts.Gross);
    m_curRow.A26 = amounts.Vat;
    m_curRow.A24 = amounts.Base;
    m_curRow.A20 = amounts.Gross;
    return TFieldCheckResult::Pass();
}

// The entry window's checks of the automatic code, the columns, the dates and the reference
// number, installed into the field-check dispatcher, and the whole-entry checks posting runs on
// every row.
#include "journal/entry/frmnrogzito.h"

#include "journal/entry/entryrows.h"
#include "journal/checks/fieldchecks.h"
#include "journal/entry/lookuppage.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/formatfloat.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"
#include "controls/typedfields.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using FieldChecks::TEntering;

// Maps the field being entered to the kind of entering the shared checks take. Cancel, Store,
// Debit and the cash VAT column have kinds of their own, and these are tried first. Any other
// field gives SameField when it is also the field left, and NextField otherwise. Example: leaving
// Credit for Debit gives DebitColumn, not NextField.
TEntering EnteringOf(const TFieldCheckContext &context)
{
    switch (context.EnteredTag) {
    case EntryField::Cancel: return TEntering::Cancel;
    case EntryField::Store: return TEntering::Store;
    case EntryField::Debit: return TEntering::DebitColumn;
    case EntryField::CashVatColumn: return TEntering::VatColumn;
    default: break;
    }
    return context.EnteredTag == context.LeftTag ? TEntering::SameField : TEntering::NextField;
}

// Only the validity, the message and its arguments pass to the dispatcher. The caller acts on the
// rest of the outcome (its texts, flags and jump) before this, or drops it.
TFieldCheckResult ResultOf(const FieldChecks::TOutcome &outcome)
{
    return {outcome.Valid, outcome.Message, outcome.Args};
}

// Text put into a field by a check: the caret at its end, as after typing.
void PutText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(int(text.size()));
}

// Signals are blocked only while the text goes in, so the field's change handlers do not run. A
// caller that needs what those handlers do marks the field typed or applies the states itself.
void PutQuietly(QLineEdit *field, const QString &text)
{
    const QSignalBlocker blocker(field);
    PutText(field, text);
}

} // namespace

// Each check is a lambda over this window, registered under its field tag. Debit, Credit and the
// cash VAT column share one check, which tells them apart by the tag left; the two invoice columns
// share another in the same way. InstallFieldChecks calls this after registering its own checks,
// and the posting checks are installed here too.
void TfrmNRogzito::InstallEntryChecks()
{
    using namespace EntryField;
    m_checks.SetFieldCheck(AutoCode, [this](const TFieldCheckContext &c) { return CheckAutoCodeField(c); });
    for (const int tag : {int(Debit), int(Credit), int(CashVatColumn)})
        m_checks.SetFieldCheck(tag, [this](const TFieldCheckContext &c) { return CheckColumnField(c); });
    for (const int tag : {int(InvoiceVatColumn), int(BookingColumn)})
        m_checks.SetFieldCheck(tag, [this](const TFieldCheckContext &c) { return CheckInvoiceColumnField(c); });
    m_checks.SetFieldCheck(Reference, [this](const TFieldCheckContext &c) { return CheckReferenceField(c); });
    m_checks.SetFieldCheck(PerformanceDate, [this](const TFieldCheckContext &c) { return CheckPerformanceDateField(c); });
    m_checks.SetFieldCheck(DueDate, [this](const TFieldCheckContext &c) { return CheckDueDateField(c); });
    InstallPostingRowChecks();
}

FieldChecks::TContext TfrmNRogzito::FieldCheckContext(bool holdsStored)
{
    // Only the monthly window's cash/bank page settles invoices with their percent.
    const bool settlement = m_settlement && m_tag == TEntryTag::Entry && CashBankFields.Reference
                            && !CashBankFields.Reference->text().trimmed().isEmpty();
    // Param is dereferenced here, so it must be set before any check runs. Example of the
    // settlement flag: after ReferenceLeavesWithPartner clears m_settlement and the reference
    // field, the flag is false however the other parts stand.
    return {m_db, m_tables.LookupColumns(), m_tables.AutoCodes(), *Param, m_tag, m_editMode, holdsStored, settlement};
}

// Any page but Customer gives the supplier fields, the cash/bank page included. The callers here
// reach it only off the cash/bank page.
const TInvoiceFields &TfrmNRogzito::PageInvoiceFields() const
{
    return Page() == TEntryPage::Customer ? CustomerFields : SupplierFields;
}

// A check's exception is its own failure: message 4 shown by the guard, the entry stays and the
// focus returns to the field.
TFieldCheckResult TfrmNRogzito::GuardedCheck(const char *what, const std::function<TFieldCheckResult()> &check)
{
    TFieldCheckResult result = TFieldCheckResult::Fail();
    // When Guarded reports that the check did not finish, the result is Fail whatever was
    // assigned, so the dispatcher treats the exception as a failed check.
    if (!Guarded(what, [&] { result = check(); }))
        return TFieldCheckResult::Fail();
    return result;
}

TFieldCheckResult TfrmNRogzito::CheckAutoCodeField(const TFieldCheckContext &context)
{
    return GuardedCheck("automatic code", [&] {
        TCashBankFields &f = CashBankFields;
        // Both are cleared before the check, so that only this code's outcome can block dragging
        // from the lookup page or mark the partner skipped.
        LookupPage->DragBlocked = false;
        m_checks.SetPartnerSkipped(false);
        // m_curRow is handed to the check, which fills in the values that are read back from the
        // row below.
        const FieldChecks::TOutcome outcome = FieldChecks::CheckAutoCode(
            FieldCheckContext(context.HoldsStored), f.AutoCode->text(), context.LeftByEnter, EnteringOf(context), m_curRow);
        if (outcome.FieldText)
            PutText(f.AutoCode, *outcome.FieldText);
        // A failure met while cancelling leaves dragging open.
        if (!outcome.Valid && !context.Cancelling())
            LookupPage->DragBlocked = true;
        // Without a VAT column text, the outcome goes back as it is and the columns are not
        // touched.
        if (!outcome.VatColumnText)
            return ResultOf(outcome);
        // The pair goes in as a whole: a column put in alone would judge the VAT column by a
        // pair that is half the old one's. A VAT column the code keeps keeps its VAT fields.
        const TSorAdat taken = m_curRow;
        // The row is read from a copy because the VAT column below goes in with its signals on,
        // and its change handler may touch m_curRow. A11 is written back from the copy afterwards.
        for (TChEdit *column : {f.Debit, f.Credit}) {
            PutQuietly(column, column == f.Debit ? taken.A08 : taken.A10);
            // A quiet put skips the change handler, so each column is marked typed here. Its check
            // on leaving then treats it as typed, not as held from the stored entry.
            m_typed->Typed(column);
        }
        if (f.VatColumn->text() != taken.A11)
            PutText(f.VatColumn, taken.A11);
        // Whatever the VAT column's handler did, the row ends with the code's A11.
        m_curRow.A11 = taken.A11;
        ApplyColumnStates();
        TakeCashBankFlags(outcome.Flags);
        ReferenceFollowsColumns();
        // The VAT column's sheet offers the VAT columns of the code's side.
        m_checks.VatOnDebitSide = taken.AFATIP != 1;
        // A modified entry keeps its note and description; every other mode takes the code's.
        if (m_editMode != TEntryEditMode::Modify) {
            PutText(f.Note, taken.A16);
            PutText(f.Description, taken.A18);
        }
        if (outcome.PartnerSkipped)
            m_checks.SetPartnerSkipped(true);
        // The VAT column is preferred. If it is disabled, the focus goes to the document number;
        // if both are disabled, the focus is left to the dispatcher.
        if (outcome.Jump == FieldChecks::TJump::VatColumnOrDocNumber) {
            if (f.VatColumn->isEnabled())
                f.VatColumn->setFocus(Qt::OtherFocusReason);
            else if (f.DocNumber->isEnabled())
                f.DocNumber->setFocus(Qt::OtherFocusReason);
        }
        return ResultOf(outcome);
    });
}

// Empty unless the lookup page is prepared for this very field, so a sheet left over from another
// field never supplies its code.
QString TfrmNRogzito::LookupCodeFor(int tag) const
{
    return LookupPage->PreparedFor(tag) ? LookupPage->Column().N04 : QString();
}

// Both flags are overwritten on each call. CheckPartnerField demands a name on cash/bank only when
// both are set.
void TfrmNRogzito::TakeCashBankFlags(const ColumnPair::TCashBankFlags &flags)
{
    m_checks.BankColumnInvolved = flags.BankColumnInvolved();
    m_checks.CashColumnInvolved = flags.CashColumnInvolved();
}

// Passes on the invoice pages and on the archive's cash/bank page. The field left picks the edit,
// and any tag other than Debit and Credit falls to the VAT column.
TFieldCheckResult TfrmNRogzito::CheckColumnField(const TFieldCheckContext &context)
{
    if (!CashBankEntry())
        return TFieldCheckResult::Pass();
    return GuardedCheck("column", [&] {
        TCashBankFields &f = CashBankFields;
        m_checks.SetPartnerSkipped(false);
        const int field = context.LeftTag;
        TChEdit *left = field == EntryField::Debit ? f.Debit : field == EntryField::Credit ? f.Credit : f.VatColumn;
        const QString lookupCode = LookupCodeFor(field);
        // A typed VAT column takes its sheet's code however it is left: the sheet offers only
        // the VAT columns of the entry's side. An empty sheet leaves the text as it is.
        const bool typedVatColumn =
            field == EntryField::CashVatColumn && !context.HoldsStored && m_tag != TEntryTag::Opening;
        // Example: on the Entry tag, a typed VAT column left by Tab takes a non-empty sheet code,
        // while Debit left by Tab keeps its text. A VAT column held from the stored entry takes
        // the code only on Enter.
        const bool takeLookup = (context.LeftByEnter || typedVatColumn) && !lookupCode.trimmed().isEmpty();
        const FieldChecks::TOutcome outcome = FieldChecks::CheckCashBankColumn(
            FieldCheckContext(context.HoldsStored), field, {f.Debit->text(), f.Credit->text(), f.VatColumn->text()},
            lookupCode, takeLookup, EnteringOf(context), m_curRow);
        // The field's change handler does not run for the code taken from the sheet.
        if (outcome.FieldText) {
            PutQuietly(left, *outcome.FieldText);
            ApplyStatesAfterQuietPut(field);
        }
        TakeCashBankFlags(outcome.Flags);
        // A failed check, or one that wants the focus back, returns before the VAT side, the VAT
        // column, the reference or the VAT fields change.
        if (!outcome.Valid || outcome.FocusBack)
            return ResultOf(outcome);
        m_checks.VatOnDebitSide = m_curRow.AFATIP != 1;
        if (outcome.VatColumnText && f.VatColumn->text() != *outcome.VatColumnText) {
            // The VAT column goes in with its signals on. The row is then restored whole, so the
            // column's handler cannot undo what the check put into the entry.
            const TSorAdat taken = m_curRow;
            PutText(f.VatColumn, *outcome.VatColumnText);
            m_curRow = taken;
        }
        // A column held from the stored entry leaves the reference as it is.
        if (!context.HoldsStored)
            ReferenceFollowsColumns();
        if (field == EntryField::CashVatColumn && m_tag != TEntryTag::Opening && !context.HoldsStored)
            ShowVatColumnTaken();
        return ResultOf(outcome);
    });
}

// Leaving the VAT column: its date, percent and split as the check put them into the entry.
void TfrmNRogzito::ShowVatColumnTaken()
{
    const TCashBankFields &f = CashBankFields;
    // The values are read from a copy, and the row is written back at the end, because setting the
    // edits may run their change handlers on m_curRow.
    const TSorAdat taken = m_curRow;
    f.VatDate->SetDate(taken.AFADAT);
    f.VatPercent->SetValue(taken.A22);
    f.Gross->SetValue(taken.A20);
    f.VatBase->SetValue(taken.A24);
    f.VatAmount->SetValue(taken.A26);
    m_curRow = taken;
}

// Passes on the cash/bank page. The archive writes F08 or F10 of the archive row; other tags write
// S11 or S09 of the current row. column is a reference, so the check writes into the row directly.
// Here only the Enter key takes the sheet's code.
TFieldCheckResult TfrmNRogzito::CheckInvoiceColumnField(const TFieldCheckContext &context)
{
    if (Page() == TEntryPage::CashBank)
        return TFieldCheckResult::Pass();
    return GuardedCheck("invoice column", [&] {
        const TInvoiceFields &f = PageInvoiceFields();
        m_checks.SetPartnerSkipped(false);
        const bool vatColumn = context.LeftTag == EntryField::InvoiceVatColumn;
        TChEdit *left = vatColumn ? f.VatColumn : f.BookingColumn;
        const bool archive = m_tag == TEntryTag::Archive;
        QString &column = vatColumn ? (archive ? m_arcFolyoRow.F08 : m_curFolyoRow.S11)
                                    : (archive ? m_arcFolyoRow.F10 : m_curFolyoRow.S09);
        const QString lookupCode = LookupCodeFor(context.LeftTag);
        const bool takeLookup = context.LeftByEnter && !lookupCode.trimmed().isEmpty();
        const FieldChecks::TOutcome outcome = FieldChecks::CheckFolyoColumnField(
            FieldCheckContext(context.HoldsStored), left->text(), lookupCode, takeLookup, EnteringOf(context), column);
        // Only the VAT column goes in quietly. The booking column's change handler runs as it
        // would after typing.
        if (outcome.FieldText) {
            if (vatColumn) {
                PutQuietly(left, *outcome.FieldText);
                ApplyStatesAfterQuietPut(context.LeftTag);
            } else {
                PutText(left, *outcome.FieldText);
            }
        }
        return ResultOf(outcome);
    });
}

// Passes off the cash/bank page and on the opening tag. The check works on a copy of the row. The
// archive takes back only A14; the other tags take the whole row, and a changed gross or percent
// is shown and split again.
TFieldCheckResult TfrmNRogzito::CheckReferenceField(const TFieldCheckContext &context)
{
    const bool archive = m_tag == TEntryTag::Archive;
    if (Page() != TEntryPage::CashBank || m_tag == TEntryTag::Opening)
        return TFieldCheckResult::Pass();
    return GuardedCheck("reference", [&] {
        QLineEdit *field = archive ? ArchiveFields.Reference : CashBankFields.Reference;
        QLineEdit *partner = archive ? ArchiveFields.Partner : CashBankFields.Partner;
        QLineEdit *description = archive ? ArchiveFields.Description : CashBankFields.Description;
        const TFolyoAdat item = LookupPage->PreparedFor(context.LeftTag) ? LookupPage->OpenItem() : TFolyoAdat();
        const FieldChecks::TReference reference{field->isEnabled(), partner->text(), field->text(),
                                                description->isEnabled(), m_checks.BankColumnInvolved};
        // A maintained posted row keeps its amount: only its reference is corrected.
        TSorAdat row = m_curRow;
        // An open item is taken only on Enter, and only when the sheet's item has a non-empty F02.
        const FieldChecks::TOutcome outcome = FieldChecks::CheckReferenceNumber(
            FieldCheckContext(context.HoldsStored), reference, item, context.LeftByEnter && !item.F02.isEmpty(), EnteringOf(context), row);
        if (outcome.FieldText)
            PutText(field, *outcome.FieldText);
        if (archive) {
            m_curRow.A14 = row.A14;
            return ResultOf(outcome);
        }
        // Compared before the copy replaces the row, after which the two would always match.
        const bool amountTaken = row.A20 != m_curRow.A20 || row.A22 != m_curRow.A22;
        // A value held from the stored entry keeps the settlement state. Otherwise the state
        // follows whether the open item was taken, and FieldCheckContext reads it while the
        // reference field is non-empty.
        if (!context.HoldsStored)
            m_settlement = outcome.ItemTaken;
        m_curRow = row;
        if (amountTaken) {
            CashBankFields.Gross->SetValue(row.A20);
            CashBankFields.VatPercent->SetValue(row.A22);
            SplitAfterAmount();
        }
        // The skip counts only when the user goes on to the description; the focus then jumps on
        // to the note.
        if (outcome.PartnerSkipped && context.EnteredTag == EntryField::Description) {
            m_checks.SetPartnerSkipped(true);
            CashBankFields.Note->setFocus(Qt::OtherFocusReason);
        }
        return ResultOf(outcome);
    });
}

// Another partner: the invoice the reference named is the old partner's, so the reference is
// emptied for one from the new partner's sheet; the amounts, the percent and the key stay.
void TfrmNRogzito::ReferenceLeavesWithPartner()
{
    // Other tags keep their reference and their settlement state.
    if (m_tag != TEntryTag::Entry)
        return;
    m_settlement = false;
    CashBankFields.Reference->clear();
    m_curRow.A14.clear();
}

// Passes on the archive. Off the cash/bank page, the invoice's performance date goes into S10. On
// the cash/bank page, the VAT date is checked against the VAT column's text and written into the
// row.
TFieldCheckResult TfrmNRogzito::CheckPerformanceDateField(const TFieldCheckContext &context)
{
    if (m_tag == TEntryTag::Archive)
        return TFieldCheckResult::Pass();
    return GuardedCheck("performance date", [&] {
        if (Page() != TEntryPage::CashBank) {
            m_checks.SetPartnerSkipped(false);
            TDateEdit *field = PageInvoiceFields().PerformanceDate;
            return ResultOf(FieldChecks::CheckDateField({field->isEnabled(), field->text()}, QStringLiteral("Telj. dátuma"),
                                                        EnteringOf(context), m_curFolyoRow.S10));
        }
        const TCashBankFields &f = CashBankFields;
        const FieldChecks::TOutcome outcome = FieldChecks::CheckVatDate(
            FieldCheckContext(context.HoldsStored), {f.VatDate->isEnabled(), f.VatDate->text()}, f.VatColumn->text(), EnteringOf(context), m_curRow);
        if (outcome.FieldText)
            f.VatDate->SetDate(m_curRow.AFADAT);
        return ResultOf(outcome);
    });
}

// Passes on the cash/bank page. The date goes by reference into F05 of the archive row or S05 of
// the current row.
TFieldCheckResult TfrmNRogzito::CheckDueDateField(const TFieldCheckContext &context)
{
    if (Page() == TEntryPage::CashBank)
        return TFieldCheckResult::Pass();
    return GuardedCheck("due date", [&] {
        m_checks.SetPartnerSkipped(false);
        TDateEdit *field = PageInvoiceFields().DueDate;
        TDateTime &target = m_tag == TEntryTag::Archive ? m_arcFolyoRow.F05 : m_curFolyoRow.S05;
        return ResultOf(FieldChecks::CheckDateField({field->isEnabled(), field->text()}, QStringLiteral("Esed. kelte"),
                                                    EnteringOf(context), target));
    });
}

// Posting checks every row again as storing did, with the parameters it has just reloaded.
void TfrmNRogzito::InstallPostingRowChecks()
{
    // The stored row is copied because CheckCashBankEntry takes the row to change it. CheckContext
    // is built on each call, so the parameters in force at posting are used. Each check returns
    // the lines the entry check added.
    m_cashBankRowCheck = [this](const TSorAdat &stored) {
        TSorAdat row = stored;
        QStringList lines;
        EntryChecks::CheckCashBankEntry(CheckContext(), row, lines);
        return lines;
    };
    m_folyoRowCheck = [this](const TSorAdatFolyo &stored) {
        QStringList lines;
        EntryChecks::CheckFolyoEntry(CheckContext(), stored, lines);
        return lines;
    };
}

/*
 * Decides, for each move of the focus, whether the field just left is checked and what the window
 * does next. Entered asks MayCheckField. RunCheck then calls the check installed in m_checks,
 * turns its result into the field's flag in m_flags, recomputes Columns and fills the
 * TFieldDispatch. The flags and the partner skip persist between calls until Reset, so while one
 * field is flagged wrong, most other fields' checks wait.
 */
#include "journal/checks/entrycheckdispatcher.h"

namespace {

// The fields whose taking ends a skipped partner.
bool ClearsPartnerSkip(int tag)
{
    // Taking one of these fields clears m_partnerSkipped, so the held-back partner and column
    // checks run again on their next leaving.
    switch (tag) {
    case EntryField::DocNumber:
    case EntryField::CashDocNumber:
    case EntryField::Description:
    case EntryField::Note:
    case EntryField::VatPercent:
    case EntryField::VatBase:
    case EntryField::VatAmount: return true;
    default: return false;
    }
}

bool IsColumn(int tag)
{
    return tag >= EntryField::Debit && tag <= EntryField::BookingColumn;
}

// The field's own flag, or null for a field without one.
template <class TFlags>
auto FlagOf(TFlags &f, int tag) -> decltype(&f.Month)
{
    // Both VAT column fields share VatColumn, so a failure in either blocks every check that asks
    // for that flag. Fields without a case get null, and RunCheck then keeps no flag for them.
    switch (tag) {
    case EntryField::Month: return &f.Month;
    case EntryField::Day: return &f.Day;
    case EntryField::AutoCode: return &f.Code;
    case EntryField::Partner: return &f.Partner;
    case EntryField::Reference: return &f.Reference;
    case EntryField::VatPercent: return &f.VatPercent;
    case EntryField::PerformanceDate: return &f.PerformanceDate;
    case EntryField::DueDate: return &f.DueDate;
    case EntryField::Debit: return &f.DebitColumn;
    case EntryField::Credit: return &f.CreditColumn;
    case EntryField::CashVatColumn:
    case EntryField::InvoiceVatColumn: return &f.VatColumn;
    case EntryField::BookingColumn: return &f.BookingColumn;
    default: return nullptr;
    }
}

} // namespace

void TEntryCheckDispatcher::Reset()
{
    m_flags = {};
    m_partnerSkipped = false;
}

void TEntryCheckDispatcher::SetFieldCheck(int fieldTag, TFieldCheck check)
{
    if (check)
        m_checks[fieldTag] = std::move(check);
    else
        m_checks.erase(fieldTag);
}

bool TEntryCheckDispatcher::HasFieldCheck(int fieldTag) const
{
    return m_checks.count(fieldTag) != 0;
}

// "All flags" leave out the three column flags of their own; own is the one not asked.
bool TEntryCheckDispatcher::AllFlagsBut(const bool *own) const
{
    // DebitColumn, CreditColumn and VatColumn are left out, as Columns stands for them. When own
    // is one of these ten flags it is skipped, so a field's own failure does not block its
    // re-check.
    const TEntryFieldFlags &f = m_flags;
    for (const bool *flag : {&f.Month, &f.Day, &f.Code, &f.Columns, &f.Partner, &f.Reference, &f.PerformanceDate,
                             &f.DueDate, &f.VatPercent, &f.BookingColumn}) {
        if (flag != own && !*flag)
            return false;
    }
    return true;
}

bool TEntryCheckDispatcher::MayCheckField(int tag) const
{
    const TEntryFieldFlags &f = m_flags;
    // Example: a failed debit column clears DebitColumn and then Columns. Leaving the credit
    // column is then refused, as it needs DebitColumn, while leaving the debit column again is
    // allowed, as it ignores Columns.
    switch (tag) {
    case EntryField::Month:
    case EntryField::Day:
    case EntryField::AutoCode:
    case EntryField::Partner:
    case EntryField::Reference:
    case EntryField::VatPercent:
    case EntryField::PerformanceDate:
    case EntryField::DueDate: return AllFlagsBut(FlagOf(f, tag));
    case EntryField::DocNumber:
    case EntryField::CashDocNumber:
    case EntryField::Description:
    case EntryField::Note:
    case EntryField::Gross:
    case EntryField::VatBase:
    case EntryField::VatAmount: return AllFlagsBut(nullptr);
    case EntryField::Debit: return f.CreditColumn && f.VatColumn && AllFlagsBut(&f.Columns);
    case EntryField::Credit: return f.DebitColumn && f.VatColumn && AllFlagsBut(&f.Columns);
    case EntryField::CashVatColumn:
    case EntryField::InvoiceVatColumn: return f.DebitColumn && f.CreditColumn && AllFlagsBut(&f.Columns);
    case EntryField::BookingColumn:
        return f.VatColumn && f.Partner && f.PerformanceDate && f.DueDate && f.VatPercent;
    default: return true;
    }
}

bool TEntryCheckDispatcher::SkippedWhilePartnerSkipped(int tag) const
{
    return m_partnerSkipped && (tag == EntryField::Partner || IsColumn(tag));
}

TFieldDispatch TEntryCheckDispatcher::Entered(int leftTag, int enteredTag, bool leftByEnter, bool holdsStored)
{
    TFieldDispatch dispatch;
    if (leftTag == enteredTag)
        return dispatch;
    if (MayCheckField(leftTag))
        RunCheck(leftTag, {leftTag, enteredTag, leftByEnter && !holdsStored, holdsStored}, dispatch);
    // Asked after the check, so the flags it just set decide. A failure of the left field alone
    // keeps this true, since no case asks the field's own flag.
    dispatch.PrepareLookup = MayCheckField(leftTag);
    return dispatch;
}

void TEntryCheckDispatcher::RunCheck(int tag, const TFieldCheckContext &context, TFieldDispatch &dispatch)
{
    // Returns before any state changes: a held-back field keeps its flag and reports no Checked.
    if (SkippedWhilePartnerSkipped(tag))
        return;
    if (ClearsPartnerSkip(tag))
        m_partnerSkipped = false;
    // Leaving the month or the day judges the date afresh.
    if ((tag == EntryField::Month || tag == EntryField::Day) && !context.Cancelling())
        m_flags.Month = m_flags.Day = true;
    const auto check = m_checks.find(tag);
    if (check != m_checks.end()) {
        dispatch.Checked = tag;
        // When cancelling, the check still runs but its result is dropped: no message, no focus
        // back, no flag change.
        const TFieldCheckResult result = check->second(context);
        if (!context.Cancelling()) {
            dispatch.Message = result.Message;
            dispatch.Args = result.Args;
            if (!result.Passed) {
                dispatch.FocusBack = true;
                if (bool *flag = FlagOf(m_flags, tag))
                    *flag = false;
            } else if (bool *flag = FlagOf(m_flags, tag)) {
                *flag = true;
            }
        }
    }
    TEntryFieldFlags &f = m_flags;
    // Recomputed for every column field, even with no check installed or when cancelling. Fields
    // 41 to 43 combine the debit, credit and VAT flags; 44 and 45 combine the booking and VAT
    // flags.
    if (tag >= EntryField::Debit && tag <= EntryField::CashVatColumn)
        f.Columns = f.DebitColumn && f.CreditColumn && f.VatColumn;
    else if (tag == EntryField::InvoiceVatColumn || tag == EntryField::BookingColumn)
        f.Columns = f.BookingColumn && f.VatColumn;
}

#pragma once

#include <QVariantList>
#include <functional>
#include <map>
#include <optional>

// The field numbers of the entry window: every entry control carries one in its "tag"
// property; the checks, F2 repetition, type-ahead and drag and drop are keyed by them.
namespace EntryField {
enum : int {
    Month = 1,
    Day = 2,
    AutoCode = 3,
    DocNumber = 5,
    CashDocNumber = 6,
    Partner = 7,
    Reference = 8,
    Description = 9,
    Note = 10,
    Gross = 11,
    VatPercent = 12,
    VatBase = 13,
    VatAmount = 14,
    PerformanceDate = 16,
    DueDate = 17,
    Store = 24,
    Cancel = 25,
    Debit = 41,
    Credit = 42,
    CashVatColumn = 43,
    InvoiceVatColumn = 44,
    BookingColumn = 45,
};
} // namespace EntryField

// The valid flags of an entry: true while no error was found in the field.
struct TEntryFieldFlags
{
    bool Month = true;
    bool Day = true;
    bool Code = true;
    bool DebitColumn = true;
    bool CreditColumn = true;
    bool VatColumn = true;
    bool BookingColumn = true;
    // Every column of the page: recomputed after each column check.
    bool Columns = true;
    bool Partner = true;
    bool Reference = true;
    bool PerformanceDate = true;
    bool DueDate = true;
    bool VatPercent = true;
};

// Why leaving a field was checked, as a check sees it.
struct TFieldCheckContext
{
    int LeftTag = 0;
    int EnteredTag = 0;
    // Left with Enter: the field takes the row its lookup sheet stands on. Never set for a field
    // that holds its stored value: Enter passes it as Tab does.
    bool LeftByEnter = false;
    // The field left still holds the value of the stored entry opened for a change: it is
    // checked as it stands, and its check fills nothing else of the entry.
    bool HoldsStored = false;
    // "&Mégsem" is being entered: a failure is neither shown nor flagged.
    bool Cancelling() const { return EnteredTag == EntryField::Cancel; }
};

// What a field's check found. Passed with a Message: a warning only (the value is taken, the
// focus moves on). Failed: the field's flag is cleared and the focus goes back to it, after
// the Message when there is one.
struct TFieldCheckResult
{
    bool Passed = true;
    quint16 Message = 0;
    QVariantList Args;

    static TFieldCheckResult Pass() { return {}; }
    static TFieldCheckResult Warn(quint16 message) { return {true, message, {}}; }
    static TFieldCheckResult Fail(quint16 message = 0) { return {false, message, {}}; }
};

using TFieldCheck = std::function<TFieldCheckResult(const TFieldCheckContext &context)>;

// What the window does after a field was entered.
struct TFieldDispatch
{
    // The field whose check ran.
    std::optional<int> Checked;
    // The warning to show (0: none).
    quint16 Message = 0;
    QVariantList Args;
    // The focus goes back to the field that was left.
    bool FocusBack = false;
    // The lookup page is prepared for the entered field.
    bool PrepareLookup = false;
};

// The checks on leaving a field of the entry window, without the window. A field is checked
// when the next control is entered, and only while no other field is flagged wrong, so one
// error is handled at a time; moving to "&Mégsem" never shows a message.
//
// The checks themselves live in one table keyed by the field number (SetFieldCheck). The
// window installs those of the month and day, the document numbers, the partner, the texts,
// the amounts and the VAT percent (frmnrogzitokeys.cpp), and those of the automatic code (3),
// the reference number (8), the performance and due dates (16, 17) and the columns (41 to 45)
// (frmnrogzitochecks.cpp). A check sees the context and answers a TFieldCheckResult; the
// dispatcher sets the field's flag from it (for 41 to 45 then also Columns) and reports it.
class TEntryCheckDispatcher
{
public:
    // Every flag true, nothing skipped: at creation, at every page change and when editing
    // starts.
    void Reset();

    // The one place of the field checks: the check of fieldTag replaces the one installed
    // before; an empty check removes it.
    void SetFieldCheck(int fieldTag, TFieldCheck check);
    bool HasFieldCheck(int fieldTag) const;

    // Whether the check of the field with tag may run: no other field is flagged wrong.
    bool MayCheckField(int tag) const;
    // No field is flagged wrong.
    bool AllValid() const { return AllFlagsBut(nullptr); }

    // The control with enteredTag got the focus from the one with leftTag: runs the check of
    // the field left when it may, and says what follows. holdsStored: the field left still
    // holds the stored entry's value (nothing typed into it since "Módosít").
    TFieldDispatch Entered(int leftTag, int enteredTag, bool leftByEnter, bool holdsStored = false);

    TEntryFieldFlags &Flags() { return m_flags; }
    const TEntryFieldFlags &Flags() const { return m_flags; }

    // The partner was passed over empty (or a check moved the focus on past other fields):
    // the partner and column checks wait until a later field is taken or a lookup sheet shown.
    bool PartnerSkipped() const { return m_partnerSkipped; }
    void SetPartnerSkipped(bool skipped) { m_partnerSkipped = skipped; }

    // The debit or credit column of a cash/bank entry is a bank, respectively a cash column;
    // kept by the column checks.
    bool BankColumnInvolved = false;
    bool CashColumnInvolved = false;
    // The VAT of a cash/bank entry belongs to its debit side: the VAT column list shows the
    // debit VAT columns. Kept by the column checks.
    bool VatOnDebitSide = true;

private:
    bool AllFlagsBut(const bool *own) const;
    bool SkippedWhilePartnerSkipped(int tag) const;
    void RunCheck(int tag, const TFieldCheckContext &context, TFieldDispatch &dispatch);

    TEntryFieldFlags m_flags;
    bool m_partnerSkipped = false;
    std::map<int, TFieldCheck> m_checks;
};

#pragma once

#include "journal/checks/columnpair.h"
#include "journal/entry/entrymode.h"

#include "platform/tableengine/datetime.h"

#include <QString>
#include <QVariantList>
#include <optional>

class TFolyoAdat;
class TParam;
class TSorAdat;
class TSorAdatFolyo;
class TTable;
class TZKDB;

// The checks of the automatic code, the columns and the reference number of a cash/bank entry,
// run when the next field is entered, and the field states that follow the typing. They work
// on the entry's record and tell the window what to show: a message, the focus back, a text for
// the field left, a jump. The window's field-check dispatcher calls them by field number
// (3 automatic code, 41 debit, 42 credit, 43 VAT column, 44 and 45 the invoice's VAT and booking
// columns, 16 and 17 the dates, 8 reference number).
//
// What a typed field sets again when it is left; everything else keeps its value, so that a
// stored entry corrected in one field is stored as a new entry typed that way would be:
//   month, day          the VAT date, where it was the entry date (VatDateAfterDateMove); any
//                       other VAT date is asked about again when it is left
//   automatic code,     the cash and bank flags, the VAT side, the reference on or off; the VAT
//   debit, credit       column with its date, percent, key and split stays while the pair keeps
//                       the entry's VAT side or it is a VAT column of the new side, else the VAT
//                       main column goes in
//   VAT column (cash)   its sheet's code, the VAT date, the column's percent and key, the split;
//                       a settlement keeps its invoice's date, percent and key, only the split
//                       follows
//   partner             another partner than the entry had: the reference is emptied
//   reference           the item's amount, percent and key
//   gross, percent      the base and the VAT amount
//   VAT column (invoice) nothing; only a column left empty or unbookable turns the percent off
// A field that still holds the stored entry's value (HoldsStored) sets nothing again.
namespace FieldChecks {

// The control the focus goes to.
enum class TEntering { NextField, SameField, Cancel, Store, DebitColumn, VatColumn };

struct TContext
{
    TZKDB &Db;
    // The second column table and the automatic codes, positioned by the checks.
    TTable &Columns;
    TTable &AutoCodes;
    const TParam &Params;
    TEntryTag Tag = TEntryTag::Entry;
    TEntryEditMode EditMode = TEntryEditMode::New;
    // The field left still holds the stored entry's value: it is checked as it stands, takes no
    // row of its sheet and fills nothing else of the entry.
    bool HoldsStored = false;
    // The entry settles an invoice whose VAT date, percent and key it carries (a reference held
    // from the stored entry, or one whose item gave them): a VAT column typed keeps them.
    bool Settlement = false;
};

// Where the focus jumps after a passing field.
enum class TJump { None, VatColumnOrDocNumber, Note };

struct TOutcome
{
    bool Valid = true;
    // A warning to show (0: none), its placeholders filled from Args.
    quint16 Message = 0;
    QVariantList Args;
    bool FocusBack = false;
    // The text the field left gets (left with Enter: the full code or number).
    std::optional<QString> FieldText;
    // The text the VAT column field gets.
    std::optional<QString> VatColumnText;
    TJump Jump = TJump::None;
    bool PartnerSkipped = false;
    // The reference took its item's amount, percent and key: the entry settles that invoice.
    bool ItemTaken = false;
    // The column check's cash and bank flags and VAT sides.
    ColumnPair::TCashBankFlags Flags;
};

// Field 3. typed: the field's text; the automatic-code table goes to the nearest code. A code
// no code begins with changes nothing. A usable code fills the columns, the VAT column (not in
// the opening window; the entry's own A11 stays while it is a VAT column of the code's side)
// and the VAT side, and outside a modification the note and the description; a code held from
// the stored entry is only looked up.
TOutcome CheckAutoCode(const TContext &context, const QString &typed, bool leftByEnter, TEntering entering,
                       TSorAdat &row);

// Fields 41, 42, 43. texts: debit, credit and VAT column fields; lookupCode: the column the
// lookup sheet stands on, taken when takeLookup is set (the window sets it for Enter, and for
// every leave of a typed VAT column). Leaving the VAT column outside the opening window sets
// the VAT date (the entry's day), the percent and the key of the column and splits the gross;
// a field held from the stored entry puts nothing into the VAT column or the amounts. A debit or
// credit left keeps the VAT column given while the pair keeps the entry's VAT side (AFATIP) or
// it is a VAT column of the new side; otherwise the VAT main column of the pair goes in.
struct TColumnTexts
{
    QString Debit;
    QString Credit;
    QString Vat;
};
TOutcome CheckCashBankColumn(const TContext &context, int field, TColumnTexts texts, const QString &lookupCode,
                             bool takeLookup, TEntering entering, TSorAdat &row);

// Fields 44 (VAT column) and 45 (booking column) of an invoice. text: the field's text;
// lookupCode: the column the lookup sheet stands on (taken when left with Enter). A usable
// column goes into column (S11 or S09 of the invoice, F08 or F10 of an open item). An empty
// field passes: the whole-entry check reports it.
TOutcome CheckFolyoColumnField(const TContext &context, const QString &text, const QString &lookupCode,
                               bool leftByEnter, TEntering entering, QString &column);

// A date field as the check sees it.
struct TDateText
{
    // Disabled fields are not checked.
    bool Enabled = true;
    // The field's text; one without a digit is the empty mask.
    QString Text;
};

// Field 16 of a cash/bank entry: the VAT performance date. A VAT column asks for a date
// (message 167); a date other than the entry's day asks question 28, whose No puts the entry's
// day into the field (FieldText), unless the date is held from the stored entry. The date
// taken goes into AFADAT.
TOutcome CheckVatDate(const TContext &context, const TDateText &date, const QString &vatColumnText,
                      TEntering entering, TSorAdat &row);

// The entry's day moved from before's month and day to row's (a typed month or day was left).
// Follows: the VAT date was the old day and became the new one (row.AFADAT); AskAgain: another
// VAT date stays, to be asked about (question 28) when it is left; Unmoved: nothing to do.
enum class TVatDateMove { Unmoved, Follows, AskAgain };
TVatDateMove VatDateAfterDateMove(const TContext &context, const TSorAdat &before, TSorAdat &row);

// Fields 16 and 17 of an invoice: the performance and the due date, required (message 167 with
// fieldName), into target.
TOutcome CheckDateField(const TDateText &date, const QString &fieldName, TEntering entering, TDateTime &target);

// Field 8. item: the open item the reference sheet stands on. descriptionEnabled: whether the
// description field may be typed in (else a passing new reference jumps to the note). A
// reference held from the stored entry brings no amount, percent or key of the item.
struct TReference
{
    bool Enabled = true;
    QString Partner;
    QString Text;
    bool DescriptionEnabled = true;
    bool BankColumnInvolved = false;
};
TOutcome CheckReferenceNumber(const TContext &context, const TReference &reference, const TFolyoAdat &item,
                              bool leftByEnter, TEntering entering, TSorAdat &row);

// The states of the dependent fields, as the texts change.
struct TVatFields
{
    // The VAT date, the percent, the base and the VAT amount may be typed in.
    bool On = false;
};
// The VAT column's text changed: a usable or unknown column turns the VAT fields on; otherwise
// they go off and the record's VAT date, percent, key, base and VAT are cleared.
TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TSorAdat &row);
// The same for an invoice (percent, the percent and the key cleared) and an open item.
TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TSorAdatFolyo &row);
TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TFolyoAdat &row);

struct TColumnFields
{
    bool DebitOn = true;
    bool CreditOn = true;
    bool VatColumnOn = false;
};
// The debit or the credit column changed: an opening value has one side only; elsewhere the VAT
// column is on only while the pair is usable and a column may carry VAT (off, A11 is cleared).
TColumnFields ColumnsChanged(const TContext &context, const TColumnTexts &texts, TSorAdat &row);

struct TPartnerFields
{
    bool ReferenceOn = false;
    bool DescriptionOn = true;
};
// The partner's text changed: the reference is on for a partner of a bank or a cash entry (not
// both), the description only without a partner; what goes off is cleared in the record.
TPartnerFields PartnerChanged(const TContext &context, const QString &partnerText, TSorAdat &row);
// Whether the reference may be given: a partner on an entry of a bank or a cash column, not
// both (by the row's A08 and A10).
bool ReferenceOn(const TContext &context, const QString &partnerText, const TSorAdat &row);

// The description changed (monthly window): whether the partner field is on, which it is only
// while the description is empty; off, the record's partner is cleared. Nothing in the opening
// window, whose partner stays off.
std::optional<bool> PartnerOnAfterDescription(const TContext &context, const QString &descriptionText, TSorAdat &row);

} // namespace FieldChecks

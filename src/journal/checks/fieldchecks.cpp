/*
 * Implements the field checks of a cash/bank entry and an invoice. Each check takes a TContext
 * (the database, the positioned column and automatic-code tables, the parameters, the window's tag
 * and edit mode), the field's text and the TEntering target of the focus. It writes what it
 * accepts into the record and returns a TOutcome saying what the window shows. Refusals go through
 * Refuse, which sets the message and asks for the focus back; towards Cancel a refusal only clears
 * Valid. The ...Changed functions compute which dependent fields are on and clear the record's
 * fields that go off.
 */
#include "journal/checks/fieldchecks.h"

#include "journal/checks/splitvat.h"

#include "database/records/akkadat.h"
#include "database/records/folyoadat.h"
#include "database/context/param.h"
#include "database/context/messageservice.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <algorithm>

namespace FieldChecks {

namespace {

namespace Msg {
constexpr quint16 VatDateDiffers = 28;
constexpr quint16 UnknownAutoCode = 29;
constexpr quint16 BadDate = 54;
constexpr quint16 BadAutoCodeColumn = 30;
constexpr quint16 ColumnRequired = 159;
constexpr quint16 UnknownColumn = 161;
constexpr quint16 SameColumns = 162;
constexpr quint16 NotBookable = 165;
constexpr quint16 FieldRequired = 167;
constexpr quint16 ReferenceRequired = 179;
constexpr quint16 VatOnBothSides = 184;
constexpr quint16 OldInvoice = 188;
constexpr quint16 WrongSide = 210;
} // namespace Msg

// Every target but Cancel shows a refusal; leaving towards Cancel only marks the outcome invalid.
bool Reports(TEntering entering)
{
    return entering != TEntering::Cancel;
}

// Marks the outcome invalid and asks for the focus back; the given arguments replace any set
// before.
void Refuse(TOutcome &outcome, quint16 message, const QVariantList &args = {})
{
    outcome.Valid = false;
    outcome.Message = message;
    outcome.Args = args;
    outcome.FocusBack = true;
}

// Groups the CheckColumnPair results: the three unknown results give 161, the three not-bookable
// ones 165. Any result not listed falls to 210, including Ok and ColumnMissing, so callers pass
// only results Usable rejects.
quint16 PairMessage(int result)
{
    using namespace ColumnPair;
    switch (result) {
    case UnknownDebit:
    case UnknownCredit:
    case UnknownVat: return Msg::UnknownColumn;
    case DebitNotBookable:
    case CreditNotBookable:
    case VatNotBookable: return Msg::NotBookable;
    case ColumnPair::VatOnBothSides: return Msg::VatOnBothSides;
    case ColumnPair::SameColumns: return Msg::SameColumns;
    default: return Msg::WrongSide;
    }
}

// Ok and ColumnMissing both pass; every other pair result is a refusal.
bool Usable(int pairResult)
{
    return pairResult == ColumnPair::Ok || pairResult == ColumnPair::ColumnMissing;
}

// The entry's day in the open year; 0 when it is no date.
TDateTime EntryDate(const TContext &context, const TSorAdat &row)
{
    try {
        // A02 and A04 that are no number give 0 from toInt; an exception from EncodeDate is logged
        // at debug level and turned into 0, the value callers test for "no date".
        return DateTimeUtil::EncodeDate(context.Params.Ev, row.A02.toInt(), row.A04.toInt());
    } catch (const std::exception &error) {
        qCDebug(lcJournal) << "entry date" << row.A02 << row.A04 << error.what();
        return 0;
    }
}

// A usable column or an unknown one (the column check reports that): the VAT fields stay on.
bool VatColumnUsable(const TContext &context, const QString &vatText)
{
    const QString code = vatText.trimmed();
    TFokSzamAdat work;
    // Empty text turns the VAT fields off; any status but NotBookable keeps them on, so an unknown
    // code is left to the column check to report. work only receives the column's row here.
    return !code.isEmpty() && ColumnPair::GetColumnStatus(context.Db, context.Columns, code, work) != ColumnPair::NotBookable;
}

bool IsEmptyMask(const QString &text)
{
    // A text with no digit counts as empty, so a mask of only separators and spaces, and an empty
    // string, are both the empty mask.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A refusal that is shown and takes the focus back, except on the way to "&Mégsem".
void RefuseUnlessCancelling(TOutcome &outcome, TEntering entering, quint16 message, const QVariantList &args = {})
{
    // Valid is cleared before the test, so the outcome is invalid even on the way to Cancel, where
    // nothing is shown.
    outcome.Valid = false;
    if (Reports(entering))
        Refuse(outcome, message, args);
}

// Leaving the VAT column: the entry's day, the column's rate and key, the split. A settlement's
// date, percent and key are its invoice's.
void TakeVatColumn(const TContext &context, const TFokSzamAdat &column, TSorAdat &row)
{
    // Outside a settlement the VAT date comes from the entry's own day and the percent and key
    // from the column (N20, AFAKEY).
    if (!context.Settlement) {
        row.AFADAT = EntryDate(context, row);
        row.A22 = column.N20;
        row.AFAKEY = column.AFAKEY;
    }
    // The split runs with the gross, percent and base as they now stand (A20, A22, A24); a
    // nullopt, a percent of -100 or below, leaves the amounts unchanged.
    if (const std::optional<TVatSplit> split = SplitVat(row.A20, row.A22, row.A24)) {
        row.A20 = split->Amounts.Gross;
        row.A24 = split->Amounts.Base;
        row.A26 = split->Amounts.Vat;
    }
}

// The VAT column a changed pair gives: the entry's own (texts.Vat) while it is a VAT column of
// the pair's side, or the pair keeps the entry's VAT side (sideWas), else the pair's VAT main
// column.
QString VatColumnOfPair(const TContext &context, const TColumnTexts &texts, const ColumnPair::TPair &pair,
                        qint16 sideWas)
{
    // With no VAT column typed yet, the pair's own VAT column is taken.
    if (texts.Vat.trimmed().isEmpty())
        return pair.Vat;
    const qint16 side = ColumnPair::VatSideOf(pair);
    // When the pair keeps the entry's VAT side, the typed VAT column stays even if it is not a VAT
    // column of that side.
    if (side == sideWas || ColumnPair::IsVatColumnOfSide(context.Db, context.Columns, texts.Vat, side))
        return texts.Vat.trimmed();
    // The pair is checked again without a VAT column, which gives the VAT main column of the
    // pair's side.
    return ColumnPair::CheckColumnPair(context.Db, context.Columns, texts.Debit, texts.Credit, QString(), false).Vat;
}

} // namespace

TOutcome CheckAutoCode(const TContext &context, const QString &typed, bool leftByEnter, TEntering entering,
                       TSorAdat &row)
{
    TOutcome outcome;
    // An empty code clears the entry's code and passes without touching the columns.
    if (typed.isEmpty()) {
        row.Akk.clear();
        return outcome;
    }
    TAkkAdat akk;
    context.Db.FindNearestAkkRow(context.AutoCodes, typed);
    context.Db.ReadAkkRow(context.AutoCodes, akk);
    // The prefix test ignores case: typed "ab" matches a nearest code "ABC"; a code none begins
    // with leaves the record as it is and passes.
    if (!akk.AKK02.toUpper().startsWith(typed.toUpper()))
        return outcome;
    // Enter completes the prefix to the nearest code ("ab" becomes "ABC"); otherwise the text as
    // typed must exist exactly.
    const QString code = leftByEnter ? akk.AKK02 : typed;
    if (leftByEnter)
        outcome.FieldText = code;
    if (!context.Db.AkkRowExists(context.AutoCodes, code)) {
        if (Reports(entering))
            Refuse(outcome, Msg::UnknownAutoCode);
        else
            outcome.Valid = false;
        return outcome;
    }
    // A code held from the stored entry is only looked up for existence and fills nothing.
    if (context.HoldsStored)
        return outcome;
    // The row is read again so that the columns come from the row the table stands on after the
    // existence check.
    context.Db.ReadAkkRow(context.AutoCodes, akk);
    const ColumnPair::TPair pair = ColumnPair::CheckColumnPair(context.Db, context.Columns, akk.AKK04, akk.AKK06, QString(), false);
    if (!Usable(pair.Result)) {
        outcome.Valid = false;
        if (Reports(entering)) {
            if (pair.Result == ColumnPair::VatOnBothSides)
                Refuse(outcome, Msg::VatOnBothSides, {QStringLiteral("Az automata kontírkódban: a")});
            else
                Refuse(outcome, Msg::BadAutoCodeColumn);
        }
        return outcome;
    }
    row.A08 = akk.AKK04;
    row.A10 = akk.AKK06;
    outcome.Flags = ColumnPair::CashBankFlagsOf(context.Params, row.A08, row.A10);
    // A VAT column is filled only when a side of the pair carries VAT and not in the opening
    // window; otherwise A11 is emptied.
    const bool vat = (pair.VatOnDebitSide || pair.VatOnCreditSide) && context.Tag != TEntryTag::Opening;
    // VatColumnOfPair reads the entry's previous VAT side from AFATIP, so AFATIP is overwritten
    // only after this line.
    row.A11 = vat ? VatColumnOfPair(context, {akk.AKK04, akk.AKK06, row.A11}, pair, row.AFATIP) : QString();
    row.AFATIP = ColumnPair::VatSideOf(pair);
    outcome.VatColumnText = row.A11;
    // A modification keeps the stored note and description (A16, A18).
    if (context.EditMode != TEntryEditMode::Modify) {
        row.A16 = akk.AKK10;
        row.A18 = akk.AKK08;
    }
    row.Akk = code;
    // Heading for the VAT column or the debit column, the partner is skipped and the focus jumps
    // on.
    if (entering == TEntering::VatColumn || entering == TEntering::DebitColumn) {
        outcome.PartnerSkipped = true;
        outcome.Jump = TJump::VatColumnOrDocNumber;
    }
    return outcome;
}

TOutcome CheckCashBankColumn(const TContext &context, int field, TColumnTexts texts, const QString &lookupCode,
                             bool takeLookup, TEntering entering, TSorAdat &row)
{
    constexpr int DebitField = 41;
    constexpr int VatField = 43;
    TOutcome outcome;
    // Any field other than 41 and 43 is treated as the credit. text refers into the local copy
    // texts, so trimming and the lookup code change what the pair check sees, not the caller's
    // strings.
    QString &text = field == DebitField ? texts.Debit : field == VatField ? texts.Vat : texts.Credit;
    text = text.trimmed();
    if (text.isEmpty()) {
        // An opening value may have one side empty; elsewhere an empty column is refused with 159.
        if (context.Tag == TEntryTag::Opening)
            return outcome;
        outcome.Valid = false;
        if (Reports(entering))
            Refuse(outcome, Msg::ColumnRequired);
        return outcome;
    }
    // The lookup code replaces the text only after the empty test, so an empty field is refused
    // even with a lookup code at hand.
    if (takeLookup) {
        text = lookupCode.trimmed();
        outcome.FieldText = text;
    }
    const ColumnPair::TPair pair =
        ColumnPair::CheckColumnPair(context.Db, context.Columns, texts.Debit, texts.Credit, texts.Vat, field == VatField);
    // On the way to Cancel or staying in the field an unusable pair is not refused, and the record
    // is filled as below.
    if (!Usable(pair.Result) && entering != TEntering::Cancel && entering != TEntering::SameField) {
        Refuse(outcome, PairMessage(pair.Result), pair.Result == ColumnPair::VatOnBothSides ? QVariantList{QStringLiteral("A")} : QVariantList{});
        return outcome;
    }
    outcome.Flags = ColumnPair::CashBankFlagsOf(context.Params, texts.Debit, texts.Credit);
    // A field held from the stored entry and the opening window put nothing into the VAT column or
    // the amounts.
    const bool fillsVat = context.Tag != TEntryTag::Opening && !context.HoldsStored;
    if ((pair.VatOnDebitSide || pair.VatOnCreditSide) && fillsVat) {
        texts.Vat = field == VatField ? text : VatColumnOfPair(context, texts, pair, row.AFATIP);
        outcome.VatColumnText = texts.Vat;
    }
    // pair.Work carries the VAT column's row from the pair check, whose rate and key TakeVatColumn
    // takes.
    if (field == VatField && fillsVat)
        TakeVatColumn(context, pair.Work, row);
    QString &target = field == DebitField ? row.A08 : field == VatField ? row.A11 : row.A10;
    // Only the first four characters are stored: "38411" becomes "3841".
    target = text.left(4);
    // AFATIP is set last, after VatColumnOfPair has read the previous VAT side.
    row.AFATIP = ColumnPair::VatSideOf(pair);
    return outcome;
}

TOutcome CheckFolyoColumnField(const TContext &context, const QString &text, const QString &lookupCode,
                               bool leftByEnter, TEntering entering, QString &column)
{
    TOutcome outcome;
    // An empty field passes and leaves column unchanged.
    if (text.trimmed().isEmpty())
        return outcome;
    const QString code = leftByEnter ? lookupCode.trimmed() : text.trimmed();
    if (leftByEnter)
        outcome.FieldText = code;
    TFokSzamAdat work;
    const ColumnPair::TColumnStatus status = ColumnPair::GetColumnStatus(context.Db, context.Columns, code, work);
    // Any status but Usable is refused (165 for NotBookable, 161 otherwise); towards Cancel or the
    // same field it only clears Valid. column keeps its value.
    if (status != ColumnPair::Usable) {
        if (entering != TEntering::Cancel && entering != TEntering::SameField)
            Refuse(outcome, status == ColumnPair::NotBookable ? Msg::NotBookable : Msg::UnknownColumn);
        else
            outcome.Valid = false;
        return outcome;
    }
    column = code.left(4);
    return outcome;
}

// The date is compared, not its text: a day typed as "5" is the same day as "05". Without a VAT
// column a blank date is no date to check.
TOutcome CheckVatDate(const TContext &context, const TDateText &date, const QString &vatColumnText,
                      TEntering entering, TSorAdat &row)
{
    TOutcome outcome;
    // A disabled field passes without touching AFADAT.
    if (!date.Enabled)
        return outcome;
    if (IsEmptyMask(date.Text)) {
        // An empty date is required only while a VAT column is typed (message 167 with the field's
        // name); without one the VAT date is cleared.
        if (!vatColumnText.trimmed().isEmpty())
            RefuseUnlessCancelling(outcome, entering, Msg::FieldRequired, {QStringLiteral("Telj. dátuma")});
        else
            row.AFADAT = 0;
        return outcome;
    }
    const TDateTime entryDate = EntryDate(context, row);
    TDateTime typed = 0;
    const bool isDate = DateTimeUtil::TryStrToDate(date.Text, typed);
    // A date held from the stored entry was accepted when it was stored.
    if (isDate && typed != entryDate && entering != TEntering::Cancel && !context.HoldsStored
        && !MessageService().AskYesNo(Msg::VatDateDiffers)) {
        // No to question 28 puts the entry's day into the date and the field; when the entry's day
        // is no date, typed becomes 0 and is refused below with 54.
        typed = entryDate;
        outcome.FieldText = entryDate > 0 ? DateTimeUtil::DateToStr(entryDate) : QString();
    }
    if (!isDate || typed <= 0) {
        RefuseUnlessCancelling(outcome, entering, Msg::BadDate);
        return outcome;
    }
    // Only a valid positive date reaches AFADAT; a refusal leaves the record's VAT date as it was.
    row.AFADAT = typed;
    return outcome;
}

TVatDateMove VatDateAfterDateMove(const TContext &context, const TSorAdat &before, TSorAdat &row)
{
    const TDateTime was = EntryDate(context, before);
    const TDateTime now = EntryDate(context, row);
    // Nothing moves when the day did not change, the new day is no date, or there is no VAT date.
    if (was == now || now == 0 || row.AFADAT <= 0)
        return TVatDateMove::Unmoved;
    // A VAT date equal to the old day follows it: day 5 moved to 7 with AFADAT on day 5 becomes
    // day 7; AFADAT on day 3 stays and is asked about again.
    if (row.AFADAT != was)
        return TVatDateMove::AskAgain;
    row.AFADAT = now;
    return TVatDateMove::Follows;
}

TOutcome CheckDateField(const TDateText &date, const QString &fieldName, TEntering entering, TDateTime &target)
{
    TOutcome outcome;
    if (!date.Enabled)
        return outcome;
    // Both dates are required: an empty mask gives message 167 with fieldName; target changes only
    // for a valid date.
    if (IsEmptyMask(date.Text)) {
        RefuseUnlessCancelling(outcome, entering, Msg::FieldRequired, {fieldName});
        return outcome;
    }
    TDateTime typed = 0;
    if (!DateTimeUtil::TryStrToDate(date.Text, typed)) {
        RefuseUnlessCancelling(outcome, entering, Msg::BadDate);
        return outcome;
    }
    target = typed;
    return outcome;
}

TOutcome CheckReferenceNumber(const TContext &context, const TReference &reference, const TFolyoAdat &item,
                              bool leftByEnter, TEntering entering, TSorAdat &row)
{
    TOutcome outcome;
    // A disabled field, a missing partner or an empty text clears A14; only a disabled field also
    // gets an empty text shown.
    if (!reference.Enabled || reference.Partner.isEmpty() || reference.Text.isEmpty()) {
        row.A14.clear();
        if (!reference.Enabled)
            outcome.FieldText = QString();
        return outcome;
    }
    // Enter takes the number of the item the reference sheet stands on (F02).
    const QString text = leftByEnter ? item.F02 : reference.Text;
    if (leftByEnter)
        outcome.FieldText = text;
    // A14 holds at most 14 characters and is set before the blank test, so a text of spaces is
    // stored as typed.
    row.A14 = text.left(14);
    if (text.trimmed().isEmpty()) {
        // A blank reference is required only while a bank column is involved, and not when storing
        // or cancelling.
        if (reference.BankColumnInvolved && entering != TEntering::Store && entering != TEntering::Cancel)
            Refuse(outcome, Msg::ReferenceRequired);
        return outcome;
    }
    // Equal to the item's number, the reference names that open item.
    if (text == item.F02) {
        if (context.HoldsStored)
            return outcome;
        const TDateTime booked = EntryDate(context, row);
        const int days = context.Params.AltPar.VEVNAP;
        // Warns with 188 (Valid stays true) when the entry's day lies more than VEVNAP after F09,
        // except items whose F03 is "Z": with VEVNAP 30 a difference of 31 warns, 30 does not.
        if (item.F03 != QLatin1String("Z") && booked != 0 && booked - item.F09 > days)
            outcome.Message = Msg::OldInvoice, outcome.Args = {days};
        // The item's amount goes into the gross even when its key is 0 and the percent stays.
        row.A20 = item.F06;
        // The invoice's percent comes with its rate's key: a percent stored with another rate's
        // key would list the settlement under no rate, or under the wrong one.
        if (context.Tag == TEntryTag::Entry && item.AFAKEY != 0) {
            row.A22 = item.F07;
            row.AFAKEY = item.AFAKEY;
            outcome.ItemTaken = true;
        }
        return outcome;
    }
    // A reference that names no item, left to the next field while the description is off, jumps
    // to the note past the partner.
    if (!reference.DescriptionEnabled && entering == TEntering::NextField) {
        outcome.PartnerSkipped = true;
        outcome.Jump = TJump::Note;
    }
    return outcome;
}

TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TSorAdat &row)
{
    if (VatColumnUsable(context, vatText))
        return {true};
    // The VAT fields go off: VAT date, percent, key, base and VAT are zeroed; the gross (A20)
    // stays.
    row.AFADAT = 0;
    row.A22 = 0;
    row.AFAKEY = 0;
    row.A24 = 0;
    row.A26 = 0;
    return {false};
}

TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TSorAdatFolyo &row)
{
    if (VatColumnUsable(context, vatText))
        return {true};
    // An invoice clears only its percent (S08) and key.
    row.S08 = 0;
    row.AFAKEY = 0;
    return {false};
}

TVatFields VatColumnChanged(const TContext &context, const QString &vatText, TFolyoAdat &row)
{
    if (VatColumnUsable(context, vatText))
        return {true};
    // An open item clears its percent (F07) and key.
    row.F07 = 0;
    row.AFAKEY = 0;
    return {false};
}

TColumnFields ColumnsChanged(const TContext &context, const TColumnTexts &texts, TSorAdat &row)
{
    const QString debit = texts.Debit.trimmed();
    const QString credit = texts.Credit.trimmed();
    TColumnFields fields;
    if (context.Tag == TEntryTag::Opening) {
        // An opening value has one side: a typed debit turns the credit off and a typed credit the
        // debit; both empty leaves both on.
        fields.CreditOn = debit.isEmpty();
        fields.DebitOn = credit.isEmpty();
        return fields;
    }
    const ColumnPair::TPair pair =
        ColumnPair::CheckColumnPair(context.Db, context.Columns, debit, credit, texts.Vat.trimmed(), false);
    // Unlike Usable, ColumnMissing does not turn the VAT column on: only a complete Ok pair with a
    // VAT side does.
    fields.VatColumnOn = pair.Result == ColumnPair::Ok && (pair.VatOnDebitSide || pair.VatOnCreditSide);
    if (!fields.VatColumnOn)
        row.A11.clear();
    return fields;
}

bool ReferenceOn(const TContext &context, const QString &partnerText, const TSorAdat &row)
{
    const ColumnPair::TCashBankFlags flags = ColumnPair::CashBankFlagsOf(context.Params, row.A08, row.A10);
    // The != makes it exclusive: exactly one of a bank and a cash column must be involved, with a
    // partner typed.
    return !partnerText.isEmpty() && flags.BankColumnInvolved() != flags.CashColumnInvolved();
}

TPartnerFields PartnerChanged(const TContext &context, const QString &partnerText, TSorAdat &row)
{
    TPartnerFields fields;
    fields.ReferenceOn = ReferenceOn(context, partnerText, row);
    if (!fields.ReferenceOn)
        row.A14.clear();
    if (partnerText.isEmpty())
        return fields;
    // A partner turns the description off and clears A18; without a partner DescriptionOn stays
    // on.
    fields.DescriptionOn = false;
    row.A18.clear();
    return fields;
}

std::optional<bool> PartnerOnAfterDescription(const TContext &context, const QString &descriptionText, TSorAdat &row)
{
    // Only the monthly entry window has this dependency; the opening window gets no answer.
    if (context.Tag != TEntryTag::Entry)
        return std::nullopt;
    if (descriptionText.isEmpty())
        return true;
    // A description clears the record's partner name and code.
    row.PNEV.clear();
    row.PKOD = 0;
    return false;
}

} // namespace FieldChecks

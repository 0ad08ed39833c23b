/*
 * Builds the error list of a whole entry: each reason for refusal becomes a line through Add and
 * MessageLine, and an entry passes when its check added no line to the list it was handed.
 * CheckCashBankEntry runs the date, period, column-pair, partner, VAT-date, document-number,
 * amount and VAT-amount tests in that order and writes normalised values back into the row.
 * CheckFolyoEntry tests an invoice row without changing it. The column tests go through ColumnPair
 * against the context's column table.
 */
#include "journal/checks/entrychecks.h"

#include "journal/checks/columnpair.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "database/books/zkdb.h"
#include "controls/keyboard.h"

#include <cmath>

namespace EntryChecks {

namespace {

namespace Msg {
constexpr quint16 PartnerRequired = 34;
constexpr quint16 ZeroAmount = 37;
constexpr quint16 DueDateRequired = 40;
constexpr quint16 VatMismatch = 51;
constexpr quint16 BadDate = 54;
constexpr quint16 UnknownPartner = 58;
constexpr quint16 DocNumberRequired = 62;
constexpr quint16 VatDateRequired = 63;
constexpr quint16 PeriodClosed = 78;
constexpr quint16 OpeningDay = 140;
constexpr quint16 ColumnRequired = 159;
constexpr quint16 UnknownColumn = 161;
constexpr quint16 SameColumns = 162;
constexpr quint16 NotBookable = 165;
constexpr quint16 FieldMissing = 166;
constexpr quint16 FieldRequired = 167;
constexpr quint16 VatOnBothSides = 184;
constexpr quint16 OpeningMonthOnly = 189;
constexpr quint16 WrongSide = 210;
} // namespace Msg

// The earliest date an invoice may carry.
constexpr int EarliestInvoiceYear = 1991;

// Each line is followed by an empty one unless emptyAfter is false, as it is for the pair check's
// lines.
void Add(QStringList &lines, const QString &line, bool emptyAfter = true)
{
    lines << line;
    if (emptyAfter)
        lines << QString();
}

bool IsOpeningMonth(const QString &month)
{
    return month == QLatin1String("0") || month == QLatin1String("00");
}

bool HasText(const QString &text)
{
    return !text.trimmed().isEmpty();
}

// A month 0..12 the control record closes; any other month is refused by the date test.
bool PeriodClosed(const TParam &params, const QString &month)
{
    // Example: month "05" reads PeriodOpen[5], while "13" or "ab" returns false here and is left
    // to the date test.
    bool number = false;
    const int value = month.toInt(&number);
    return number && value >= 0 && value <= 12 && params.PeriodOpen[size_t(value)] == 0;
}

// The pair check's lines; the wrong side is a box only.
void AddPairLines(const TContext &context, const TSorAdat &row, int result, QStringList &lines)
{
    using namespace ColumnPair;
    switch (result) {
    case UnknownDebit:
    case UnknownCredit:
    case UnknownVat: Add(lines, MessageLine(Msg::UnknownColumn), false); return;
    case DebitNotBookable:
    case CreditNotBookable:
    case VatNotBookable: Add(lines, MessageLine(Msg::NotBookable), false); return;
    case ColumnPair::VatOnBothSides: Add(lines, MessageLine(Msg::VatOnBothSides, {QStringLiteral("A")}), false); return;
    // In the opening window, a row naming its debit or its credit column gets no line; the column
    // is demanded only when both are empty.
    case ColumnMissing:
        // An opening value names one side only.
        if (context.Tag != TEntryTag::Opening || (row.A08.isEmpty() && row.A10.isEmpty()))
            Add(lines, MessageLine(Msg::ColumnRequired), false);
        return;
    case ColumnPair::SameColumns: Add(lines, MessageLine(Msg::SameColumns), false); return;
    // Shown as a box at once and added as no line, so the entry still passes.
    case ColumnPair::WrongSide: MessageService().ShowMessage(Msg::WrongSide); return;
    default: return;
    }
}

void CheckPartner(const TContext &context, TSorAdat &row, QStringList &lines)
{
    // An opening value carries no partner: the name, the code and A14 are emptied and no test
    // runs.
    if (context.Tag == TEntryTag::Opening) {
        row.PNEV.clear();
        row.PKOD = 0;
        row.A14.clear();
        return;
    }
    // An empty name passes here; CheckPartnerAndVatDate decides when one is required.
    if (HasText(row.PNEV) && !context.Db.PartnerNameExists(context.Partners, row.PNEV))
        Add(lines, row.PNEV + QStringLiteral(": ") + MessageLine(Msg::UnknownPartner));
}

// A transfer between a bank and a cash column names its partner; a VAT entry its VAT date.
void CheckPartnerAndVatDate(const TSorAdat &row, int pairResult, const ColumnPair::TCashBankFlags &flags,
                            QStringList &lines)
{
    using namespace ColumnPair;
    // True unless the debit or credit column is unknown, unbookable or missing, or both sides may
    // carry VAT. A VAT column error, SameColumns and WrongSide still count as named.
    const bool columnsNamed = pairResult != UnknownDebit && pairResult != DebitNotBookable
        && pairResult != UnknownCredit && pairResult != CreditNotBookable && pairResult != ColumnPair::VatOnBothSides
        && pairResult != ColumnMissing;
    if (!HasText(row.PNEV) && flags.BankColumnInvolved() && flags.CashColumnInvolved() && columnsNamed)
        Add(lines, MessageLine(Msg::PartnerRequired));
    const bool vatColumnKnown = pairResult != UnknownVat && pairResult != VatNotBookable;
    // A11 here is the VAT column as the pair check left it; an AFADAT of zero means no VAT date
    // was given.
    if (HasText(row.A11) && vatColumnKnown && row.AFADAT == 0)
        Add(lines, MessageLine(Msg::VatDateRequired));
}

void CheckVatAmounts(const TContext &context, TSorAdat &row, QStringList &lines)
{
    if (HasText(row.A11) && context.Tag != TEntryTag::Opening) {
        // Example: A20 1270 and A24 1000 round to 270, so A26 must be exactly 270.
        const double vat = std::nearbyint(row.A20 - row.A24);
        if (vat != row.A26)
            Add(lines, MessageLine(Msg::VatMismatch));
        return;
    }
    // Without a VAT column, or in the opening window, the VAT fields are zeroed instead of
    // checked.
    row.A22 = 0;
    row.AFAKEY = 0;
    row.A24 = 0;
    row.A26 = 0;
}

} // namespace

QString MessageLine(quint16 number, const QVariantList &args)
{
    return FormatMessage(number, args).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void CheckEntryDate(const TContext &context, TSorAdat &row, QStringList &lines)
{
    // Trimmed, cut to two characters and stored back, so the date test and the stored row see the
    // same text.
    row.A02 = row.A02.trimmed().left(2);
    row.A04 = row.A04.trimmed().left(2);
    const bool opening = IsOpeningMonth(row.A02);
    const bool openingWindow = context.Tag == TEntryTag::Opening;
    if (opening && !openingWindow)
        Add(lines, MessageLine(Msg::OpeningMonthOnly));
    else if (!opening) {
        const QString date = QString::number(context.Params.Ev) + QLatin1Char('.') + row.A02 + QLatin1Char('.') + row.A04;
        if (!IsValidTypedText(date, u'D'))
            Add(lines, MessageLine(Msg::BadDate));
    }
    // Example: month "0" with day "15" outside the opening window gives two lines, messages 189
    // and 140.
    if (opening && !openingWindow && !IsOpeningMonth(row.A04))
        Add(lines, MessageLine(Msg::OpeningDay));
}

bool CheckCashBankEntry(const TContext &context, TSorAdat &row, QStringList &lines)
{
    const qsizetype before = lines.size();
    CheckEntryDate(context, row, lines);
    // Only the date check's own lines count, so lines the caller passed in do not mark the date
    // invalid.
    const bool dateValid = lines.size() == before;
    // CheckEntryDate flags a day under the opening month only outside the opening window; this
    // covers the window itself, so the day must be zero in both.
    if (IsOpeningMonth(row.A02) && !IsOpeningMonth(row.A04) && context.Tag == TEntryTag::Opening)
        Add(lines, MessageLine(Msg::OpeningDay));
    // The period is asked only of a date that exists.
    if (dateValid && PeriodClosed(context.Params, row.A02))
        Add(lines, MessageLine(Msg::PeriodClosed));
    const ColumnPair::TPair pair =
        ColumnPair::CheckColumnPair(context.Db, context.Columns, row.A08, row.A10, row.A11, true);
    // Outside the opening window, the VAT column becomes the one the pair check settled on, which
    // may be the VAT main column of a column that carries VAT.
    if (context.Tag != TEntryTag::Opening)
        row.A11 = pair.Vat;
    // Posting books the VAT row by this side: it follows the columns stored, whatever road
    // filled them (an automatic code, F2, a field never left).
    row.AFATIP = ColumnPair::VatSideOf(pair);
    AddPairLines(context, row, pair.Result, lines);
    const ColumnPair::TCashBankFlags flags = ColumnPair::CashBankFlagsOf(context.Params, row.A08, row.A10);
    CheckPartner(context, row, lines);
    CheckPartnerAndVatDate(row, pair.Result, flags, lines);
    if (!HasText(row.A12))
        Add(lines, MessageLine(Msg::DocNumberRequired));
    if (row.A20 == 0)
        Add(lines, MessageLine(Msg::ZeroAmount));
    CheckVatAmounts(context, row, lines);
    const int workNumberMode = context.Params.AltPar.Munkaszam;
    // The work number is cleared when the mode is 0 or None, and for every opening value.
    if (workNumberMode == 0 || workNumberMode == WorkNumberModes::None || context.Tag == TEntryTag::Opening)
        row.Munksz = 0;
    // Counted against before, so lines the caller already held do not fail the entry; the
    // wrong-side box adds none.
    return lines.size() == before;
}

bool CheckFolyoColumn(const TContext &context, const QString &code, QStringList &lines)
{
    TFokSzamAdat work;
    const ColumnPair::TColumnStatus status = ColumnPair::GetColumnStatus(context.Db, context.Columns, code, work);
    // An unknown or unbookable column gives a line ending with its code; any other status passes.
    if (status == ColumnPair::NoSuchColumn)
        Add(lines, MessageLine(Msg::UnknownColumn) + QLatin1Char(':') + code);
    else if (status == ColumnPair::NotBookable)
        Add(lines, MessageLine(Msg::NotBookable) + QLatin1Char(':') + code);
    return status == ColumnPair::Usable;
}

bool CheckFolyoEntry(const TContext &context, const TSorAdatFolyo &row, QStringList &lines)
{
    const qsizetype before = lines.size();
    if (HasText(row.S11)) {
        // Its result is not used: the line count at the end decides.
        CheckFolyoColumn(context, row.S11, lines);
        // A VAT column needs a VAT rate key; the line names the missing field.
        if (row.AFAKEY == 0)
            Add(lines, MessageLine(Msg::FieldMissing, {QStringLiteral("ÁFA %")}));
    }
    if (HasText(row.S09))
        CheckFolyoColumn(context, row.S09, lines);
    // Unlike a cash/bank entry, an invoice always needs a partner, and the name must exist in the
    // partner table.
    if (!HasText(row.S04))
        Add(lines, MessageLine(Msg::PartnerRequired));
    else if (!context.Db.PartnerNameExists(context.Partners, row.S04))
        Add(lines, row.S04 + QStringLiteral(": ") + MessageLine(Msg::UnknownPartner));
    if (!HasText(row.S06))
        Add(lines, MessageLine(Msg::DocNumberRequired));
    if (row.S10 == 0)
        Add(lines, MessageLine(Msg::FieldRequired, {QStringLiteral("Teljesítés dátuma")}));
    if (row.S05 == 0)
        Add(lines, MessageLine(Msg::DueDateRequired));
    // Both dates must fall on or after the first day of EarliestInvoiceYear.
    const TDateTime earliest = DateTimeUtil::EncodeDate(EarliestInvoiceYear, 1, 1);
    if (row.S10 < earliest || row.S05 < earliest)
        Add(lines, MessageLine(Msg::BadDate));
    if (row.S07 == 0)
        Add(lines, MessageLine(Msg::ZeroAmount));
    // The row is read only: unlike CheckCashBankEntry, nothing is normalised.
    return lines.size() == before;
}

} // namespace EntryChecks

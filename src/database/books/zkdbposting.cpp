#include "database/books/zkdb.h"

#include "database/books/entryrules.h"
#include "database/records/munkaszamtetel.h"
#include "database/books/nfolyoitem.h"
#include "database/context/param.h"
#include "database/text/rounding.h"
#include "database/records/rowaccess.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/transaction.h"

#include <QDate>
#include <exception>

using namespace EntryRules;
using namespace RowAccess;

namespace {

using enum TPostingResult;

bool HasVatColumn(const TSorAdat &entry)
{
    return HasText(entry.A11);
}

// 0 for opening values, 1..12; a month that is no number fails the posting.
int EntryMonth(const TSorAdat &entry)
{
    return ToInt(entry.A02);
}

// A settlement item falls due on the entry's day of the open year, which an opening entry
// (month "00") does not have.
bool HasValidDueDate(const TSorAdat &entry)
{
    return !HasText(entry.A14)
        || QDate::isValid(Param->Ev, entry.A02.trimmed().toInt(), entry.A04.trimmed().toInt());
}

// A column named must be a NAP row; beside a VAT column both sides must be named.
bool ColumnMissing(TZKDB &db, const QString &code, bool required)
{
    if (!HasText(code))
        return required;
    return !db.NapRowExists(db.Posting.NapTable, code);
}

// Amounts are kept to the fillér. The items split the amount in its own direction: a
// non-negative amount takes positive items, a negative one negative items, and their sum may
// not go beyond the amount (the split window's rule, so an entry it accepts also posts).
bool WrongSign(double item, double amount)
{
    const double cents = RoundByMode(0, item);
    return amount >= 0 ? cents < 0 : cents > 0;
}

bool ExceedsAmount(double sum, double amount)
{
    const double beyond = RoundByMode(0, sum - amount);
    return amount >= 0 ? beyond > 0 : beyond < 0;
}

// Calls visit for each work-number item of the entry's input row; false when it has none.
template<typename Visit>
bool ForEachWorkItem(TZKDB &db, TTable &mTable, int inputKey, Visit visit)
{
    if (!mTable.FindKey({inputKey}))
        return false;
    for (; !mTable.Eof(); mTable.Next()) {
        TMunkaszamTetel item;
        db.ReadMteRow(mTable, item);
        if (item.MT00 != inputKey)
            break;
        visit(item);
    }
    return true;
}

// Ok, UnknownWorkNumber, or WorkItemsOverAmount (winning over UnknownWorkNumber) when an item
// has the other sign than the amount or the items' net values go beyond it. An entry without
// items passes.
TPostingResult CheckWorkItems(TZKDB &db, const TSorAdat &entry, TTable &mTable)
{
    const double amount = HasVatColumn(entry) ? entry.A24 : entry.A20;
    double sum = 0;
    TPostingResult result = Ok;
    bool wrongSign = false;
    const bool found = ForEachWorkItem(db, mTable, entry.KULCS, [&](const TMunkaszamTetel &item) {
        if (!db.MunkaszamExists(db.Posting.MunkszTable, item.MT02))
            result = UnknownWorkNumber;
        wrongSign = wrongSign || WrongSign(item.MT08, amount);
        sum += item.MT08;
    });
    if (found && (wrongSign || ExceedsAmount(sum, amount)))
        result = WorkItemsOverAmount;
    return result;
}

// The ANA table of the year the VAT date falls in: the open year's or a neighbour's; none for
// an entry without VAT or a date further off.
TTable *AnaTableFor(TZKDB &db, const TSorAdat &entry)
{
    if (!HasVatColumn(entry))
        return nullptr;
    const int year = DateTimeUtil::ToDate(entry.AFADAT).year();
    if (year == Param->Ev)
        return &db.Posting.AnaTable;
    if (year == Param->Ev + 1)
        return &db.Posting.AnaNextTable;
    if (year == Param->Ev - 1)
        return &db.Posting.AnaPrevTable;
    return nullptr;
}

// A neighbour year without an ANA file is refused; the open year's own table is required,
// and its absence fails the VAT row itself.
bool NeighbourAnaMissing(const TZKDB &db, const TTable *anaTable)
{
    return anaTable && anaTable != &db.Posting.AnaTable && !anaTable->Active();
}

void CancelPending(TZKDB &db, TTable *inputTable)
{
    for (TTable *table : db.Posting.All())
        CancelQuietly(*table);
    if (inputTable)
        CancelQuietly(*inputTable);
}

// Exactly the files this entry writes, so that the commit attaches no more than it needs.
void AddPostingFiles(TTransaction &transaction, TZKDB &db, const TSorAdat &entry,
                     TTable *anaTable, TTable *inputTable)
{
    transaction.Add(db.Posting.ArcTable);
    transaction.Add(db.Posting.NapTable);
    transaction.Add(db.Posting.SavTable);
    if (HasText(entry.A14))
        transaction.Add(db.Posting.NfolyoTable);
    if (entry.Munksz == 1) {
        transaction.Add(db.Posting.MteTable);
        transaction.Add(db.Posting.MunkszTable);
    }
    if (entry.PKOD > 0)
        transaction.Add(db.Posting.PartnerTable);
    if (anaTable && anaTable->Active()) {
        transaction.Add(*anaTable);
        transaction.Add(db.Posting.AftTable);
    }
    if (inputTable)
        transaction.Add(*inputTable);
}

int WriteJournalRows(TZKDB &db, TSorAdat &entry, TTable *anaTable)
{
    if (!HasVatColumn(entry))
        return db.AppendArcRow(db.Posting.ArcTable, entry, entry.A08, entry.A10, entry.A20);
    const VatSides vat = VatSidesOf(entry);
    int result = db.AppendArcRow(db.Posting.ArcTable, entry, entry.A08, entry.A10, entry.A24);
    result += db.AppendArcRow(db.Posting.ArcTable, entry, vat.Debit, vat.Credit, entry.A26);
    if (anaTable)
        result += db.AppendAnaRow(*anaTable, entry);
    return result;
}

int WriteSettlementItem(TZKDB &db, const TSorAdat &entry)
{
    const double amount = HasVatColumn(entry) ? entry.A24 + entry.A26 : entry.A20;
    return db.AppendNfolyoRow(db.Posting.NfolyoTable, entry, amount, QStringLiteral("Z"));
}

// A master row referred to by a posted entry must carry its used flag, or it could be deleted
// later: a flag that cannot be written fails the entry.
void RequireUsedFlag(bool written, const QString &row)
{
    if (!written)
        throw EDatabaseError(QStringLiteral("A(z) %1 használt jelzője nem írható").arg(row));
}

void FlagPartnerUsed(TZKDB &db, TTable &partnerTable, int code)
{
    RequireUsedFlag(db.SetPartnerUsed(partnerTable, code) == 0,
                    QStringLiteral("%1. partner").arg(code));
}

// The items move from the input row's key to the voucher number. The window's master link
// would hide them, so it is dropped for good.
int WriteWorkItems(TZKDB &db, TTable &mTable, const TSorAdat &entry)
{
    if (mTable.MasterSource() || !mTable.MasterFields().isEmpty()) {
        mTable.SetMasterSource(nullptr);
        mTable.SetMasterFields(QString());
    }
    int result = 0;
    ForEachWorkItem(db, mTable, entry.KULCS, [&](TMunkaszamTetel item) {
        item.MT00 = entry.EGYEZ;
        result += db.WriteMteRow(db.Posting.MteTable, item, true);
        RequireUsedFlag(db.SetMunkaszamUsed(db.Posting.MunkszTable, item.MT02, true),
                        QStringLiteral("„%1” munkaszám").arg(item.MT02));
    });
    return result;
}

// Both columns of every journal row receive the row's amount, so a column's turnover is the
// total of its rows. Beside a VAT column the four calls are made without a blank test, which
// validation makes safe.
int AddTurnovers(TZKDB &db, const TSorAdat &entry, int month)
{
    auto add = [&](const QString &code, double amount) {
        return db.AddNapTurnover(db.Posting.NapTable, code, amount, month);
    };
    int result = 0;
    if (HasVatColumn(entry)) {
        const VatSides vat = VatSidesOf(entry);
        result += add(entry.A08, entry.A24);
        result += add(vat.Debit, entry.A26);
        result += add(entry.A10, entry.A24);
        result += add(vat.Credit, entry.A26);
        return result;
    }
    if (HasText(entry.A08))
        result += add(entry.A08, entry.A20);
    if (HasText(entry.A10))
        result += add(entry.A10, entry.A20);
    return result;
}

int WritePosting(TZKDB &db, TTable &mTable, TSorAdat &entry, TTable *anaTable)
{
    const int month = EntryMonth(entry);
    entry.EGYEZ = 0;
    int result = WriteJournalRows(db, entry, anaTable);
    if (HasText(entry.A14))
        result += WriteSettlementItem(db, entry);
    if (entry.Munksz == 1)
        result += WriteWorkItems(db, mTable, entry);
    result += AddTurnovers(db, entry, month);
    if (entry.PKOD > 0)
        FlagPartnerUsed(db, db.Posting.PartnerTable, entry.PKOD);
    result += db.AppendSavRow(entry);
    return result;
}

void FlagPosted(TTable &inputTable)
{
    inputTable.Edit();
    inputTable.FieldByName("TAROLVA")->SetAsInteger(1);
    PostAndRefresh(inputTable);
}

// The checks of an invoice, from result on: the last failing one wins.
TPostingResult CheckFolyoEntry(TZKDB &db, const TSorAdatFolyo &entry, TTable &partnerTable,
                               TTable &napTable, TPostingResult result)
{
    if (entry.S80 > 0 && !db.FindPartner(partnerTable, entry.S80))
        result = UnknownPartner;
    if (HasText(entry.S09) && !db.NapRowExists(napTable, entry.S09))
        result = MissingDebitColumn;
    if (HasText(entry.S11) && !db.NapRowExists(napTable, entry.S11))
        result = MissingCreditColumn;
    return result;
}

TFolyoAdat InvoiceItem(const TSorAdatFolyo &entry)
{
    TFolyoAdat item;
    item.FIOKKOD = entry.FIOKKOD;
    item.F02 = entry.S06;
    item.F03 = entry.S02;
    item.PKOD = entry.S80;
    item.F04 = entry.S04;
    item.F05 = entry.S05;
    item.F06 = entry.S07;
    item.F07 = entry.S08;
    item.F08 = entry.S11;
    item.F09 = entry.S10;
    item.F10 = entry.S09;
    NfolyoItem::CopyCommonFields(item, entry);
    return item;
}

void AppendFolyoItem(TTable &nfolyoTable, const TSorAdatFolyo &entry)
{
    nfolyoTable.SetFiltered(false);
    NfolyoItem::AppendRow(nfolyoTable, InvoiceItem(entry));
}

// The three tables are open: checks and writes run in one transaction, so nothing can change
// between them and nothing stays half written.
TPostingResult StoreFolyoEntry(TZKDB &db, TTable &nfolyoTable, const TSorAdatFolyo &entry,
                               TTable &partnerTable, TTable &napTable, TTable *inputTable)
{
    try {
        TTransaction transaction;
        transaction.Add(nfolyoTable);
        if (entry.S80 > 0)
            transaction.Add(partnerTable);
        if (inputTable)
            transaction.Add(*inputTable);
        transaction.Start();
        const TPostingResult result = CheckFolyoEntry(db, entry, partnerTable, napTable, Ok);
        if (result != Ok)
            return result;
        AppendFolyoItem(nfolyoTable, entry);
        if (entry.S80 > 0)
            FlagPartnerUsed(db, partnerTable, entry.S80);
        if (inputTable)
            FlagPosted(*inputTable);
        transaction.Commit();
        return Ok;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "invoice posting failed:" << error.what();
        CancelQuietly(nfolyoTable);
        if (inputTable)
            CancelQuietly(*inputTable);
        return Failure;
    }
}

} // namespace

bool TZKDB::OpenPostingTables(int year)
{
    return OpenArcTable(Posting.ArcTable, year) && OpenNfolyoTable(Posting.NfolyoTable)
        && OpenMteTable(Posting.MteTable, year, 0) && OpenPartnerTable(Posting.PartnerTable)
        && OpenMunkszTable(Posting.MunkszTable) && OpenNapTable(Posting.NapTable, year)
        && OpenAnaTable(Posting.AnaTable, year) && OpenAnaTable(Posting.AnaNextTable, year + 1)
        && OpenAnaTable(Posting.AnaPrevTable, year - 1) && OpenAfaTable(Posting.AftTable, year)
        && OpenSavTable(Posting.SavTable, year);
}

void TZKDB::ClosePostingTables()
{
    for (TTable *table : Posting.All())
        CloseTable(*table);
}

// One result; every failing check overwrites it, so the last one in this order wins.
TPostingResult TZKDB::ValidateEntry(const TSorAdat &entry, TTable &mTable)
{
    try {
        const bool vat = HasVatColumn(entry);
        TPostingResult result = HasValidDueDate(entry) ? Ok : Failure;
        if (entry.PKOD >= 1 && !FindPartner(Posting.PartnerTable, entry.PKOD))
            result = UnknownPartner;
        if (ColumnMissing(*this, entry.A08, vat))
            result = MissingDebitColumn;
        if (ColumnMissing(*this, entry.A10, vat))
            result = MissingCreditColumn;
        if (vat && !NapRowExists(Posting.NapTable, entry.A11))
            result = MissingVatColumn;
        if (entry.Munksz == 1) {
            const TPostingResult workItems = CheckWorkItems(*this, entry, mTable);
            if (workItems != Ok)
                result = workItems;
        }
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ValidateEntry:" << error.what();
        return Failure;
    }
}

// The checks run inside the transaction too, so that no other user can remove a partner,
// column or work number between the check and the rows that refer to it.
TPostingResult TZKDB::PostEntry(TTable &mTable, TSorAdat &entry, TTable *inputTable)
{
    TTable *anaTable = AnaTableFor(*this, entry);
    const TSorAdat original = entry;
    TPostingResult result = Failure;
    try {
        TTransaction transaction;
        AddPostingFiles(transaction, *this, entry, anaTable, inputTable);
        transaction.Start();
        result = ValidateEntry(entry, mTable);
        if (result == Ok && NeighbourAnaMissing(*this, anaTable))
            result = NoAnaTable;
        if (result == Ok)
            result = WritersResult(WritePosting(*this, mTable, entry, anaTable));
        if (result == Ok && inputTable)
            FlagPosted(*inputTable);
        if (result == Ok)
            transaction.Commit();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "posting failed:" << error.what();
        result = Failure;
    }
    if (result != Ok) {
        CancelPending(*this, inputTable);
        entry = original;
    }
    return result;
}

TPostingResult TZKDB::PostFolyoEntry(TTable &nfolyoTable, const TSorAdatFolyo &entry,
                                     TTable &partnerTable, TTable &napTable, TTable *inputTable)
{
    const QString indexName = partnerTable.IndexName();
    SetPartnerIndex(partnerTable, QString());
    const bool open = nfolyoTable.Active() && partnerTable.Active() && napTable.Active();
    const TPostingResult result =
        open ? StoreFolyoEntry(*this, nfolyoTable, entry, partnerTable, napTable, inputTable)
             : CheckFolyoEntry(*this, entry, partnerTable, napTable, Failure);
    SetPartnerIndex(partnerTable, indexName);
    return result;
}

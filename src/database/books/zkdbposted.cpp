/*
 * Opens, reads and writes the per-year journal (ARC), VAT analytics (ANA), work-number item (MTE)
 * and entry copy (SAV) tables, plus the settlement item table (Nfolyo) and the deletion log.
 * Readers copy a row's columns into its record type inside ReadQuietly. Writers either run inside
 * Guarded, whose lambda gives the int result, or inside CancelOnFailure, which cancels the pending
 * row and rethrows. Journal and VAT rows get their check character through StampAndPost just
 * before they are posted and flushed. A journal row's new AR00 and a SAV or log row's new KULCS
 * are read back into the entry after the post, so the posting's later rows can refer to them.
 */
#include "database/books/zkdb.h"

#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "database/books/checkchar.h"
#include "database/books/entryrules.h"
#include "database/records/folyoadat.h"
#include "database/records/munkaszamtetel.h"
#include "database/books/nfolyoitem.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/soradat.h"
#include "database/text/stringhelpers.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/tablefile.h"

#include <exception>

using namespace RowAccess;

namespace {

// "MMDD" of a date.
QString MonthDay(TDateTime date)
{
    // The anonymous namespace's own MonthDay hides the global two-int overload from unqualified
    // lookup, so the call below must be written as ::MonthDay.
    const QDate day = DateTimeUtil::ToDate(date);
    return ::MonthDay(day.month(), day.day());
}

// The check character is computed last, from the row as it is going to be stored.
void StampAndPost(TTable &table, int kind)
{
    // Stamping comes after every column is set, and flushing after Post, so the stored row and its
    // check character match and the row reaches the file at once.
    StampBizKod(table, kind);
    table.Post();
    table.FlushBuffers();
}

// A failure leaves no half-filled row pending and still reaches the caller.
template<typename Steps>
void CancelOnFailure(TTable &table, Steps steps)
{
    // The bare rethrow passes the original exception on unchanged; only the table's pending Append
    // or Edit is dropped.
    try {
        steps();
    } catch (const std::exception &) {
        CancelQuietly(table);
        throw;
    }
}

// The amount and both sides come from the caller, so one entry can give a net row and a VAT row
// from the same columns.
void SetArcColumns(TTable &table, const TSorAdat &entry, const QString &debit,
                   const QString &credit, double amount)
{
    table.FieldByName("FIOKKOD")->SetAsInteger(entry.FIOKKOD);
    // The day comes from the entry's month A02 and day A04, for example "03" and "15" give "0315",
    // so an opening entry with month "00" lands before January.
    table.FieldByName("AR03")->SetAsString(::MonthDay(EntryRules::ToInt(entry.A02), EntryRules::ToInt(entry.A04)));
    // KONYVD is the moment of posting, not the entry's own date.
    table.FieldByName("KONYVD")->SetAsDateTime(DateTimeUtil::Now());
    table.FieldByName("AR08")->SetAsString(debit);
    table.FieldByName("AR10")->SetAsString(credit);
    // The document number fields are crossed: AR12 takes A16 and AR14 takes A12, just as
    // UpdateArcDocNumbers rewrites them.
    table.FieldByName("AR12")->SetAsString(entry.A16);
    table.FieldByName("AR14")->SetAsString(entry.A12);
    table.FieldByName("AR16")->SetAsString(entry.A18);
    table.FieldByName("PKOD")->SetAsInteger(entry.PKOD);
    table.FieldByName("AR18")->SetAsFloat(amount);
    table.FieldByName("EGYEZ")->SetAsInteger(entry.EGYEZ);
    table.FieldByName("HIV")->SetAsString(entry.A14);
    table.FieldByName("PBI")->SetAsString(entry.PBIZ);
    table.FieldByName("DNEM")->SetAsString(entry.Devtip);
    table.FieldByName("BANKKOD")->SetAsInteger(entry.DEVBANK);
    table.FieldByName("DARF")->SetAsFloat(entry.Arfolyam);
    table.FieldByName("ARFTIP")->SetAsString(entry.Devarf);
    table.FieldByName("DERT")->SetAsFloat(entry.Devertek);
    // KUSER records the user who recorded the entry (NUSER), not the one posting it.
    table.FieldByName("KUSER")->SetAsInteger(entry.NUSER);
}

// The VAT row belongs to the open year also when it goes into the table of a neighbour year.
void SetAnaColumns(TTable &table, const TSorAdat &entry)
{
    // The VAT row is dated by the VAT date AFADAT, not by the entry's month and day.
    table.FieldByName("AFA1")->SetAsString(MonthDay(entry.AFADAT));
    table.FieldByName("EGYEZ")->SetAsInteger(entry.EGYEZ);
    table.FieldByName("EV")->SetAsInteger(Param->Ev);
    table.FieldByName("AFA3")->SetAsString(entry.A11);
    table.FieldByName("AFA5")->SetAsFloat(entry.A24);
    table.FieldByName("AFA6")->SetAsFloat(entry.A22);
    table.FieldByName("AFAKEY")->SetAsInteger(entry.AFAKEY);
    table.FieldByName("AFA7")->SetAsFloat(entry.A26);
    table.FieldByName("AFA8")->SetAsFloat(entry.A20);
    // The VAT type picks the side: any nonzero AFATIP stores the credit column A10, zero stores
    // the debit column A08.
    table.FieldByName("AFA9")->SetAsString(entry.AFATIP != 0 ? entry.A10 : entry.A08);
}

// The amount and kind come from the caller (the posting passes kind "Z"); CopyCommonFields fills
// what the entry shares with invoices.
TFolyoAdat SettlementItem(const TSorAdat &entry, double amount, const QString &kind,
                          TDateTime dueDate)
{
    TFolyoAdat item;
    item.FIOKKOD = entry.FIOKKOD;
    item.F02 = entry.A14;
    item.F03 = kind;
    item.PKOD = entry.PKOD;
    item.F04 = entry.A18;
    item.Megjegyzes = entry.A16;
    item.F05 = dueDate;
    item.F06 = amount;
    item.F07 = entry.A22;
    item.F10 = entry.A11;
    item.EGYEZ = entry.EGYEZ;
    NfolyoItem::CopyCommonFields(item, entry);
    return item;
}

void SetMteColumns(TTable &table, const TMunkaszamTetel &item)
{
    table.FieldByName("MT00")->SetAsInteger(item.MT00);
    table.FieldByName("MT02")->SetAsString(item.MT02);
    table.FieldByName("MT04")->SetAsFloat(item.MT04);
    table.FieldByName("MT06")->SetAsFloat(item.MT06);
    table.FieldByName("AFAKEY")->SetAsInteger(item.AFAKEY);
    table.FieldByName("MT08")->SetAsFloat(item.MT08);
    table.FieldByName("AFAERT")->SetAsFloat(item.AFAERT);
}

// What the SAV copy and the deletion log keep of an entry besides its user and posted flag.
void SetEntryColumns(TTable &table, const TSorAdat &entry)
{
    table.FieldByName("FIOKKOD")->SetAsInteger(entry.FIOKKOD);
    table.FieldByName("EGYEZ")->SetAsInteger(entry.EGYEZ);
    table.FieldByName("A02")->SetAsString(entry.A02);
    table.FieldByName("A04")->SetAsString(entry.A04);
    table.FieldByName("A08")->SetAsString(entry.A08);
    table.FieldByName("A10")->SetAsString(entry.A10);
    table.FieldByName("A11")->SetAsString(entry.A11);
    table.FieldByName("A12")->SetAsString(entry.A12);
    table.FieldByName("A14")->SetAsString(entry.A14);
    table.FieldByName("A16")->SetAsString(entry.A16);
    table.FieldByName("A18")->SetAsString(entry.A18);
    table.FieldByName("PKOD")->SetAsInteger(entry.PKOD);
    table.FieldByName("PNEV")->SetAsString(entry.PNEV);
    table.FieldByName("A20")->SetAsFloat(entry.A20);
    table.FieldByName("A22")->SetAsFloat(entry.A22);
    table.FieldByName("AFAKEY")->SetAsInteger(entry.AFAKEY);
    table.FieldByName("A24")->SetAsFloat(entry.A24);
    table.FieldByName("A26")->SetAsFloat(entry.A26);
    table.FieldByName("Munksz")->SetAsInteger(entry.Munksz);
    table.FieldByName("PBIZ")->SetAsString(entry.PBIZ);
    table.FieldByName("Devertek")->SetAsFloat(entry.Devertek);
    table.FieldByName("Kerekit")->SetAsFloat(entry.Kerekit);
    table.FieldByName("Devtip")->SetAsString(entry.Devtip);
    table.FieldByName("AFADAT")->SetAsDateTime(entry.AFADAT);
    table.FieldByName("Arfolyam")->SetAsFloat(entry.Arfolyam);
    table.FieldByName("Devarf")->SetAsString(entry.Devarf);
    table.FieldByName("DEVBANK")->SetAsInteger(entry.DEVBANK);
    table.FieldByName("AFATIP")->SetAsInteger(entry.AFATIP);
}

} // namespace

// Openers and closers

bool TZKDB::OpenArcTable(TTable &table, int year)
{
    // No index name is given, so the table is opened in its default order.
    return OpenTable(YearTableName(year, "ARC"), QString(), table);
}

void TZKDB::CloseArcTable(TTable &table)
{
    CloseTable(table);
}

// Years opened before the VAT analytics existed have no ANA table; they are posted without.
bool TZKDB::OpenAnaTable(TTable &table, int year)
{
    const QString name = YearTableName(year, "ANA");
    // A missing file counts as success and leaves the table closed, so callers must test Active()
    // before writing to it.
    return !TableFile::Exists(DataDir, name) || OpenTable(name, QString(), table);
}

void TZKDB::CloseAnaTable(TTable &table)
{
    CloseTable(table);
}

bool TZKDB::OpenNfolyoTable(TTable &table)
{
    return OpenTable("Nfolyo", QString(), table);
}

void TZKDB::CloseNfolyoTable(TTable &table)
{
    CloseTable(table);
}

bool TZKDB::OpenMteTable(TTable &table, int year, int user)
{
    // User 0 opens the shared MTE table; any other user opens their own, named TwoDigits(user)
    // followed by "M".
    const QString code = user == 0 ? QStringLiteral("MTE") : TwoDigits(user) + QLatin1Char('M');
    return OpenTable(YearTableName(year, code), QString(), table);
}

void TZKDB::CloseMteTable(TTable &table)
{
    CloseTable(table);
}

bool TZKDB::OpenSavTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, "SAV"), QString(), table);
}

void TZKDB::CloseSavTable(TTable &table)
{
    CloseTable(table);
}

// Readers

void TZKDB::ReadArcRow(TTable &table, TArchivAdat &row)
{
    // Text is given a fixed width for each string field; the numbers are the widths the record
    // keeps.
    ReadQuietly([&] {
        row.AR00 = table.FieldByName("AR00")->AsInteger();
        row.FIOKKOD = table.FieldByName("FIOKKOD")->AsInteger();
        row.AR03 = Text(table, "AR03", 4);
        row.KONYVD = table.FieldByName("KONYVD")->AsDateTime();
        row.AR08 = Text(table, "AR08", 4);
        row.AR10 = Text(table, "AR10", 4);
        row.AR12 = Text(table, "AR12", 15);
        row.AR14 = Text(table, "AR14", 14);
        row.AR16 = Text(table, "AR16", 30);
        row.PKOD = table.FieldByName("PKOD")->AsInteger();
        row.AR18 = table.FieldByName("AR18")->AsFloat();
        row.EGYEZ = table.FieldByName("EGYEZ")->AsInteger();
        row.HIV = Text(table, "HIV", 14);
        row.BIZKOD = Text(table, "BIZKOD", 1);
        row.PBI = Text(table, "PBI", 14);
        row.DNEM = Text(table, "DNEM", 3);
        row.BANKKOD = table.FieldByName("BANKKOD")->AsInteger();
        row.DARF = table.FieldByName("DARF")->AsFloat();
        row.ARFTIP = Text(table, "ARFTIP", 1);
        row.DERT = table.FieldByName("DERT")->AsFloat();
        row.KUSER = table.FieldByName("KUSER")->AsInteger();
    });
}

void TZKDB::ReadAnaRow(TTable &table, TAFAAnalAdat &row)
{
    ReadQuietly([&] {
        row.AFA1 = Text(table, "AFA1", 4);
        row.EGYEZ = table.FieldByName("EGYEZ")->AsInteger();
        row.EV = table.FieldByName("EV")->AsInteger();
        row.AFA3 = Text(table, "AFA3", 4);
        row.AFA5 = table.FieldByName("AFA5")->AsFloat();
        row.AFA6 = table.FieldByName("AFA6")->AsFloat();
        row.AFAKEY = table.FieldByName("AFAKEY")->AsInteger();
        row.AFA7 = table.FieldByName("AFA7")->AsFloat();
        row.AFA8 = table.FieldByName("AFA8")->AsFloat();
        row.AFA9 = Text(table, "AFA9", 4);
    });
}

void TZKDB::ReadNfolyoRow(TTable &table, TFolyoAdat &row)
{
    ReadQuietly([&] {
        row.F00 = table.FieldByName("F00")->AsInteger();
        // FIOKKOD and KIPONT are narrowed to qint16 to fit the record's fields.
        row.FIOKKOD = qint16(table.FieldByName("FIOKKOD")->AsInteger());
        row.F02 = Text(table, "F02", 14);
        row.F03 = Text(table, "F03", 1);
        row.PKOD = table.FieldByName("PKOD")->AsInteger();
        row.F04 = Text(table, "F04", 30);
        row.Megjegyzes = Text(table, "Megjegyzes", 15);
        row.F05 = table.FieldByName("F05")->AsDateTime();
        row.F06 = table.FieldByName("F06")->AsFloat();
        row.F07 = table.FieldByName("F07")->AsFloat();
        row.AFAKEY = table.FieldByName("AFAKEY")->AsInteger();
        row.F08 = Text(table, "F08", 4);
        row.F09 = table.FieldByName("F09")->AsDateTime();
        row.F10 = Text(table, "F10", 4);
        row.F11 = table.FieldByName("F11")->AsDateTime();
        row.EGYEZ = table.FieldByName("EGYEZ")->AsInteger();
        row.EVSZAM = table.FieldByName("EVSZAM")->AsInteger();
        row.BIZKOD = Text(table, "BIZKOD", 1);
        row.BANKKOD = table.FieldByName("BANKKOD")->AsInteger();
        row.DERT = table.FieldByName("DERT")->AsFloat();
        row.DNEM = Text(table, "DNEM", 3);
        row.ARFTIP = Text(table, "ARFTIP", 1);
        row.DARF = table.FieldByName("DARF")->AsFloat();
        row.DKEREK = table.FieldByName("DKEREK")->AsFloat();
        row.KIPONT = qint16(table.FieldByName("KIPONT")->AsInteger());
        row.KUSER = table.FieldByName("KUSER")->AsInteger();
    });
}

void TZKDB::ReadMteRow(TTable &table, TMunkaszamTetel &row)
{
    ReadQuietly([&] {
        row.MT00 = table.FieldByName("MT00")->AsInteger();
        row.MT02 = Text(table, "MT02", 13);
        row.MT04 = table.FieldByName("MT04")->AsFloat();
        row.MT06 = table.FieldByName("MT06")->AsFloat();
        row.AFAKEY = table.FieldByName("AFAKEY")->AsInteger();
        row.MT08 = table.FieldByName("MT08")->AsFloat();
        row.AFAERT = table.FieldByName("AFAERT")->AsFloat();
    });
}

// Writers

int TZKDB::AppendArcRow(TTable &table, TSorAdat &entry, const QString &debit,
                        const QString &credit, double amount)
{
    // Rows are appended at the table's end; SetArcColumns writes the entry's EGYEZ as it stands at
    // that moment.
    return Guarded(table, [&] {
        table.Append();
        SetArcColumns(table, entry, debit, credit, amount);
        StampAndPost(table, ArcRowKind);
        // When the entry has no EGYEZ yet, it takes the AR00 of the row just posted, so the
        // entry's later journal, VAT, settlement and SAV rows carry that first row's number.
        if (entry.EGYEZ == 0)
            entry.EGYEZ = table.FieldByName("AR00")->AsInteger();
        // Refresh after the flush lets the table show the posted row with its generated values.
        table.Refresh();
        return 0;
    });
}

// Edits the current row in place, so the caller must position the table on the entry's journal row
// first; the check character is recomputed because it covers these fields.
int TZKDB::UpdateArcDocNumbers(TTable &table, const TSorAdat &entry)
{
    return Guarded(table, [&] {
        table.Edit();
        table.FieldByName("AR12")->SetAsString(entry.A16);
        table.FieldByName("AR14")->SetAsString(entry.A12);
        table.FieldByName("HIV")->SetAsString(entry.A14);
        table.FieldByName("PBI")->SetAsString(entry.PBIZ);
        StampAndPost(table, ArcRowKind);
        table.Refresh();
        return 0;
    });
}

int TZKDB::AppendAnaRow(TTable &table, const TSorAdat &entry)
{
    // Unlike the Guarded writers, a failure here throws to the caller after the pending row is
    // cancelled.
    CancelOnFailure(table, [&] {
        table.Append();
        SetAnaColumns(table, entry);
        StampAndPost(table, AnaRowKind);
        table.Refresh();
    });
    // A rate deleted since the entry was recorded has no flag to keep; any other rate whose
    // flag cannot be written fails the posting, or the used rate could be deleted later.
    // Outside the posting set no rate table is open and none is flagged.
    if (Posting.AftTable.Active() && !SetAfaUsed(Posting.AftTable, entry.AFAKEY, entry.A22)
            && Posting.AftTable.FindKey({entry.A22, entry.AFAKEY}))
        throw EDatabaseError(QStringLiteral("Az ÁFA kulcs (%1) használt jelzője nem írható").arg(entry.AFAKEY));
    // Zero is the only value returned; every failure is an exception.
    return 0;
}

// The due date is checked before anything is written: an opening entry's month "00" has none.
int TZKDB::AppendNfolyoRow(TTable &table, const TSorAdat &entry, double amount,
                           const QString &kind)
{
    // The year of the due date is always the open year Param->Ev, whatever year the entry's VAT
    // date falls in.
    const TDateTime dueDate =
        DateTimeUtil::EncodeDate(Param->Ev, EntryRules::ToInt(entry.A02), EntryRules::ToInt(entry.A04));
    CancelOnFailure(table, [&] {
        NfolyoItem::AppendRow(table, SettlementItem(entry, amount, kind, dueDate));
    });
    return 0;
}

int TZKDB::UpdateNfolyoRow(TTable &table, const TFolyoAdat &item)
{
    // The current row is the one updated, so the caller positions the table on the item first.
    return Guarded(table, [&] {
        NfolyoItem::UpdateRow(table, item);
        return 0;
    });
}

int TZKDB::WriteMteRow(TTable &table, const TMunkaszamTetel &item, bool insert)
{
    return Guarded(table, [&] {
        if (insert) {
            // An existing key is not overwritten: the insert returns 1 without writing, and a
            // caller that adds up the results sees a nonzero total.
            if (table.FindKey({item.MT00, item.MT02}))
                return 1;
            table.Append();
        } else {
            // With insert false the current row is edited, so MT00 and MT02 can move the row to a
            // new key.
            table.Edit();
        }
        SetMteColumns(table, item);
        PostAndRefresh(table);
        return 0;
    });
}

bool TZKDB::DeleteMteRow(TTable &table, int mt00, const QString &mt02)
{
    // The key is the input row or voucher number MT00 with the work number MT02.
    return DeleteByKey(table, {mt00, mt02});
}

bool TZKDB::SetMasterLink(TTable &table, TDataSource *source, const QString &masterFields)
{
    try {
        // The master source is set before the fields; a failure in either is logged and reported
        // as false and does not throw.
        table.SetMasterSource(source);
        table.SetMasterFields(masterFields);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "SetMasterLink:" << masterFields << error.what();
        return false;
    }
}

int TZKDB::AppendSavRow(TSorAdat &entry)
{
    // A SAV row gets no check character, unlike the journal and VAT rows.
    return Guarded(Posting.SavTable, [&] {
        Posting.SavTable.Append();
        SetEntryColumns(Posting.SavTable, entry);
        Posting.SavTable.FieldByName("NUSER")->SetAsInteger(entry.NUSER);
        Posting.SavTable.FieldByName("TAROLVA")->SetAsInteger(entry.TAROLVA);
        Posting.SavTable.Post();
        Posting.SavTable.FlushBuffers();
        // KULCS is generated on post and read back into the entry, so a later deletion log row can
        // keep it.
        entry.KULCS = Posting.SavTable.FieldByName("KULCS")->AsInteger();
        Posting.SavTable.Refresh();
        return 0;
    });
}

int TZKDB::UpdateSavDocNumbers(TTable &table, const TSorAdat &entry)
{
    return Guarded(table, [&] {
        table.Edit();
        table.FieldByName("A12")->SetAsString(entry.A12);
        table.FieldByName("A14")->SetAsString(entry.A14);
        table.FieldByName("A16")->SetAsString(entry.A16);
        table.FieldByName("PBIZ")->SetAsString(entry.PBIZ);
        PostAndRefresh(table);
        return 0;
    });
}

// The log row keeps the key the SAV row had and names the user who deleted, not the one who
// recorded the entry.
int TZKDB::AppendNnaploRow(TTable &table, TSorAdat &entry)
{
    return Guarded(table, [&] {
        table.Append();
        // The key is set from the entry before the post, so the log row keeps the deleted SAV
        // row's KULCS.
        table.FieldByName("KULCS")->SetAsInteger(entry.KULCS);
        SetEntryColumns(table, entry);
        table.FieldByName("NUSER")->SetAsInteger(Param->UserNo);
        table.FieldByName("TAROLVA")->SetAsInteger(entry.TAROLVA);
        // EV and DELDAT record the open year and the moment of deletion.
        table.FieldByName("EV")->SetAsInteger(Param->Ev);
        table.FieldByName("DELDAT")->SetAsDateTime(DateTimeUtil::Now());
        table.FieldByName("DELNOTES")->SetAsString(entry.DELNOTES);
        table.Post();
        table.FlushBuffers();
        entry.KULCS = table.FieldByName("KULCS")->AsInteger();
        table.Refresh();
        return 0;
    });
}

bool TZKDB::DeleteCurrentRow(TTable &table)
{
    // Deletes whichever row is current, so the caller positions the table first.
    return DeleteCurrent(table);
}

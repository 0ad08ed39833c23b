/*
 * Deletes a posted entry, rewrites the document numbers of a posted entry, and looks up settlement
 * items by document number. DeleteEntry opens the NNAPLO and NAP tables and puts every table it
 * will write into one transaction. It then deletes the voucher's rows with SQL statements, takes
 * back the turnovers through AddNapTurnover, removes the SAV copy and appends an NNAPLO row,
 * committing only when each step succeeds. UpdatePostedEntry works on the maintenance tables that
 * OpenMaintTables opened, skipping any that are not active; CloseMaintTables releases them.
 * IndexSwitch lets the document-number lookups use HivszamIndex and then hands the table back on
 * its former index.
 */
#include "database/books/zkdb.h"

#include "database/books/entryrules.h"
#include "database/records/folyoadat.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/soradat.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/tablefile.h"
#include "platform/tableengine/transaction.h"

#include <exception>
#include <utility>
#include <vector>

using namespace EntryRules;

namespace {

constexpr QLatin1String EgyezIndex("egyezind");
constexpr QLatin1String HivszamIndex("hivszamidx");
constexpr QLatin1String NnaploName("NNAPLO");
constexpr QLatin1String NfolyoName("nfolyo");

// Parameters are set before the statement runs, in the order of the ? markers in the statement.
void Execute(TQuery &query, const QString &statement, const QVariantList &params)
{
    query.Params() = params;
    TZKDB::ExecQuery(query, {statement});
}

// The VAT analytics table the posting put the entry's row into: that of the VAT date's year.
// Empty when the entry has no VAT date or that year has no such table (then no row can be there).
QString VatAnalyticsTable(const QString &dataDir, const TSorAdat &entry)
{
    if (entry.AFADAT <= 0)
        return QString();
    const int vatYear = DateTimeUtil::ToDate(entry.AFADAT).year();
    const QString name = TZKDB::YearTableName(vatYear, QStringLiteral("ANA"));
    return TableFile::Exists(dataDir, name) ? name : QString();
}

// Adds the tables the deletion steps below write: the ARC, MTE, NAP and SAV tables of the year and
// NNAPLO, plus the VAT analytics and settlement tables. Those last two are added under the same
// conditions that make DeleteVoucherRows touch them, so both places must change together.
void AddDeletedTables(TTransaction &transaction, const QString &dataDir, int year,
                      const TSorAdat &entry, const QString &anaTable)
{
    transaction.Add(dataDir, TZKDB::YearTableName(year, QStringLiteral("ARC")));
    if (!anaTable.isEmpty())
        transaction.Add(dataDir, anaTable);
    if (HasText(entry.A14))
        transaction.Add(dataDir, NfolyoName);
    for (const char *code : {"MTE", "NAP", "SAV"})
        transaction.Add(dataDir, TZKDB::YearTableName(year, QString::fromLatin1(code)));
    transaction.Add(dataDir, NnaploName);
}

// The voucher's rows: the journal rows linked by EGYEZ and its first row, the VAT analytics
// row this year's posting wrote, the settlement item and the work-number items.
void DeleteVoucherRows(TQuery &query, int year, const TSorAdat &entry, const QString &anaTable)
{
    const int voucher = entry.EGYEZ;
    const QString arc = TZKDB::YearTableName(year, QStringLiteral("ARC"));
    const QString mte = TZKDB::YearTableName(year, QStringLiteral("MTE"));
    Execute(query, QStringLiteral("delete from %1 where EGYEZ=?").arg(arc), {voucher});
    Execute(query, QStringLiteral("delete from %1 where AR00=?").arg(arc), {voucher});
    if (!anaTable.isEmpty())
        Execute(query, QStringLiteral("delete from %1 where EGYEZ=? and EV=?").arg(anaTable), {voucher, year});
    if (HasText(entry.A14))
        Execute(query, QStringLiteral("delete from NFOLYO where EGYEZ=? and EVSZAM=?"), {voucher, year});
    // Work-number items are found by MT00 equal to the voucher number.
    Execute(query, QStringLiteral("delete from %1 where MT00=?").arg(mte), {voucher});
}

void DeleteSavCopy(TQuery &query, int year, const TSorAdat &entry)
{
    const QString sav = TZKDB::YearTableName(year, QStringLiteral("SAV"));
    // The SAV copy is found by KULCS alone, not by the voucher number.
    Execute(query, QStringLiteral("delete from %1 where KULCS=?").arg(sav), {entry.KULCS});
}

// The amounts the posting added to the columns, negated. The VAT row's columns follow the
// VAT side as in the posting.
std::vector<std::pair<QString, double>> ReversedTurnovers(const TSorAdat &entry)
{
    // With A11 set, A24 is taken back from A08 and A10 and A26 from the two VAT sides, so four
    // amounts are returned. Otherwise only columns with text get -A20: for example, A20 = 100 with
    // A08 set and A10 blank gives just (A08, -100).
    if (HasText(entry.A11)) {
        const VatSides vat = VatSidesOf(entry);
        return {{entry.A08, -entry.A24}, {vat.Debit, -entry.A26},
                {entry.A10, -entry.A24}, {vat.Credit, -entry.A26}};
    }
    std::vector<std::pair<QString, double>> amounts;
    if (HasText(entry.A08))
        amounts.emplace_back(entry.A08, -entry.A20);
    if (HasText(entry.A10))
        amounts.emplace_back(entry.A10, -entry.A20);
    return amounts;
}

// A column that is no longer in the chart has no turnover to take back (result 1); an engine
// failure ends the deletion.
bool ReverseTurnovers(TZKDB &db, TTable &nap, const TSorAdat &entry, int month)
{
    // The first failure stops the loop; reversals already made are left uncommitted, as
    // DeleteEntry commits only after a true result.
    for (const auto &[column, amount] : ReversedTurnovers(entry)) {
        if (db.AddNapTurnover(nap, column, amount, month) < 0)
            return false;
    }
    return true;
}

// Switches a table to another index for one lookup and back afterwards, keeping the current row.
class IndexSwitch
{
public:
    // The former index name is saved before switching; no switch is made when the table already
    // uses the wanted index.
    IndexSwitch(TTable &table, const QString &index)
        : m_table(table), m_saved(table.IndexName())
    {
        if (m_saved != index)
            m_table.SetIndexName(index);
    }
    // Restoring can throw; the error is logged and swallowed, because an exception leaving an
    // implicitly noexcept destructor would end the program.
    ~IndexSwitch()
    {
        try {
            if (m_table.IndexName() != m_saved)
                m_table.SetIndexName(m_saved);
        } catch (const std::exception &error) {
            qCWarning(lcDatabase) << "IndexSwitch:" << m_saved << error.what();
        }
    }
    // Copying is forbidden so that only one object restores the saved index.
    IndexSwitch(const IndexSwitch &) = delete;
    IndexSwitch &operator=(const IndexSwitch &) = delete;

private:
    TTable &m_table;
    QString m_saved;
};

// The voucher's first journal row, then its VAT row; a failure of either is kept in the result.
int UpdateJournalRows(TZKDB &db, const TSorAdat &entry)
{
    // Works on the maintenance ARC table; an inactive table or voucher 0 gives 0 without change.
    TTable &arc = db.Maintenance.ArcTable;
    if (!arc.Active() || entry.EGYEZ == 0)
        return 0;
    int result = 0;
    // The first lookup uses the default index, the second EgyezIndex; the table is left on
    // EgyezIndex afterwards.
    arc.SetIndexName(QString());
    if (arc.FindKey({entry.EGYEZ}))
        result += db.UpdateArcDocNumbers(arc, entry);
    arc.SetIndexName(EgyezIndex);
    if (arc.FindKey({entry.EGYEZ}))
        result += db.UpdateArcDocNumbers(arc, entry);
    return result;
}

// Voucher number 0 would name the invoices of the year, which carry no voucher.
int UpdateSettlementItem(TZKDB &db, const TSorAdat &entry)
{
    TTable &nfolyo = db.Maintenance.NfolyoTable;
    if (!HasText(entry.A14) || !nfolyo.Active() || entry.EGYEZ == 0)
        return 0;
    // The key is the current year (Param->Ev) with the voucher number; a missing item is not an
    // error and gives 0.
    nfolyo.SetIndexName(EgyezIndex);
    if (!nfolyo.FindKey({Param->Ev, entry.EGYEZ}))
        return 0;
    // The stored row is read first so that only F02 and Megjegyzes change; A14 is cut to 14
    // characters and A16 to 15.
    TFolyoAdat item;
    db.ReadNfolyoRow(nfolyo, item);
    item.F02 = entry.A14.left(14);
    item.Megjegyzes = entry.A16.left(15);
    return db.UpdateNfolyoRow(nfolyo, item);
}

int UpdateSavCopy(TZKDB &db, TTable &savTable, const TSorAdat &entry)
{
    // The SAV row is found by FIOKKOD and KULCS; no match gives 0.
    if (!savTable.FindKey({entry.FIOKKOD, entry.KULCS}))
        return 0;
    return db.UpdateSavDocNumbers(savTable, entry);
}

} // namespace

int TZKDB::DeleteEntry(TSorAdat &entry)
{
    // Voucher 0 would take the first row of every voucher and every closing and opening row.
    if (entry.EGYEZ == 0)
        return 1;
    const int year = Param->Ev;
    TTable nnaplo;
    TTable nap;
    // The result stays 1 unless every step succeeds, so an unopened table, a failed reversal or a
    // failed NNAPLO append all report 1 without a commit.
    int result = 1;
    try {
        // The month from A02 selects which monthly turnover field of NAP is reversed.
        const int month = ToInt(entry.A02);
        const QString anaTable = VatAnalyticsTable(DataDir, entry);
        if (OpenTable(NnaploName, QString(), nnaplo) && OpenNapTable(nap, year)) {
            TTransaction transaction;
            AddDeletedTables(transaction, DataDir, year, entry, anaTable);
            // Started only after every table has been added to the transaction.
            transaction.Start();
            TQuery query;
            query.SetDatabaseName(DataDir);
            DeleteVoucherRows(query, year, entry, anaTable);
            if (ReverseTurnovers(*this, nap, entry, month)) {
                DeleteSavCopy(query, year, entry);
                if (AppendNnaploRow(nnaplo, entry) == 0) {
                    transaction.Commit();
                    result = 0;
                }
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "DeleteEntry:" << entry.EGYEZ << error.what();
        result = 1;
    }
    // Runs on every path, also after an exception, since both tables are locals opened inside the
    // try.
    CloseTable(nnaplo);
    CloseNapTable(nap);
    return result;
}

bool TZKDB::OpenMaintTables(int year)
{
    // Opens in order and stops at the first failure because of &&; tables opened before it stay
    // open until CloseMaintTables. The three VAT analytics tables cover the year, the next year
    // and the previous year.
    return OpenArcTable(Maintenance.ArcTable, year) && OpenNfolyoTable(Maintenance.NfolyoTable)
           && OpenAnaTable(Maintenance.AnaTable, year) && OpenAnaTable(Maintenance.AnaNextTable, year + 1)
           && OpenAnaTable(Maintenance.AnaPrevTable, year - 1) && OpenNapTable(Maintenance.NapTable, year);
}

void TZKDB::CloseMaintTables()
{
    CloseArcTable(Maintenance.ArcTable);
    CloseNfolyoTable(Maintenance.NfolyoTable);
    CloseAnaTable(Maintenance.AnaTable);
    CloseAnaTable(Maintenance.AnaNextTable);
    CloseAnaTable(Maintenance.AnaPrevTable);
    CloseNapTable(Maintenance.NapTable);
}

int TZKDB::UpdatePostedEntry(TTable &savTable, const TSorAdat &entry)
{
    try {
        TTransaction transaction;
        // Only active maintenance tables join the transaction; UpdateJournalRows and
        // UpdateSettlementItem also skip inactive ones.
        if (Maintenance.ArcTable.Active())
            transaction.Add(Maintenance.ArcTable);
        if (Maintenance.NfolyoTable.Active())
            transaction.Add(Maintenance.NfolyoTable);
        transaction.Add(savTable);
        transaction.Start();
        // Each part gives 0 on success or when nothing matches; the commit happens only when the
        // three add up to 0.
        const int result = UpdateJournalRows(*this, entry) + UpdateSettlementItem(*this, entry)
                           + UpdateSavCopy(*this, savTable, entry);
        if (result == 0)
            transaction.Commit();
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "UpdatePostedEntry:" << entry.EGYEZ << error.what();
        // After an exception the pending edits of all three tables are cancelled and -1 is
        // reported.
        RowAccess::CancelQuietly(Maintenance.ArcTable);
        RowAccess::CancelQuietly(Maintenance.NfolyoTable);
        RowAccess::CancelQuietly(savTable);
        return -1;
    }
}

bool TZKDB::NfolyoDocExists(TTable &table, int pkod, const QString &docNo)
{
    try {
        IndexSwitch index(table, HivszamIndex);
        // The field comparisons confirm that the row found carries exactly the asked PKOD and
        // document number.
        return table.FindKey({pkod, docNo})
               && table.FieldByName(QStringLiteral("PKOD"))->AsInteger() == pkod
               && table.FieldByName(QStringLiteral("F02"))->AsString() == docNo;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "NfolyoDocExists:" << pkod << docNo << error.what();
        // An engine failure answers true, so the document counts as present.
        return true;
    }
}

int TZKDB::FindNearestNfolyoDoc(TTable &table, int pkod, const QString &docNo)
{
    try {
        IndexSwitch index(table, HivszamIndex);
        // The index goes back to the former one when the try block ends; the result is 1 in every
        // case, failure included.
        table.FindNearest({pkod, docNo});
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "FindNearestNfolyoDoc:" << pkod << docNo << error.what();
    }
    return 1;
}

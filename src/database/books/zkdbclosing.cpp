/*
 * Posts a year's closing rows (periods 13 and 14) and opening rows (period 0) into its journal
 * ARC, adds their amounts to the chart NAP, and undoes both runs; it also reads and writes the
 * single ZAR parameter row and the ZAS balance rows. Each run goes through RunInTransaction, which
 * puts NAP and ARC in one transaction and commits only when the steps answer 0. The row helpers
 * report failure by throwing EDatabaseError rather than by a result code, so any failure inside a
 * run reaches that one catch and becomes -1, leaving the transaction uncommitted. The ZAR columns
 * are described once, in two tables of member pointers that ReadZarRow and WriteZarRow both walk.
 */
#include "database/books/zkdb.h"

#include "database/books/entryrules.h"
#include "database/records/fokszamadat.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/soradat.h"
#include "database/records/zaradat.h"
#include "database/records/zartateladat.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/transaction.h"

#include <QMap>
#include <QSet>
#include <array>
#include <exception>
#include <initializer_list>
#include <vector>

using namespace RowAccess;

namespace {

// Period 0 holds opening balances, 13 the rows from the closing parameters, and 14 the rows that
// bring the ZAS balances to zero; CodeWidth is the width at which N04, B01, B02, AR08 and AR10 are
// read.
constexpr int OpeningPeriod = 0;
constexpr int FirstClosingPeriod = 13;
constexpr int SecondClosingPeriod = 14;
constexpr int CodeWidth = 4;

// A ZAR text column, the TZarAdat member it maps to, and the width Text reads it with.
struct ZarTextField
{
    const char *Name;
    QString TZarAdat::*Field;
    int Width;
};

struct ZarAmountField
{
    const char *Name;
    double TZarAdat::*Field;
};

// The array size must equal the number of entries (18 text, 7 amounts), because ReadZarRow and
// WriteZarRow visit every slot.
constexpr std::array<ZarTextField, 18> ZarTextFields{{
    {"Z_1", &TZarAdat::Z_1, 4}, {"Z_2", &TZarAdat::Z_2, 4}, {"Z01", &TZarAdat::Z01, 4},
    {"Z02", &TZarAdat::Z02, 4}, {"Z04", &TZarAdat::Z04, 30}, {"Z06", &TZarAdat::Z06, 30},
    {"Z08", &TZarAdat::Z08, 30}, {"Z10", &TZarAdat::Z10, 30}, {"Z12", &TZarAdat::Z12, 4},
    {"Z13", &TZarAdat::Z13, 4}, {"Z14", &TZarAdat::Z14, 4}, {"Z15", &TZarAdat::Z15, 4},
    {"Z16", &TZarAdat::Z16, 60}, {"Z17", &TZarAdat::Z17, 60}, {"Z19", &TZarAdat::Z19, 4},
    {"Z20", &TZarAdat::Z20, 4}, {"Z21", &TZarAdat::Z21, 4}, {"Z22", &TZarAdat::Z22, 4},
}};

constexpr std::array<ZarAmountField, 7> ZarAmountFields{{
    {"Z_3", &TZarAdat::Z_3}, {"Z03", &TZarAdat::Z03}, {"Z05", &TZarAdat::Z05}, {"Z07", &TZarAdat::Z07},
    {"Z09", &TZarAdat::Z09}, {"Z11", &TZarAdat::Z11}, {"Z18", &TZarAdat::Z18},
}};

// AR03 of the rows of a period outside the months: day "00".
QString PeriodDate(int period)
{
    // For example, 13 gives "1300" and 0 gives "0000", the AR03 values the undo runs search for on
    // the dateind index.
    return TwoDigits(period) + QStringLiteral("00");
}

void CopyZasRow(const TTable &table, TZarTetelAdat &row)
{
    // Kulcs is read here but never written by WriteZasRow; ZasTotal uses it to return to the row
    // it started from.
    row.Kulcs = table.FieldByName("Kulcs")->AsInteger();
    row.B00 = Text(table, "B00", 30);
    row.B01 = Text(table, "B01", CodeWidth);
    row.B02 = Text(table, "B02", CodeWidth);
    row.B03 = table.FieldByName("B03")->AsFloat();
}

struct PeriodTurnover
{
    QString Code;
    int Period;
    double Amount;
};

// The non-zero turnovers of the periods, column by column.
std::vector<PeriodTurnover> Turnovers(TTable &nap, std::initializer_list<int> periods)
{
    // Serves both as the refusal test (a non-empty result means the periods already hold turnover)
    // and as the list of amounts UndoClosingEntries takes back; it leaves nap past its last row.
    std::vector<PeriodTurnover> turnovers;
    for (nap.First(); !nap.Eof(); nap.Next()) {
        for (const int period : periods) {
            const double amount = nap.FieldByName(TurnoverField(period))->AsFloat();
            if (amount != 0)
                turnovers.push_back({Text(nap, "N04", CodeWidth), period, amount});
        }
    }
    return turnovers;
}

void OpenArc(TZKDB &db, TTable &arc, int year, const QString &indexName)
{
    const QString name = TZKDB::YearTableName(year, QStringLiteral("ARC"));
    // Throws instead of returning false, so that a journal that cannot be opened fails the whole
    // run as -1.
    if (!db.OpenTable(name, indexName, arc))
        throw EDatabaseError(QStringLiteral("A tábla nem nyitható meg: %1").arg(name));
}

// The tables one closing or opening run writes.
struct RunTables
{
    TZKDB &Db;
    TTable &Arc;
    TTable &Nap;
};

// A code the chart lacks takes no turnover; its row is still posted.
void AddTurnover(RunTables &run, const QString &code, double amount, int period)
{
    // An empty code, the unused side of a balance row, adds nothing. AddNapTurnover answering 1
    // (the code is missing from the chart) is let through; only -1 aborts the run.
    if (!EntryRules::HasText(code))
        return;
    if (run.Db.AddNapTurnover(run.Nap, code, amount, period) < 0)
        throw EDatabaseError(QStringLiteral("A forgalom nem írható: %1").arg(code));
}

// A voucher of its own: no drawer, no partner, by the logged-in user.
void PostSystemRow(RunTables &run, const QString &debit, const QString &credit, int period, double amount)
{
    // The turnovers are added before the journal row is written; all three steps belong to the
    // run's transaction, so a failing AppendArcRow leaves them uncommitted too.
    AddTurnover(run, debit, amount, period);
    AddTurnover(run, credit, amount, period);
    TSorAdat entry;
    entry.A02 = TwoDigits(period);
    entry.A04 = TwoDigits(0);
    entry.A18 = period == OpeningPeriod ? QStringLiteral("Nyitó tétel") : QStringLiteral("Záró tétel");
    entry.NUSER = Param->UserNo;
    // A non-zero answer is turned into an exception so that the whole run fails, not just this
    // row.
    if (run.Db.AppendArcRow(run.Arc, entry, debit, credit, amount) != 0)
        throw EDatabaseError(QStringLiteral("A naplósor nem írható"));
}

void PostClosingRow(RunTables &run, const QString &debit, const QString &credit, int period, double amount)
{
    // A zero amount posts nothing, so parameter lines left at 0 create no empty vouchers.
    if (amount != 0)
        PostSystemRow(run, debit, credit, period, amount);
}

// The opening balances stand in period 0 of the new year.
void PostOpeningRow(RunTables &run, const QString &debit, const QString &credit, double amount)
{
    PostSystemRow(run, debit, credit, OpeningPeriod, amount);
}

void PostClosingParams(RunTables &run, const TZarAdat &p)
{
    PostClosingRow(run, p.Z01, p.Z02, FirstClosingPeriod, p.Z03);
    PostClosingRow(run, p.Z_1, p.Z_2, FirstClosingPeriod, p.Z_3);
    // For example, Z05 100 + Z11 20 - Z07 30 - Z09 10 = 80 posts 80 on Z12/Z13, while a balance of
    // -50 posts 50 on Z14/Z15. A zero balance takes the first branch and posts nothing.
    const double vatBalance = p.Z05 + p.Z11 - p.Z07 - p.Z09;
    if (vatBalance >= 0)
        PostClosingRow(run, p.Z12, p.Z13, FirstClosingPeriod, vatBalance);
    else
        PostClosingRow(run, p.Z14, p.Z15, FirstClosingPeriod, -vatBalance);
    // Z18 picks its pair of codes by its sign in the same way; the amount posted is always
    // positive.
    if (p.Z18 >= 0)
        PostClosingRow(run, p.Z19, p.Z20, FirstClosingPeriod, p.Z18);
    else
        PostClosingRow(run, p.Z21, p.Z22, FirstClosingPeriod, -p.Z18);
}

// Each listed account is brought to zero from its other side.
void PostClosingBalances(RunTables &run, TTable &zas)
{
    for (zas.First(); !zas.Eof(); zas.Next()) {
        TZarTetelAdat row;
        CopyZasRow(zas, row);
        // B03 250 posts 250 with no debit side and B02 as the credit side; B03 -250 posts 250 on
        // B01 with no credit side; B03 0 posts nothing.
        if (row.B03 > 0)
            PostClosingRow(run, QString(), row.B02, SecondClosingPeriod, row.B03);
        else if (row.B03 < 0)
            PostClosingRow(run, row.B01, QString(), SecondClosingPeriod, -row.B03);
    }
}

void PostOpeningBalances(RunTables &run, TTable &zas)
{
    for (zas.First(); !zas.Eof(); zas.Next()) {
        TZarTetelAdat row;
        CopyZasRow(zas, row);
        // The mirror of PostClosingBalances: a positive B03 debits B01 and a negative one credits
        // B02. Only non-zero balances reach PostOpeningRow, which itself has no zero check.
        if (row.B03 > 0)
            PostOpeningRow(run, row.B01, QString(), row.B03);
        else if (row.B03 < 0)
            PostOpeningRow(run, QString(), row.B02, -row.B03);
    }
}

// A code the list already covers by a prefix is not repeated.
void AddMissing(QString &missing, const QString &code)
{
    // A code is not appended when TParam::IsInColumnList reports it as already covered by the
    // list. A prefix that arrives later does not remove codes that are already listed.
    if (!EntryRules::HasText(missing))
        missing = code;
    else if (!TParam::IsInColumnList(missing, code))
        missing += QLatin1Char(',') + code;
}

bool CollectMissingColumns(TZKDB &db, TTable &zas, TTable &nap, QString &missing)
{
    bool anyMissing = false;
    // Walks every row before answering, so the caller gets the complete list rather than just the
    // first gap.
    for (zas.First(); !zas.Eof(); zas.Next()) {
        TZarTetelAdat row;
        CopyZasRow(zas, row);
        for (const QString &code : {row.B01, row.B02}) {
            if (!db.NapRowExists(nap, code)) {
                anyMissing = true;
                AddMissing(missing, code);
            }
        }
    }
    return anyMissing;
}

void DeletePeriodRows(TTable &arcOnDates, const QString &date)
{
    // FindKey searches again from scratch after each delete, with FlushBuffers and Refresh in
    // between, so that it sees the deletion; the loop ends only when no row with this date
    // remains.
    while (arcOnDates.FindKey({date})) {
        arcOnDates.Delete();
        arcOnDates.FlushBuffers();
        arcOnDates.Refresh();
    }
}

struct OpeningRow
{
    QString Debit;
    QString Credit;
    double Amount;
};

// Only the opening run writes period-0 rows without a drawer; opening values recorded in the
// entry window carry theirs and stay.
std::vector<OpeningRow> DeleteOpeningRows(TTable &arcOnDates)
{
    std::vector<OpeningRow> removed;
    // The range is still set when this function returns, and TakeBackOpening relies on it. The
    // loop also relies on Delete leaving the cursor on the following row, which is why only the
    // skip branch calls Next.
    arcOnDates.SetRange({PeriodDate(OpeningPeriod)}, {PeriodDate(OpeningPeriod)});
    while (!arcOnDates.Eof()) {
        if (arcOnDates.FieldByName("FIOKKOD")->AsInteger() != 0) {
            arcOnDates.Next();
            continue;
        }
        removed.push_back({Text(arcOnDates, "AR08", CodeWidth).trimmed(),
                           Text(arcOnDates, "AR10", CodeWidth).trimmed(),
                           arcOnDates.FieldByName("AR18")->AsFloat()});
        arcOnDates.Delete();
        arcOnDates.FlushBuffers();
    }
    return removed;
}

QSet<QString> ColumnsOfRowsInRange(TTable &arc)
{
    // Called while DeleteOpeningRows' period-0 range is still set, it collects the codes of the
    // period-0 rows that stayed, that is, those with a drawer.
    QSet<QString> columns;
    for (arc.First(); !arc.Eof(); arc.Next()) {
        columns.insert(Text(arc, "AR08", CodeWidth).trimmed());
        columns.insert(Text(arc, "AR10", CodeWidth).trimmed());
    }
    return columns;
}

double OpeningTurnover(TTable &nap, const QString &code)
{
    // A code the chart lacks counts as 0.
    return nap.FindKey({code}) ? nap.FieldByName(TurnoverField(OpeningPeriod))->AsFloat() : 0;
}

// A column left without any opening row is cleared outright, so that no rounding residue of
// summed amounts keeps the year counted as opened.
void TakeBackOpening(RunTables &run, const std::vector<OpeningRow> &removed)
{
    QMap<QString, double> amounts;
    for (const OpeningRow &row : removed) {
        for (const QString &code : {row.Debit, row.Credit}) {
            if (!code.isEmpty())
                amounts[code] += row.Amount;
        }
    }
    const QSet<QString> kept = ColumnsOfRowsInRange(run.Arc);
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        // A code still used by a kept row has exactly the removed sum taken back. Any other code
        // has its whole stored period-0 turnover subtracted and ends at exactly 0. For example,
        // removed rows of 0.1 and 0.2 sum to 0.30000000000000004, while the stored turnover is
        // subtracted instead.
        const double amount = kept.contains(it.key()) ? it.value() : OpeningTurnover(run.Nap, it.key());
        AddTurnover(run, it.key(), -amount, OpeningPeriod);
    }
}

// The steps write the year's NAP and ARC in one transaction, kept only when they answer 0.
template<typename Steps>
int RunInTransaction(TZKDB &db, TTable &nap, int year, Steps steps)
{
    // NAP joins the transaction as the caller's open table, and ARC by its file name, because the
    // steps open their own ARC object afterwards. Results 1 and 2 return without Commit; an
    // exception from Start or from the steps is logged and becomes -1.
    try {
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Add(db.DataDir, TZKDB::YearTableName(year, QStringLiteral("ARC")));
        transaction.Start();
        const int result = steps();
        if (result == 0)
            transaction.Commit();
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RunInTransaction:" << year << error.what();
        return -1;
    }
}

} // namespace

bool TZKDB::OpenZarTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, QStringLiteral("ZAR")), QString(), table);
}

void TZKDB::CloseZarTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadZarRow(TTable &table, TZarAdat &row)
{
    // Always reads the first row, whatever row is current.
    ReadQuietly([&] {
        table.First();
        for (const ZarTextField &field : ZarTextFields)
            row.*field.Field = Text(table, field.Name, field.Width);
        for (const ZarAmountField &field : ZarAmountFields)
            row.*field.Field = table.FieldByName(field.Name)->AsFloat();
    });
}

// Editing an empty table appends its row, as the old engine's Edit did.
int TZKDB::WriteZarRow(TTable &table, const TZarAdat &row)
{
    // An empty table gets its single row by Append; otherwise the first row is edited and any
    // further rows are never touched.
    return Guarded(table, [&] {
        table.First();
        if (table.Eof())
            table.Append();
        else
            table.Edit();
        return FillAndPost(table, [&] {
            for (const ZarTextField &field : ZarTextFields)
                table.FieldByName(field.Name)->SetAsString(row.*field.Field);
            for (const ZarAmountField &field : ZarAmountFields)
                table.FieldByName(field.Name)->SetAsFloat(row.*field.Field);
        });
    });
}

bool TZKDB::OpenZasTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, QStringLiteral("ZAS")), QString(), table);
}

void TZKDB::CloseZasTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadZasRow(TTable &table, TZarTetelAdat &row)
{
    ReadQuietly([&] { CopyZasRow(table, row); });
}

int TZKDB::WriteZasRow(TTable &table, const TZarTetelAdat &row, bool append)
{
    return WriteRow(table, append, [&] {
        table.FieldByName("B00")->SetAsString(row.B00);
        table.FieldByName("B01")->SetAsString(row.B01);
        table.FieldByName("B02")->SetAsString(row.B02);
        table.FieldByName("B03")->SetAsFloat(row.B03);
    });
}

bool TZKDB::DeleteZasRow(TTable &table)
{
    return DeleteCurrent(table);
}

double TZKDB::ZasTotal(TTable &zasTable)
{
    double total = 0;
    ReadQuietly([&] {
        // The current row's key is taken before the walk and located again afterwards. When it is
        // null, for example because there is no current row, the table stays past its last row.
        const QVariant kulcs = zasTable.FieldByName("Kulcs")->Value();
        for (zasTable.First(); !zasTable.Eof(); zasTable.Next())
            total += zasTable.FieldByName("B03")->AsFloat();
        if (!kulcs.isNull())
            zasTable.Locate("Kulcs", {kulcs});
    });
    return total;
}

int TZKDB::PostClosingEntries(TTable &zasTable, TTable &napTable, int year, const TZarAdat &params)
{
    return RunInTransaction(*this, napTable, year, [&] {
        // The refusal test runs inside the transaction, so the check and the posting see the same
        // NAP. The parameter rows post before the balance rows.
        if (!Turnovers(napTable, {FirstClosingPeriod, SecondClosingPeriod}).empty())
            return 1;
        TTable arc;
        OpenArc(*this, arc, year, QString());
        RunTables run{*this, arc, napTable};
        PostClosingParams(run, params);
        PostClosingBalances(run, zasTable);
        CloseArcTable(arc);
        return 0;
    });
}

int TZKDB::UndoClosingEntries(TTable &napTable, int year)
{
    return RunInTransaction(*this, napTable, year, [&] {
        const std::vector<PeriodTurnover> turnovers =
            Turnovers(napTable, {FirstClosingPeriod, SecondClosingPeriod});
        if (turnovers.empty())
            return 1;
        TTable arc;
        OpenArc(*this, arc, year, QStringLiteral("dateind"));
        RunTables run{*this, arc, napTable};
        // Takes back each stored period-13/14 amount in full and then deletes every ARC row dated
        // 1300 and 1400, with or without a drawer, unlike the opening undo.
        for (const PeriodTurnover &turnover : turnovers)
            AddTurnover(run, turnover.Code, -turnover.Amount, turnover.Period);
        DeletePeriodRows(arc, PeriodDate(FirstClosingPeriod));
        DeletePeriodRows(arc, PeriodDate(SecondClosingPeriod));
        CloseArcTable(arc);
        return 0;
    });
}

int TZKDB::PostOpeningEntries(TTable &zasTable, TTable &napTable, QString &missing, int year)
{
    // Cleared before the run, so result 1 leaves it empty and result 2 returns it holding exactly
    // the missing codes.
    missing.clear();
    return RunInTransaction(*this, napTable, year, [&] {
        if (!Turnovers(napTable, {OpeningPeriod}).empty())
            return 1;
        // Checked before any row is written, so result 2 posts nothing. Without this check, a
        // missing code would silently take no turnover, because AddTurnover lets AddNapTurnover's
        // 1 pass.
        if (CollectMissingColumns(*this, zasTable, napTable, missing))
            return 2;
        TTable arc;
        OpenArc(*this, arc, year, QString());
        RunTables run{*this, arc, napTable};
        PostOpeningBalances(run, zasTable);
        CloseArcTable(arc);
        return 0;
    });
}

int TZKDB::UndoOpeningEntries(TTable &napTable, int year)
{
    return RunInTransaction(*this, napTable, year, [&] {
        TTable arc;
        OpenArc(*this, arc, year, QStringLiteral("dateind"));
        // The deletion itself decides the answer: when there is no drawerless period-0 row, 1
        // returns with nothing committed. Unlike the other runs, this one does not test NAP first.
        const std::vector<OpeningRow> removed = DeleteOpeningRows(arc);
        if (removed.empty())
            return 1;
        RunTables run{*this, arc, napTable};
        // arc still carries DeleteOpeningRows' period-0 range at this point, which
        // ColumnsOfRowsInRange relies on to find the kept rows.
        TakeBackOpening(run, removed);
        CloseArcTable(arc);
        return 0;
    });
}

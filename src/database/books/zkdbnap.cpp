/*
 * Loads and saves the year parameters, fills the table-name slots and keeps the journal column
 * chart (NAP) with its monthly turnover fields. LoadYearParams reads the ALT row and then the
 * control table. It then reads the TBL names, and reads the company data only if those names could
 * be read. NAP rows are keyed by the code in N04; the group functions walk the rows whose code
 * starts with a prefix, in key order, and sum their turnovers. AddNapTurnover changes a turnover
 * with an SQL update on the table's file, so amounts added at the same time sum up, and it retries
 * while the table is locked.
 */
#include "database/books/zkdb.h"

#include "database/records/fokszamadat.h"
#include "database/context/kini.h"
#include "database/records/naploaltparadat.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/vezerlo.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"

#include <exception>
#include <numeric>

using namespace RowAccess;

namespace {

// Upper bound on tries of one turnover update while the table is locked; reaching it reports -1.
constexpr int TurnoverAttempts = 1000;

bool IsValidMonth(int month)
{
    // Months are zero-based: 0 up to MonthCount - 1.
    return month >= 0 && month < TFokSzamAdat::MonthCount;
}

QString Code(const TTable &table)
{
    return Text(table, QStringLiteral("N04"), 4);
}

qint16 Flag(const TTable &table, const QString &field)
{
    // Only "I" reads as 1; any other value, blank included, reads as 0.
    return table.FieldByName(field)->AsString() == QLatin1String("I") ? 1 : 0;
}

QString FlagText(qint16 flag)
{
    // 1 writes "I" and any other value writes "N", so a stored value other than "I" comes back as
    // "N" after an edit.
    return flag == 1 ? QStringLiteral("I") : QStringLiteral("N");
}

void SetAltColumns(TTable &table, const TNaploAltParAdat &params)
{
    table.FieldByName(QStringLiteral("AP08"))->SetAsString(params.AP08);
    table.FieldByName(QStringLiteral("AP10"))->SetAsString(params.AP10);
    table.FieldByName(QStringLiteral("AP12"))->SetAsString(params.AP12);
    table.FieldByName(QStringLiteral("AP14"))->SetAsString(params.AP14);
    table.FieldByName(QStringLiteral("AP26"))->SetAsString(params.AP26);
    table.FieldByName(QStringLiteral("Munkaszam"))->SetAsInteger(params.Munkaszam);
    table.FieldByName(QStringLiteral("Afaint"))->SetAsInteger(params.Afaint);
    table.FieldByName(QStringLiteral("AF02"))->SetAsString(params.AF02);
    table.FieldByName(QStringLiteral("AF04"))->SetAsString(params.AF04);
    table.FieldByName(QStringLiteral("AF06"))->SetAsString(params.AF06);
    table.FieldByName(QStringLiteral("AF08"))->SetAsString(params.AF08);
    table.FieldByName(QStringLiteral("ARC02"))->SetAsString(params.ARC02);
    table.FieldByName(QStringLiteral("ARC04"))->SetAsString(params.ARC04);
    table.FieldByName(QStringLiteral("ARC06"))->SetAsString(params.ARC06);
    table.FieldByName(QStringLiteral("ARC08"))->SetAsString(params.ARC08);
    table.FieldByName(QStringLiteral("AP06"))->SetAsString(params.AP06);
    table.FieldByName(QStringLiteral("VEVNAP"))->SetAsInteger(params.VEVNAP);
    table.FieldByName(QStringLiteral("K01"))->SetAsString(params.K01);
    table.FieldByName(QStringLiteral("K02"))->SetAsString(params.K02);
    table.FieldByName(QStringLiteral("K03"))->SetAsString(params.K03);
}

// The N08 column is the debit flag: always the complement of N10.
void SetNapColumns(TTable &table, const TFokSzamAdat &column, bool insert)
{
    table.FieldByName(QStringLiteral("N04"))->SetAsString(column.N04);
    table.FieldByName(QStringLiteral("N06"))->SetAsString(column.N06);
    table.FieldByName(QStringLiteral("IDEGEN"))->SetAsString(column.IDEGEN);
    // For example, N10 = 1 writes N08 "N" and N10 "I", while N10 = 0 writes N08 "I".
    table.FieldByName(QStringLiteral("N08"))->SetAsString(FlagText(column.N10 == 1 ? 0 : 1));
    table.FieldByName(QStringLiteral("N10"))->SetAsString(FlagText(column.N10));
    table.FieldByName(QStringLiteral("N12"))->SetAsString(FlagText(column.N12));
    table.FieldByName(QStringLiteral("N15"))->SetAsString(FlagText(column.N15));
    table.FieldByName(QStringLiteral("N18"))->SetAsString(FlagText(column.N18));
    table.FieldByName(QStringLiteral("N20"))->SetAsFloat(column.N20);
    table.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(column.AFAKEY);
    table.FieldByName(QStringLiteral("N22"))->SetAsString(column.N22);
    // An edit stops here, so changing a column's chart data never touches its turnovers or its
    // used mark.
    if (!insert)
        return;
    // A new column starts with every monthly turnover at 0 and is marked unused.
    for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
        table.FieldByName(TurnoverField(month))->SetAsFloat(0);
    table.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
}

// Calls add for every row from the first key not below prefix whose code begins with it.
template<typename Add>
void ForEachInGroup(TTable &table, const QString &prefix, Add add)
{
    // FindNearest lands on the first code not below the prefix. For example, prefix "AB" visits
    // "AB", "AB1" and "AB2" and stops at "AC"; an empty prefix visits every row.
    table.FindNearest({prefix});
    for (; !table.Eof() && Code(table).startsWith(prefix); table.Next())
        add();
}

// One statement on the table's file; inside a running transaction it is part of it.
int ExecOnTable(const TTable &table, const QString &sql, const QVariantList &params)
{
    TQuery query;
    query.SetDatabaseName(table.DatabaseName());
    query.SQL() = QStringList{sql};
    query.Params() = params;
    query.ExecSQL();
    // Number of rows the statement changed, which AddInPlace compares with 1.
    return query.RowsAffected();
}

// The engine forms the sum from the stored value in one statement, so an amount another
// user adds meanwhile is never overwritten. False when the row is gone.
bool AddInPlace(const TTable &table, const QString &code, const QString &field, double amount)
{
    // The table name is quoted for use in the SQL statements.
    const QString target = QLatin1Char('"') + table.TableName() + QLatin1Char('"');
    // A blank turnover counts as 0, but blank + amount would stay blank. Turnovers only ever
    // go from blank to a number, so a value the cursor saw is still there.
    if (table.FieldByName(field)->IsNull())
        ExecOnTable(table, QStringLiteral("UPDATE %1 SET %2 = 0 WHERE N04 = ? AND %2 IS NULL").arg(target, field),
                    {code});
    // Besides adding the amount, the statement sets Hasznalt to 1, marking the column as used.
    return ExecOnTable(table, QStringLiteral("UPDATE %1 SET %2 = %2 + ?, Hasznalt = 1 WHERE N04 = ?").arg(target, field),
                       {amount, code})
           == 1;
}

} // namespace

// Year parameters

bool TZKDB::OpenAltTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, QStringLiteral("ALT")), QString(), table);
}

void TZKDB::CloseAltTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::LoadYearParams(int year)
{
    TTable alt;
    TNaploAltParAdat altPar;
    // The open results are not checked here; a failed ALT read is handled inside ReadAltRow.
    OpenAltTable(alt, year);
    ReadAltRow(alt, altPar);
    CloseAltTable(alt);

    TTable til;
    TVezerlo vezerlo;
    OpenVezerloTable(til, year);
    ReadVezerlo(til, vezerlo);
    CloseVezerloTable(til);

    // Company data is loaded only after the table names were read.
    if (LoadTableNames(year))
        LoadCegadat();
}

void TZKDB::ReadAltRow(TTable &table, TNaploAltParAdat &params)
{
    try {
        // Only the first row is read, as the table holds one parameter row.
        table.First();
        params.AP08 = Text(table, QStringLiteral("AP08"), 80);
        params.AP10 = Text(table, QStringLiteral("AP10"), 80);
        params.AP12 = Text(table, QStringLiteral("AP12"), 80);
        params.AP14 = Text(table, QStringLiteral("AP14"), 80);
        params.AP26 = Text(table, QStringLiteral("AP26"), 100);
        params.Munkaszam = qint16(table.FieldByName(QStringLiteral("Munkaszam"))->AsInteger());
        params.Afaint = qint16(table.FieldByName(QStringLiteral("Afaint"))->AsInteger());
        params.AF02 = Text(table, QStringLiteral("AF02"), 120);
        params.AF04 = Text(table, QStringLiteral("AF04"), 120);
        params.AF06 = Text(table, QStringLiteral("AF06"), 120);
        params.AF08 = Text(table, QStringLiteral("AF08"), 120);
        params.ARC02 = Text(table, QStringLiteral("ARC02"), 120);
        params.ARC04 = Text(table, QStringLiteral("ARC04"), 120);
        params.ARC06 = Text(table, QStringLiteral("ARC06"), 120);
        params.ARC08 = Text(table, QStringLiteral("ARC08"), 120);
        params.AP06 = Text(table, QStringLiteral("AP06"), 120);
        params.VEVNAP = qint16(table.FieldByName(QStringLiteral("VEVNAP"))->AsInteger());
        params.K01 = Text(table, QStringLiteral("K01"), 120);
        params.K02 = Text(table, QStringLiteral("K02"), 120);
        params.K03 = Text(table, QStringLiteral("K03"), 120);
        // On success the values also become the current Param->AltPar, and the evaluation interval
        // is taken from Kini.
        Param->AltPar = params;
        Param->EvaluateInterval = Kini->ReadEvaluateInterval();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadAltRow:" << error.what();
        // On failure the year is set to 0 and the parameters to their defaults.
        Param->Ev = 0;
        Param->AltPar = TNaploAltParAdat();
    }
}

// An empty table gets its one row here.
int TZKDB::WriteAltRow(TTable &table, const TNaploAltParAdat &params)
{
    return Guarded(table, [&] {
        table.First();
        if (table.Eof())
            table.Append();
        else
            table.Edit();
        const int result = FillAndPost(table, [&] { SetAltColumns(table, params); });
        // After a successful post the interval goes to Kini and the row is read back through
        // ReadAltRow, which refreshes Param->AltPar with what was stored.
        if (result == 0) {
            Kini->WriteEvaluateInterval(Param->EvaluateInterval);
            TNaploAltParAdat stored;
            ReadAltRow(table, stored);
        }
        return result;
    });
}

// Every slot starts unused, so that no name of another company or year stays; slots 1..19
// then take the names found in TBL. False when TBL cannot be read, which ends the year load
// there.
bool TZKDB::LoadTableNames(int year)
{
    Param->TableNames.Fill(UnusedTableSlot);
    TTable tbl;
    if (!OpenTable(YearTableName(year, QStringLiteral("TBL")), QString(), tbl))
        return false;
    try {
        for (tbl.First(); !tbl.Eof(); tbl.Next()) {
            const int number = tbl.FieldByName(QStringLiteral("SORSZAM"))->AsInteger();
            // Numbers outside Low..High are skipped; when two rows share a number, the later one
            // wins.
            if (number >= Param->TableNames.Low && number <= Param->TableNames.High)
                Param->TableNames[number] = tbl.FieldByName(QStringLiteral("B01"))->AsString();
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "LoadTableNames:" << year << error.what();
        return false;
    }
    CloseTable(tbl);
    return true;
}

// Journal columns

bool TZKDB::OpenNapTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, QStringLiteral("NAP")), QString(), table);
}

void TZKDB::CloseNapTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadNapRow(TTable &table, TFokSzamAdat &column)
{
    ReadQuietly([&] {
        column.N04 = Code(table);
        column.N06 = Text(table, QStringLiteral("N06"), 30);
        column.IDEGEN = Text(table, QStringLiteral("IDEGEN"), 30);
        column.N10 = Flag(table, QStringLiteral("N10"));
        column.N12 = Flag(table, QStringLiteral("N12"));
        column.N15 = Flag(table, QStringLiteral("N15"));
        column.N18 = Flag(table, QStringLiteral("N18"));
        column.N20 = table.FieldByName(QStringLiteral("N20"))->AsFloat();
        column.AFAKEY = table.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        column.N22 = Text(table, QStringLiteral("N22"), 2);
        column.Hasznalt = qint16(table.FieldByName(QStringLiteral("Hasznalt"))->AsInteger());
        // Total is the sum of all the months read here.
        column.Total = 0;
        for (int month = 0; month < TFokSzamAdat::MonthCount; ++month) {
            column.GY[size_t(month)] = table.FieldByName(TurnoverField(month))->AsFloat();
            column.Total += column.GY[size_t(month)];
        }
    });
}

int TZKDB::WriteNapRow(TTable &table, const TFokSzamAdat &column, bool insert)
{
    return Guarded(table, [&] {
        StartCodedWrite(table, QStringLiteral("N04"), column.N04, insert);
        return FillAndPost(table, [&] { SetNapColumns(table, column, insert); });
    });
}

bool TZKDB::DeleteNapRow(TTable &table, const QString &code)
{
    return DeleteByKey(table, {code});
}

QString TZKDB::FindNearestNapCode(TTable &table, const QString &code)
{
    try {
        table.FindNearest({code});
        // Gives the code of the first row not below the asked code, or an empty string at the end
        // of the table or after a failure.
        return table.Eof() ? QString() : Code(table);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "FindNearestNapCode:" << code << error.what();
        return QString();
    }
}

bool TZKDB::NapRowExists(TTable &table, const QString &code)
{
    try {
        // The comparison confirms an exact match of the code.
        return table.FindKey({code}) && Code(table) == code;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "NapRowExists:" << code << error.what();
        return false;
    }
}

bool TZKDB::CheckMainColumn(TTable &table, const QString &code)
{
    try {
        // The main column must exist, otherwise the result is false.
        if (!table.FindKey({code}))
            return false;
        bool result = true;
        // Walks the rows sharing their first two characters with code; any other row in that run
        // with N15 set makes the result false. For example, code "AB" with a flagged row "AB1"
        // gives false. A code longer than two characters ends the loop at once, and the cursor
        // always goes back to the main column.
        for (; !table.Eof() && Code(table).left(2) == code; table.Next()) {
            if (Code(table) != code && Flag(table, QStringLiteral("N15")) == 1)
                result = false;
        }
        table.FindKey({code});
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "CheckMainColumn:" << code << error.what();
        return false;
    }
}

bool TZKDB::SumNapGroup(TTable &table, TFokSzamAdat &column)
{
    try {
        // Adds onto the GY values already in column without clearing them, so the caller must pass
        // zeros to get the group sum alone; Total is then recomputed from all months.
        ForEachInGroup(table, column.N04, [&] {
            for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
                column.GY[size_t(month)] += table.FieldByName(TurnoverField(month))->AsFloat();
        });
        column.Total = std::accumulate(column.GY.cbegin(), column.GY.cend(), 0.0);
        // Puts the cursor back on the first row of the group.
        table.FindNearest({column.N04});
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "SumNapGroup:" << column.N04 << error.what();
        return false;
    }
}

bool TZKDB::SumNapMonths(TTable &table, const QString &prefix, int monthTo, int monthFrom, double &sum)
{
    sum = 0;
    // monthTo comes before monthFrom in the parameters; an out-of-range month gives a sum of 0
    // with success, and monthFrom above monthTo sums nothing. For example, from 2 to 4 adds three
    // month fields of each row in the group.
    if (!IsValidMonth(monthFrom) || !IsValidMonth(monthTo))
        return true;
    try {
        ForEachInGroup(table, prefix, [&] {
            for (int month = monthFrom; month <= monthTo; ++month)
                sum += table.FieldByName(TurnoverField(month))->AsFloat();
        });
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "SumNapMonths:" << prefix << error.what();
        return false;
    }
}

// A trailing comma (or an empty list) adds no empty piece, as in TParam::IsInColumnList.
bool TZKDB::SumNapMonthsList(TTable &table, const QString &list, int monthTo, int monthFrom, double &sum)
{
    sum = 0;
    // Pieces are used as they stand, spaces included; for example, "AB,CD," sums the groups AB and
    // CD.
    QStringList pieces = list.split(QLatin1Char(','));
    if (pieces.constLast().isEmpty())
        pieces.removeLast();
    for (const QString &piece : std::as_const(pieces)) {
        double pieceSum = 0;
        // The first failing piece ends the whole sum with false.
        if (!SumNapMonths(table, piece, monthTo, monthFrom, pieceSum))
            return false;
        sum += pieceSum;
    }
    return true;
}

// Only a busy or locked table is tried again; any other failure ends at once.
int TZKDB::AddNapTurnover(TTable &table, const QString &code, double amount, int month)
{
    try {
        // A code not in the chart gives 1 without any change.
        if (!table.FindKey({code}))
            return 1;
        // The stored code is used so that the SQL matches the row exactly as it is keyed.
        const QString storedCode = Code(table);
        const QString field = TurnoverField(month);
        for (int attempt = 1;; ++attempt) {
            try {
                const bool added = AddInPlace(table, storedCode, field, amount);
                // The row is found again so the cursor shows the updated values; success gives 0,
                // and no changed row gives 1.
                table.FindKey({storedCode});
                return added ? 0 : 1;
            } catch (const EDatabaseError &error) {
                qCWarning(lcDatabase) << "AddNapTurnover:" << storedCode << "attempt" << attempt << error.what();
                // Attempts follow one another without a pause; a Locked error on attempt
                // TurnoverAttempts also reports -1.
                if (error.ErrorKind() != EDatabaseError::Kind::Locked || attempt == TurnoverAttempts)
                    return -1;
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "AddNapTurnover:" << code << error.what();
        return -1;
    }
}

/*
 * Loads one user-defined table of a year into memory at construction. Load reuses one TTable for
 * three steps, and OpenYearTable points it at a different year table each time: the name from TBL,
 * the value-column titles from OSZ, then every row of the table's T table. A missing TBL or OSZ
 * row only sets TitlesMissing. An exception skips the later steps and sets LoadFailed, which
 * overrides TitlesMissing.
 */
#include "database/usertables/tablazat2.h"

#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/progdir.h"
#include "database/records/rowaccess.h"
#include "database/usertables/tablazatdb.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"

#include <exception>

namespace {

const QString NamesCode = QStringLiteral("TBL");
const QString TitlesCode = QStringLiteral("OSZ");

QString RowsCode(int tableNumber)
{
    // Table 7 gives "T07".
    return QStringLiteral("T%1").arg(tableNumber, 2, 10, QLatin1Char('0'));
}

} // namespace

TTablazat2::TTablazat2(int tableNumber, int year, const QString &dataDir)
    : DataDir(WithTrailingSlash(NormalizePath(dataDir)))
    , Ev(quint16(year))
    , TableNo(tableNumber)
{
    Load();
}

// A missing name or title row does not stop the rows from loading; any failure does.
void TTablazat2::Load()
{
    TTable table;
    try {
        LoadName(table);
        LoadTitles(table);
        LoadRows(table);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "TTablazat2::Load:" << TableNo << error.what();
        State = LoadFailed;
    }
}

QStringList TTablazat2::TablesRead(int tableNumber, int year)
{
    return TableLayouts::RunTables({}, {year}, {NamesCode, TitlesCode, RowsCode(tableNumber)});
}

void TTablazat2::OpenYearTable(TTable &table, const QString &code)
{
    // Closed first because the same object moves from table to table.
    table.Close();
    table.SetDatabaseName(DataDir);
    table.SetTableName(RowAccess::YearTableName(QStringLiteral("N"), Ev, code));
    table.Open();
}

void TTablazat2::LoadName(TTable &table)
{
    OpenYearTable(table, NamesCode);
    if (table.FindKey({TableNo}))
        TableName = table.FieldByName("B01")->AsString();
    else
        State = TitlesMissing;
}

void TTablazat2::LoadTitles(TTable &table)
{
    OpenYearTable(table, TitlesCode);
    if (table.FindKey({TableNo}))
        TTablazatDB::ReadValueColumnTitles(table, Oszlop);
    else
        State = TitlesMissing;
}

void TTablazat2::LoadRows(TTable &table)
{
    OpenYearTable(table, RowsCode(TableNo));
    KozosWinTools->StartProgress(0, table.RecordCount() + 1);
    for (table.First(); !table.Eof(); table.Next()) {
        TTablazat2SorAdat sor;
        // ReadRow swallows its exception and answers false; throwing again makes Load set
        // LoadFailed, and the rows already pushed are kept.
        if (!TTablazatDB::ReadRow(table, sor))
            throw EDatabaseError(QStringLiteral("A táblázat sora nem olvasható: %1").arg(table.TableName()));
        // ReadRow leaves K0 unread, so every stored row has K0 set to 0.
        Rows.push_back(sor);
        KozosWinTools->StepProgress(1);
    }
}

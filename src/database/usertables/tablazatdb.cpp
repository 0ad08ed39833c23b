/*
 * Reads and writes the year tables behind the user-defined tables, for their editing window.
 * Opening and closing go through RowAccess's quiet helpers on DataDir. Each writer runs its steps
 * as a lambda inside Guarded and counts only a result of 0 as success; the readers catch and log
 * engine exceptions themselves. WriteTableName, UpdateRow, ReadRow and DeleteRow act on the row
 * the caller positioned the table on. WriteColumnTitles and ReadColumnTitles seek their row by
 * table number first.
 */
#include "database/usertables/tablazatdb.h"

#include "database/records/orderkey.h"
#include "database/usertables/oszlop.h"
#include "database/context/progdir.h"
#include "database/records/rowaccess.h"
#include "database/usertables/tablazat2soradat.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <exception>

using namespace RowAccess;

namespace {

QString YearTable(int year, const QString &code)
{
    return YearTableName(QStringLiteral("N"), year, code);
}

// The table keeps 0 for a shown column and anything else for a hidden one.
bool Shown(const TTable &table, const QString &field)
{
    return table.FieldByName(field)->AsInteger() == 0;
}

void SetShown(TTable &table, const QString &field, bool shown)
{
    // A stored 2 reads as hidden and is written back as 1, so any non-zero hidden value becomes 1
    // after a save.
    table.FieldByName(field)->SetAsInteger(shown ? 0 : 1);
}

// The columns the editor writes; K0 and the computed values are not among them.
void SetEditedColumns(TTable &table, const TTablazat2SorAdat &sor)
{
    table.FieldByName("K1")->SetAsString(sor.K1);
    table.FieldByName("K2")->SetAsString(sor.K2);
    table.FieldByName("K25")->SetAsString(sor.K25);
    table.FieldByName("K00")->SetAsInteger(sor.K00);
    table.FieldByName("AK")->SetAsString(sor.AK);
    table.FieldByName("BK")->SetAsString(sor.BK);
    table.FieldByName("CK")->SetAsString(sor.CK);
    table.FieldByName("FontName")->SetAsString(sor.FontName);
    table.FieldByName("FontSize")->SetAsInteger(sor.FontSize);
    table.FieldByName("FontStyle")->SetAsInteger(sor.FontStyle);
    table.FieldByName("Color")->SetAsInteger(sor.Color);
}

} // namespace

TTablazatDB::TTablazatDB(const QString &dataDir)
    : DataDir(WithTrailingSlash(NormalizePath(dataDir)))
{
}

bool TTablazatDB::OpenTable(TTable &table, const QString &tableName, const QString &indexName)
{
    return RowAccess::OpenQuietly(table, DataDir, tableName, indexName);
}

void TTablazatDB::CloseTable(TTable &table)
{
    RowAccess::CloseQuietly(table);
}

bool TTablazatDB::OpenTblTable(TTable &table, int year)
{
    return OpenTable(table, YearTable(year, "TBL"), QString());
}

void TTablazatDB::CloseTblTable(TTable &table)
{
    CloseTable(table);
}

bool TTablazatDB::OpenOszTable(TTable &table, int year)
{
    return OpenTable(table, YearTable(year, "OSZ"), QString());
}

void TTablazatDB::CloseOszTable(TTable &table)
{
    CloseTable(table);
}

bool TTablazatDB::OpenRowTable(TTable &table, int year, int tableNumber)
{
    // tableNumber 7 gives the code "T07".
    return OpenTable(table, YearTable(year, QStringLiteral("T%1").arg(tableNumber, 2, 10, QLatin1Char('0'))),
                     QString());
}

void TTablazatDB::CloseRowTable(TTable &table)
{
    CloseTable(table);
}

bool TTablazatDB::WriteTableName(TTable &table, const QString &name)
{
    // The answer is true only when the lambda gets through Edit, the name and PostAndRefresh to
    // its return 0.
    return Guarded(table, [&] {
        table.Edit();
        table.FieldByName("B01")->SetAsString(name);
        PostAndRefresh(table);
        return 0;
    }) == 0;
}

bool TTablazatDB::WriteColumnTitles(TTable &table, const TOszlop &oszlop)
{
    return Guarded(table, [&] {
        // With no row for the number, returning 1 ends the lambda before Edit, so nothing changes
        // and the answer is false.
        if (!table.FindKey({oszlop.SORSZAM}))
            return 1;
        table.Edit();
        table.FieldByName("AMEGN")->SetAsString(oszlop.AMEGN);
        table.FieldByName("BMEGN")->SetAsString(oszlop.BMEGN);
        table.FieldByName("CMEGN")->SetAsString(oszlop.CMEGN);
        table.FieldByName("MEGNMEGN")->SetAsString(oszlop.MEGNMEGN);
        table.FieldByName("SRSZMEGN")->SetAsString(oszlop.SRSZMEGN);
        SetShown(table, "AKELL", oszlop.AKELL);
        SetShown(table, "BKELL", oszlop.BKELL);
        SetShown(table, "CKELL", oszlop.CKELL);
        PostAndRefresh(table);
        return 0;
    }) == 0;
}

bool TTablazatDB::ReadColumnTitles(TTable &table, TOszlop &oszlop, int tableNumber)
{
    try {
        // Positions the table on the row for tableNumber; SORSZAM is then read from that row
        // rather than taken from the argument.
        if (!table.FindKey({tableNumber}))
            return false;
        oszlop.SORSZAM = table.FieldByName("SORSZAM")->AsInteger();
        oszlop.MEGNMEGN = Text(table, "MEGNMEGN", 60);
        oszlop.SRSZMEGN = Text(table, "SRSZMEGN", 6);
        // Exceptions raised in here are caught below as well, unlike when ReadValueColumnTitles is
        // called directly.
        ReadValueColumnTitles(table, oszlop);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadColumnTitles:" << tableNumber << error.what();
        return false;
    }
}

void TTablazatDB::ReadValueColumnTitles(const TTable &table, TOszlop &oszlop)
{
    // There is no try here, so an engine exception reaches the caller.
    oszlop.AMEGN = Text(table, "AMEGN", 20);
    oszlop.BMEGN = Text(table, "BMEGN", 20);
    oszlop.CMEGN = Text(table, "CMEGN", 20);
    oszlop.AKELL = Shown(table, "AKELL");
    oszlop.BKELL = Shown(table, "BKELL");
    oszlop.CKELL = Shown(table, "CKELL");
}

bool TTablazatDB::ReadRow(TTable &table, TTablazat2SorAdat &sor)
{
    try {
        // K0 and PageNo are not touched, so sor keeps whatever they held. An exception stops the
        // copy; the fields set before it stay in sor while the answer is false.
        sor.K1 = Text(table, "K1", 1);
        sor.K2 = Text(table, "K2", 60);
        sor.K25 = Text(table, "K25", 60);
        sor.K00 = table.FieldByName("K00")->AsInteger();
        sor.A = table.FieldByName("A")->AsFloat();
        sor.AK = Text(table, "AK", 255);
        sor.B = table.FieldByName("B")->AsFloat();
        sor.BK = Text(table, "BK", 255);
        sor.C = table.FieldByName("C")->AsFloat();
        sor.CK = Text(table, "CK", 255);
        sor.FontName = Text(table, "FontName", 30);
        sor.FontSize = table.FieldByName("FontSize")->AsInteger();
        sor.FontStyle = table.FieldByName("FontStyle")->AsInteger();
        sor.Color = table.FieldByName("Color")->AsInteger();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadRow:" << error.what();
        return false;
    }
}

bool TTablazatDB::UpdateRow(TTable &table, const TTablazat2SorAdat &sor)
{
    return Guarded(table, [&] {
        // The answer is true only when Edit, the writes, Post and FlushBuffers all pass and the
        // lambda returns 0.
        table.Edit();
        SetEditedColumns(table, sor);
        table.Post();
        table.FlushBuffers();
        return 0;
    }) == 0;
}

bool TTablazatDB::AddRow(TTable &table, TTablazat2SorAdat &sor, bool before)
{
    return Guarded(table, [&] {
        const QString keyField = QStringLiteral("K0");
        // The key is worked out while the table still stands on the row the new one goes before,
        // which is why it comes before Insert.
        sor.K0 = before ? OrderKey::KeyBefore(table, keyField) : OrderKey::KeyAfterLast(table, keyField);
        table.Insert();
        table.FieldByName(keyField)->SetAsFloat(sor.K0);
        SetEditedColumns(table, sor);
        // SetEditedColumns does not write A, B and C, so they are set here; the values in sor.A,
        // sor.B and sor.C are ignored.
        table.FieldByName("A")->SetAsFloat(0);
        table.FieldByName("B")->SetAsFloat(0);
        table.FieldByName("C")->SetAsFloat(0);
        PostAndRefresh(table);
        return 0;
    }) == 0;
}

bool TTablazatDB::DeleteRow(TTable &table)
{
    return DeleteCurrent(table);
}

/*
 * Reads, writes and deletes rows of four per-year master tables: automatic account-assignment
 * codes (AKK), tax bands (ADO), budget-linkage definitions (KKA) and monthly-summary rows (HOO).
 * Each table opens under its year-qualified name from YearTableName and works on the caller's
 * TTable cursor. Writes go through Guarded, using WriteRow or StartCodedWrite with FillAndPost,
 * and deletes go through DeleteByKey or DeleteCurrent from RowAccess. HOO rows carry an ordering
 * key H00 that AddHooRow assigns, and unlike the other reads, a HOO read reports its failure.
 */
#include "database/books/zkdb.h"

#include "database/records/adoadat.h"
#include "database/records/akkadat.h"
#include "database/records/haviosszadat.h"
#include "database/records/koltskapcsadat.h"
#include "database/records/orderkey.h"
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"

#include <exception>

using namespace RowAccess;

namespace {

// Shared by UpdateHooRow and AddHooRow, so both write the same five columns; the H00 ordering key
// is set only by AddHooRow.
void SetHooColumns(TTable &table, const THaviOsszAdat &row)
{
    table.FieldByName("H02")->SetAsString(row.H02);
    table.FieldByName("H04")->SetAsString(row.H04);
    table.FieldByName("H06")->SetAsString(row.H06);
    table.FieldByName("H08")->SetAsString(row.H08);
    table.FieldByName("H10")->SetAsString(row.H10);
}

} // namespace

// Automatic account-assignment codes

bool TZKDB::OpenAkkTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, "AKK"), QString(), table);
}

void TZKDB::CloseAkkTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadAkkRow(TTable &table, TAkkAdat &akk)
{
    ReadQuietly([&] {
        akk.AKK02 = Text(table, "AKK02", 10);
        akk.AKK04 = Text(table, "AKK04", 10);
        akk.AKK06 = Text(table, "AKK06", 10);
        akk.AKK08 = Text(table, "AKK08", 30);
        akk.AKK10 = Text(table, "AKK10", 15);
    });
}

int TZKDB::WriteAkkRow(TTable &table, const TAkkAdat &akk, bool insert)
{
    return Guarded(table, [&] {
        // AKK02 is the code key: it goes to StartCodedWrite with the insert flag and is written
        // again among the columns.
        StartCodedWrite(table, QStringLiteral("AKK02"), akk.AKK02, insert);
        return FillAndPost(table, [&] {
            table.FieldByName("AKK02")->SetAsString(akk.AKK02);
            table.FieldByName("AKK04")->SetAsString(akk.AKK04);
            table.FieldByName("AKK06")->SetAsString(akk.AKK06);
            table.FieldByName("AKK08")->SetAsString(akk.AKK08);
            table.FieldByName("AKK10")->SetAsString(akk.AKK10);
        });
    });
}

bool TZKDB::DeleteAkkRow(TTable &table, const QString &code)
{
    return DeleteByKey(table, {code});
}

void TZKDB::FindNearestAkkRow(TTable &table, const QString &code)
{
    table.FindNearest({code});
}

bool TZKDB::AkkRowExists(TTable &table, const QString &code)
{
    try {
        // The comparison confirms that the row found holds exactly the asked code; an engine
        // failure answers false.
        return table.FindKey({code}) && table.FieldByName("AKK02")->AsString() == code;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "AkkRowExists:" << code << error.what();
        return false;
    }
}

// Tax bands

bool TZKDB::OpenAdoTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, "ADO"), QString(), table);
}

void TZKDB::CloseAdoTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadAdoRow(TTable &table, TAdoAdat &ado)
{
    ReadQuietly([&] {
        // SORSZAM is narrowed to qint16.
        ado.SORSZAM = qint16(table.FieldByName("SORSZAM")->AsInteger());
        ado.KOD = table.FieldByName("KOD")->AsInteger();
        ado.H02 = table.FieldByName("H02")->AsFloat();
        ado.H04 = table.FieldByName("H04")->AsFloat();
        ado.H06 = table.FieldByName("H06")->AsFloat();
        ado.H08 = table.FieldByName("H08")->AsFloat();
    });
}

int TZKDB::WriteAdoRow(TTable &table, const TAdoAdat &ado, bool append)
{
    // KOD is read and is part of the delete key, but it is not among the columns written here.
    return WriteRow(table, append, [&] {
        table.FieldByName("SORSZAM")->SetAsInteger(ado.SORSZAM);
        table.FieldByName("H02")->SetAsFloat(ado.H02);
        table.FieldByName("H04")->SetAsFloat(ado.H04);
        table.FieldByName("H06")->SetAsFloat(ado.H06);
        table.FieldByName("H08")->SetAsFloat(ado.H08);
    });
}

bool TZKDB::DeleteAdoRow(TTable &table, int sorszam, int kod)
{
    // Rows are deleted by the pair SORSZAM and KOD.
    return DeleteByKey(table, {sorszam, kod});
}

// Budget-linkage definitions

bool TZKDB::OpenKkaTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, "KKA"), QString(), table);
}

void TZKDB::CloseKkaTable(TTable &table)
{
    CloseTable(table);
}

void TZKDB::ReadKkaRow(TTable &table, TKoltsKapcsAdat &row)
{
    ReadQuietly([&] {
        row.KK00 = table.FieldByName("KK00")->AsInteger();
        row.KK02 = Text(table, "KK02", 30);
        row.KK04 = Text(table, "KK04", 120);
        row.KK06 = Text(table, "KK06", 120);
        row.KK08 = Text(table, "KK08", 120);
        row.KK10 = Text(table, "KK10", 120);
    });
}

int TZKDB::WriteKkaRow(TTable &table, const TKoltsKapcsAdat &row, bool append)
{
    // KK00 is not written here; it is the key DeleteKkaRow uses.
    return WriteRow(table, append, [&] {
        table.FieldByName("KK02")->SetAsString(row.KK02);
        table.FieldByName("KK04")->SetAsString(row.KK04);
        table.FieldByName("KK06")->SetAsString(row.KK06);
        table.FieldByName("KK08")->SetAsString(row.KK08);
        table.FieldByName("KK10")->SetAsString(row.KK10);
    });
}

bool TZKDB::DeleteKkaRow(TTable &table, int kk00)
{
    return DeleteByKey(table, {kk00});
}

// Monthly-summary rows

bool TZKDB::OpenHooTable(TTable &table, int year)
{
    return OpenTable(YearTableName(year, "HOO"), QString(), table);
}

void TZKDB::CloseHooTable(TTable &table)
{
    CloseTable(table);
}

bool TZKDB::ReadHooRow(TTable &table, THaviOsszAdat &row)
{
    // Unlike the other reads, a failure is logged and reported as false.
    try {
        row.H02 = Text(table, "H02", 1);
        row.H04 = Text(table, "H04", 40);
        row.H06 = Text(table, "H06", 2);
        row.H08 = Text(table, "H08", 120);
        row.H10 = Text(table, "H10", 120);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadHooRow:" << error.what();
        return false;
    }
}

bool TZKDB::UpdateHooRow(TTable &table, const THaviOsszAdat &row)
{
    return Guarded(table, [&] {
        // Edits the row under the cursor, so the caller must position it first; a Guarded result
        // of 0 becomes true.
        table.Edit();
        SetHooColumns(table, row);
        PostAndRefresh(table);
        return 0;
    }) == 0;
}

bool TZKDB::AddHooRow(TTable &table, THaviOsszAdat &row, bool insertBefore)
{
    return Guarded(table, [&] {
        const QString keyField = QStringLiteral("H00");
        // With insertBefore the key comes from OrderKey::KeyBefore, otherwise from KeyAfterLast;
        // row.H00 keeps the new key for the caller.
        row.H00 = insertBefore ? OrderKey::KeyBefore(table, keyField) : OrderKey::KeyAfterLast(table, keyField);
        table.Insert();
        table.FieldByName(keyField)->SetAsFloat(row.H00);
        SetHooColumns(table, row);
        PostAndRefresh(table);
        return 0;
    }) == 0;
}

bool TZKDB::DeleteHooRow(TTable &table)
{
    // Deletes the row under the cursor, so no key is needed.
    return DeleteCurrent(table);
}

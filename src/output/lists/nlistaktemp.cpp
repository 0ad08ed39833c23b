/*
 * Builds the temporary tables that the partner and work-number lists are printed from. Each pair
 * is created through TListak::CreateTempTables from a layout that names a field-definition
 * function and its index fields. FillTempTable then walks a source table, and a per-kind lambda
 * reads the current record through TDorvinDB and copies its fields. The pair is dropped through
 * TListak::DropTempTables at the end. A temp table has to be created before it is filled, and a
 * failed fill returns false.
 */
#include "output/lists/nlistak.h"

#include "output/lists/listak.h"

#include "database/company/dorvindb.h"
#include "database/context/kini.h"
#include "database/records/munkaszam.h"
#include "database/records/partner.h"
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <exception>

namespace {

void DefinePartnerFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("Partner_Nev"), TFieldType::ftString, 30);
    defs.Add(QStringLiteral("Partner_Kod"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("Partner_Adoszam"), TFieldType::ftString, 20);
}

// The names are 25 characters here, so longer ones of the munksz table are cut on writing.
void DefineWorkNumberFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("M01"), TFieldType::ftString, 13);
    defs.Add(QStringLiteral("M02"), TFieldType::ftString, 25);
    defs.Add(QStringLiteral("M04"), TFieldType::ftString, 25);
}

TTempTableLayout PartnerLayout(bool chosen)
{
    // The primary index covers all three fields. The chosen-partner table also gets a second
    // index, KodIndex, on code and then tax number.
    const QString primary = QStringLiteral("Partner_Nev;Partner_Kod;Partner_Adoszam");
    if (!chosen)
        return {DefinePartnerFields, primary, QString(), QString()};
    // The reports look a partner's code up among the chosen ones.
    return {DefinePartnerFields, primary, QStringLiteral("KodIndex"),
            QStringLiteral("Partner_Kod;Partner_Adoszam")};
}

TTempTableLayout WorkNumberLayout()
{
    return {DefineWorkNumberFields, QStringLiteral("M01"), QString(), QString()};
}

// Empties temp, then appends one row per row of source, filled by copyRow.
template<typename CopyRow>
bool FillTempTable(TTable &temp, TTable &source, CopyRow copyRow)
{
    // Emptying first lets the same temp table be refilled without duplicating rows. On an
    // exception, rows already posted stay in the table and only the pending append is cancelled.
    try {
        temp.EmptyTable();
        // The source cursor is left at Eof, and copyRow reads the row it stands on, so copyRow
        // must not move it.
        for (source.First(); !source.Eof(); source.Next()) {
            temp.Append();
            copyRow();
            temp.Post();
        }
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcOutput) << "FillTempTable:" << temp.TableName() << error.what();
        RowAccess::CancelQuietly(temp);
        return false;
    }
}

} // namespace

bool TNListak::CreatePartnerTempTables(TListak &listak, TTable &t1, TTable &t2)
{
    // Only the second table, for chosen partners, gets the code index.
    return listak.CreateTempTables(t1, PartnerLayout(false), t2, PartnerLayout(true));
}

bool TNListak::CreateWorkNumberTempTables(TListak &listak, TTable &t1, TTable &t2)
{
    // Both work-number tables share one layout, indexed on M01 alone.
    return listak.CreateTempTables(t1, WorkNumberLayout(), t2, WorkNumberLayout());
}

bool TNListak::FillPartnerTempTable(TDorvinDB &db, TTable &temp, TTable &partnerTable)
{
    return FillTempTable(temp, partnerTable, [&] {
        // A fresh record for each row, so a field the read leaves unset never carries over from
        // the previous partner.
        TPartner partner;
        db.ReadPartner(partnerTable, partner);
        temp.FieldByName(QStringLiteral("Partner_Nev"))->SetAsString(partner.Partner_Nev);
        temp.FieldByName(QStringLiteral("Partner_Kod"))->SetAsInteger(partner.Partner_Kod);
        temp.FieldByName(QStringLiteral("Partner_Adoszam"))->SetAsString(partner.Partner_Adoszam);
    });
}

bool TNListak::FillWorkNumberTempTable(TDorvinDB &db, TTable &temp, TTable &munkszTable)
{
    return FillTempTable(temp, munkszTable, [&] {
        TMunkaszam workNumber;
        db.ReadMunkaszam(munkszTable, workNumber);
        temp.FieldByName(QStringLiteral("M01"))->SetAsString(workNumber.M01);
        temp.FieldByName(QStringLiteral("M02"))->SetAsString(workNumber.M02);
        temp.FieldByName(QStringLiteral("M04"))->SetAsString(workNumber.M03);
    });
}

void TNListak::DropPartnerTempTables(TTable &t1, TTable &t2)
{
    TListak::DropTempTables(t1, t2);
}

void TNListak::DropWorkNumberTempTables(TTable &t1, TTable &t2)
{
    TListak::DropTempTables(t1, t2);
}

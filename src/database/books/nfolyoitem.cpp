/*
 * Writes partner open items into nfolyo. AppendRow fills a new row and UpdateRow edits the current
 * one; both set their columns, stamp BIZKOD over the pending values and post. The columns set for
 * a new row are exactly those the check character reads for NfolyoRowKind, so the stamp covers
 * every value written.
 */
#include "database/books/nfolyoitem.h"

#include "database/books/checkchar.h"
#include "database/records/rowaccess.h"

#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"

namespace NfolyoItem {

namespace {

void SetChangeableColumns(TTable &table, const TFolyoAdat &item)
{
    table.FieldByName("FIOKKOD")->SetAsInteger(item.FIOKKOD);
    table.FieldByName("F02")->SetAsString(item.F02);
    table.FieldByName("F03")->SetAsString(item.F03);
    table.FieldByName("PKOD")->SetAsInteger(item.PKOD);
    table.FieldByName("F04")->SetAsString(item.F04);
    table.FieldByName("Megjegyzes")->SetAsString(item.Megjegyzes);
    table.FieldByName("F05")->SetAsDateTime(item.F05);
    table.FieldByName("F07")->SetAsFloat(item.F07);
    table.FieldByName("AFAKEY")->SetAsInteger(item.AFAKEY);
    table.FieldByName("F08")->SetAsString(item.F08);
    table.FieldByName("F10")->SetAsString(item.F10);
    table.FieldByName("F11")->SetAsDateTime(item.F11);
    table.FieldByName("BANKKOD")->SetAsInteger(item.BANKKOD);
    table.FieldByName("DERT")->SetAsFloat(item.DERT);
    table.FieldByName("DNEM")->SetAsString(item.DNEM);
    table.FieldByName("ARFTIP")->SetAsString(item.ARFTIP);
    table.FieldByName("DARF")->SetAsFloat(item.DARF);
    table.FieldByName("DKEREK")->SetAsFloat(item.DKEREK);
    table.FieldByName("KIPONT")->SetAsInteger(item.KIPONT);
    table.FieldByName("KUSER")->SetAsInteger(item.KUSER);
}

// These four columns are kept by a correction; on update they hold their stored values, which the
// stamp still reads.
void SetNewRowColumns(TTable &table, const TFolyoAdat &item)
{
    SetChangeableColumns(table, item);
    table.FieldByName("F06")->SetAsFloat(item.F06);
    table.FieldByName("F09")->SetAsDateTime(item.F09);
    table.FieldByName("EGYEZ")->SetAsInteger(item.EGYEZ);
    table.FieldByName("EVSZAM")->SetAsInteger(item.EVSZAM);
}

} // namespace

void AppendRow(TTable &table, const TFolyoAdat &item)
{
    table.Append();
    SetNewRowColumns(table, item);
    // Must follow the column setters, since the stamp is computed from the pending row and would
    // otherwise cover stale values.
    StampBizKod(table, NfolyoRowKind);
    RowAccess::PostAndRefresh(table);
}

void UpdateRow(TTable &table, const TFolyoAdat &item)
{
    // Edits the row the table is positioned on, so the caller must position it first.
    table.Edit();
    SetChangeableColumns(table, item);
    StampBizKod(table, NfolyoRowKind);
    RowAccess::PostAndRefresh(table);
}

} // namespace NfolyoItem

#pragma once

#include "database/records/folyoadat.h"
#include "database/context/param.h"

class TTable;

// The partner open items that posting writes into nfolyo: the settlement item of a cash or
// bank entry and the item of a customer or supplier invoice.
namespace NfolyoItem {

// A new row holding every column of the item but the key, stamped and stored.
void AppendRow(TTable &table, const TFolyoAdat &item);
// The current row takes the columns a correction may change (never the key, amount,
// performance date, voucher or year), stamped and stored.
void UpdateRow(TTable &table, const TFolyoAdat &item);

// What both kinds of entry carry alike: currency, user, recording time and the open year; a
// new item is unsettled and unrounded.
template<typename Entry>
void CopyCommonFields(TFolyoAdat &item, const Entry &entry)
{
    item.AFAKEY = entry.AFAKEY;
    item.F11 = DateTimeUtil::Now();
    item.EVSZAM = Param->Ev;
    item.BANKKOD = entry.DEVBANK;
    item.DERT = entry.Devertek;
    item.DNEM = entry.Devtip;
    item.ARFTIP = entry.Devarf;
    item.DARF = entry.Arfolyam;
    item.DKEREK = 0;
    item.KIPONT = 0;
    item.KUSER = entry.NUSER;
}

} // namespace NfolyoItem

/*
 * Validates and stores VAT rates keyed by percent and AFAKEY. Store checks the percent range and
 * the name's characters before StoreRow, whose callback refuses to change the percent of a used
 * rate and otherwise fills percent, name and the two rounded stock values.
 */
#include "masterdata/vatrates/afarules.h"

#include "database/context/textsstorable.h"
#include "database/company/dorvindb.h"

#include <cmath>

namespace AfaRules {

namespace {
constexpr int NameWidth = 20;
}

bool PercentValid(double percent)
{
    // For example 0 and 27 pass; 100 and -1 fail.
    return percent >= 0 && percent < 100;
}

bool CheckPercent(double percent)
{
    if (PercentValid(percent))
        return true;
    ShowMessage(BadPercent);
    return false;
}

TRecordRules<TAfaAdat> Rules(TDorvinDB &db)
{
    TRecordRules<TAfaAdat> rules;
    rules.Read = [&db](TTable &table, TAfaAdat &row) { db.ReadAfa(table, row); };
    rules.Write = [&db](TTable &table, const TAfaAdat &row, bool isNew) { return db.WriteAfa(table, row, isNew); };
    // Deletes the row the table is positioned on.
    rules.Delete = [&db](TTable &table, const TAfaAdat &) { return db.DeleteAfa(table); };
    rules.Key = [](const TAfaAdat &row) { return QVariantList{row.Afaszazalek, row.AFAKEY}; };
    rules.Same = [](const TAfaAdat &a, const TAfaAdat &b) {
        return a.Afaszazalek == b.Afaszazalek && a.AFAKEY == b.AFAKEY && a.NEV == b.NEV;
    };
    // Only Hasznalt equal to 1 counts as used.
    rules.Used = [](const TAfaAdat &row) { return row.Hasznalt == 1; };
    rules.UsedMessage = UsedNoDelete;
    rules.DeleteFailedMessage = {MasterMessages::DeleteFailed.Number, TMessageIcon::Information};
    return rules;
}

bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TAfaAdat &snapshot, const TInput &input)
{
    if (!CheckPercent(input.Percent) || !TextsStorable({input.Name}))
        return false;
    return StoreRow<TAfaAdat>(table, Rules(db), mode, snapshot, [&input](TAfaAdat &row) {
        // A used rate may still be stored when its percent is unchanged; only a different percent
        // gives RowNotChangeable.
        if (row.Hasznalt == 1 && row.Afaszazalek != input.Percent)
            return MasterMessages::RowNotChangeable;
        row.Afaszazalek = input.Percent;
        row.NEV = input.Name.left(NameWidth);
        // std::round rounds halves away from zero: 12.5 becomes 13, -2.5 becomes -3.
        row.NH1 = int(std::round(input.OpeningStock));
        row.NH2 = int(std::round(input.ClosingStock));
        return TMessageRef{};
    });
}

} // namespace AfaRules

#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/afaadat.h"

class TDorvinDB;

// The VAT rates of the open year (K<yyyy>AFT).
namespace AfaRules {

inline constexpr TMessageRef BadPercent{144, TMessageIcon::Warning};   // "Hibás ÁFA százalék!"
inline constexpr TMessageRef UsedNoDelete{5, TMessageIcon::Information};

struct TInput
{
    double Percent = 0;
    QString Name;
    double OpeningStock = 0;
    double ClosingStock = 0;
};

// 0 <= percent < 100: the VAT split divides by 100 + percent.
bool PercentValid(double percent);
// Shows message 144 for a percent out of range.
bool CheckPercent(double percent);

TRecordRules<TAfaAdat> Rules(TDorvinDB &db);

// The percent again, then the name; a used rate keeps its percent (judged on the row as read
// at the store, message 2). The stock values are rounded to whole numbers.
bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TAfaAdat &snapshot, const TInput &input);

} // namespace AfaRules

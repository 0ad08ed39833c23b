/*
 * Computes simple late interest over a list of dated yearly rates and writes a settlement's days
 * late and interest into the listing row. The rates are read into memory once per run and passed
 * to every call, so no table cursor is moved while the open items are walked.
 */
#include "reports/settlement/lateinterest.h"

#include "database/company/dorvindb.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double DaysPerYear = 365;

} // namespace

TLateInterestRates ReadLateInterestRates(TDorvinDB &db, TTable &kkamat)
{
    TLateInterestRates rates;
    for (kkamat.First(); !kkamat.Eof(); kkamat.Next()) {
        TKesedelmiKamatAdat rate;
        db.ReadKesKamat(kkamat, rate);
        rates.push_back(rate);
    }
    return rates;
}

double CalcLateInterest(double amount, TDateTime dueDate, const TLateInterestRates &rates, TDateTime endDate)
{
    double interest = 0;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const TDateTime start = rates[i].ERVKEZD;
        // Row i covers its start up to the next row's start, the last row up to endDate; e.g. 10%
        // from 1 Jan and 12% from 16 Mar, with 36500 due 1 Mar and paid 31 Mar, give 15 x 36500 x
        // 0.10 / 365 = 150 plus 15 x 36500 x 0.12 / 365 = 180, so 330.
        const TDateTime next = i + 1 < rates.size() ? rates[i + 1].ERVKEZD : endDate;
        const TDateTime from = std::max(dueDate, start);
        const TDateTime to = std::min(endDate, next);
        if (to > from)
            interest += (to - from) * amount * (rates[i].KesKamat / 100) / DaysPerYear;
    }
    return interest;
}

double CalcLateInterest(TDorvinDB &db, double amount, TDateTime dueDate, TTable &kkamat, TDateTime endDate)
{
    return CalcLateInterest(amount, dueDate, ReadLateInterestRates(db, kkamat), endDate);
}

void SetLateness(TTable &row, double amount, TDateTime dueDate, const TLateInterestRates &rates, TDateTime paid)
{
    // Rounded to whole days, so time-of-day parts do not count; a payment on or before the due
    // date leaves both fields untouched.
    const long days = std::lround(paid - dueDate);
    if (days <= 0)
        return;
    row.FieldByName(QStringLiteral("Keses"))->SetAsInteger(days);
    row.FieldByName(QStringLiteral("Kamat"))->SetAsFloat(CalcLateInterest(amount, dueDate, rates, paid));
}

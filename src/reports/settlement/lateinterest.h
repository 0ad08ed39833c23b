#pragma once

#include "database/records/keskamatadat.h"

#include <vector>

class TDorvinDB;
class TTable;

// The late-payment interest of one amount from a due date to an end date (the date of
// payment, or the date an open item is assessed), simple interest on a 365-day year.
//
// Each day bears the yearly rate of the last rate row whose validity started on or before it;
// days before the first start bear none, and the last row runs to the end date whatever
// today is. The due date is the first day that counts, the end date the first that does not.

// The rate rows in key order (ascending start), read once per listing run.
using TLateInterestRates = std::vector<TKesedelmiKamatAdat>;

// Every row of the open kkamat table, from its first, in its key order.
TLateInterestRates ReadLateInterestRates(TDorvinDB &db, TTable &kkamat);

// The interest, unrounded: per rate period, days x amount x (rate / 100) / 365.
double CalcLateInterest(double amount, TDateTime dueDate, const TLateInterestRates &rates, TDateTime endDate);

// The same on an open kkamat table, read for this one call; its cursor is left anywhere.
double CalcLateInterest(TDorvinDB &db, double amount, TDateTime dueDate, TTable &kkamat, TDateTime endDate);

// The row being written of a settlement listing: when the settlement of amount, paid on paid,
// came after the due date, its days late into "Keses" and their interest into "Kamat";
// otherwise both stay empty.
void SetLateness(TTable &row, double amount, TDateTime dueDate, const TLateInterestRates &rates, TDateTime paid);

#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/adoadat.h"

class TZKDB;

// The tax bands of the open year (N<yyyy>ADO): two tables of bands in one file, told apart by
// SORSZAM. Any values may be stored.
namespace AdoRules {

// The four values of the dialog.
struct TInput
{
    double H02 = 0;
    double H04 = 0;
    double H06 = 0;
    double H08 = 0;
};

// The grid's filter for a table number (1 or 2).
QString TableFilter(int tableNumber);

TRecordRules<TAdoAdat> Rules(TZKDB &db);

// Stores a band of table `tableNumber`; true when stored.
bool Store(TZKDB &db, TTable &table, TEditMode mode, int tableNumber, const TAdoAdat &snapshot,
           const TInput &input);

} // namespace AdoRules

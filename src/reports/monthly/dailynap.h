#pragma once

class THaviOsszParameterek;
class TListak;
class TTable;
class TZKDB;

// The daily turnover table of the monthly summary: a temporary table with the fields of the
// year's journal columns (N04 its primary key), holding the turnovers of the journal rows
// dated DatumTol..DatumIg (MMDD, string order) of params.Ev. Both columns of a row take its
// amount in the month of its date, as posting does; opening rows ("0000") fall into month 0,
// closing rows ("1300", "1400") into months 13 and 14. A column missing from the chart gets
// empty names and flags. A year without a journal leaves the table empty.
//
// Creates the table (open, exclusive) in the work directory and fills it, a row per column
// in one write. Throws on any failure, a date whose month lies outside 0..14 included.
void BuildDailyNap(TZKDB &db, TListak &listak, TTable &daily, const THaviOsszParameterek &params);

#pragma once

#include <QList>
#include <QString>

class TDorvinDB;
class TZKDB;

// The XML export of the open company's books (".zkxxml") for another program: the master data
// and, on request, the recorded journal of every year, with the partners' open items. Nothing
// reads the file back.
//
// Each table is read once from its first row to its end (the work-number items of a year in
// one pass, beside its entries). A field's value is its text trimmed: an empty number is
// written as 0, an empty text, an empty date and day 0 as an element with no text; dates
// "yyyy.mm.dd", numbers with a decimal comma and up to 15 significant digits.
namespace BookExport {

enum class TScope { MasterData = 0, MasterDataAndJournal = 1 };

// "naploexport_ceg" + the company code.
QString ProposedFileName(int companyCode);

// The years whose journal entries table N<yyyy>SAV is in the company directory, ascending;
// file names compared without regard to case.
QList<int> JournalYears(const QString &companyDir);

// Writes the file; an existing one is replaced only when the new one is complete. Empty when
// written; otherwise the message for the user (a table that cannot be opened, a value XML
// cannot carry, a file that cannot be written).
QString Export(TDorvinDB &db, TZKDB &zkdb, const QString &fileName, TScope scope);

} // namespace BookExport

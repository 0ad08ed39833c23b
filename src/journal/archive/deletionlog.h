#pragma once

#include "platform/tableengine/datetime.h"

#include <QList>
#include <QStringList>

class THtmlPar;
class TTable;

// The deletion log: the posted entries deleted in a period of deletion dates (the company's
// NNAPLO), copied into a work table and written as the PDF list "Törlési napló", two lines per
// entry and the total of the gross amounts.
namespace DeletionLog {

// Deletion dates, both days included; an end before the start selects nothing.
struct TPeriod
{
    TDateTime Start = 0;
    TDateTime End = 0;
};

// 1 January to 31 December of the year.
TPeriod YearPeriod(int year);

// The log query with its two dates as '?' markers (DELDAT holds the day only).
QStringList QueryLines();

// Copies the log rows of the period from companyDir's NNAPLO into copy, created anew with the
// query's columns in the copy's directory under its name. The number of rows copied; engine
// errors reach the caller.
int CopyDeletedEntries(const QString &companyDir, const TPeriod &period, TTable &copy);

// One deleted entry as the list prints it.
struct TEntryLines
{
    // Booking date, debit, credit and VAT columns, document number, reference, note, the
    // partner (the description without one), gross, VAT %, net, VAT.
    QStringList Entry;
    // "Törölve", the deletion date, the deletion note.
    QStringList Deletion;
    double Gross = 0;
};

// The copied rows in the copy's order, read through a cursor of their own; engine errors
// reach the caller.
QList<TEntryLines> ReadEntries(const TTable &copy);

// Writes the list into the options' file; periodText: the period as the window shows it.
// False when the file could not be saved.
bool WriteReport(const QList<TEntryLines> &entries, const THtmlPar &options, const QString &periodText);

} // namespace DeletionLog

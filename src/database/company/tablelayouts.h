#pragma once

#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/tablefile.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The layouts of the company's tables, each written once: the create routines make the
// tables from them, and a restore checks a backup's tables against them.

struct IndexSpec
{
    QString Name;
    QString Fields;  // comma-separated, as the statements list them
};

struct TableLayout
{
    QStringList Columns;  // as the create statement declares them, without their commas
    QString Key;
    // The year tables' indexes and first row; the company tables' creators make their own.
    std::vector<IndexSpec> Indexes;
    QStringList InitialRow;  // statement lines, %1 standing for the table name
};

struct YearTableSpec
{
    QString Code;
    int YearOffset = 0;  // the VAT analytics of the following year are made with the year
    TableLayout Layout;
};

namespace TableLayouts {

inline constexpr int UserTableCount = 19;
inline constexpr int TurnoverCount = 15;

// The company tables, by their names: nfolyo, npass, NNAPLO, partner, partnereu, munksz, bank,
// deviza1, deviza2, kkamat, kjog, grafika, greszlet, and the company data (nceg) and staff
// (nman) tables.
TableLayout Nfolyo();
TableLayout Npass();
TableLayout Nnaplo();
TableLayout Partner();
TableLayout PartnerEu();
TableLayout Munksz();
TableLayout Bank();
TableLayout Deviza1();
TableLayout Deviza2();
TableLayout Kkamat();
TableLayout Kjog();
TableLayout Grafika();
TableLayout Greszlet();
TableLayout Cegadat();
TableLayout Dolgozo();

// The year's user-defined tables T01 ... T19.
QString UserTableCode(int number);
// The tables of a year in the order of their creation.
std::vector<YearTableSpec> YearTableSpecs();
// SAV and the users' cash and bank input tables.
TableLayout EntryLayout();
// A user's input tables are N<yyyy><uu>A (cash and bank entries), M (work-number items) and
// F (invoices), <uu> the user number in at least two digits. The A table has an index on the
// document number, month and day beside its key.
QString UserInputKinds();
TableLayout UserInputLayout(QChar kind);

// The create statement's lines, as the table engine's local SQL takes them.
QStringList CreateStatement(const QString &tableName, const QStringList &columns, const QString &primaryKey);

// The layout the program makes a table of this name with (any letter case, ".db" or not),
// built once for the program's life; null for a name it makes no table of (older years'
// tables, user lock tables).
const TableLayout *ForName(const QString &tableName);
// The names of the tables a run reads (a listing, a sheet, a graph), as ReadInOneState takes
// them: the company tables named (by the names above) and, in each of the years, the year's
// tables of the codes ("ARC", "NAP", "T01"; "AFT" the year's VAT rates K<yyyy>AFT). A name the
// program makes no table of names nothing and is logged. No run reads the users' input tables.
QStringList RunTables(const QStringList &companyTables, const QList<int> &years = {},
                      const QStringList &yearCodes = {});
// Whether a table's fields are those the program makes a table of its name with: the same
// names, types and sizes. A name the program makes no table of fits.
bool Fits(const QString &tableName, const TFieldDefs &fields);
// Whether the columns a table's file really stores are those of its layout: the same names,
// each declared as the engine declares its type. A name the program makes no table of is held
// to its own declared fields, which every upgrade keeps in step with its columns.
bool StoredFits(const QString &tableName, const TFieldDefs &fields, const QVector<StoredColumn> &stored);

} // namespace TableLayouts

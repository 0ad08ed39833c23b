#pragma once

#include "platform/tableengine/fielddefs.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TTable;

// The options of one PDF list.
class THtmlPar
{
public:
    QString FileName;          // output file; the list code presets folder and default name
    bool Megjelenit = true;    // show the file after writing
    qint16 FontFamily = 0;     // 0 "Arial", 1 "Times New Roman", 2 "Courier New"
    qint16 Orientation = 0;    // 0 portrait, 1 landscape
    bool Embed = false;        // embed the fonts
};

// The layout of a work table of a list or a picker.
struct TTempTableLayout
{
    void (*DefineFields)(TFieldDefs &);
    QString PrimaryFields;
    QString SecondaryName;  // empty: no secondary index
    QString SecondaryFields;
    TIndexOptions SecondaryOptions = 0;
};

// The years of a company's books as a year list shows them.
struct TYearList
{
    QStringList Years;  // ascending
    int Current = -1;   // the open year's place in Years; -1 when it is not there
};

// A work table to create and the layout it gets.
struct TTempTableSpec
{
    TTable *Table;
    TTempTableLayout Layout;
};

// The list services of the open company, handed to every list window.
class TListak
{
public:
    // dataDir: the company's data directory; a trailing '/' is added when missing.
    explicit TListak(const QString &dataDir);
    // Gives up the temporary table names this object still holds.
    ~TListak();
    TListak(const TListak &) = delete;
    TListak &operator=(const TListak &) = delete;

    QString DataDir;

    // A name "TMPnnnn.DB" (four digits) for a temporary table in the work directory
    // (Kini->Tmp, which gets a trailing '/'), where no table of that name exists. The name is
    // reserved by a "TMPnnnn.lck" file held locked until its table is dropped (DropTempTable),
    // the table exists at a later name request, or this object is destroyed, so no other
    // list, thread or process gets the same name meanwhile; reservation files left by a
    // crashed program are taken over. Throws EDatabaseError when the work directory takes no
    // reservation or every name is in use.
    QString NewTempTableName();
    // Two new work tables of the layouts under names of their own in the work directory,
    // open (exclusively when asked). False on any error; what was created stays.
    bool CreateTempTables(TTable &t1, const TTempTableLayout &layout1, TTable &t2,
                          const TTempTableLayout &layout2, bool exclusive = false);
    // Any number of work tables, in order, each named before the next is drawn.
    bool CreateTempTables(const QVector<TTempTableSpec> &tables, bool exclusive = false);
    // Closes and deletes a work table (one never created is not deleted), then gives up the
    // reservation of its name, whichever object holds it. Engine errors reach the caller; a
    // table that cannot be deleted keeps its name taken by itself.
    static void DropTempTable(TTable &table);
    // DropTempTable for both tables.
    static void DropTempTables(TTable &t1, TTable &t2);
    // Clears what killed programs left in a private work directory: for each work table name
    // that no live process holds (neither its reservation nor its table), the table, its lock
    // file and its reservation file, each removed while its lock is held. A directory that is
    // not private to the user is left alone. Returns the number of names cleared.
    static int RemoveLeftoverTempTables(const QString &workDir);
    // The years 1990..2050 whose accounts table exists in DataDir, with the open year as the
    // current one when it is among them.
    TYearList YearList() const;
    // The year a year list's chosen text names; 0 when nothing is chosen or it is no number.
    static int SelectedYear(const QString &chosen);

private:
    void CreateTempTable(TTable &table, const TTempTableLayout &layout, bool exclusive);
    bool TryReserve(const QString &workDir, int number);
    void ReleaseCreatedTables();
};

/*
 * Opens an accounting year, rebuilds table indexes and lists the years present in DataDir.
 * CreateYear makes each missing table from YearTableSpecs. FillNewYear then either copies the
 * previous year's master tables through CarryOverPrevYear or imports the parameter set, and
 * finally adds the year's SAV table through CreateWorkTables. CreateYear clears CreateLog, the
 * later steps append to it, and the SAV step returns its line count as CreateYear's result.
 * RebuildIndexes drops a table's index files and re-adds the indexes described by the layouts, for
 * either the company tables or the tables of one year.
 */
#include "database/books/zkdb.h"

#include "database/records/fokszamadat.h"
#include "database/context/kozoswintools.h"
#include "database/records/orderkey.h"
#include "database/text/stringhelpers.h"
#include "database/company/tablelayouts.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/tablefile.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <set>
#include <tuple>
#include <vector>

using namespace TableLayouts;

namespace {

// A table of the index rebuild; field lists separated by ';'.
struct IndexedTable
{
    QString Name;
    QString Primary;
    // Name and ';'-separated field list of each secondary index; AddIndexes adds them
    // case-insensitive after the primary key.
    std::vector<IndexSpec> Secondary;
};

// A table CreateWorkTables makes, with the layout that gives its columns and indexes.
struct WorkTable
{
    QString Name;
    TableLayout Layout;
};

using RowAdjust = void (*)(TTable &target, int row);

// How one master table is copied from the previous year. Adjust runs on each new row after the
// columns are copied and before it is posted. It gets the zero-based source row number, so it can
// override copied values.
struct CarriedTable
{
    QString Code;
    bool KeepsAutoInc = false;  // the journal columns name their VAT rates by AFAKEY
    bool FirstRowOnly = false;
    RowAdjust Adjust = nullptr;
};

QString SpecTableName(const YearTableSpec &spec, int year)
{
    // YearOffset shifts the year, so a spec with offset 1 names that code's table of the following
    // year.
    return TZKDB::YearCodeTableName(year + spec.YearOffset, spec.Code);
}

QStringList InitialRowLines(const TableLayout &layout, const QString &tableName)
{
    // Only the first line gets the table name through its %1; the other lines are used as they
    // stand. CreateYear calls this only when InitialRow is not empty, since first() needs a line.
    QStringList lines = layout.InitialRow;
    lines.first() = lines.first().arg(tableName);
    return lines;
}

std::vector<WorkTable> WorkTables(int year, int user, bool savTable)
{
    // With savTable only the year's SAV table with the entry layout is created; otherwise one
    // table per user input kind, its code being TwoDigits of the user number followed by the kind
    // letter.
    if (savTable)
        return {{TZKDB::YearTableName(year, QStringLiteral("SAV")), EntryLayout()}};
    std::vector<WorkTable> tables;
    for (QChar kind : UserInputKinds())
        tables.push_back({TZKDB::YearTableName(year, TwoDigits(user) + kind), UserInputLayout(kind)});
    return tables;
}

// The tables that make up a year: those the opening creates, the next year's VAT analytics
// aside.
QStringList YearTableNames(int year)
{
    QStringList names;
    for (const YearTableSpec &spec : YearTableSpecs()) {
        // Offset-1 specs belong to the next year, so their tables do not decide whether this year
        // exists.
        if (spec.YearOffset == 0)
            names << SpecTableName(spec, year);
    }
    return names;
}

// A failed import takes back the tables of the opening, so that the year does not exist and
// can be opened again; tables that were there before are kept.
void RemoveTables(const QString &dataDir, const QStringList &names, QStringList &log)
{
    for (const QString &name : names) {
        // Each deletion is tried on its own: a failure is logged and the loop goes on to the
        // remaining tables.
        try {
            TTable table;
            table.SetDatabaseName(dataDir);
            table.SetTableName(name);
            table.DeleteTable();
        } catch (const std::exception &error) {
            const QString line = name + QStringLiteral(": a tábla nem törölhető: ") + QString::fromUtf8(error.what());
            qCWarning(lcDatabase) << line;
            log.append(line);
        }
    }
    // Appended even when some table could not be deleted.
    log.append(QStringLiteral("Az év nem jött létre: az évnyitás során létrehozott táblák törölve, "
                              "az évnyitás megismételhető."));
}

// Fills the master tables of the new year and adds its SAV table; the result is CreateYear's.
// created: the tables this opening made.
int FillNewYear(TZKDB &db, int year, bool fromPrevYear, const QStringList &created)
{
    if (fromPrevYear) {
        // Short-circuit: when any table of the previous year is missing, nothing is copied and the
        // failure is logged.
        const bool carried = db.YearExists(year - 1) && db.CarryOverPrevYear(year);
        if (!carried)
            db.CreateLog.append(QStringLiteral("Hiba az előző év adatainak átvételekor!"));
        // The SAV table is still made after a failed carry-over. The result is then -1, but unlike
        // the import path the tables of the opening are kept.
        const int result = db.CreateWorkTables(year, 0, true);
        return carried ? result : -1;
    }
    if (!db.ImportParamSet(year)) {
        db.CreateLog.append(QStringLiteral("Hiba az alapadatok átvételekor!"));
        // Only the tables this run created are deleted, so a rerun starts from the state before
        // the opening.
        RemoveTables(db.DataDir, created, db.CreateLog);
        db.CreateLog.append(TZKDB::FatalLogLine);
        return -1;
    }
    return db.CreateWorkTables(year, 0, true);
}

// Carry-over

// A new year starts without turnovers and with no column used.
void ClearTurnovers(TTable &nap, int)
{
    // Every one of the TurnoverCount month columns is zeroed, not only the months of the old year
    // that had amounts.
    for (int month = 0; month < TurnoverCount; ++month)
        nap.FieldByName(TurnoverField(month))->SetAsFloat(0);
    nap.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
}

void ClearUsed(TTable &aft, int)
{
    aft.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
}

// Order keys are renumbered from the copy order: row 0 gets Step, row 1 gets 2 * Step, row 2 gets
// 3 * Step, so they are evenly spaced whatever gaps last year had.
void NumberHooRow(TTable &hoo, int row)
{
    hoo.FieldByName(QStringLiteral("H00"))->SetAsFloat((row + 1) * OrderKey::Step);
}

// The master tables in the order of the copy; keys numbered by the engine are left to it
// unless KeepsAutoInc.
std::vector<CarriedTable> CarriedTables()
{
    // Per entry: NAP has its turnovers cleared, ALT copies only its first row, and AFT keeps its
    // engine-numbered keys and has its used flag cleared. The user tables, KKA, HOO and ADO follow
    // in this order.
    std::vector<CarriedTable> tables{
        {QStringLiteral("NAP"), false, false, ClearTurnovers},
        {QStringLiteral("AKK")},
        {QStringLiteral("ALT"), false, true},
        {QStringLiteral("AFT"), true, false, ClearUsed},
        {QStringLiteral("OSZ")},
        {QStringLiteral("TBL")},
    };
    for (int number = 1; number <= UserTableCount; ++number)
        tables.push_back({UserTableCode(number)});
    tables.push_back({QStringLiteral("KKA")});
    tables.push_back({QStringLiteral("HOO"), false, false, NumberHooRow});
    tables.push_back({QStringLiteral("ADO")});
    return tables;
}

void OpenYearTable(TTable &table, const QString &dataDir, const QString &name, bool readOnly)
{
    table.SetDatabaseName(dataDir);
    table.SetTableName(name);
    table.SetReadOnly(readOnly);
    table.Open();
}

// For each target column the source column of the same name, -1 when the source lacks it.
std::vector<int> SourceColumns(const TTable &source, const TTable &target)
{
    // Columns are matched by name, not position, so a layout that gained or reordered columns
    // between years still copies.
    std::vector<int> columns;
    for (int i = 0; i < target.FieldCount(); ++i) {
        const TField *field = source.FindField(target.Fields(i)->FieldName());
        columns.push_back(field ? field->Index() : -1);
    }
    return columns;
}

void CopyRow(const TTable &source, TTable &target, const std::vector<int> &sourceColumns,
             const CarriedTable &carried, int row)
{
    target.Append();
    for (int i = 0; i < target.FieldCount(); ++i) {
        TField &field = *target.Fields(i);
        // An auto-increment column is left for the engine to number unless the table keeps its
        // keys. A column with no source column keeps whatever Append gave it.
        const bool engineNumbered = field.DataType() == TFieldType::ftAutoInc && !carried.KeepsAutoInc;
        if (sourceColumns[i] >= 0 && !engineNumbered)
            field.SetValue(source.Fields(sourceColumns[i])->Value());
    }
    // Runs after the copy, so the adjustment wins over the value carried from last year.
    if (carried.Adjust)
        carried.Adjust(target, row);
    target.Post();
}

void CopyRows(TTable &source, TTable &target, const CarriedTable &carried)
{
    const std::vector<int> sourceColumns = SourceColumns(source, target);
    // No progress bar for a one-row copy, since the loop returns after its first row.
    if (!carried.FirstRowOnly)
        KozosWinTools->StartProgress(0, source.RecordCount());
    int row = 0;
    for (source.First(); !source.Eof(); source.Next()) {
        CopyRow(source, target, sourceColumns, carried, row++);
        // An empty source copies nothing, even for a first-row-only table.
        if (carried.FirstRowOnly)
            return;
        KozosWinTools->StepProgress(1);
    }
}

// All rows or none: a target that already holds rows (an earlier, unfinished opening) is kept
// as it is, and a row that cannot be stored undoes the whole table.
bool CarryOverTable(const QString &dataDir, int year, const CarriedTable &carried, QStringList &log)
{
    const QString targetName = TZKDB::YearCodeTableName(year, carried.Code);
    try {
        TTable target;
        OpenYearTable(target, dataDir, targetName, false);
        // A target that already holds rows counts as carried over, so CarryOverPrevYear still
        // reports success for it.
        if (!target.IsEmpty())
            return true;
        TTable source;
        OpenYearTable(source, dataDir, TZKDB::YearCodeTableName(year - 1, carried.Code), true);
        TTransaction transaction;
        transaction.Add(target);
        transaction.Start();
        CopyRows(source, target, carried);
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        const QString line = QStringLiteral("%1: az előző év adatai nem vehetők át, a tábla üres maradt: %2")
                                 .arg(targetName, QString::fromUtf8(error.what()));
        qCWarning(lcDatabase) << line;
        log.append(line);
        return false;
    }
}

// Index rebuild

QString RebuildFields(const QString &fields)
{
    // Layouts list index fields with ',' but AddIndex takes ';', e.g. "PKOD,F02" becomes
    // "PKOD;F02".
    return QString(fields).replace(QLatin1Char(','), QLatin1Char(';'));
}

IndexedTable Indexed(const QString &name, const TableLayout &layout)
{
    IndexedTable table{name, RebuildFields(layout.Key), {}};
    for (const IndexSpec &index : layout.Indexes)
        table.Secondary.push_back({index.Name, RebuildFields(index.Fields)});
    return table;
}

std::vector<IndexedTable> CompanyIndexedTables()
{
    // The company-wide tables, with key and index fields written directly in ';' form rather than
    // taken from layouts.
    return {
        {QStringLiteral("nfolyo"), QStringLiteral("F00"),
         {{QStringLiteral("egyezind"), QStringLiteral("EVSZAM;EGYEZ")},
          {QStringLiteral("hivszamidx"), QStringLiteral("PKOD;F02;F03")}}},
        {QStringLiteral("partner"), QStringLiteral("Partner_Kod"),
         {{QStringLiteral("Nevindex"), QStringLiteral("Partner_Nev;Partner_Kod")},
          {QStringLiteral("Irszindex"), QStringLiteral("Partner_Telephelyirsz;Partner_Kod")},
          {QStringLiteral("Csoportindex"), QStringLiteral("Partner_Cskod;Partner_Nev;Partner_Kod")},
          {QStringLiteral("Cimindex"),
           QStringLiteral("Partner_Telephelyirsz;Partner_Telephelyvaros;Partner_Telephelyutca")}}},
        {QStringLiteral("partnereu"), QStringLiteral("Partner_Kod"), {}},
        {QStringLiteral("munksz"), QStringLiteral("M01"), {}},
        {QStringLiteral("deviza1"), QStringLiteral("ROVNEV"), {}},
        {QStringLiteral("deviza2"), QStringLiteral("ROVNEV;BANKKOD;DEVDAT"), {}},
        {QStringLiteral("bank"), QStringLiteral("BANKKOD"), {{QStringLiteral("Rovnevidx"), QStringLiteral("RNEV")}}},
        {QStringLiteral("npass"), QStringLiteral("Pass_sorszam"),
         {{QStringLiteral("Nevindex"), QStringLiteral("Pass_nev;Pass_jelszo")}}},
        {QStringLiteral("kjog"), QStringLiteral("jog"), {}},
        {QStringLiteral("kkamat"), QStringLiteral("ERVKEZD;ERVVEG"), {}},
        {QStringLiteral("nceg"), QStringLiteral("ceg_nev"), {}},
        {QStringLiteral("nman"), QStringLiteral("nev;SORSZAM"), {}},
        {QStringLiteral("grafika"), QStringLiteral("listakod"), {}},
        {QStringLiteral("greszlet"), QStringLiteral("listakod;oszlopsz"), {}},
    };
}

// Every user's input tables of the year found in the directory, by user number, each user's
// A, M and F in turn.
std::vector<IndexedTable> UserIndexedTables(const QString &dataDir, int year)
{
    // Matches N, the year padded to four digits, a user number of at least two digits and the kind
    // letter, in any letter case. For example, N<year>07A.db gives user 07 and kind A.
    const QRegularExpression pattern(QStringLiteral("^N%1(\\d{2,})([AMF])\\.db$").arg(year, 4, 10, QLatin1Char('0')),
                                     QRegularExpression::CaseInsensitiveOption);
    struct Found
    {
        qint64 User;
        int Kind;
        QString Name;
    };
    std::vector<Found> found;
    for (const QString &entry : QDir(dataDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch())
            continue;
        // Kinds sort by their position in UserInputKinds, not by letter.
        const int kind = int(UserInputKinds().indexOf(match.captured(2).toUpper()));
        // The user number is parsed as a number so that user 100 sorts after 99, which text order
        // would not do.
        found.push_back({match.captured(1).toLongLong(), kind, TableFile::BaseName(entry)});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return std::tie(a.User, a.Kind, a.Name) < std::tie(b.User, b.Kind, b.Name);
    });
    std::vector<IndexedTable> tables;
    for (const Found &table : found)
        tables.push_back(Indexed(table.Name, UserInputLayout(UserInputKinds().at(table.Kind))));
    return tables;
}

std::vector<IndexedTable> YearIndexedTables(const QString &dataDir, int year)
{
    std::vector<IndexedTable> tables = UserIndexedTables(dataDir, year);
    // The SAV table comes after all user tables and before the master tables.
    tables.push_back(Indexed(TZKDB::YearTableName(year, QStringLiteral("SAV")), EntryLayout()));
    // Code and year offset of each master table in rebuild order; ANA with offset 1 is the next
    // year's ANA table, which bears this year's rebuild.
    std::vector<std::pair<QString, int>> order{
        {"ARC", 0}, {"ANA", 0}, {"ANA", 1}, {"MTE", 0}, {"HOO", 0}, {"ADO", 0}, {"AKK", 0}, {"ALT", 0}, {"TIL", 0},
        {"OSZ", 0}, {"TBL", 0}, {"AFT", 0}, {"STA", 0}, {"KKA", 0}, {"NAP", 0}, {"ZAR", 0}, {"ZAS", 0}};
    for (int number = 1; number <= UserTableCount; ++number)
        order.emplace_back(UserTableCode(number), 0);
    const std::vector<YearTableSpec> specs = YearTableSpecs();
    for (const auto &[code, offset] : order) {
        // Every code and offset pair here must exist in YearTableSpecs, since the match is
        // dereferenced without a check.
        const auto spec = std::find_if(specs.cbegin(), specs.cend(), [&](const YearTableSpec &candidate) {
            return candidate.Code == code && candidate.YearOffset == offset;
        });
        tables.push_back(Indexed(SpecTableName(*spec, year), spec->Layout));
    }
    return tables;
}

void AddIndexes(TTable &table, const IndexedTable &indexed)
{
    table.SetTableName(indexed.Name);
    // The primary key is added unnamed; every secondary index is added case-insensitive.
    table.AddIndex(QString(), indexed.Primary, ixPrimary);
    for (const IndexSpec &index : indexed.Secondary)
        table.AddIndex(index.Name, index.Fields, ixCaseInsensitive);
}

} // namespace

QString TZKDB::YearCodeTableName(int year, const QString &code)
{
    // AFT has its own naming through AftTableName; every other code uses YearTableName.
    return code == QLatin1String("AFT") ? AftTableName(year) : YearTableName(year, code);
}

bool TZKDB::YearExists(int year)
{
    // Years below 1 never exist. Otherwise the year exists when every offset-0 table file of it is
    // present.
    if (year < 1)
        return false;
    const QStringList names = YearTableNames(year);
    return std::all_of(names.cbegin(), names.cend(),
                       [this](const QString &name) { return TableFile::Exists(DataDir, name); });
}

int TZKDB::CreateYear(int year, bool fromPrevYear)
{
    // Cleared only here; FillNewYear, the carry-over and the SAV step all append to this log.
    CreateLog.clear();
    KozosWinTools->SetActivityText(QStringLiteral("Évnyitás"));
    const std::vector<YearTableSpec> specs = YearTableSpecs();
    KozosWinTools->StartProgress(0, int(specs.size()));
    TQuery query;
    query.SetDatabaseName(DataDir);
    QStringList created;
    QString current;
    // current holds the table being made, so the catch below can name it in the log line.
    const auto createMissing = [&](const YearTableSpec &spec) {
        current = SpecTableName(spec, year);
        // An existing HOO is passed over without a line.
        if ((spec.Code == QLatin1String("HOO") && TableFile::Exists(DataDir, current)) || SkipExisting(current))
            return;
        CreateTable(query, current, spec.Layout);
        // Recorded as soon as the table exists, so a failed import deletes it even if later steps
        // added indexes or rows.
        created << current;
        for (const IndexSpec &index : spec.Layout.Indexes)
            CreateIndex(query, current, index.Name, index.Fields);
        if (!spec.Layout.InitialRow.isEmpty())
            ExecQuery(query, InitialRowLines(spec.Layout, current));
        KozosWinTools->StepProgress(1);
    };
    int result = -1;
    try {
        for (const YearTableSpec &spec : specs)
            createMissing(spec);
        // Cleared so that an exception thrown after creation gives a log line without a table
        // name.
        current.clear();
        query.Close();
        result = FillNewYear(*this, year, fromPrevYear, created);
    } catch (const std::exception &error) {
        query.Close();
        const QString line = DataDir + current + QStringLiteral(".db: a tábla nem hozható létre: ")
                             + QString::fromUtf8(error.what());
        qCWarning(lcDatabase) << line;
        CreateLog << line << FatalLogLine;
    }
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result;
}

int TZKDB::CreateWorkTables(int year, int user, bool savTable)
{
    // With savTable, as FillNewYear calls it, the opening's log is kept and its lines count in the
    // result.
    if (!savTable)
        CreateLog.clear();
    TQuery query;
    query.SetDatabaseName(DataDir);
    try {
        for (const WorkTable &table : WorkTables(year, user, savTable)) {
            if (SkipExisting(table.Name))
                continue;
            CreateTable(query, table.Name, table.Layout);
            for (const IndexSpec &index : table.Layout.Indexes)
                CreateIndex(query, table.Name, index.Name, index.Fields);
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "a munkatáblák nem hozhatók létre:" << error.what();
        query.Close();
        CreateLog.append(FatalLogLine);
        return -1;
    }
    query.Close();
    // The number of log lines, so 0 means nothing was logged, and -1 is left for failure.
    return int(CreateLog.size());
}

void TZKDB::AddInputIndexes(TTable &table, QChar kind)
{
    try {
        // An index is re-added only when it is missing, lists other fields (compared ignoring
        // case) or carries any option. Errors are only logged, so the table stays usable without
        // the index.
        for (const IndexSpec &index : UserInputLayout(kind).Indexes) {
            const QString fields = RebuildFields(index.Fields);
            const TIndexDef *held = table.IndexDefs().Find(index.Name);
            // Created case-sensitive, as the text columns compare: only so can an equality use it.
            if (!held || held->Fields.compare(fields, Qt::CaseInsensitive) != 0 || held->Options != 0)
                table.AddIndex(index.Name, fields, 0);
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "input table index not added:" << table.TableName() << error.what();
    }
}

bool TZKDB::CarryOverPrevYear(int year)
{
    KozosWinTools->SetActivityText(QStringLiteral("Előző év adatainak átvétele"));
    bool carried = true;
    for (const CarriedTable &table : CarriedTables())
        carried = CarryOverTable(DataDir, year, table, CreateLog) && carried;
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return carried;
}

int TZKDB::RebuildIndexes(TTable &table, bool yearPart, QString &failedTable, int year)
{
    KozosWinTools->SetActivityText(QStringLiteral("Indexelés"));
    int result = 0;
    QString current;
    try {
        // The one table object is closed and reused; AddIndexes points it at each table in turn.
        table.Close();
        table.SetDatabaseName(DataDir);
        const std::vector<IndexedTable> tables = yearPart ? YearIndexedTables(DataDir, year) : CompanyIndexedTables();
        KozosWinTools->StartProgress(0, int(tables.size()));
        for (const IndexedTable &indexed : tables) {
            current = indexed.Name;
            // Tables that do not exist, or whose index files could not be deleted, are passed over
            // without counting as a failure.
            if (TableFile::Exists(DataDir, indexed.Name) && DeleteIndexFiles(DataDir + indexed.Name)) {
                KozosWinTools->SetActivityText(indexed.Name);
                AddIndexes(table, indexed);
            }
            KozosWinTools->StepProgress(1);
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RebuildIndexes:" << current << error.what();
        // The first exception ends the rebuild; tables after it in the list keep their old
        // indexes.
        failedTable = DataDir + current + QStringLiteral(".db");
        result = -1;
    }
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result;
}

QList<int> TZKDB::IndexedYears()
{
    // Captures the prefix letter, the four-digit year and the rest of the name, in any letter
    // case.
    const QRegularExpression yearFile(QStringLiteral("^([NK])(\\d{4})(\\w*)\\.db$"),
                                      QRegularExpression::CaseInsensitiveOption);
    std::set<int> candidates;
    std::set<int> years;
    for (const QString &entry : QDir(DataDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = yearFile.match(entry);
        if (!match.hasMatch())
            continue;
        const int year = match.captured(2).toInt();
        // An N file only proposes its year, which YearExists must confirm; a K file ending in AFA
        // adds its year directly.
        if (match.captured(1).toUpper() == QLatin1String("N"))
            candidates.insert(year);
        else if (match.captured(3).toUpper() == QLatin1String("AFA"))
            years.insert(year);
    }
    for (int year : candidates) {
        if (YearExists(year))
            years.insert(year);
    }
    // std::set keeps the years unique and ascending.
    return QList<int>(years.cbegin(), years.cend());
}

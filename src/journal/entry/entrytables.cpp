/*
 * Opens and closes the tables one entry window works on, a set chosen by its job. Open first runs
 * the job's steps, which open the rows the window starts on one after another behind a progress
 * bar. It then checks that each shared table's file exists, and for each shared slot it keeps a
 * name and an opener closure. Shared runs that closure on first access only. Close empties the
 * openers and closes every table, so a failed Open and the destructor both leave nothing open.
 */
#include "journal/entry/entrytables.h"

#include "database/context/kozoswintools.h"
#include "database/books/zkdb.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/tablefile.h"

#include <utility>

namespace {

// The progress bar advances this much per table opened.
constexpr int ProgressStep = 10;

// Zero-pads to at least two digits: 3 gives "03" and 12 stays "12"; a wider number is not cut.
QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// What names the table in the log line of a failed step; Open opens it into its member table and
// reports success.
struct TEntryTables::TStep
{
    const char *What;
    std::function<bool()> Open;
};

// Which is the slot in m_shared, m_openers and m_names; TableName is the file whose existence Open
// checks; Open opens the table it is given.
struct TEntryTables::TSharedStep
{
    TShared Which;
    QString TableName;
    std::function<bool(TTable &)> Open;
};

TEntryTables::TEntryTables(TZKDB &db)
    : m_db(db)
{
}

TEntryTables::~TEntryTables()
{
    Close();
}

std::vector<TEntryTables::TStep> TEntryTables::Steps(TEntryTag tag, int year, int user)
{
    // Maintenance has a single step: the year's SAV opened exclusively into Arc. The other jobs
    // open the user's A table twice, into Arc and Documents, then the F table into Fo. The lambdas
    // capture this, so they are only valid while the object lives.
    if (tag == TEntryTag::Archive)
        return {{"N<yyyy>SAV", [this, year] { return OpenExclusive(Arc, TZKDB::YearTableName(year, QStringLiteral("SAV"))); }}};
    return {{"A", [this, year, user] { return OpenInputTable(Arc, year, user, u'A'); }},
            {"A", [this, year, user] { return OpenInputTable(Documents, year, user, u'A'); }},
            {"F", [this, year, user] { return OpenInputTable(Fo, year, user, u'F'); }}};
}

std::vector<TEntryTables::TSharedStep> TEntryTables::SharedSteps(TEntryTag tag, int year, int user)
{
    TZKDB &db = m_db;
    const QString nap = TZKDB::YearTableName(year, QStringLiteral("NAP"));
    // Both column copies open the same NAP table but sit in different slots, so each keeps its own
    // position.
    const TSharedStep columns{TShared::Columns, nap, [&db, year](TTable &table) { return db.OpenNapTable(table, year); }};
    const TSharedStep lookupColumns{TShared::LookupColumns, nap,
                                    [&db, year](TTable &table) { return db.OpenNapTable(table, year); }};
    const auto openPartners = [&db](TTable &table) {
        return db.OpenTable(QStringLiteral("partner"), QStringLiteral("NevIndex"), table);
    };
    const TSharedStep partners{TShared::Partners, QStringLiteral("partner"), openPartners};
    const TSharedStep lookupPartners{TShared::LookupPartners, QStringLiteral("partner"), openPartners};
    const TSharedStep openItems{TShared::Folyo, QStringLiteral("nfolyo"),
                                [&db](TTable &table) { return db.OpenNfolyoTable(table); }};
    const TSharedStep workNumbers{TShared::WorkNumbers, QStringLiteral("munksz"),
                                  [&db](TTable &table) { return db.OpenMunkszTable(table); }};
    const TSharedStep vatRates{TShared::VatRates, TZKDB::AftTableName(year),
                               [&db, year](TTable &table) { return db.OpenAfaTable(table, year); }};
    // The user's work-number items in the monthly window, the posted ones in maintenance.
    const int itemsUser = tag == TEntryTag::Archive ? 0 : user;
    const TSharedStep workItems{
        TShared::WorkItems,
        TZKDB::YearTableName(year, itemsUser == 0 ? QStringLiteral("MTE") : TwoDigits(itemsUser) + QLatin1Char('M')),
        [&db, year, itemsUser](TTable &table) { return db.OpenMteTable(table, year, itemsUser); }};
    // Opening takes no automatic codes, work items, work numbers or VAT rates, so their openers
    // stay empty and Shared returns them closed. Archive leaves the switch for the last list,
    // which has one partner copy and no automatic codes.
    switch (tag) {
    case TEntryTag::Entry:
        return {columns,
                lookupColumns,
                {TShared::AutoCodes, TZKDB::YearTableName(year, QStringLiteral("AKK")),
                 [&db, year](TTable &table) { return db.OpenAkkTable(table, year); }},
                workItems,
                workNumbers,
                partners,
                lookupPartners,
                vatRates,
                openItems};
    case TEntryTag::Opening:
        return {columns, lookupColumns, partners, lookupPartners, openItems};
    case TEntryTag::Archive:
        break;
    }
    return {columns, lookupColumns, partners, workItems, workNumbers, vatRates, openItems};
}

bool TEntryTables::Open(TEntryTag tag, int year, int user)
{
    const std::vector<TStep> steps = Steps(tag, year, user);
    const std::vector<TSharedStep> shared = SharedSteps(tag, year, user);
    // The range is the number of steps times ProgressStep, and each opened step advances by the
    // same amount, so a full run ends at 100 percent.
    KozosWinTools->StartProgress(0, int(steps.size()) * ProgressStep);
    bool opened = true;
    for (const TStep &step : steps) {
        // The first failing step ends the loop; the steps after it are not tried.
        if (!step.Open()) {
            qCWarning(lcJournal) << "entry table not opened:" << step.What << "year" << year << "user" << user;
            opened = false;
            break;
        }
        KozosWinTools->StepProgress(ProgressStep);
    }
    KozosWinTools->HideProgress();
    // A shared list's file is only looked for here: the list opens when first asked for.
    for (auto step = shared.begin(); opened && step != shared.end(); ++step) {
        if (!TableFile::Exists(m_db.DataDir, step->TableName)) {
            qCWarning(lcJournal) << "entry table missing:" << step->TableName << "year" << year << "user" << user;
            opened = false;
            break;
        }
        const size_t i = size_t(step->Which);
        m_names[i] = step->TableName;
        // The closure copies the step's opener and binds slot i, so calling it opens m_shared[i]
        // under the name logged by Shared.
        m_openers[i] = [this, i, open = step->Open] { return open(m_shared[i]); };
    }
    if (!opened)
        Close();
    return opened;
}

TTable &TEntryTables::Shared(TShared which)
{
    const size_t i = size_t(which);
    if (m_openers[i]) {
        // std::exchange empties the slot before the opener runs, so each table is tried once. A
        // failure is logged once, and later calls return the closed table without trying again.
        const std::function<bool()> open = std::exchange(m_openers[i], nullptr);
        if (!open())
            qCWarning(lcJournal) << "entry table not opened:" << m_names[i];
    }
    return m_shared[i];
}

void TEntryTables::Refresh()
{
    // SharedAsIs never opens a table, so refreshing touches only tables already in use. A table
    // that is not active, or is being edited, is skipped and keeps its pending changes.
    for (TTable *table : {&Arc, &SharedAsIs(TShared::AutoCodes), &SharedAsIs(TShared::Columns), &SharedAsIs(TShared::Partners),
                          &SharedAsIs(TShared::Folyo), &SharedAsIs(TShared::VatRates), &SharedAsIs(TShared::WorkItems)}) {
        if (table->Active() && table->State() == TDataSetState::dsBrowse)
            table->Refresh();
    }
}

// The user's input table of the kind; the A, M and F tables are created when the A table is
// missing (an F or M table left from before is kept), and a table made before an index of its
// layout gets it.
bool TEntryTables::OpenInputTable(TTable &table, int year, int user, QChar kind)
{
    const QString name = TZKDB::YearTableName(year, TwoDigits(user) + kind);
    const QString cashBank = TZKDB::YearTableName(year, TwoDigits(user) + QLatin1Char('A'));
    // The tables are created only when the A table's file is missing, and a negative result of
    // CreateWorkTables counts as failure. When the A table exists, nothing is created for a
    // missing F table.
    if (!TableFile::Exists(m_db.DataDir, cashBank) && m_db.CreateWorkTables(year, user, false) < 0) {
        qCWarning(lcJournal) << "input tables not created:" << m_db.CreateLog;
        return false;
    }
    if (!OpenExclusive(table, name))
        return false;
    // Runs on every successful open; per the comment above, it adds an index the table was made
    // without.
    m_db.AddInputIndexes(table, kind);
    return true;
}

bool TEntryTables::OpenExclusive(TTable &table, const QString &tableName)
{
    // The table is closed first so that the exclusive flag applies to the next opening; the empty
    // index name goes to OpenTable.
    table.Close();
    table.SetExclusive(true);
    return m_db.OpenTable(tableName, QString(), table);
}

void TEntryTables::Close()
{
    // The openers are emptied first, so a Shared call after Close returns a closed table instead
    // of reopening it.
    m_openers.fill(nullptr);
    for (TTable *table : {&Arc, &Documents, &Fo})
        m_db.CloseTable(*table);
    for (TTable &table : m_shared)
        m_db.CloseTable(table);
}

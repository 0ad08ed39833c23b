#include "journal/entry/entrytables.h"

#include "database/context/kozoswintools.h"
#include "database/books/zkdb.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/tablefile.h"

#include <functional>
#include <vector>

namespace {

// The progress bar advances this much per table opened.
constexpr int ProgressStep = 10;

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

struct TEntryTables::TStep
{
    const char *What;
    std::function<bool()> Open;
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
    TZKDB &db = m_db;
    const TStep columns{"N<yyyy>NAP", [&db, this, year] { return db.OpenNapTable(Columns, year); }};
    const TStep lookupColumns{"N<yyyy>NAP", [&db, this, year] { return db.OpenNapTable(LookupColumns, year); }};
    const TStep cashBank{"A", [this, year, user] { return OpenInputTable(Arc, year, user, u'A'); }};
    const TStep documents{"A", [this, year, user] { return OpenInputTable(Documents, year, user, u'A'); }};
    const TStep invoices{"F", [this, year, user] { return OpenInputTable(Fo, year, user, u'F'); }};
    const TStep partners{"partner", [&db, this] {
        return db.OpenTable(QStringLiteral("partner"), QStringLiteral("NevIndex"), Partners);
    }};
    const TStep openItems{"nfolyo", [&db, this] { return db.OpenNfolyoTable(Folyo); }};
    const TStep workNumbers{"munksz", [&db, this] { return db.OpenMunkszTable(WorkNumbers); }};
    const TStep vatRates{"K<yyyy>AFT", [&db, this, year] { return db.OpenAfaTable(VatRates, year); }};
    switch (tag) {
    case TEntryTag::Entry:
        return {columns, lookupColumns, cashBank, documents, invoices,
                {"N<yyyy>AKK", [&db, this, year] { return db.OpenAkkTable(AutoCodes, year); }},
                {"N<yyyy><uu>M", [&db, this, year, user] { return db.OpenMteTable(WorkItems, year, user); }},
                workNumbers, partners, vatRates, openItems};
    case TEntryTag::Opening:
        return {columns, lookupColumns, cashBank, documents, invoices, partners, openItems};
    case TEntryTag::Archive:
        break;
    }
    return {columns, lookupColumns,
            {"N<yyyy>SAV", [this, year] { return OpenExclusive(Arc, TZKDB::YearTableName(year, QStringLiteral("SAV"))); }},
            partners,
            {"N<yyyy>MTE", [&db, this, year] { return db.OpenMteTable(WorkItems, year, 0); }},
            workNumbers, vatRates, openItems};
}

bool TEntryTables::Open(TEntryTag tag, int year, int user)
{
    const std::vector<TStep> steps = Steps(tag, year, user);
    KozosWinTools->StartProgress(0, int(steps.size()) * ProgressStep);
    bool opened = true;
    for (const TStep &step : steps) {
        if (!step.Open()) {
            qCWarning(lcJournal) << "entry table not opened:" << step.What << "year" << year << "user" << user;
            opened = false;
            break;
        }
        KozosWinTools->StepProgress(ProgressStep);
    }
    KozosWinTools->HideProgress();
    if (!opened)
        Close();
    return opened;
}

// The user's input table of the kind; the A, M and F tables are created when the A table is
// missing (an F or M table left from before is kept), and a table made before an index of its
// layout gets it.
bool TEntryTables::OpenInputTable(TTable &table, int year, int user, QChar kind)
{
    const QString name = TZKDB::YearTableName(year, TwoDigits(user) + kind);
    const QString cashBank = TZKDB::YearTableName(year, TwoDigits(user) + QLatin1Char('A'));
    if (!TableFile::Exists(m_db.DataDir, cashBank) && m_db.CreateWorkTables(year, user, false) < 0) {
        qCWarning(lcJournal) << "input tables not created:" << m_db.CreateLog;
        return false;
    }
    if (!OpenExclusive(table, name))
        return false;
    m_db.AddInputIndexes(table, kind);
    return true;
}

bool TEntryTables::OpenExclusive(TTable &table, const QString &tableName)
{
    table.Close();
    table.SetExclusive(true);
    return m_db.OpenTable(tableName, QString(), table);
}

void TEntryTables::Close()
{
    for (TTable *table : {&Arc, &Documents, &Fo, &Folyo, &Columns, &LookupColumns, &AutoCodes, &WorkItems, &WorkNumbers,
                          &Partners, &VatRates})
        m_db.CloseTable(*table);
}

// The entry window's posting run on the posting benchmark's 10,000 mixed entries, against the
// posting core alone on the same data in the same run.
//
// BM_WindowPosting posts as "Könyvelés" does, page by page (cash/bank drawer 1, customer and
// supplier invoices of drawer 2: three runs): the row check, the loop with its flags, the
// usage count, the posting document's rows and the removal of the posted rows with their
// work-number items. BM_WindowPosting's row check returns no lines; BM_WindowPostingChecked
// runs the whole-entry check on every row, as the window does. BM_CoreFloor posts the same entries with PostEntry
// and PostFolyoEntry per entry, each with its input row flagged, as the posting benchmark does.
// The control record opens every period, as a new year has them all closed.
#include "benchmain.h"
#include "postingmix.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/records/vezerlo.h"
#include "journal/checks/entrychecks.h"
#include "journal/posting/entryposting.h"
#include "journal/posting/postingdocument.h"
#include "journal/entry/rowfilter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace PostingMix;

constexpr int EntryCount = 10000;

class Workspace
{
public:
    Workspace()
    {
        UseTemporaryHome(m_root.path());
        InitProgramContext();
        Param->Ev = Year;
        Param->UserNo = User;
        m_book = std::make_unique<TPostingBook>(Path(QStringLiteral("template")), EntryCount);
        OpenPeriods(m_book->Dir());
    }
    ~Workspace()
    {
        m_book.reset();
        FinalizeProgramContext();
    }

    const TPostingBook &Book() const { return *m_book; }
    QString Path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    QString Copy(const QString &name) const
    {
        const QString dir = Path(name);
        QDir(dir).removeRecursively();
        CopyDirectory(m_book->Dir(), dir);
        return dir;
    }

private:
    static void OpenPeriods(const QString &dir)
    {
        TZKDB db(dir);
        TTable til;
        if (!db.OpenVezerloTable(til, Year))
            throw std::runtime_error("no control record");
        TVezerlo rec;
        rec.PeriodFlags.fill(1);
        db.WriteVezerlo(til, rec);
        db.CloseVezerloTable(til);
    }

    QTemporaryDir m_root;
    std::unique_ptr<TPostingBook> m_book;
};

Workspace &Space()
{
    static Workspace workspace;
    return workspace;
}

double MaxRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The window's tables of one posting run.
struct WindowTables
{
    TTable Cash, Invoices, Items, CheckColumns, CheckPartners;
};

enum class RowCheck { None, WholeEntry };

// The whole-entry check runs on every row with its full cost; the generated entries leave
// fields it asks for blank (partners, dates, VAT rates), so its lines are counted, not acted on.
void SetRowChecks(TEntryPosting &posting, RowCheck kind, const EntryChecks::TContext &context, int &lines)
{
    if (kind == RowCheck::None) {
        posting.SetCashBankCheck([](const TSorAdat &) { return QStringList{}; });
        posting.SetFolyoCheck([](const TSorAdatFolyo &) { return QStringList{}; });
        return;
    }
    posting.SetCashBankCheck([&context, &lines](const TSorAdat &row) {
        TSorAdat checked = row;
        QStringList found;
        EntryChecks::CheckCashBankEntry(context, checked, found);
        lines += int(found.size());
        return QStringList{};
    });
    posting.SetFolyoCheck([&context, &lines](const TSorAdatFolyo &row) {
        QStringList found;
        EntryChecks::CheckFolyoEntry(context, row, found);
        lines += int(found.size());
        return QStringList{};
    });
}

// One page of the window: its input table through the window's row filter, posted, listed
// and removed. The number of entries posted.
int PostPage(TZKDB &db, WindowTables &tables, TTable &input, TEntryPage page, int drawer, RowCheck check,
             int &checkLines)
{
    input.SetFiltered(false);
    input.SetFilter(RowFilterText(TEntryTag::Entry, PageKind(page), false, drawer));
    input.SetFiltered(true);
    TPostingTables posting{TEntryTag::Entry, page, Year, &input, &tables.Items};
    TEntryPosting run(db, posting);
    const EntryChecks::TContext context{db, tables.CheckColumns, tables.CheckPartners, TEntryTag::Entry, *Param};
    SetRowChecks(run, check, context, checkLines);
    const TPostingRun result = run.Post();
    if (!result.TablesOpened || result.Result != TPostingResult::Ok)
        throw std::runtime_error(("window posting failed: " + result.Lines.join(QLatin1Char('|'))).toStdString());
    PostingDocument::TDocument document = PostingDocument::Layout(TEntryTag::Entry, page, PostingDocument::TKind::Posted);
    PostingDocument::AddRows(document, result.Posted);
    PostingDocument::AddRows(document, result.PostedFolyo);
    if (!run.DeletePostedInputRows())
        throw std::runtime_error("posted rows not removed");
    return result.PostedCount();
}

void WindowPosting(benchmark::State &state, RowCheck check)
{
    Space();
    int posted = 0;
    int checkLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = Space().Copy(QStringLiteral("window"));
        state.ResumeTiming();
        try {
            TZKDB db(dir);
            WindowTables tables;
            if (!db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), tables.Cash)
                || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), tables.Invoices)
                || !db.OpenMteTable(tables.Items, Year, User) || !db.OpenPartnerTable(tables.CheckPartners)
                || !db.OpenNapTable(tables.CheckColumns, Year))
                throw std::runtime_error("the window's tables cannot be opened");
            posted = PostPage(db, tables, tables.Cash, TEntryPage::CashBank, 1, check, checkLines);
            posted += PostPage(db, tables, tables.Invoices, TEntryPage::Customer, 2, check, checkLines);
            posted += PostPage(db, tables, tables.Invoices, TEntryPage::Supplier, 2, check, checkLines);
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    if (posted != EntryCount)
        state.SkipWithError("not every entry was posted");
    state.SetItemsProcessed(state.iterations() * EntryCount);
    state.counters["max_rss_mb"] = MaxRssMb();
    state.counters["check_lines"] = checkLines;
}

void BM_WindowPosting(benchmark::State &state)
{
    WindowPosting(state, RowCheck::None);
}

void BM_WindowPostingChecked(benchmark::State &state)
{
    WindowPosting(state, RowCheck::WholeEntry);
}

// The posting core alone on the same entries (PostEntry and PostFolyoEntry per entry, its input
// row flagged): the window's run cannot post with less than the core does.
void BM_CoreFloor(benchmark::State &state)
{
    Space();
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = Space().Copy(QStringLiteral("core"));
        state.ResumeTiming();
        try {
            PostEntries(dir, Space().Book().Entries(), EntryCount);
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    state.SetItemsProcessed(state.iterations() * EntryCount);
    state.counters["max_rss_mb"] = MaxRssMb();
}
// One posting run a process run.
void Once(const std::string &name, void (*step)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name.c_str(), step)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

const bool WindowPostingAlternates = RunAlternately({"BM_WindowPosting", "BM_CoreFloor",
    [](const std::string &name) { Once(name, BM_WindowPosting); },
    [](const std::string &name) { Once(name, BM_CoreFloor); }});
const bool CheckedPostingAlternates = RunAlternately({"BM_WindowPostingChecked", "BM_CoreFloor",
    [](const std::string &name) { Once(name, BM_WindowPostingChecked); },
    [](const std::string &name) { Once(name, BM_CoreFloor); }});

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks(argc, argv);
    return 0;
}

// The entry window's posting run on the posting benchmark's 10,000 mixed entries, against the
// posting core alone on the same data in the same run.
//
// BM_WindowPosting posts as "Könyvelés" does, page by page (cash/bank drawer 1, customer and
// supplier invoices of drawer 2: three runs): the row check, the loop with its flags, the
// usage count, the posting document's rows and the removal of the posted rows with their
// work-number items. The row check is a callable that returns no lines: the whole-entry check
// itself is not part of this measurement. BM_CoreFloor posts the same entries with PostEntry
// and PostFolyoEntry per entry, each with its input row flagged, as the posting benchmark does.
// The control record opens every period, as a new year has them all closed.
#include "benchmain.h"
#include "postingmix.h"

#include "database/param.h"
#include "database/programcontext.h"
#include "database/vezerlo.h"
#include "journal/entryposting.h"
#include "journal/postingdocument.h"
#include "journal/rowfilter.h"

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

// One page of the window: its input table through the window's row filter, posted, listed
// and removed. The number of entries posted.
int PostPage(TZKDB &db, TTable &input, TTable &items, TTable &folyo, TTable &partners, TTable &columns,
             TEntryPage page, int drawer)
{
    input.SetFiltered(false);
    input.SetFilter(RowFilterText(TEntryTag::Entry, PageKind(page), false, drawer));
    input.SetFiltered(true);
    TPostingTables tables{TEntryTag::Entry, page, Year, &input, &items, &folyo, &partners, &columns};
    TEntryPosting posting(db, tables);
    posting.SetCashBankCheck([](const TSorAdat &) { return QStringList{}; });
    posting.SetFolyoCheck([](const TSorAdatFolyo &) { return QStringList{}; });
    const TPostingRun run = posting.Post();
    if (!run.TablesOpened || run.Result != 0)
        throw std::runtime_error("window posting failed");
    PostingDocument::TDocument document = PostingDocument::Layout(TEntryTag::Entry, page, PostingDocument::TKind::Posted);
    PostingDocument::AddRows(document, run.Posted);
    PostingDocument::AddRows(document, run.PostedFolyo);
    if (!posting.RemovePostedRows())
        throw std::runtime_error("posted rows not removed");
    return run.PostedCount();
}

void BM_WindowPosting(benchmark::State &state)
{
    Space();
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = Space().Copy(QStringLiteral("window"));
        state.ResumeTiming();
        try {
            TZKDB db(dir);
            TTable cash, invoices, items, folyo, partners, columns;
            if (!db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), cash)
                || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoices)
                || !db.OpenMteTable(items, Year, User) || !db.OpenNfolyoTable(folyo)
                || !db.OpenPartnerTable(partners) || !db.OpenNapTable(columns, Year))
                throw std::runtime_error("the window's tables cannot be opened");
            posted = PostPage(db, cash, items, folyo, partners, columns, TEntryPage::CashBank, 1);
            posted += PostPage(db, invoices, items, folyo, partners, columns, TEntryPage::Customer, 2);
            posted += PostPage(db, invoices, items, folyo, partners, columns, TEntryPage::Supplier, 2);
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    if (posted != EntryCount)
        state.SkipWithError("not every entry was posted");
    state.SetItemsProcessed(state.iterations() * EntryCount);
    state.counters["max_rss_mb"] = MaxRssMb();
}
BENCHMARK(BM_WindowPosting)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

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
BENCHMARK(BM_CoreFloor)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

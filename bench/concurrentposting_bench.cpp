// How long listing runs keep another user's posting waiting. A run reads every company file
// from one state of the books and holds those reads until it ends, so a posting whose commit
// writes one of them waits for the end of the run: it waits for the readers, however long
// they read, and must not fail. On a copy of the generated year at the scale KELVAR_BENCH_SCALE
// asks for:
//   ListingHold/<listing>  Create and Compute of each listing through ComputeListing, its
//     tables dropped outside the timing: how long a run holds its reads (each listing's floor
//     is in its own benchmark)
//   PostingBesideListings/<n>  200 entries of the posting mix posted as the entry window
//     posts them, each in its own transaction with full sync, while n other processes each
//     run one of the n listings that hold their reads longest over and over on the same
//     folder (1: the longest; 3: the three longest, so that their reads overlap); each
//     posting comes after a pause drawn between nothing and the longest one's run time, so
//     that the postings fall on every moment of a run
//     floor (PostingAlone): the same postings with nothing else running
// The postings report their latency's median, 99th percentile and maximum in milliseconds
// (p50_ms, p99_ms, max_ms) and the postings that failed; beside the listings also the other
// processes' runs, failed runs and longest run. No posting may fail.
#include "benchcache.h"
#include "benchlistingmain.h"
#include "benchmain.h"
#include "postingmix.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"
#include "database/records/naploaltparadat.h"
#include "output/lists/listak.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"
#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afafolydata.h"
#include "reports/cashbook/pbanaldata.h"
#include "reports/events/gazdesdata.h"
#include "reports/frame/listingrun.h"
#include "reports/karton/kartondata.h"
#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/rendszamladata.h"
#include "reports/shopvat/boltkerdata.h"
#include "reports/vatregister/afanyilvdata.h"
#include "reports/vevoszall/vevoszalldata.h"
#include "reports/worknumber/munkszdata.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace PostingMix;
using Clock = std::chrono::steady_clock;

constexpr int Postings = 200;
// Postings before the timed ones, so that the first statements' preparation is not timed.
constexpr int WarmUp = 10;
// The months of the mix are spread as over this many entries.
constexpr int PlanSpan = 10000;
// The listing loop runs as another user.
constexpr int LoopUser = 2;
constexpr const char *LoopArgument = "--listing-loop";

QString g_workDir;
QString g_cacheRoot;
// The copy of the generated year the listings read and the postings write, made once.
std::unique_ptr<BenchCache::TRunFolder> g_runFolder;
QString g_booksDir;
// The median time of each listing's run, by name, as ListingHold measured it.
std::map<QString, double> g_holdMs;
// The next entry of the mix to record and post.
int g_nextEntry = 0;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The generated year copied once into the build tree's cache. The user's input item table is
// emptied: the generator left there the items of the year's vouchers under keys the new input
// rows take again.
const QString &BooksDir()
{
    if (!g_booksDir.isEmpty())
        return g_booksDir;
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    g_runFolder = std::make_unique<BenchCache::TRunFolder>();
    const QString dir = g_runFolder->Path() + QStringLiteral("/ceg");
    QDir().mkpath(dir);
    BenchCache::Copy(year.Dir, dir);
    TZKDB db(dir);
    TTable items;
    if (!db.OpenMteTable(items, Year, User))
        throw std::runtime_error("the user's input items cannot be opened");
    items.EmptyTable();
    db.CloseMteTable(items);
    g_booksDir = dir;
    return g_booksDir;
}

// The company a listing reads and what its window borrows: the database, the list object, the
// year's general parameters, the partners and the work numbers.
struct TBooks
{
    explicit TBooks(const QString &dir) : Db(dir), Listak(dir)
    {
        TTable alt;
        if (!Db.OpenAltTable(alt, Year))
            throw std::runtime_error("the general parameters cannot be opened");
        Db.ReadAltRow(alt, General);
        Db.CloseAltTable(alt);
        if (!Db.OpenPartnerTable(Partners) || !Db.OpenMunkszTable(WorkNumbers))
            throw std::runtime_error("the partners or the work numbers cannot be opened");
    }
    ~TBooks()
    {
        Db.CloseMunkszTable(WorkNumbers);
        Db.ClosePartnerTable(Partners);
    }

    TZKDB Db;
    TListak Listak;
    TNaploAltParAdat General;
    TTable Partners;
    TTable WorkNumbers;
};

// The result tables of one listing, exclusive as the windows make them, and its parameters,
// kept alive by its steps.
template<typename Params>
struct TRun
{
    TRun()
    {
        for (TTable *table : {&Result, &Detail, &Partners, &Items, &Vat})
            table->SetExclusive(true);
    }
    TTable Result, Detail, Partners, Items, Vat;
    Params P;
};

template<typename Params>
std::shared_ptr<TRun<Params>> NewRun()
{
    return std::make_shared<TRun<Params>>();
}

// A listing of the generated year with the options its benchmark uses: its window's steps
// without the route.
struct TListing
{
    QString Name;
    std::function<TListingSteps(TBooks &books)> Steps;
};

TListing Karton()
{
    return {QStringLiteral("Karton"), [](TBooks &b) {
                auto run = NewRun<TKartonParam>();
                run->P.Ev = qint16(Year);
                run->P.Reszletes = true;
                run->P.Magyar = true;
                return TListingSteps{
                    .Create = [&b, run] { return CreateKartonTemp(b.Listak, run->Result); },
                    .Compute = [&b, run] { return ComputeKarton(b.Db, run->Result, run->P); },
                    .Route = {},
                    .Drop = [run] { DropKartonTemp(run->Result); },
                    .Tables = KartonTables(Year),
                };
            }};
}

TListing VevoSzall(bool archive)
{
    return {archive ? QStringLiteral("VevoSzallArchive") : QStringLiteral("VevoSzallAna"), [archive](TBooks &b) {
                auto run = NewRun<TVevoSzallParam>();
                run->P.Ev = qint16(Year);
                run->P.Archivbol = archive;
                run->P.HonapTol = 0;
                run->P.HonapIg = 13;
                run->P.OszlopLista = archive ? QStringLiteral("31,45") : QStringLiteral("46");
                run->P.Reszletes = true;
                run->P.PartnerTable = &b.Partners;
                return TListingSteps{
                    .Create = [&b, run] { return CreateVevoSzallTemp(b.Listak, run->Result, run->Detail); },
                    .Compute = [&b, run] { return ComputeVevoSzall(b.Db, run->Result, run->Detail, run->P); },
                    .Route = {},
                    .Drop = [run] { DropVevoSzallTemp(run->Result, run->Detail); },
                    .Tables = VevoSzallTables(Year),
                };
            }};
}

TListing BoltKer(int listType)
{
    const QString name = listType == BoltKerList::Details ? QStringLiteral("BoltKerDetails")
                                                          : QStringLiteral("BoltKerComputation");
    return {name, [listType](TBooks &b) {
                auto run = NewRun<TBoltiKiskerListaParam>();
                run->P.Ev = qint16(Year);
                run->P.ListaTipus = qint16(listType);
                run->P.HonapTol = 0;
                run->P.HonapIg = 13;
                run->P.Honap = 12;
                run->P.Koef = 1;
                return TListingSteps{
                    .Create = [&b, run] { return CreateBoltKerTemp(b.Listak, run->Result, run->Detail, run->P); },
                    .Compute = [&b, run] { return ComputeBoltKer(b.Db, run->Result, run->Detail, run->P, b.General); },
                    .Route = {},
                    .Drop = [run] { DropBoltKerTemp(run->Result, run->Detail); },
                    .Tables = BoltKerTables(Year),
                };
            }};
}

// The register's parameters and, with suppliers, the unsettled items' beside them.
struct TAfaAnalParams
{
    TAFAAnalParam Register;
    TVevoSzallitoParam Unsettled;
};

TListing AfaAnal(const QString &name, int rendezes, int partnerFajta)
{
    return {name, [rendezes, partnerFajta](TBooks &b) {
                auto run = NewRun<TAfaAnalParams>();
                TAFAAnalParam &params = run->P.Register;
                params.Ev = qint16(Year);
                params.DatumTol = QStringLiteral("0101");
                params.DatumIg = QStringLiteral("1231");
                params.OszlopLista = QStringLiteral("46");
                params.Rendezes = qint16(rendezes);
                params.PartnerFajta = qint16(partnerFajta);
                params.Halasztas = 30;
                TVevoSzallitoParam &folyo = run->P.Unsettled;
                folyo.PartnerFajta = 2;
                folyo.DatumTol = DateTimeUtil::EncodeDate(Year, 1, 1);
                folyo.DatumIg = DateTimeUtil::EncodeDate(Year, 12, 31);
                folyo.AfaZarasDatum = folyo.DatumIg;
                folyo.PartnerTable = &b.Partners;
                const bool unsettled = partnerFajta == AfaAnalPartners::Suppliers;
                return TListingSteps{
                    .Create = [&b, run, unsettled] {
                        const bool created = CreateAfaAnalTemp(b.Listak, run->Result, run->Detail);
                        return unsettled ? CreateAfaFolyTemp(b.Listak, run->Partners, run->Items) && created : created;
                    },
                    .Compute = [&b, run, unsettled] {
                        const int result = ComputeAfaAnal(b.Db, run->Result, run->Detail, run->P.Register);
                        if (result != ListingResult::Data || !unsettled)
                            return result;
                        return ComputeAfaFoly(b.Db, run->Partners, run->Items, run->P.Unsettled) == ListingResult::Failed
                            ? ListingResult::Failed
                            : result;
                    },
                    .Route = {},
                    .Drop = [run] {
                        DropAfaAnalTemp(run->Result, run->Detail);
                        DropAfaFolyTemp(run->Partners, run->Items);
                    },
                    .Tables = AfaAnalTables(Year),
                };
            }};
}

TListing FolyoBizSzer(bool vevo, bool rendezett)
{
    const QString name = QStringLiteral("FolyoBizSzer/%1/%2")
                             .arg(vevo ? QStringLiteral("customers") : QStringLiteral("suppliers"),
                                  rendezett ? QStringLiteral("settled") : QStringLiteral("unsettled"));
    return {name, [vevo, rendezett](TBooks &b) {
                auto run = NewRun<TFolyoBizszamSzerParam>();
                run->P.Ev = qint16(Year);
                run->P.Vevo = vevo;
                run->P.Rendezett = rendezett;
                return TListingSteps{
                    .Create = [&b, run] { return CreateFolyoBizSzerTemp(b.Listak, run->Result); },
                    .Compute = [&b, run] { return ComputeFolyoBizSzer(b.Db, run->Result, run->P); },
                    .Route = {},
                    .Drop = [run] { DropFolyoBizSzerTemp(run->Result); },
                    .Tables = FolyoBizSzerTables(),
                };
            }};
}

TListing RendSzamla()
{
    return {QStringLiteral("RendSzamla"), [](TBooks &b) {
                auto run = NewRun<TVevoSzallitoParam>();
                run->P.PartnerFajta = 1;
                run->P.Szamlak = 3;
                run->P.DatumTol = DateTimeUtil::EncodeDate(Year, 1, 1);
                run->P.DatumIg = DateTimeUtil::EncodeDate(Year, 12, 31);
                run->P.PartnerTable = &b.Partners;
                return TListingSteps{
                    .Create = [&b, run] { return CreateRendSzamlaTemp(b.Listak, run->Partners, run->Items, run->Vat); },
                    .Compute = [&b, run] { return ComputeRendSzamla(b.Db, run->Partners, run->Items, run->P, run->Vat); },
                    .Route = {},
                    .Drop = [run] { DropRendSzamlaTemp(run->Partners, run->Items, run->Vat); },
                    .Tables = RendSzamlaTables(),
                };
            }};
}

TListing CashBook()
{
    return {QStringLiteral("CashBook"), [](TBooks &b) {
                auto run = NewRun<TPBanalParam>();
                run->P.Ev = qint16(Year);
                run->P.Fajta = 1;
                run->P.HonapTol = 0;
                run->P.HonapIg = 13;
                run->P.NoveloOszlopok = b.General.AP08;
                run->P.CsokkentoOszlopok = b.General.AP10;
                return TListingSteps{
                    .Create = [&b, run] { return CreatePBAnalTemp(b.Listak, run->Result); },
                    .Compute = [&b, run] { return ComputePBAnal(b.Db, run->Result, run->P); },
                    .Route = {},
                    .Drop = [run] { DropPBAnalTemp(run->Result); },
                    .Tables = PBAnalTables(Year),
                };
            }};
}

TListing VatRegister()
{
    return {QStringLiteral("VatRegister"), [](TBooks &b) {
                auto run = NewRun<TAFANyilvantartasParam>();
                run->P.Ev = qint16(Year);
                run->P.HonapTol = 0;
                run->P.HonapIg = 13;
                return TListingSteps{
                    .Create = [&b, run] { return CreateAfaNyilvTemp(b.Listak, run->Result, run->Detail); },
                    .Compute = [&b, run] { return ComputeAfaNyilv(b.Db, run->Result, run->Detail, run->P, b.General); },
                    .Route = {},
                    .Drop = [run] { DropAfaNyilvTemp(run->Result, run->Detail); },
                    .Tables = AfaNyilvTables(Year),
                };
            }};
}

TListing Events(bool byColumn)
{
    return {byColumn ? QStringLiteral("EventsByColumn") : QStringLiteral("EventsByDate"), [byColumn](TBooks &b) {
                auto run = NewRun<TGazdasagiEsemeny>();
                run->P.Ev = qint16(Year);
                run->P.HonapTol = 0;
                run->P.HonapIg = 13;
                run->P.ListaTipus = byColumn ? 1 : 0;
                run->P.Sorszam = !byColumn;
                run->P.Intervallum = true;
                run->P.OszlopTol = QStringLiteral("01");
                run->P.OszlopIg = QStringLiteral("99");
                return TListingSteps{
                    .Create = [&b, run] { return CreateGazdEsTemp(b.Listak, run->Result, run->Detail); },
                    .Compute = [&b, run] { return ComputeGazdEs(b.Db, run->Result, run->Detail, run->P, b.General); },
                    .Route = {},
                    .Drop = [run] { DropGazdEsTemp(run->Result, run->Detail); },
                    .Tables = GazdEsTables(Year),
                };
            }};
}

TListing Munksz(int kind)
{
    return {QStringLiteral("Munksz/%1").arg(kind), [kind](TBooks &b) {
                auto run = NewRun<TMunkaszamListaParam>();
                run->P.Ev = qint16(Year);
                run->P.ListaFajta = qint16(kind);
                run->P.DatumTol = QStringLiteral("0000");
                run->P.DatumIg = QStringLiteral("1400");
                run->P.OszlopTol = QStringLiteral("00");
                run->P.OszlopIg = QStringLiteral("99");
                run->P.MunkaszamTable = &b.WorkNumbers;
                return TListingSteps{
                    .Create = [&b, run, kind] { return CreateMunkszTemp(b.Listak, run->Result, run->Detail, kind); },
                    .Compute = [&b, run] { return ComputeMunksz(b.Db, run->Result, run->Detail, run->P); },
                    .Route = {},
                    .Drop = [run] { DropMunkszTemp(run->Result, run->Detail); },
                    .Tables = MunkszTables(Year),
                };
            }};
}

// The listings of the listing benchmarks that read the generated year as it is.
const std::vector<TListing> &Listings()
{
    static const std::vector<TListing> listings = [] {
        std::vector<TListing> all{Karton(),
                                  VevoSzall(true),
                                  VevoSzall(false),
                                  BoltKer(BoltKerList::Details),
                                  BoltKer(BoltKerList::VatComputation),
                                  AfaAnal(QStringLiteral("AfaAnalSuppliersPerKey"), AfaAnalOrder::PerKey,
                                          AfaAnalPartners::Suppliers),
                                  AfaAnal(QStringLiteral("AfaAnalSuppliersPerColumn"), AfaAnalOrder::PerColumn,
                                          AfaAnalPartners::Suppliers),
                                  AfaAnal(QStringLiteral("AfaAnalCustomersPerKey"), AfaAnalOrder::PerKey,
                                          AfaAnalPartners::Customers)};
        for (const bool vevo : {true, false})
            for (const bool rendezett : {true, false})
                all.push_back(FolyoBizSzer(vevo, rendezett));
        all.push_back(RendSzamla());
        all.push_back(CashBook());
        all.push_back(VatRegister());
        all.push_back(Events(false));
        all.push_back(Events(true));
        for (int kind = MunkszKind::ColumnTotals; kind <= MunkszKind::WorkNumberItems; ++kind)
            all.push_back(Munksz(kind));
        return all;
    }();
    return listings;
}

const TListing &FindListing(const QString &name)
{
    for (const TListing &listing : Listings())
        if (listing.Name == name)
            return listing;
    throw std::runtime_error(("no listing " + name).toStdString());
}

// One run as "Lista" makes it, without the route: the time ComputeListing holds the books.
double TimeRun(const QString &dir, const TListingSteps &steps, int &answer)
{
    const Clock::time_point start = Clock::now();
    answer = ComputeListing(dir, steps);
    const double elapsed = Milliseconds(Clock::now() - start);
    steps.Drop();
    return elapsed;
}

void BM_ListingHold(benchmark::State &state, const TListing &listing)
{
    const QString &dir = BooksDir();
    TBooks books(dir);
    const TListingSteps steps = listing.Steps(books);
    std::vector<double> times;
    int answer = ListingResult::Failed;
    for (auto _ : state) {
        times.push_back(TimeRun(dir, steps, answer));
        state.SetIterationTime(times.back() / 1000);
        if (answer == ListingResult::Failed)
            state.SkipWithError("the listing failed");
    }
    std::sort(times.begin(), times.end());
    g_holdMs[listing.Name] = times[times.size() / 2];
    state.counters["answer"] = answer;
}

const bool HoldsRegistered = [] {
    for (const TListing &listing : Listings())
        benchmark::RegisterBenchmark(("BM_ListingHold/" + listing.Name).toStdString().c_str(),
                                     [&listing](benchmark::State &state) { BM_ListingHold(state, listing); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseManualTime();
    return true;
}();

// The count listings that held their reads longest, longest first, with their times; measured
// once each here when the hold benchmarks did not run.
std::vector<std::pair<QString, double>> LongestListings(int count)
{
    if (count == 0)
        return {};
    if (g_holdMs.size() < Listings().size()) {
        const QString &dir = BooksDir();
        TBooks books(dir);
        for (const TListing &listing : Listings()) {
            int answer = 0;
            g_holdMs.try_emplace(listing.Name, TimeRun(dir, listing.Steps(books), answer));
        }
    }
    std::vector<std::pair<QString, double>> longest(g_holdMs.cbegin(), g_holdMs.cend());
    std::sort(longest.begin(), longest.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    longest.resize(std::min(longest.size(), size_t(count)));
    return longest;
}

// What the other processes' loops did: their runs and failed runs together, the longest run
// of them all.
struct TLoopReport
{
    int Runs = 0;
    int Failed = 0;
    double LongestMs = 0;

    void Add(const TLoopReport &other)
    {
        Runs += other.Runs;
        Failed += other.Failed;
        LongestMs = std::max(LongestMs, other.LongestMs);
    }
};

// The other process: this program again, running one listing over and over on the folder
// until its input closes.
class TListingLoop
{
public:
    TListingLoop(const QString &listing, const QString &dir)
    {
        // Closed on exec, so that a loop started later does not keep this one's input open
        // after its stop; its own ends become its standard input and output.
        int stop[2];
        int report[2];
        if (pipe2(stop, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for the listing loop");
        const QByteArray name = listing.toUtf8();
        const QByteArray folder = QFile::encodeName(dir);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(stop[0], STDIN_FILENO);
            dup2(report[1], STDOUT_FILENO);
            for (int fd : {stop[0], stop[1], report[0], report[1]})
                close(fd);
            execl("/proc/self/exe", "concurrentposting_bench", LoopArgument, name.constData(), folder.constData(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        close(stop[0]);
        close(report[1]);
        m_stop = stop[1];
        m_report = fdopen(report[0], "r");
        if (m_pid < 0 || ReadLine() != "ready")
            throw std::runtime_error("the listing loop did not start");
    }
    ~TListingLoop()
    {
        if (m_stop >= 0)
            Stop();
    }
    TListingLoop(const TListingLoop &) = delete;
    TListingLoop &operator=(const TListingLoop &) = delete;

    // Asks the loop to stop after its current run and waits for it.
    TLoopReport Stop()
    {
        close(m_stop);
        m_stop = -1;
        TLoopReport report;
        const QList<QByteArray> fields = ReadLine().split(' ');
        if (fields.size() == 3)
            report = {fields[0].toInt(), fields[1].toInt(), fields[2].toDouble()};
        std::fclose(m_report);
        int status = 0;
        waitpid(m_pid, &status, 0);
        if (fields.size() != 3 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the listing loop ended badly");
        return report;
    }

private:
    QByteArray ReadLine()
    {
        char line[256] = {};
        if (!std::fgets(line, sizeof line, m_report))
            return {};
        return QByteArray(line).trimmed();
    }

    pid_t m_pid = -1;
    int m_stop = -1;
    FILE *m_report = nullptr;
};

bool StopAsked()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) != 0;
}

// The other process's side: its own home and work folder, another user, the listing's runs
// each followed by the dropping of its tables, as "Lista" drops them.
int RunListingLoop(const QString &name, const QString &dir)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    InitProgramContext();
    Param->Ev = Year;
    Param->UserNo = LoopUser;
    Kini->Tmp = root.path() + QStringLiteral("/work/");
    QDir().mkpath(Kini->Tmp);
    TLoopReport report;
    {
        TBooks books(dir);
        const TListingSteps steps = FindListing(name).Steps(books);
        std::printf("ready\n");
        std::fflush(stdout);
        while (!StopAsked()) {
            int answer = 0;
            report.LongestMs = std::max(report.LongestMs, TimeRun(dir, steps, answer));
            ++report.Runs;
            if (answer == ListingResult::Failed)
                ++report.Failed;
        }
    }
    std::printf("%d %d %.1f\n", report.Runs, report.Failed, report.LongestMs);
    std::fflush(stdout);
    FinalizeProgramContext();
    return 0;
}

// The posting core as the entry window runs it: the posting set, the user's input tables and
// the tables an invoice's posting takes.
class TPoster
{
public:
    explicit TPoster(const QString &dir) : m_db(dir)
    {
        if (!m_db.OpenPostingTables(Year) || !m_db.OpenMteTable(m_items, Year, User)
            || !m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), m_input)
            || !m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), m_invoices)
            || !m_db.OpenNfolyoTable(m_nfolyo) || !m_db.OpenPartnerTable(m_partner) || !m_db.OpenNapTable(m_nap, Year))
            throw std::runtime_error("the posting tables cannot be opened");
        m_afaKey = RateKey(27);
    }
    ~TPoster() { m_db.ClosePostingTables(); }

    // The next count entries of the mix, stored in the user's input tables in one transaction.
    std::vector<Planned> Record(int count)
    {
        TTransaction transaction;
        transaction.Add(m_input);
        transaction.Add(m_items);
        transaction.Add(m_invoices);
        transaction.Start();
        std::vector<Planned> entries;
        for (int i = 0; i < count; ++i) {
            Planned planned = Plan(g_nextEntry++, m_afaKey, PlanSpan);
            if (planned.IsInvoice)
                planned.InvoiceKey = TPostingBook::RecordInvoice(m_invoices, planned.Invoice);
            else
                TPostingBook::RecordEntry(m_input, m_items, planned);
            entries.push_back(planned);
        }
        transaction.Commit();
        return entries;
    }

    // Positions the input row and posts it, flagging it posted; whether it was posted.
    bool Post(const Planned &planned)
    {
        if (planned.IsInvoice) {
            m_invoices.FindKey({planned.Invoice.FIOKKOD, planned.InvoiceKey});
            return m_db.PostFolyoEntry(m_nfolyo, planned.Invoice, m_partner, m_nap, &m_invoices) == TPostingResult::Ok;
        }
        TSorAdat entry = planned.Entry;
        m_input.FindKey({entry.FIOKKOD, entry.KULCS});
        return m_db.PostEntry(m_items, entry, &m_input) == TPostingResult::Ok;
    }

private:
    int RateKey(double percent)
    {
        TTable rates;
        if (!m_db.OpenAfaTable(rates, Year))
            throw std::runtime_error("the VAT rates cannot be opened");
        int key = 0;
        for (rates.First(); !rates.Eof() && key == 0; rates.Next())
            if (rates.FieldByName(QStringLiteral("Afaszazalek"))->AsFloat() == percent)
                key = rates.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        m_db.CloseAfaTable(rates);
        if (key == 0)
            throw std::runtime_error("the year has no 27 % rate");
        return key;
    }

    TZKDB m_db;
    TTable m_items, m_input, m_invoices, m_nfolyo, m_partner, m_nap;
    int m_afaKey = 0;
};

// The value below which the share `part` of the sorted latencies lie (nearest rank).
double Percentile(const std::vector<double> &sorted, double part)
{
    const size_t rank = size_t(std::ceil(part * double(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// Posts the mix's next entries, with the listingCount longest listings each looping in a
// process of its own, and reports the latencies.
void RunPostings(benchmark::State &state, int listingCount)
{
    SetTableSync(TTableSync::Full);
    const QString &dir = BooksDir();
    const std::vector<std::pair<QString, double>> listings = LongestListings(listingCount);
    const double longestMs = listings.empty() ? 0 : listings.front().second;
    TPoster poster(dir);
    std::vector<double> latencies;
    int failed = 0;
    TLoopReport loop;
    std::mt19937 random(7);
    for (auto _ : state) {
        for (const Planned &planned : poster.Record(WarmUp))
            failed += poster.Post(planned) ? 0 : 1;
        const std::vector<Planned> entries = poster.Record(Postings);
        std::vector<std::unique_ptr<TListingLoop>> others;
        for (const auto &listing : listings)
            others.push_back(std::make_unique<TListingLoop>(listing.first, dir));
        std::uniform_real_distribution<double> pause(0, longestMs);
        double total = 0;
        for (const Planned &planned : entries) {
            if (!others.empty())
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pause(random)));
            const Clock::time_point start = Clock::now();
            if (!poster.Post(planned))
                ++failed;
            latencies.push_back(Milliseconds(Clock::now() - start));
            total += latencies.back();
        }
        for (const std::unique_ptr<TListingLoop> &other : others)
            loop.Add(other->Stop());
        state.SetIterationTime(total / 1000);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["postings"] = double(latencies.size());
    state.counters["failed"] = failed;
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["max_ms"] = latencies.back();
    if (!listings.empty()) {
        QStringList names, times;
        for (const auto &[name, holdMs] : listings) {
            names << name;
            times << QString::number(holdMs, 'f', 0);
        }
        state.SetLabel(QStringLiteral("beside %1 (%2 ms a run alone)")
                           .arg(names.join(QStringLiteral(", ")), times.join(QStringLiteral(", ")))
                           .toStdString());
        state.counters["listing_runs"] = loop.Runs;
        state.counters["listing_failed"] = loop.Failed;
        state.counters["listing_longest_ms"] = loop.LongestMs;
    }
}

// The floor: the same postings with no listing running. Nothing holds a read of the files they
// write, so no commit waits for another process: each posting's latency is its own work alone,
// through the step's own statements, so no query plan differs from the step's.
void BM_PostingAlone(benchmark::State &state)
{
    RunPostings(state, 0);
}
BENCHMARK(BM_PostingAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_PostingBesideListings(benchmark::State &state)
{
    RunPostings(state, int(state.range(0)));
}
BENCHMARK(BM_PostingBesideListings)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], LoopArgument) == 0)
        return RunListingLoop(QString::fromUtf8(argv[2]), QFile::decodeName(argv[3]));
    const int result = RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
    g_runFolder.reset();
    return result;
}

// Several users at once: a second process posts numbered entries one by one while this one
// lists the books again and again. Every listing must show the books after a whole posting -
// the documents of the first k postings that it would show, none missing - and no posting or
// listing may fail because the other user was working.
#include "openitemsfixture.h"
#include "support/fixtures/numberedpostings.h"
#include "support/fixtures/programtablesync.h"

#include "database/company/tablelayouts.h"
#include "database/context/reportparams.h"
#include "database/records/afaadat.h"
#include "database/records/fokszamadat.h"
#include "database/records/naploaltparadat.h"
#include "database/usertables/tablazat2soradat.h"
#include "database/usertables/tablazatdb.h"
#include "reports/afaanal/afaanaldata.h"
#include "reports/cashbook/pbanaldata.h"
#include "reports/events/gazdesdata.h"
#include "reports/frame/listingrun.h"
#include "reports/karton/kartondata.h"
#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/rendszamladata.h"
#include "reports/vatregister/afanyilvdata.h"
#include "reports/vevoszall/vevoszalldata.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace {

using namespace NumberedPostings;

constexpr int Count = 120;
constexpr int PeerListings = 12;
constexpr int PeerTimeoutMs = 120000;

// A column's fifteen period turnovers.
using TTurnovers = std::array<double, 15>;
using TCard = std::map<QString, TTurnovers>;

// The documents a listing shows, as posting numbers in ascending order (a document that is no
// posting's number counts 0), and the card's turnovers.
struct TSeen
{
    int answer = ListingResult::Failed;
    std::vector<int> documents;
    TCard card;
};

// One listing as "Lista" computes it, with the documents of its rows.
struct TListing
{
    QString name;
    TListingSteps steps;
    std::function<std::vector<int>()> documents;
    // Whether every row a document ever has is written with the document: otherwise a later
    // posting (a settlement) adds rows to a listed document, and only the documents count.
    bool wholeDocuments = true;
};

std::vector<int> ColumnDocuments(TTable &table, const char *field, bool skipFirst = false)
{
    std::vector<int> documents;
    for (table.First(); !table.Eof(); table.Next()) {
        if (skipFirst) {
            skipFirst = false;
            continue;
        }
        documents.push_back(PostingNumber(table.FieldByName(field)->AsString()));
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

// What the documents of the first postings up to the last one seen are: the full listing's
// documents up to that number; documents alone when rows may still join them.
std::vector<int> PrefixOf(const std::vector<int> &full, int last, bool wholeDocuments)
{
    std::vector<int> prefix;
    for (int document : full) {
        if (document <= last && (wholeDocuments || prefix.empty() || prefix.back() != document))
            prefix.push_back(document);
    }
    return prefix;
}

std::vector<int> Unique(std::vector<int> documents)
{
    documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
    return documents;
}

// Whether the process has ended; an ended process stays so, unlike waitForFinished's answer.
bool Ended(QProcess &process, int waitMs = 0)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(waitMs);
}

QString Joined(const std::vector<int> &documents)
{
    QStringList texts;
    for (int document : documents)
        texts << QString::number(document);
    return texts.join(QLatin1Char(','));
}

// A connection of another program, with none of the engine's settings. Every failing step fails
// the test.
class TRawConnection
{
public:
    explicit TRawConnection(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
    }
    ~TRawConnection() { sqlite3_close(m_db); }
    TRawConnection(const TRawConnection &) = delete;
    TRawConnection &operator=(const TRawConnection &) = delete;

    // The first column of the statement's first row, empty when it gives none.
    QString Exec(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        const int step = sqlite3_step(statement);
        EXPECT_TRUE(step == SQLITE_ROW || step == SQLITE_DONE) << sql << ": " << sqlite3_errmsg(m_db);
        const QString first = step == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)))
            : QString();
        sqlite3_finalize(statement);
        return first;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Reads one output channel of the process until it holds `word`, the process ends, or the time
// is up.
bool AwaitWord(QProcess &process, QProcess::ProcessChannel channel, QByteArray &said, const QByteArray &word, int ms)
{
    process.setReadChannel(channel);
    const QDeadlineTimer deadline(ms);
    while (!said.contains(word) && !deadline.hasExpired()) {
        process.waitForReadyRead(20);
        said += process.readAll();
        if (process.state() == QProcess::NotRunning)
            break;
    }
    return said.contains(word);
}

// A listing the other user's process ran, what it showed, and how long after the books'
// tables were free.
struct TTornListing
{
    int answer = ListingResult::Failed;
    QString shown;
    qint64 msAfterRelease = -1;
};

// The peer's line "listed <answer> <shown>" read into the listing.
void ReadListed(const QByteArray &output, TTornListing &listing)
{
    const QString line = QString::fromUtf8(output.mid(output.indexOf("listed"))).section(QLatin1Char('\n'), 0, 0);
    listing.answer = line.section(QLatin1Char(' '), 1, 1).toInt();
    listing.shown = line.section(QLatin1Char(' '), 2);
}

// A company year with the chart, the two partners and the rate the numbered postings use,
// and the work tables of user 1.
class ConcurrentListingsTest : public OpenItemsFixture
{
protected:
    void SetUp() override
    {
        OpenItemsFixture::SetUp();
        for (const QString &code : {Customers, Cash, Bank, Suppliers, InputVat, OutputVat, Cost, Revenue})
            AddColumn(code);
        MarkVatColumns();
        keys.Customer = AddPartner(QStringLiteral("Vevő Kft."));
        keys.Supplier = AddPartner(QStringLiteral("Szállító Bt."));
        AddVatRate();
        ASSERT_GE(db->CreateWorkTables(Year, User, false), 0);
        ASSERT_TRUE(db->OpenPartnerTable(partners));
        generalParams.AF04 = OutputVat;
        generalParams.AF06 = InputVat;
        expectedCards = ExpectedCards();
    }
    void TearDown() override
    {
        db->ClosePartnerTable(partners);
        OpenItemsFixture::TearDown();
    }

    void MarkVatColumns()
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        for (const QString &code : {InputVat, OutputVat}) {
            ASSERT_TRUE(nap.FindKey({code}));
            nap.Edit();
            nap.FieldByName("N18")->SetAsString(QStringLiteral("I"));
            nap.Post();
        }
        db->CloseNapTable(nap);
    }

    void AddVatRate()
    {
        TTable rates;
        ASSERT_TRUE(db->OpenAfaTable(rates, Year));
        TAfaAdat rate;
        rate.Afaszazalek = 27;
        rate.NEV = QStringLiteral("27%");
        ASSERT_EQ(db->WriteAfa(rates, rate, true), 0);
        keys.AfaKey = rates.FieldByName("AFAKEY")->AsInteger();
        db->CloseAfaTable(rates);
    }

    // The card after each number of postings: both columns of every journal row receive its
    // amount in the entry's month.
    std::vector<TCard> ExpectedCards() const
    {
        std::vector<TCard> cards(1);
        for (int number = 1; number <= Count; ++number) {
            TCard card = cards.back();
            const TPlanned planned = Plan(number, Count, keys);
            if (!planned.IsInvoice) {
                const TSorAdat &entry = planned.Entry;
                const int month = entry.A02.toInt();
                const auto add = [&](const QString &code, double amount) { card[code][size_t(month)] += amount; };
                if (entry.A11.isEmpty()) {
                    add(entry.A08, entry.A20);
                    add(entry.A10, entry.A20);
                } else {
                    add(entry.A08, entry.A24);
                    add(entry.A10, entry.A24);
                    add(entry.AFATIP == 0 ? entry.A11 : entry.A08, entry.A26);
                    add(entry.AFATIP == 0 ? entry.A10 : entry.A11, entry.A26);
                }
            }
            cards.push_back(card);
        }
        return cards;
    }

    TCard Card()
    {
        TCard card;
        for (kartonResult.First(); !kartonResult.Eof(); kartonResult.Next()) {
            TTurnovers &turnovers = card[kartonResult.FieldByName("FSZ")->AsString()];
            for (int month = 0; month <= 14; ++month)
                turnovers[size_t(month)] = kartonResult.FieldByName(TurnoverField(month))->AsFloat();
        }
        return card;
    }

    // The postings after which the books give this card; none when no state gives it.
    std::vector<int> StatesOf(const TCard &card) const
    {
        std::vector<int> states;
        for (size_t count = 0; count < expectedCards.size(); ++count) {
            if (expectedCards[count] == card)
                states.push_back(int(count));
        }
        return states;
    }

    std::vector<TListing> Listings()
    {
        return {
            {QStringLiteral("Karton"),
             {.Create = [this] { return CreateKartonTemp(*listak, kartonResult); },
              .Compute = [this] {
                  TKartonParam params;
                  params.Ev = Year;
                  params.Reszletes = true;
                  params.Magyar = true;
                  return ComputeKarton(*db, kartonResult, params);
              },
              .Route = {},
              .Drop = [this] { DropKartonTemp(kartonResult); },
              .Tables = KartonTables(Year)},
             {}},
            {QStringLiteral("Gazdasági események"),
             {.Create = [this] { return CreateGazdEsTemp(*listak, result, detail); },
              .Compute = [this] {
                  TGazdasagiEsemeny params;
                  params.Ev = Year;
                  params.HonapTol = 0;
                  params.HonapIg = 13;
                  return ComputeGazdEs(*db, result, detail, params, generalParams);
              },
              .Route = {},
              .Drop = [this] { DropGazdEsTemp(result, detail); },
              .Tables = GazdEsTables(Year)},
             [this] { return ColumnDocuments(detail, "Bszam"); }},
            {QStringLiteral("ÁFA nyilvántartás"),
             {.Create = [this] { return CreateAfaNyilvTemp(*listak, result, detail); },
              .Compute = [this] {
                  TAFANyilvantartasParam params;
                  params.Ev = Year;
                  params.HonapTol = 0;
                  params.HonapIg = 13;
                  return ComputeAfaNyilv(*db, result, detail, params, generalParams);
              },
              .Route = {},
              .Drop = [this] { DropAfaNyilvTemp(result, detail); },
              .Tables = AfaNyilvTables(Year)},
             [this] { return ColumnDocuments(detail, "Bszam"); }},
            {QStringLiteral("Bank, pénztár analitika"),
             {.Create = [this] { return CreatePBAnalTemp(*listak, result); },
              .Compute = [this] {
                  TPBanalParam params;
                  params.Ev = Year;
                  params.Fajta = 1;
                  params.HonapTol = 0;
                  params.HonapIg = 13;
                  params.NoveloOszlopok = Cash;
                  params.CsokkentoOszlopok = Cash;
                  return ComputePBAnal(*db, result, params);
              },
              .Route = {},
              .Drop = [this] { DropPBAnalTemp(result); },
              .Tables = PBAnalTables(Year)},
             [this] { return ColumnDocuments(result, "BSZ", true); }},
            {QStringLiteral("Vevő - Szállító nyilvántartás"),
             {.Create = [this] { return CreateVevoSzallTemp(*listak, result, detail); },
              .Compute = [this] {
                  TVevoSzallParam params;
                  params.Ev = Year;
                  params.HonapTol = 0;
                  params.HonapIg = 13;
                  params.OszlopLista = InputVat + QLatin1Char(',') + OutputVat;
                  params.PartnerTable = &partners;
                  return ComputeVevoSzall(*db, result, detail, params);
              },
              .Route = {},
              .Drop = [this] { DropVevoSzallTemp(result, detail); },
              .Tables = VevoSzallTables(Year)},
             [this] { return ColumnDocuments(detail, "Bszam"); }},
            {QStringLiteral("Rendezett, rendezetlen számlák"),
             {.Create = [this] { return CreateRendSzamlaTemp(*listak, result, detail, vatSummary); },
              .Compute = [this] {
                  TVevoSzallitoParam params;
                  params.PartnerFajta = 1;
                  params.Szamlak = 3;
                  params.DatumTol = DateTimeUtil::EncodeDate(Year, 1, 1);
                  params.DatumIg = DateTimeUtil::EncodeDate(Year, 12, 31);
                  params.Szempont = 2;
                  params.PartnerTable = &partners;
                  params.OszlopLista = OutputVat;
                  return ComputeRendSzamla(*db, result, detail, params, vatSummary);
              },
              .Route = {},
              .Drop = [this] { DropRendSzamlaTemp(result, detail, vatSummary); },
              .Tables = RendSzamlaTables()},
             [this] { return ColumnDocuments(detail, "BSZ"); },
             false},
            {QStringLiteral("Folyószámla bizonylatszám szerint"),
             {.Create = [this] { return CreateFolyoBizSzerTemp(*listak, result); },
              .Compute = [this] {
                  TFolyoBizszamSzerParam params;
                  params.Ev = Year;
                  params.Rendezett = true;
                  params.Vevo = false;
                  return ComputeFolyoBizSzer(*db, result, params);
              },
              .Route = {},
              .Drop = [this] { DropFolyoBizSzerTemp(result); },
              .Tables = FolyoBizSzerTables()},
             [this] { return ColumnDocuments(result, "BSZ"); }},
            {QStringLiteral("Analitikus ÁFA nyilvántartás"),
             {.Create = [this] { return CreateAfaAnalTemp(*listak, result, detail); },
              .Compute = [this] { return ComputeAfaAnal(*db, result, detail, SuppliersVatRegister()); },
              .Route = {},
              .Drop = [this] { DropAfaAnalTemp(result, detail); },
              .Tables = AfaAnalTables(Year)},
             [this] { return ColumnDocuments(detail, "BSZ"); }},
        };
    }

    TSeen Run(const TListing &listing)
    {
        TSeen seen;
        seen.answer = ComputeListing(dir, listing.steps);
        if (seen.answer == ListingResult::Data) {
            if (listing.documents)
                seen.documents = listing.documents();
            else
                seen.card = Card();
        }
        listing.steps.Drop();
        return seen;
    }

    void StartPoster(QProcess &poster, int count = Count)
    {
        poster.start(QStringLiteral(NUMBEREDPOSTINGPEER),
                     {QStringLiteral("post"), dir, QString::number(count), QString::number(keys.AfaKey),
                      QString::number(keys.Customer), QString::number(keys.Supplier)});
        ASSERT_TRUE(poster.waitForStarted(10000));
    }

    // Every posting gave Ok, in order.
    static void ExpectPostedAll(QProcess &poster, int count = Count)
    {
        ASSERT_TRUE(Ended(poster, PeerTimeoutMs));
        const QStringList lines = QString::fromUtf8(poster.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList expected;
        for (int number = 1; number <= count; ++number)
            expected << QStringLiteral("posted %1 0").arg(number);
        expected << QStringLiteral("done");
        EXPECT_EQ(lines, expected) << poster.readAllStandardError().toStdString();
        EXPECT_EQ(poster.exitCode(), 0);
    }

    // A listing of a state after the whole first postings: what the full listing shows of
    // them, all of it. Answers whether it saw some postings but not all.
    static bool ExpectWholePostings(const QString &name, const TSeen &seen, const std::vector<int> &full,
                                    bool wholeDocuments)
    {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(seen.answer == ListingResult::Data || seen.answer == ListingResult::Nothing) << seen.answer;
        const int last = seen.documents.empty() ? 0 : seen.documents.back();
        const std::vector<int> shown = wholeDocuments ? seen.documents : Unique(seen.documents);
        EXPECT_EQ(Joined(shown), Joined(PrefixOf(full, last, wholeDocuments)));
        return !shown.empty() && shown.size() < (wholeDocuments ? full : Unique(full)).size();
    }

    // A dozen numbered postings made by the other user, and the answer of the analytical VAT
    // register of them, which lists them.
    int PostedAndListed()
    {
        constexpr int postings = 12;
        QProcess poster;
        StartPoster(poster, postings);
        ExpectPostedAll(poster, postings);
        const int answer = Run(Listings().back()).answer;
        EXPECT_EQ(answer, ListingResult::Data);
        return answer;
    }

    // The other user's analytical VAT register, computed in a second process (its descriptors
    // limited as extraArgs says) and torn on the year's VAT analytics.
    TTornListing TornListing(const QStringList &extraArgs)
    {
        return TornRun(TZKDB::YearTableName(Year, QStringLiteral("ANA")),
                       QStringList{QStringLiteral("list"), dir, root.path() + QStringLiteral("/work2/"), QStringLiteral("1")}
                           + extraArgs);
    }

    // The other user's sheet over the years from first to last in "Napi" mode, evaluated in a
    // second process whose descriptors are limited to 1,024; torn on table `torn` unless empty.
    TTornListing Sheet(int first, int last, const QString &torn = {})
    {
        const QStringList args{QStringLiteral("sheet"), dir, root.path() + QStringLiteral("/work2/"),
                               QStringLiteral("%1").arg(first) + QStringLiteral("0101"),
                               QStringLiteral("%1").arg(last) + QStringLiteral("1231"), QStringLiteral("1024")};
        if (!torn.isEmpty())
            return TornRun(torn, args);
        QProcess sheet;
        sheet.start(QStringLiteral(NUMBEREDPOSTINGPEER), args);
        EXPECT_TRUE(sheet.waitForStarted(10000));
        EXPECT_TRUE(Ended(sheet, PeerTimeoutMs));
        TTornListing untorn;
        ReadListed(sheet.readAllStandardOutput(), untorn);
        return untorn;
    }

    // The other user's run (numberedpostingpeer with args), torn: this process holds the table
    // as a commit does until that run has started again and waits for its tables.
    TTornListing TornRun(const QString &table, const QStringList &args)
    {
        TRawConnection committer(dir + QLatin1Char('/') + table + QStringLiteral(".db"));
        committer.Exec("BEGIN EXCLUSIVE");
        QProcess lister;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvar.platform.info=true"));
        lister.setProcessEnvironment(environment);
        lister.start(QStringLiteral(NUMBEREDPOSTINGPEER), args);
        TTornListing torn;
        QByteArray errors, output;
        const bool tore = AwaitWord(lister, QProcess::StandardError, errors, "starts again", 30000);
        EXPECT_TRUE(tore) << errors.toStdString();
        // The repeat now waits to take its tables.
        QThread::msleep(300);
        QElapsedTimer released;
        released.start();
        committer.Exec("COMMIT");
        if (tore && AwaitWord(lister, QProcess::StandardOutput, output, "listed", 10000)) {
            torn.msAfterRelease = released.elapsed();
            AwaitWord(lister, QProcess::StandardOutput, output, "\n", 1000);
            ReadListed(output, torn);
        }
        if (!Ended(lister, 10000)) {
            lister.kill();
            lister.waitForFinished();
        }
        errors += lister.readAllStandardError();
        EXPECT_NE(torn.answer, ListingResult::Failed) << output.toStdString() << errors.toStdString();
        return torn;
    }

    // A company of many years and users: every table of this year copied into each year from
    // first to last (with the rows it holds now), and the input tables of users 02..users in
    // each, copies of user 01's. A table already there is kept.
    void AddYears(int first, int last, int users)
    {
        const QDir folder(dir);
        const QString yearText = QString::number(Year);
        QStringList codes;
        for (const QString &name : folder.entryList({QLatin1Char('N') + yearText + QStringLiteral("*.db"),
                                                     QLatin1Char('K') + yearText + QStringLiteral("*.db")}))
            codes.append(name.mid(5));
        ASSERT_FALSE(codes.isEmpty());
        QMap<QString, QString> sources;
        for (const QString &code : std::as_const(codes))
            sources.insert(code, code);
        for (int user = 2; user <= users; ++user) {
            for (const QChar kind : TableLayouts::UserInputKinds())
                sources.insert(QStringLiteral("%1%2.db").arg(user, 2, 10, QLatin1Char('0')).arg(kind),
                               QStringLiteral("01%1.db").arg(kind));
        }
        for (int year = first; year <= last; ++year) {
            for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
                const QChar prefix = source.key() == QStringLiteral("AFT.db") ? QLatin1Char('K') : QLatin1Char('N');
                const QString name = prefix + QString::number(year) + source.key();
                const QString from = folder.filePath(prefix + yearText + source.value());
                ASSERT_TRUE(folder.exists(name) || QFile::copy(from, folder.filePath(name))) << name.toStdString();
            }
        }
    }

    // The year's table 1: one row of the cash and bank accounts' turnovers in column A, the
    // only column shown.
    void StoreSheet()
    {
        TTablazatDB storage(dir);
        TTable titles;
        ASSERT_TRUE(storage.OpenOszTable(titles, Year));
        titles.Append();
        titles.FieldByName("SORSZAM")->SetAsInteger(1);
        titles.FieldByName("AKELL")->SetAsInteger(0);
        titles.FieldByName("BKELL")->SetAsInteger(1);
        titles.FieldByName("CKELL")->SetAsInteger(1);
        titles.Post();
        titles.Close();
        TTable table;
        ASSERT_TRUE(storage.OpenRowTable(table, Year, 1));
        TTablazat2SorAdat row;
        row.K1 = QStringLiteral("T");
        row.K00 = 1;
        row.K2 = QStringLiteral("Pénzeszközök forgalma");
        row.AK = QStringLiteral("SUM('38'; 0; 14)");
        ASSERT_TRUE(storage.AddRow(table, row, false));
        storage.CloseRowTable(table);
    }

    TMasterKeys keys;
    TNaploAltParAdat generalParams;
    TTable partners;
    TTable kartonResult;
    TTable result;
    TTable detail;
    TTable vatSummary;
    std::vector<TCard> expectedCards;
    ProgramTableSync programSync;
};

TEST_F(ConcurrentListingsTest, EveryListingShowsTheBooksAfterWholePostingsWhileAnotherUserPosts)
{
    const std::vector<TListing> listings = Listings();
    QProcess poster;
    StartPoster(poster);
    std::vector<std::vector<TSeen>> seen(listings.size());
    const QDeadlineTimer deadline(PeerTimeoutMs);
    for (int round = 0; round < 2 || (!Ended(poster) && !deadline.hasExpired()); ++round) {
        for (size_t i = 0; i < listings.size(); ++i)
            seen[i].push_back(Run(listings[i]));
    }
    ExpectPostedAll(poster);

    int partial = 0;
    for (size_t i = 0; i < listings.size(); ++i) {
        const TListing &listing = listings[i];
        const TSeen full = Run(listing);
        ASSERT_EQ(full.answer, ListingResult::Data) << listing.name.toStdString();
        for (const TSeen &run : seen[i]) {
            if (listing.documents) {
                partial += ExpectWholePostings(listing.name, run, full.documents, listing.wholeDocuments);
                continue;
            }
            SCOPED_TRACE(listing.name.toStdString());
            EXPECT_TRUE(run.answer == ListingResult::Data || run.answer == ListingResult::Nothing) << run.answer;
            const std::vector<int> states = StatesOf(run.card);
            EXPECT_FALSE(states.empty()) << "the card's turnovers are those of no state after whole postings";
            partial += !states.empty() && states.front() > 0 && states.back() < Count;
        }
    }
    // The listings ran while the postings were made, not only before or after them.
    EXPECT_GT(partial, 0);
}

TEST_F(ConcurrentListingsTest, TwoUsersListWhileAThirdPostsAndEveryoneFinishes)
{
    const TListing register_ = Listings().back();
    QProcess poster;
    StartPoster(poster);
    QProcess lister;
    lister.start(QStringLiteral(NUMBEREDPOSTINGPEER), {QStringLiteral("list"), dir, root.path() + QStringLiteral("/work2/"),
                                                       QString::number(PeerListings)});
    ASSERT_TRUE(lister.waitForStarted(10000));
    std::vector<TSeen> seen;
    const QDeadlineTimer deadline(PeerTimeoutMs);
    while ((!Ended(poster) || !Ended(lister)) && !deadline.hasExpired())
        seen.push_back(Run(register_));
    ExpectPostedAll(poster);
    ASSERT_TRUE(Ended(lister, PeerTimeoutMs));
    EXPECT_EQ(lister.exitCode(), 0);

    const TSeen full = Run(register_);
    ASSERT_EQ(full.answer, ListingResult::Data);
    for (const TSeen &run : seen)
        ExpectWholePostings(QStringLiteral("this user"), run, full.documents, true);
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), PeerListings + 1) << lister.readAllStandardError().toStdString();
    EXPECT_EQ(lines.back(), QStringLiteral("done"));
    for (int i = 0; i < PeerListings; ++i) {
        const QStringList parts = lines[i].split(QLatin1Char(' '));
        ASSERT_GE(parts.size(), 2) << lines[i].toStdString();
        TSeen other;
        other.answer = parts[1].toInt();
        for (const QString &document : parts.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            other.documents.push_back(PostingNumber(document));
        std::sort(other.documents.begin(), other.documents.end());
        ExpectWholePostings(QStringLiteral("the other user"), other, full.documents, true);
    }
}

// A turnover reconciliation names its files in another order than a posting does; every
// commit takes its files in one order, so the two users' commits never wait for each other in a
// circle, and both finish.
TEST_F(ConcurrentListingsTest, APostingAndATurnoverReconciliationOfTwoUsersBothFinish)
{
    QProcess poster;
    StartPoster(poster);
    const QDeadlineTimer deadline(PeerTimeoutMs);
    int reconciled = 0;
    while (!Ended(poster) && !deadline.hasExpired()) {
        ASSERT_EQ(db->ReconcileTurnover(Year), 0);
        ++reconciled;
        // The other user's posting gets its turn: a waiting commit is not first in line.
        QThread::msleep(20);
    }
    ExpectPostedAll(poster);
    EXPECT_GT(reconciled, 1);
}

// Thirty years of books: more table files than a desktop session lets a process open, even
// at one descriptor each. The repeat of a torn listing takes the company's tables and those of
// the years the listing reads, and lists under that limit.
TEST_F(ConcurrentListingsTest, ATornListingListsOnACompanyOfThirtyYearsUnderTheDescriptorLimit)
{
    // Thirty years of three users.
    AddYears(Year - 29, Year, 3);
    ASSERT_GE(QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files).size(), 16 + 30 * 45);
    const int untorn = PostedAndListed();

    EXPECT_EQ(TornListing({QStringLiteral("1024")}).answer, untorn);
}

// A sheet in "Napi" mode over all thirty years reads each year's journal and its own year's
// chart and table: its repeat takes those, not every table of every year, and lists what the
// untorn sheet lists.
TEST_F(ConcurrentListingsTest, ATornSheetOverThirtyYearsListsUnderTheDescriptorLimit)
{
    QProcess poster;
    StartPoster(poster, 12);
    ExpectPostedAll(poster, 12);
    StoreSheet();
    AddYears(Year - 29, Year, 3);
    const TTornListing untorn = Sheet(Year - 29, Year);
    ASSERT_EQ(untorn.answer, ListingResult::Data) << untorn.shown.toStdString();
    ASSERT_NE(untorn.shown.toDouble(), 0);

    const TTornListing torn = Sheet(Year - 29, Year, TZKDB::YearTableName(Year - 15, QStringLiteral("ARC")));
    EXPECT_EQ(torn.answer, ListingResult::Data);
    EXPECT_EQ(torn.shown, untorn.shown);
}

// No listing reads the users' input tables: beside ninety-nine users' in each of the three
// years it reads, one of them held by its user's commit all along, the repeat of a torn listing
// takes only its own tables and lists.
TEST_F(ConcurrentListingsTest, ATornListingBesideNinetyNineUsersInputTablesListsUnderTheDescriptorLimit)
{
    AddYears(Year - 29, Year, 3);
    AddYears(Year - 1, Year + 1, 99);
    const int untorn = PostedAndListed();
    TRawConnection otherUser(dir + QLatin1Char('/') + TZKDB::YearTableName(Year, QStringLiteral("42A")) + QStringLiteral(".db"));
    otherUser.Exec("BEGIN EXCLUSIVE");

    EXPECT_EQ(TornListing({QStringLiteral("1024")}).answer, untorn);
    otherUser.Exec("COMMIT");
}

// Databases of other programs in the company's folder: one in WAL mode with a write transaction
// open in a second connection, one in rollback mode held exclusively. The repeat of a torn
// listing neither waits for them nor changes them.
TEST_F(ConcurrentListingsTest, ATornListingNeitherWaitsForNorChangesAnotherProgramsDatabases)
{
    const QString walPath = dir + QStringLiteral("/Szamlazo.db");
    TRawConnection walOwner(walPath);
    EXPECT_EQ(walOwner.Exec("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    walOwner.Exec("CREATE TABLE szamla (sorszam INTEGER)");
    TRawConnection walWriter(walPath);
    walWriter.Exec("BEGIN IMMEDIATE");
    walWriter.Exec("INSERT INTO szamla VALUES (1)");
    TRawConnection exclusive(dir + QStringLiteral("/Leltar.db"));
    exclusive.Exec("CREATE TABLE tetel (kod INTEGER)");
    exclusive.Exec("BEGIN EXCLUSIVE");
    exclusive.Exec("INSERT INTO tetel VALUES (1)");
    const int untorn = PostedAndListed();

    const TTornListing torn = TornListing({});
    EXPECT_EQ(torn.answer, untorn);
    EXPECT_GE(torn.msAfterRelease, 0);
    EXPECT_LT(torn.msAfterRelease, 1000);
    EXPECT_EQ(walOwner.Exec("PRAGMA journal_mode"), QStringLiteral("wal"));
    walWriter.Exec("COMMIT");
    exclusive.Exec("COMMIT");
}

} // namespace

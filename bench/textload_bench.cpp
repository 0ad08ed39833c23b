// Speed of loading a hand-over file: 100,000 lines (cash/bank, customer and supplier
// invoices) naming a 500-column chart, 50 partners and four VAT rates, checked and written
// into drawer 6 of the user's A and F tables, the year's periods open in its control record.
// The floor is bare SQLite: the same rows inserted into copies of the same empty A and F files
// in one transaction, one prepared statement per file. Peak memory is reported.
#include "benchmain.h"
#include "benchsqlite.h"

#include "database/records/afaadat.h"
#include "database/context/param.h"
#include "database/records/partner.h"
#include "database/context/programcontext.h"
#include "database/records/vezerlo.h"
#include "database/books/zkdb.h"
#include "journal/entry/entrytables.h"
#include "journal/textload/textload.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Year = 2024;
constexpr int Lines = 100000;
constexpr int Columns = 500;
constexpr int Partners = 50;
constexpr double Rates[] = {0, 5, 18, 27};

QString Code(int index)
{
    // Index 0..499 gives the codes "1000".."1499", always four digits, so a code fills the
    // four-character fields of a line exactly.
    return QString::number(1000 + index);
}

// Even columns are debit columns, odd ones credit columns; every tenth may carry VAT.
bool IsCredit(int index)
{
    return index % 2 == 1;
}

QString PartnerName(int index)
{
    // The same names are written by FillPartners for indices 0..49, so a partner named on a line
    // is always one already stored.
    return QStringLiteral("Partner Kft. %1").arg(index);
}

QString Field(const QString &value, int width, bool right = false)
{
    // Passing true truncates longer values, so each field keeps its fixed width and the columns of
    // every line stay in place; numbers are right-justified.
    return right ? value.rightJustified(width, u' ', true) : value.leftJustified(width, u' ', true);
}

QString Amount(qint64 fillers)
{
    // The amount is in hundredths: 123456 gives "1234,56" and 1205 gives "12,05", with the cents
    // zero-padded to two digits and the whole right-justified in 14 characters.
    return Field(QStringLiteral("%1,%2").arg(fillers / 100).arg(fillers % 100, 2, 10, QLatin1Char('0')), 14, true);
}

// One valid line: K lines without or with a VAT column, V and S invoices with due date and
// partner.
QString Line(std::mt19937 &random, int number)
{
    // The kind is 0..9: 0 to 5 give K lines (six in ten), 6 and 7 give V, and 8 and 9 give S.
    const int kind = int(random() % 10);
    const QString kindCode = kind < 6 ? QStringLiteral("K") : (kind < 8 ? QStringLiteral("V") : QStringLiteral("S"));
    // The debit is an even column (0..498) and the credit an odd one (1..499), matching IsCredit.
    const int debit = 2 * int(random() % (Columns / 2));
    int credit = 2 * int(random() % (Columns / 2)) + 1;
    // V and S lines always carry VAT. The extra draw runs only for K lines because of
    // short-circuiting, so changing this order changes every later line of the file.
    const bool withVat = kindCode != u"K" || random() % 3 == 0;
    int vat = 2 * int(random() % (Columns / 2)) + 1;
    // The VAT column is moved two columns on when it equals the credit column; (499 + 2) % 500 =
    // 1, so it stays odd and in range.
    if (vat == credit)
        vat = (vat + 2) % Columns;
    // The base runs from 100 to 10,000,099 hundredths, that is 1,00 to 100000,99.
    const qint64 base = 100 + qint64(random() % 10000000);
    // VAT lines draw only from Rates[1..3], so their rate is never the zero rate.
    const double rate = withVat ? Rates[1 + random() % 3] : 0;
    // For example, a base of 10000 at 27% gives a VAT amount of 2700.
    const qint64 vatAmount = withVat ? qRound64(double(base) * rate / 100) : 0;
    const int month = 1 + int(random() % 12);
    // The day runs 1..28, so the date is valid in every month; the format is YYYYMMDD.
    const QString date = QStringLiteral("%1%2%3").arg(Year).arg(month, 2, 10, QLatin1Char('0')).arg(1 + int(random() % 28), 2, 10, QLatin1Char('0'));
    const bool invoice = kindCode != u"K";
    // Lines with VAT always name a partner; the other lines do so half the time.
    const bool partner = withVat || random() % 2 == 0;
    QString line;
    line.reserve(190);
    line += kindCode + Field(Code(debit), 4) + Field(Code(credit), 4) + (withVat ? QStringLiteral("K") : QStringLiteral(" "))
            + Field(withVat ? Code(vat) : QString(), 4) + date + (invoice ? date : QString(8, u' '))
            + Field(QStringLiteral("B-%1").arg(number), 14) + Field(QString(), 14)
            + Field(QStringLiteral("Betöltött %1").arg(number % 1000), 15)
            + Field(partner ? PartnerName(int(random() % Partners)) : QString(), 25) + Amount(base + vatAmount)
            + Field(QString::number(rate), 5, true) + Amount(withVat ? base : 0) + Amount(vatAmount) + QStringLiteral(" ")
            + Field(QStringLiteral("Leírás %1").arg(number), 30) + Field(QStringLiteral("PB-%1").arg(number), 14);
    return line;
}

// The company, its chart, rates, partners and the open periods; the empty A and F files kept
// aside for each run.
class Workspace
{
public:
    Workspace()
    {
        // The temporary directory is handed over before the program context is initialised.
        UseTemporaryHome(m_root.path());
        InitProgramContext();
        m_dir = m_root.path() + QStringLiteral("/ceg");
        QDir().mkpath(m_dir);
        m_db = std::make_unique<TZKDB>(m_dir);
        m_db->CreateCompanyTables();
        // The year and user 1 are set before the year's tables and work tables are created. The
        // same 1 appears in CreateWorkTables, in the "01" of InputName and in the Open call of
        // BM_TextLoad.
        Param->Ev = Year;
        Param->UserNo = 1;
        m_db->CreateYear(Year, false);
        m_db->CreateWorkTables(Year, 1, false);
        FillChart();
        FillRates();
        FillPartners();
        OpenPeriods();
        // The empty A and F files are saved after the chart, rates, partners and periods are
        // written but before any load, so ResetInputTables brings back exactly this state.
        for (const QString &name : {InputName(u'A'), InputName(u'F')})
            QFile::copy(Path(name), Path(name) + QStringLiteral(".empty"));
        // A fixed seed makes every run load the same 100,000 lines.
        std::mt19937 random(5);
        m_file.reserve(Lines * 192);
        for (int number = 1; number <= Lines; ++number)
            m_file += Cp1250::Encode(Line(random, number)) + "\r\n";
    }
    ~Workspace()
    {
        // The books are closed before the context is finalised. The temporary directory, declared
        // first, is destroyed last, after both.
        m_db.reset();
        FinalizeProgramContext();
    }

    TZKDB &Db() { return *m_db; }
    const QByteArray &File() const { return m_file; }
    static QString InputName(QChar kind) { return TZKDB::YearTableName(Year, QStringLiteral("01") + kind); }
    QString Path(const QString &tableName) const { return m_dir + QLatin1Char('/') + tableName + QStringLiteral(".db"); }
    // Empty A and F tables again.
    void ResetInputTables() const
    {
        // Each file is removed first because QFile::copy does not overwrite a file that already
        // exists.
        for (const QString &name : {InputName(u'A'), InputName(u'F')}) {
            QFile::remove(Path(name));
            QFile::copy(Path(name) + QStringLiteral(".empty"), Path(name));
        }
    }

private:
    void FillChart()
    {
        TTable nap;
        m_db->OpenNapTable(nap, Year);
        // All 500 chart rows are written in one transaction.
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        for (int i = 0; i < Columns; ++i) {
            nap.Append();
            nap.FieldByName(QStringLiteral("N04"))->SetAsString(Code(i));
            nap.FieldByName(QStringLiteral("N06"))->SetAsString(QStringLiteral("Oszlop %1").arg(i));
            nap.FieldByName(QStringLiteral("N10"))->SetAsString(IsCredit(i) ? QStringLiteral("I") : QStringLiteral("N"));
            // Columns whose index ends in 0 or 1 (for example 1000, 1001 and 1010) get "I" here,
            // two in every ten.
            nap.FieldByName(QStringLiteral("N12"))->SetAsString(i % 10 < 2 ? QStringLiteral("I") : QStringLiteral("N"));
            nap.FieldByName(QStringLiteral("N15"))->SetAsString(QStringLiteral("I"));
            // The fields GY00 to GY14 are set: fifteen turnover fields, each starting at zero.
            for (int month = 0; month <= 14; ++month)
                nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->SetAsFloat(0);
            nap.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
            nap.Post();
        }
        transaction.Commit();
        m_db->CloseNapTable(nap);
    }

    void FillRates()
    {
        TTable table;
        m_db->OpenAfaTable(table, Year);
        for (const double rate : Rates) {
            TAfaAdat record;
            record.Afaszazalek = rate;
            record.NEV = QStringLiteral("%1%").arg(rate);
            m_db->WriteAfa(table, record, true);
        }
        m_db->CloseAfaTable(table);
    }

    void FillPartners()
    {
        TTable table;
        m_db->OpenPartnerTable(table);
        for (int i = 0; i < Partners; ++i) {
            TPartner partner;
            partner.Partner_Nev = PartnerName(i);
            m_db->WritePartner(table, partner, true);
        }
        m_db->ClosePartnerTable(table);
    }

    // A new year has every period closed: the control record opens them, as the user would.
    void OpenPeriods()
    {
        TTable table;
        m_db->OpenVezerloTable(table, Year);
        TVezerlo record;
        // Every period flag is set to 1; the record is then written and read back.
        record.PeriodFlags.fill(1);
        if (m_db->WriteVezerlo(table, record) != 0)
            throw std::runtime_error("control record not written");
        m_db->ReadVezerlo(table, record);
        m_db->CloseVezerloTable(table);
    }

    QTemporaryDir m_root;
    QString m_dir;
    std::unique_ptr<TZKDB> m_db;
    QByteArray m_file;
};

// The workspace is set by main before any benchmark runs and lives until main returns.
Workspace *workspace = nullptr;

void ReportMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, so dividing by 1024 gives megabytes.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_TextLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // Resetting the files and opening the entry tables stay outside the timing.
        state.PauseTiming();
        workspace->ResetInputTables();
        auto tables = std::make_unique<TEntryTables>(workspace->Db());
        if (!tables->Open(TEntryTag::Entry, Year, 1))
            throw std::runtime_error("entry tables not opened");
        // The lists the load looks in open when first asked for: before the timing, as before.
        const TTextLoad::TTables loaded{tables->LookupColumns(), tables->Partners(), tables->VatRates(), tables->Arc, tables->Fo};
        state.ResumeTiming();
        // Only the construction of the load and Load itself are timed.
        TTextLoad load(workspace->Db(), loaded, {Year, Param->PeriodOpen, Param->AltPar.Munkaszam});
        const TTextLoad::TOutcome outcome = load.Load(workspace->File(), {});
        state.PauseTiming();
        if (outcome != TTextLoad::TOutcome::Loaded)
            throw std::runtime_error(load.Messages().mid(0, 5).join(u'\n').toStdString());
        state.counters["rows"] = load.WrittenRows();
        // The entry tables are closed while timing is paused, so closing is not counted.
        tables.reset();
        state.ResumeTiming();
    }
    ReportMemory(state);
}

class Sqlite
{
public:
    explicit Sqlite(const QString &path)
    {
        // The open throws on failure. The Hungarian collation is registered because the files'
        // schemas name it.
        if (OpenBare(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
        HuCollation::Register(m_db);
    }
    ~Sqlite() { sqlite3_close(m_db); }
    void Exec(const QString &sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt *Prepare(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return stmt;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The rows the load wrote, column by column as stored, per file.
using Rows = std::vector<std::vector<sqlite3_value *>>;

Rows ReadRows(const QString &path)
{
    Sqlite db(path);
    // Each value is duplicated with sqlite3_value_dup, so it outlives the statement and this
    // connection, which closes when db goes out of scope. The caller must release the values with
    // FreeRows.
    sqlite3_stmt *select = db.Prepare(QStringLiteral("SELECT * FROM data"));
    Rows rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::vector<sqlite3_value *> row;
        for (int c = 0; c < sqlite3_column_count(select); ++c)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(select);
    return rows;
}

void FreeRows(Rows &rows)
{
    for (auto &row : rows) {
        for (sqlite3_value *value : row)
            sqlite3_value_free(value);
    }
}

void Insert(Sqlite &db, const QString &schema, const Rows &rows)
{
    if (rows.empty())
        return;
    // One "?" is made for each column of the first row, and every row is bound to the same
    // statement, which is reset after each step.
    const QStringList marks(qsizetype(rows.front().size()), QStringLiteral("?"));
    sqlite3_stmt *insert = db.Prepare(QStringLiteral("INSERT INTO %1.data VALUES (%2)").arg(schema, marks.join(u',')));
    for (const auto &row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            sqlite3_bind_value(insert, int(c) + 1, row[c]);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error("insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// The rows the load wrote, bound as stored into empty copies of the A and F files with one
// prepared insert per file in one transaction, durable as the engine's commits: the least that
// stores the same rows.
void BM_BareSqliteFloor(benchmark::State &state)
{
    const QString a = workspace->Path(Workspace::InputName(u'A'));
    const QString f = workspace->Path(Workspace::InputName(u'F'));
    // The rows are whatever the A and F files hold when this benchmark starts, that is, the output
    // of a load that ran earlier in the process. They are read once, outside the loop.
    Rows cashRows = ReadRows(a);
    Rows invoiceRows = ReadRows(f);
    for (auto _ : state) {
        state.PauseTiming();
        workspace->ResetInputTables();
        state.ResumeTiming();
        Sqlite db(a);
        // Both schemas use synchronous=FULL, for the durability the engine's commits have.
        db.Exec(QStringLiteral("PRAGMA synchronous=FULL"));
        db.Exec(QStringLiteral("ATTACH DATABASE '%1' AS f").arg(f));
        db.Exec(QStringLiteral("PRAGMA f.synchronous=FULL"));
        // One immediate transaction covers both files, which are joined through ATTACH.
        db.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        Insert(db, QStringLiteral("main"), cashRows);
        Insert(db, QStringLiteral("f"), invoiceRows);
        db.Exec(QStringLiteral("COMMIT"));
    }
    state.counters["rows"] = double(cashRows.size() + invoiceRows.size());
    FreeRows(cashRows);
    FreeRows(invoiceRows);
}
// One load a process run.
void Once(const std::string &name, void (*step)(benchmark::State &))
{
    // Each registration runs a single iteration in real time, reported in seconds.
    benchmark::RegisterBenchmark(name.c_str(), step)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

// The namespace-scope initialiser registers the pair before main runs.
const bool LoadAlternates = RunAlternately({"BM_TextLoad", "BM_BareSqliteFloor",
    [](const std::string &name) { Once(name, BM_TextLoad); },
    [](const std::string &name) { Once(name, BM_BareSqliteFloor); }});

} // namespace

int main(int argc, char **argv)
{
    // All generation happens here, before RunBenchmarks, so none of it is timed.
    Workspace space;
    workspace = &space;
    RunBenchmarks(argc, argv);
    return 0;
}

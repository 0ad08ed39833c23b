// Posting 10,000 mixed entries into a year with a 500-column chart, against the floor: bare
// SQLite writing the same rows into copies of the same files, one transaction per entry.
//
// BM_PostEntries/<n> posts the first n entries as the entry window does (position on the input
// row, post, flag it) and reports entries per second. BM_BareSqliteFloor/<n> replays, for each
// of those entries, the rows its posting stored (journal, VAT analytics, open items,
// work-number items, SAV copy), the turnover additions of its journal rows and the flag of its
// input row, with prepared statements on rowids. The /500 pair is the small run for profiling.
#include "benchmain.h"
#include "benchsqlite.h"
#include "postingmix.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace PostingMix;

constexpr int EntryCount = 10000;

// The program context lives in a temporary directory, never in the user's home.
class Workspace
{
public:
    Workspace()
    {
        UseTemporaryHome(m_root.path());
        InitProgramContext();
        Param->Ev = Year;
        Param->UserNo = User;
        m_template = std::make_unique<TPostingBook>(Path(QStringLiteral("template")), EntryCount);
    }
    ~Workspace()
    {
        m_template.reset();
        FinalizeProgramContext();
    }

    const TPostingBook &Book() const { return *m_template; }
    QString Path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    // A fresh copy of the unposted company.
    QString Copy(const QString &name) const
    {
        const QString dir = Path(name);
        QDir(dir).removeRecursively();
        CopyDirectory(m_template->Dir(), dir);
        return dir;
    }
    // By the number of entries posted: the company posted into and the voucher number of each
    // entry, -1 for an invoice.
    std::map<int, std::pair<QString, std::vector<int>>> Posted;

private:
    QTemporaryDir m_root;
    std::unique_ptr<TPostingBook> m_template;
};

Workspace &Space()
{
    static Workspace workspace;
    return workspace;
}

void BM_PostEntries(benchmark::State &state)
{
    const int count = int(state.range(0));
    Space();
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = Space().Copy(QStringLiteral("posted%1").arg(count));
        state.ResumeTiming();
        try {
            Space().Posted[count] = {dir, PostEntries(dir, Space().Book().Entries(), count)};
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The floor: the files of one posting, attached to one connection as the engine does.
const char *const FloorFiles[] = {"N2024ARC", "nfolyo", "N2024MTE", "N2024NAP", "N2024ANA",
                                  "N2025ANA", "N2024SAV", "N202401A", "N202401F"};
enum FloorFile { Arc, Nfolyo, Mte, Nap, Ana, AnaNext, Sav, InputA, InputF };

// The writes of one posting, taken from the rows it stored.
struct Writes
{
    std::vector<std::pair<int, QVariantList>> Rows;  // file, values in column order
    std::vector<std::tuple<int, int, double>> Turnovers;  // NAP rowid, month, amount
    std::pair<int, qint64> Flag;  // input file, rowid
};

class Sqlite
{
public:
    explicit Sqlite(const QString &path)
    {
        OpenBare(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE);
        HuCollation::Register(m_db);
    }
    ~Sqlite() { sqlite3_close(m_db); }
    sqlite3 *Handle() const { return m_db; }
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

QVariant ColumnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column))));
    default: return QVariant();
    }
}

void Bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, index, value.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(stmt, index, value.toDouble()); break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_bind_null(stmt, index); break;
    }
}

// A stored row with the voucher it belongs to and its own key.
struct OwnedRow
{
    qint64 Owner;
    qint64 Key;
    QVariantList Values;
};

std::vector<OwnedRow> ReadRows(const QString &path, const QString &ownerColumn, const QString &keyColumn)
{
    Sqlite db(path);
    sqlite3_stmt *stmt = db.Prepare(QStringLiteral("SELECT * FROM data ORDER BY rowid"));
    std::vector<OwnedRow> rows;
    int owner = -1, key = -1;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        if (name.compare(ownerColumn, Qt::CaseInsensitive) == 0)
            owner = c;
        if (name.compare(keyColumn, Qt::CaseInsensitive) == 0)
            key = c;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        OwnedRow row{sqlite3_column_int64(stmt, owner), key < 0 ? 0 : sqlite3_column_int64(stmt, key), {}};
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row.Values.append(ColumnValue(stmt, c));
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

QHash<QString, qint64> RowIds(const QString &path, const QString &column)
{
    Sqlite db(path);
    sqlite3_stmt *stmt = db.Prepare(QStringLiteral("SELECT rowid, \"%1\" FROM data").arg(column));
    QHash<QString, qint64> ids;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids.insert(ColumnValue(stmt, 1).toString(), sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return ids;
}

// What each of the first count entries wrote in the posted company of dir.
std::vector<Writes> CollectWrites(const QString &dir, const std::vector<int> &vouchers)
{
    const auto path = [&](int file) { return dir + QLatin1Char('/') + FloorFiles[file] + QStringLiteral(".db"); };
    std::map<qint64, size_t> byVoucher;
    std::vector<size_t> invoices;
    for (size_t i = 0; i < vouchers.size(); ++i) {
        if (vouchers[i] < 0)
            invoices.push_back(i);
        else
            byVoucher[vouchers[i]] = i;
    }
    std::vector<Writes> writes(vouchers.size());
    const QHash<QString, qint64> napRows = RowIds(path(Nap), QStringLiteral("N04"));
    for (const OwnedRow &row : ReadRows(path(Arc), QStringLiteral("EGYEZ"), QStringLiteral("AR00"))) {
        Writes &entry = writes[byVoucher.at(row.Owner == 0 ? row.Key : row.Owner)];
        entry.Rows.push_back({Arc, row.Values});
        const int month = row.Values[2].toString().left(2).toInt();
        for (int column : {4, 5}) {
            const QString code = row.Values[column].toString();
            if (!code.trimmed().isEmpty())
                entry.Turnovers.emplace_back(int(napRows.value(code)), month, row.Values[10].toDouble());
        }
    }
    for (int file : {Ana, AnaNext, Sav}) {
        for (const OwnedRow &row : ReadRows(path(file), QStringLiteral("EGYEZ"), QString()))
            writes[byVoucher.at(row.Owner)].Rows.push_back({file, row.Values});
    }
    for (const OwnedRow &row : ReadRows(path(Mte), QStringLiteral("MT00"), QString()))
        writes[byVoucher.at(row.Owner)].Rows.push_back({Mte, row.Values});
    size_t invoice = 0;
    for (const OwnedRow &row : ReadRows(path(Nfolyo), QStringLiteral("EGYEZ"), QString()))
        writes[row.Owner == 0 ? invoices.at(invoice++) : byVoucher.at(row.Owner)].Rows.push_back({Nfolyo, row.Values});

    const QHash<QString, qint64> inputRows = RowIds(path(InputA), QStringLiteral("KULCS"));
    const QHash<QString, qint64> invoiceRows = RowIds(path(InputF), QStringLiteral("KULCS"));
    const std::vector<Planned> &entries = Space().Book().Entries();
    for (size_t i = 0; i < writes.size(); ++i) {
        const Planned &planned = entries[i];
        writes[i].Flag = planned.IsInvoice
            ? std::make_pair(int(InputF), invoiceRows.value(QString::number(planned.InvoiceKey)))
            : std::make_pair(int(InputA), inputRows.value(QString::number(planned.Entry.KULCS)));
    }
    return writes;
}

class Floor
{
public:
    explicit Floor(const QString &dir)
        : m_db(dir + QStringLiteral("/N2024ARC.db"))
    {
        ApplyPragmas(QStringLiteral("main"));
        for (int file = 1; file < int(std::size(FloorFiles)); ++file) {
            m_db.Exec(QStringLiteral("ATTACH DATABASE '%1/%2.db' AS f%3").arg(dir, FloorFiles[file]).arg(file));
            ApplyPragmas(QStringLiteral("f%1").arg(file));
        }
        for (int file = 0; file < int(std::size(FloorFiles)); ++file) {
            const QStringList marks(ColumnCount(file), QStringLiteral("?"));
            m_insert.push_back(m_db.Prepare(QStringLiteral("INSERT INTO %1.data VALUES (%2)")
                                                .arg(Schema(file), marks.join(QLatin1Char(',')))));
        }
        for (int month = 0; month <= 14; ++month)
            m_turnover.push_back(m_db.Prepare(QStringLiteral("UPDATE %1.data SET GY%2 = GY%2 + ?, Hasznalt = 1 WHERE rowid = ?")
                                                  .arg(Schema(Nap), TwoDigits(month))));
        for (int file : {int(InputA), int(InputF)})
            m_flag[file] = m_db.Prepare(QStringLiteral("UPDATE %1.data SET TAROLVA = 1 WHERE rowid = ?").arg(Schema(file)));
    }
    ~Floor()
    {
        for (sqlite3_stmt *stmt : m_insert)
            sqlite3_finalize(stmt);
        for (sqlite3_stmt *stmt : m_turnover)
            sqlite3_finalize(stmt);
        for (const auto &[file, stmt] : m_flag)
            sqlite3_finalize(stmt);
    }

    void Write(const Writes &writes)
    {
        m_db.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const auto &[file, values] : writes.Rows) {
            sqlite3_stmt *stmt = m_insert[size_t(file)];
            for (int c = 0; c < values.size(); ++c)
                Bind(stmt, c + 1, values[c]);
            Step(stmt);
        }
        for (const auto &[rowid, month, amount] : writes.Turnovers) {
            sqlite3_stmt *stmt = m_turnover[size_t(month)];
            sqlite3_bind_double(stmt, 1, amount);
            sqlite3_bind_int64(stmt, 2, rowid);
            Step(stmt);
        }
        sqlite3_stmt *flag = m_flag.at(writes.Flag.first);
        sqlite3_bind_int64(flag, 1, writes.Flag.second);
        Step(flag);
        m_db.Exec(QStringLiteral("COMMIT"));
    }

private:
    static QString Schema(int file) { return file == 0 ? QStringLiteral("main") : QStringLiteral("f%1").arg(file); }

    // The engine's durability: rollback journal, full sync.
    void ApplyPragmas(const QString &schema)
    {
        m_db.Exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
        m_db.Exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(schema));
    }

    int ColumnCount(int file)
    {
        sqlite3_stmt *stmt = m_db.Prepare(QStringLiteral("SELECT * FROM %1.data").arg(Schema(file)));
        const int count = sqlite3_column_count(stmt);
        sqlite3_finalize(stmt);
        return count;
    }

    void Step(sqlite3_stmt *stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db.Handle()));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    Sqlite m_db;
    std::vector<sqlite3_stmt *> m_insert;
    std::vector<sqlite3_stmt *> m_turnover;
    std::map<int, sqlite3_stmt *> m_flag;
};

// The rows, turnover additions and input flags each posting stored, replayed with prepared
// statements on rowids, one transaction per entry as the posting commits: the least that leaves
// the same files.
void BM_BareSqliteFloor(benchmark::State &state)
{
    const int count = int(state.range(0));
    if (!Space().Posted.count(count)) {
        const QString dir = Space().Copy(QStringLiteral("posted%1").arg(count));
        Space().Posted[count] = {dir, PostEntries(dir, Space().Book().Entries(), count)};
    }
    const auto &[postedDir, vouchers] = Space().Posted.at(count);
    const std::vector<Writes> writes = CollectWrites(postedDir, vouchers);
    double rows = 0;
    double turnovers = 0;
    for (const Writes &entry : writes) {
        rows += double(entry.Rows.size());
        turnovers += double(entry.Turnovers.size());
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = Space().Copy(QStringLiteral("floor%1").arg(count));
        state.ResumeTiming();
        try {
            Floor floor(dir);
            for (const Writes &entry : writes)
                floor.Write(entry);
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["rows_per_entry"] = rows / count;
    state.counters["turnovers_per_entry"] = turnovers / count;
}
// One posting run a process run, of all the entries and of the small profiling set.
void Once(const std::string &name, void (*step)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name.c_str(), step)
        ->Arg(EntryCount)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

const bool PostingAlternates = RunAlternately({"BM_PostEntries", "BM_BareSqliteFloor",
    [](const std::string &name) { Once(name, BM_PostEntries); },
    [](const std::string &name) { Once(name, BM_BareSqliteFloor); }});

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks(argc, argv);
    return 0;
}

// Posting 10,000 mixed entries into a year with a 500-column chart, against the floor: bare
// SQLite writing the same rows into copies of the same files, one transaction per entry.
//
// BM_PostEntries/<n> posts the first n entries as the entry window does (position on the input
// row, post, flag it) and reports entries per second. BM_BareSqliteFloor/<n> replays, for each
// of those entries, the rows its posting stored (journal, VAT analytics, open items,
// work-number items, SAV copy), the turnover additions of its journal rows and the flag of its
// input row, with prepared statements on rowids. The /500 pair is the small run for profiling.
#include "database/afaadat.h"
#include "database/munkaszam.h"
#include "database/param.h"
#include "database/partner.h"
#include "database/programcontext.h"
#include "database/soradat.h"
#include "database/soradatfolyo.h"
#include "database/zkdb.h"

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
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Year = 2024;
constexpr int User = 1;
constexpr int EntryCount = 10000;
constexpr int Partners = 50;
constexpr int WorkNumbers = 20;

const QString Cash = QStringLiteral("3810");
const QString Bank = QStringLiteral("3840");
const QString Customers = QStringLiteral("3110");
const QString Suppliers = QStringLiteral("4540");
const QString InputVat = QStringLiteral("4660");
const QString OutputVat = QStringLiteral("4670");

// The chart: the six columns above, 400 cost columns 5000..5399 and 94 revenue columns
// 9100..9193.
QStringList ChartCodes()
{
    QStringList codes{Cash, Bank, Customers, Suppliers, InputVat, OutputVat};
    for (int i = 0; i < 400; ++i)
        codes << QString::number(5000 + i);
    for (int i = 0; i < 94; ++i)
        codes << QString::number(9100 + i);
    return codes;
}

QString CostColumn(int i)
{
    return QString::number(5000 + i * 7 % 400);
}

QString RevenueColumn(int i)
{
    return QString::number(9100 + i * 3 % 94);
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// One entry of the run: a cash or bank entry with its work-number items, or an invoice.
struct Planned
{
    bool IsInvoice = false;
    TSorAdat Entry;
    std::vector<std::pair<QString, double>> Items;
    TSorAdatFolyo Invoice;
    int InvoiceKey = 0;
};

// The mix, by the entry's number modulo 10: cash without VAT (0, 1), cash with input and
// output VAT (2, 3), bank (4), bank settling an invoice without and with VAT (5, 6), cash with
// VAT (7; every fiftieth split over two work numbers), customer and supplier invoices (8, 9).
Planned Plan(int i, int afaKey)
{
    Planned planned;
    const int month = 1 + i * 12 / EntryCount;
    const int day = 1 + i % 28;
    const double amount = 1000 + i % 997;
    const int partner = 2 + i % Partners;
    const int kind = i % 10;
    if (kind >= 8) {
        TSorAdatFolyo &invoice = planned.Invoice;
        planned.IsInvoice = true;
        invoice.FIOKKOD = 2;
        invoice.S02 = kind == 8 ? QStringLiteral("V") : QStringLiteral("S");
        invoice.S06 = QStringLiteral("%1-%2").arg(invoice.S02).arg(i);
        invoice.S80 = partner;
        invoice.S04 = QStringLiteral("Partner %1").arg(partner);
        invoice.S05 = DateTimeUtil::EncodeDate(Year, month, day);
        invoice.S07 = amount * 1.27;
        invoice.S08 = 27;
        invoice.AFAKEY = afaKey;
        invoice.S09 = kind == 8 ? RevenueColumn(i) : CostColumn(i);
        invoice.S10 = invoice.S05;
        invoice.S11 = kind == 8 ? OutputVat : InputVat;
        invoice.NUSER = User;
        return planned;
    }
    TSorAdat &entry = planned.Entry;
    entry.FIOKKOD = 1;
    entry.A02 = TwoDigits(month);
    entry.A04 = TwoDigits(day);
    entry.A12 = QStringLiteral("B-%1").arg(i);
    entry.A18 = QStringLiteral("Tétel %1").arg(i);
    entry.A20 = amount;
    entry.NUSER = User;
    const auto withVat = [&](qint16 afatip, const QString &vatColumn) {
        entry.A11 = vatColumn;
        entry.A22 = 27;
        entry.AFAKEY = afaKey;
        entry.A24 = amount;
        entry.A26 = std::round(amount * 0.27);
        entry.A20 = entry.A24 + entry.A26;
        entry.AFADAT = DateTimeUtil::EncodeDate(Year, month, day);
        entry.AFATIP = afatip;
    };
    const auto settling = [&](const QString &reference) {
        entry.A14 = reference;
        entry.PKOD = partner;
        entry.PNEV = QStringLiteral("Partner %1").arg(partner);
    };
    switch (kind) {
    case 0: entry.A08 = CostColumn(i); entry.A10 = Cash; break;
    case 1: entry.A08 = Cash; entry.A10 = RevenueColumn(i); break;
    case 2: entry.A08 = CostColumn(i); entry.A10 = Cash; withVat(0, InputVat); break;
    case 3: entry.A08 = Cash; entry.A10 = RevenueColumn(i); withVat(1, OutputVat); break;
    case 4: entry.A08 = Bank; entry.A10 = Cash; break;
    case 5: entry.A08 = Bank; entry.A10 = Customers; settling(QStringLiteral("V-%1").arg(i - 5)); break;
    case 6:
        entry.A08 = Suppliers;
        entry.A10 = Bank;
        withVat(0, InputVat);
        settling(QStringLiteral("S-%1").arg(i - 6));
        break;
    default:
        entry.A08 = CostColumn(i);
        entry.A10 = Cash;
        withVat(0, InputVat);
        if (i % 50 == 7) {
            entry.Munksz = 1;
            const QString first = QStringLiteral("M-%1").arg(i % WorkNumbers);
            const QString second = QStringLiteral("M-%1").arg((i + 1) % WorkNumbers);
            planned.Items = {{first, std::floor(amount / 2)}, {second, amount - std::floor(amount / 2)}};
        }
        break;
    }
    return planned;
}

void CopyDirectory(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &file : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file);
}

// The company before any posting: its tables, the year with the chart, partners, work numbers
// and a VAT rate, and the 10,000 entries recorded in user 1's input tables.
class Template
{
public:
    explicit Template(const QString &dir)
        : m_dir(Created(dir)), m_db(dir)
    {
        m_db.CreateCompanyTables();
        m_db.CreateYear(Year, false);
        m_db.CreateWorkTables(Year, User, false);
        FillChart();
        FillMasterData();
        RecordEntries();
    }

    QString Dir() const { return m_dir; }
    const std::vector<Planned> &Entries() const { return m_entries; }

private:
    static QString Created(const QString &dir)
    {
        QDir().mkpath(dir);
        return dir;
    }

    void FillChart()
    {
        TTable nap;
        m_db.OpenNapTable(nap, Year);
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        for (const QString &code : ChartCodes()) {
            nap.Append();
            nap.FieldByName("N04")->SetAsString(code);
            nap.FieldByName("N06")->SetAsString(QStringLiteral("Oszlop ") + code);
            nap.FieldByName("N15")->SetAsString(QStringLiteral("I"));
            for (int month = 0; month <= 14; ++month)
                nap.FieldByName(QStringLiteral("GY%1").arg(TwoDigits(month)))->SetAsFloat(0);
            nap.FieldByName("Hasznalt")->SetAsInteger(0);
            nap.Post();
        }
        transaction.Commit();
        m_db.CloseNapTable(nap);
    }

    void FillMasterData()
    {
        TTable table;
        m_db.OpenPartnerTable(table);
        for (int i = 0; i < Partners; ++i) {
            TPartner partner;
            partner.Partner_Nev = QStringLiteral("Partner %1").arg(i + 2);
            m_db.WritePartner(table, partner, true);
        }
        m_db.ClosePartnerTable(table);
        m_db.OpenMunkszTable(table);
        for (int i = 0; i < WorkNumbers; ++i) {
            TMunkaszam number;
            number.M01 = QStringLiteral("M-%1").arg(i);
            m_db.WriteMunkaszam(table, number, true);
        }
        m_db.CloseMunkszTable(table);
        m_db.OpenAfaTable(table, Year);
        TAfaAdat rate;
        rate.Afaszazalek = 27;
        m_db.WriteAfa(table, rate, true);
        m_afaKey = table.FieldByName("AFAKEY")->AsInteger();
        m_db.CloseAfaTable(table);
    }

    void RecordEntries()
    {
        TTable input, items, invoices;
        m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), input);
        m_db.OpenMteTable(items, Year, User);
        m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoices);
        TTransaction transaction;
        transaction.Add(input);
        transaction.Add(items);
        transaction.Add(invoices);
        transaction.Start();
        for (int i = 0; i < EntryCount; ++i) {
            Planned planned = Plan(i, m_afaKey);
            if (planned.IsInvoice)
                planned.InvoiceKey = RecordInvoice(invoices, planned.Invoice);
            else
                RecordEntry(input, items, planned);
            m_entries.push_back(planned);
        }
        transaction.Commit();
    }

    static void RecordEntry(TTable &input, TTable &items, Planned &planned)
    {
        TSorAdat &entry = planned.Entry;
        input.Append();
        input.FieldByName("FIOKKOD")->SetAsInteger(entry.FIOKKOD);
        input.FieldByName("A02")->SetAsString(entry.A02);
        input.FieldByName("A04")->SetAsString(entry.A04);
        input.FieldByName("A08")->SetAsString(entry.A08);
        input.FieldByName("A10")->SetAsString(entry.A10);
        input.FieldByName("A11")->SetAsString(entry.A11);
        input.FieldByName("A12")->SetAsString(entry.A12);
        input.FieldByName("A14")->SetAsString(entry.A14);
        input.FieldByName("A18")->SetAsString(entry.A18);
        input.FieldByName("PKOD")->SetAsInteger(entry.PKOD);
        input.FieldByName("PNEV")->SetAsString(entry.PNEV);
        input.FieldByName("A20")->SetAsFloat(entry.A20);
        input.FieldByName("A22")->SetAsFloat(entry.A22);
        input.FieldByName("AFAKEY")->SetAsInteger(entry.AFAKEY);
        input.FieldByName("A24")->SetAsFloat(entry.A24);
        input.FieldByName("A26")->SetAsFloat(entry.A26);
        input.FieldByName("Munksz")->SetAsInteger(entry.Munksz);
        input.FieldByName("AFADAT")->SetAsDateTime(entry.AFADAT);
        input.FieldByName("AFATIP")->SetAsInteger(entry.AFATIP);
        input.FieldByName("NUSER")->SetAsInteger(entry.NUSER);
        input.FieldByName("TAROLVA")->SetAsInteger(0);
        input.Post();
        entry.KULCS = input.FieldByName("KULCS")->AsInteger();
        for (const auto &[number, net] : planned.Items) {
            items.Append();
            items.FieldByName("MT00")->SetAsInteger(entry.KULCS);
            items.FieldByName("MT02")->SetAsString(number);
            items.FieldByName("MT08")->SetAsFloat(net);
            items.Post();
        }
    }

    static int RecordInvoice(TTable &invoices, const TSorAdatFolyo &invoice)
    {
        invoices.Append();
        invoices.FieldByName("FIOKKOD")->SetAsInteger(invoice.FIOKKOD);
        invoices.FieldByName("S02")->SetAsString(invoice.S02);
        invoices.FieldByName("S06")->SetAsString(invoice.S06);
        invoices.FieldByName("S80")->SetAsInteger(invoice.S80);
        invoices.FieldByName("S07")->SetAsFloat(invoice.S07);
        invoices.FieldByName("S09")->SetAsString(invoice.S09);
        invoices.FieldByName("S11")->SetAsString(invoice.S11);
        invoices.FieldByName("NUSER")->SetAsInteger(invoice.NUSER);
        invoices.FieldByName("TAROLVA")->SetAsInteger(0);
        invoices.Post();
        return invoices.FieldByName("KULCS")->AsInteger();
    }

    QString m_dir;
    TZKDB m_db;
    int m_afaKey = 0;
    std::vector<Planned> m_entries;
};

// The program context lives in a temporary directory, never in the user's home.
class Workspace
{
public:
    Workspace()
    {
        const QByteArray base = QFile::encodeName(m_root.path());
        setenv("KELVAR_HOME", (base + "/home").constData(), 1);
        setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
        InitProgramContext();
        Param->Ev = Year;
        Param->UserNo = User;
        m_template = std::make_unique<Template>(Path(QStringLiteral("template")));
    }
    ~Workspace()
    {
        m_template.reset();
        FinalizeProgramContext();
    }

    const Template &Book() const { return *m_template; }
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
    std::unique_ptr<Template> m_template;
};

Workspace &Space()
{
    static Workspace workspace;
    return workspace;
}

// Posts the first count entries into the company of dir as the entry window does; the
// voucher number of each, -1 for an invoice.
std::vector<int> PostEntries(const QString &dir, int count)
{
    TZKDB db(dir);
    TTable mTable, input, invoiceInput, nfolyo, partner, nap;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(mTable, Year, User)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), input)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoiceInput)
        || !db.OpenNfolyoTable(nfolyo) || !db.OpenPartnerTable(partner) || !db.OpenNapTable(nap, Year))
        throw std::runtime_error("the posting tables cannot be opened");
    std::vector<int> vouchers;
    const std::vector<Planned> &entries = Space().Book().Entries();
    for (int i = 0; i < count; ++i) {
        const Planned &planned = entries[size_t(i)];
        int result = 0;
        if (planned.IsInvoice) {
            invoiceInput.FindKey({planned.Invoice.FIOKKOD, planned.InvoiceKey});
            result = db.PostFolyoEntry(nfolyo, planned.Invoice, partner, nap, &invoiceInput);
            vouchers.push_back(-1);
        } else {
            TSorAdat entry = planned.Entry;
            input.FindKey({entry.FIOKKOD, entry.KULCS});
            result = db.PostEntry(mTable, entry, &input);
            vouchers.push_back(entry.EGYEZ);
        }
        if (result != 0)
            throw std::runtime_error("posting failed");
    }
    db.ClosePostingTables();
    return vouchers;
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
            Space().Posted[count] = {dir, PostEntries(dir, count)};
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PostEntries)->Arg(EntryCount)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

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
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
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

void BM_BareSqliteFloor(benchmark::State &state)
{
    const int count = int(state.range(0));
    if (!Space().Posted.count(count)) {
        const QString dir = Space().Copy(QStringLiteral("posted%1").arg(count));
        Space().Posted[count] = {dir, PostEntries(dir, count)};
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
BENCHMARK(BM_BareSqliteFloor)->Arg(EntryCount)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

#include "yeargenerator.h"
#include "benchmain.h"

#include "postingmix.h"

#include "database/records/afaadat.h"
#include "database/records/fokszamadat.h"
#include "database/records/keskamatadat.h"
#include "database/records/munkaszam.h"
#include "database/records/naploaltparadat.h"
#include "database/records/partner.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Raised whenever the generated books change, so that an old cache is not used.
constexpr int FormatVersion = 4;
// The entries of a year at scale 1; the shop purchases and the large year's documents below
// are counted at scale 1 too.
constexpr int GeneratedEntries = 100000;
constexpr int EntriesPerTransaction = 1000;
constexpr int GeneratedPartners = 500;
constexpr int GeneratedWorkNumbers = 50;
// The work-number extract's year: the items spread over this many work numbers.
constexpr int SpreadWorkNumbers = 200;
// The partners' codes start here (the company tables hold partner 1).
constexpr int FirstPartner = 2;
const QString CountsFile = QStringLiteral("rows.txt");

using namespace PostingMix;

void WriteGeneralParameters(TZKDB &db)
{
    TTable table;
    if (!db.OpenAltTable(table, Year))
        throw std::runtime_error("the general parameters cannot be opened");
    TNaploAltParAdat params;
    params.AP08 = Cash;
    params.AP10 = Cash;
    params.AP12 = Bank;
    params.AP14 = Bank;
    params.AF02 = QStringLiteral("467");
    params.AF04 = QStringLiteral("467");
    params.AF06 = QStringLiteral("466");
    params.AF08 = QStringLiteral("466");
    params.ARC02 = QStringLiteral("91");
    params.ARC04 = QStringLiteral("91");
    params.ARC06 = QStringLiteral("50,51,52,53");
    params.ARC08 = QStringLiteral("50,51,52,53");
    if (db.WriteAltRow(table, params) != 0)
        throw std::runtime_error("the general parameters cannot be written");
    db.CloseAltTable(table);
}

QMap<QString, int> CountRows(const QString &dir)
{
    TZKDB db(dir);
    QMap<QString, int> rows;
    for (const char *code : {"ARC", "NAP", "ANA", "MTE", "SAV"}) {
        TTable table;
        const QString name = TZKDB::YearTableName(Year, QLatin1String(code));
        if (db.OpenTable(name, QString(), table))
            rows.insert(name, table.RecordCount());
        db.CloseTable(table);
    }
    for (const QString &name : {QStringLiteral("nfolyo"), QStringLiteral("partner"), QStringLiteral("kkamat"),
                                QStringLiteral("munksz"), QStringLiteral("K%1AFT").arg(Year)}) {
        TTable table;
        if (db.OpenTable(name, QString(), table))
            rows.insert(name, table.RecordCount());
        db.CloseTable(table);
    }
    return rows;
}

void SaveCounts(const QString &dir, const QMap<QString, int> &rows)
{
    QFile file(dir + QLatin1Char('/') + CountsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("the row counts of the generated year cannot be written");
    QTextStream out(&file);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        out << row.key() << ' ' << row.value() << '\n';
}

QMap<QString, int> LoadCounts(const QString &dir)
{
    QMap<QString, int> rows;
    QFile file(dir + QLatin1Char('/') + CountsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '));
        if (parts.size() == 2)
            rows.insert(parts[0], parts[1].toInt());
    }
    return rows;
}

// The ledger lists group the chart by main column: one non-bookable main column for every
// two-character beginning of the mix's codes.
void AddMainColumns(TZKDB &db)
{
    TTable nap;
    if (!db.OpenNapTable(nap, Year))
        throw std::runtime_error("the chart of accounts cannot be opened");
    QStringList mains;
    for (const QString &code : ChartCodes()) {
        if (!mains.contains(code.left(2)))
            mains << code.left(2);
    }
    for (const QString &main : mains) {
        TFokSzamAdat column;
        column.N04 = main;
        column.N06 = QStringLiteral("Főoszlop ") + main;
        column.IDEGEN = QStringLiteral("Main column ") + main;
        if (db.WriteNapRow(nap, column, true) != 0)
            throw std::runtime_error("a main column cannot be written");
    }
    db.CloseNapTable(nap);
}

// The VAT rates of the year, each with a column of input and one of output VAT under main
// column 46; the VAT register's lists "467" and "466" take them by prefix.
struct TVatRate
{
    double Percent;
    QString InputColumn;
    QString OutputColumn;
    int Key = 0;
};

std::vector<TVatRate> VatRates()
{
    return {{27, QStringLiteral("4661"), QStringLiteral("4671")},
            {18, QStringLiteral("4662"), QStringLiteral("4672")},
            {5, QStringLiteral("4663"), QStringLiteral("4673")},
            {0, QStringLiteral("4664"), QStringLiteral("4674")}};
}

QStringList GeneratedChart()
{
    QStringList codes = ChartCodes();
    for (const TVatRate &rate : VatRates())
        codes << rate.InputColumn << rate.OutputColumn;
    return codes;
}

QString PartnerName(int code)
{
    return QStringLiteral("Partner %1").arg(code);
}

// The company before any posting: the chart, 500 partners, the work numbers, the four VAT
// rates and the late-payment interest rates (one from before the year, three changes in it).
class TGeneratedBook
{
public:
    explicit TGeneratedBook(const QString &dir) : m_db(Created(dir)), m_rates(VatRates())
    {
        if (m_db.CreateCompanyTables() != 0 || m_db.CreateYear(Year, false) < 0
            || m_db.CreateWorkTables(Year, User, false) != 0)
            throw std::runtime_error("the company of the generated year cannot be created");
        FillChart();
        FillMasterData();
        FillSpreadWorkNumbers();
        FillInterestRates();
        WriteGeneralParameters(m_db);
        AddMainColumns(m_db);
    }

    TZKDB &Db() { return m_db; }
    const std::vector<TVatRate> &Rates() const { return m_rates; }

private:
    static QString Created(const QString &dir)
    {
        QDir().mkpath(dir);
        return dir;
    }

    void FillChart()
    {
        TTable nap;
        if (!m_db.OpenNapTable(nap, Year))
            throw std::runtime_error("the chart of accounts cannot be opened");
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        for (const QString &code : GeneratedChart()) {
            TFokSzamAdat column;
            column.N04 = code;
            column.N06 = QStringLiteral("Oszlop ") + code;
            column.IDEGEN = QStringLiteral("Column ") + code;
            column.N15 = 1;
            if (m_db.WriteNapRow(nap, column, true) != 0)
                throw std::runtime_error("a column cannot be written");
        }
        transaction.Commit();
        m_db.CloseNapTable(nap);
    }

    void FillMasterData()
    {
        TTable table;
        m_db.OpenPartnerTable(table);
        for (int i = 0; i < GeneratedPartners; ++i) {
            TPartner partner;
            partner.Partner_Nev = PartnerName(FirstPartner + i);
            if (m_db.WritePartner(table, partner, true) != 0)
                throw std::runtime_error("a partner cannot be written");
        }
        m_db.ClosePartnerTable(table);
        m_db.OpenMunkszTable(table);
        for (int i = 0; i < GeneratedWorkNumbers; ++i) {
            TMunkaszam number;
            number.M01 = QStringLiteral("M-%1").arg(i);
            m_db.WriteMunkaszam(table, number, true);
        }
        m_db.CloseMunkszTable(table);
        m_db.OpenAfaTable(table, Year);
        for (TVatRate &rate : m_rates) {
            TAfaAdat row;
            row.Afaszazalek = rate.Percent;
            m_db.WriteAfa(table, row, true);
            rate.Key = table.FieldByName("AFAKEY")->AsInteger();
        }
        m_db.CloseAfaTable(table);
    }

    // The work numbers after the first ones, named, up to SpreadWorkNumbers.
    void FillSpreadWorkNumbers()
    {
        TTable table;
        m_db.OpenMunkszTable(table);
        for (int i = GeneratedWorkNumbers; i < SpreadWorkNumbers; ++i) {
            TMunkaszam number;
            number.M01 = QStringLiteral("M-%1").arg(i);
            number.M02 = QStringLiteral("Munka %1").arg(i);
            if (m_db.WriteMunkaszam(table, number, true) != 0)
                throw std::runtime_error("a work number cannot be written");
        }
        m_db.CloseMunkszTable(table);
    }

    void FillInterestRates()
    {
        TTable table;
        if (!m_db.OpenKkamatTable(table))
            throw std::runtime_error("the interest rates cannot be opened");
        const std::pair<QDate, double> rates[] = {{QDate(Year - 1, 7, 1), 13}, {QDate(Year, 1, 1), 12.5},
                                                  {QDate(Year, 4, 1), 11}, {QDate(Year, 9, 1), 9.5}};
        for (const auto &[start, percent] : rates) {
            TKesedelmiKamatAdat rate;
            rate.ERVKEZD = DateTimeUtil::EncodeDate(start.year(), start.month(), start.day());
            rate.KesKamat = percent;
            if (m_db.WriteKesKamat(table, rate, true) != 0)
                throw std::runtime_error("an interest rate cannot be written");
        }
        m_db.CloseKkamatTable(table);
    }

    TZKDB m_db;
    std::vector<TVatRate> m_rates;
};

// An invoice waiting for its settlement: what is still to pay.
struct TOpenInvoice
{
    int Partner = 0;
    QString Number;
    double Due = 0;
    int Part = 0;   // the parts paid so far
};

// The year's entries, planned one by one in posting order. By the entry's number modulo 20:
// cash without VAT (0, 1), cash with input or output VAT (2, 3, 14..17), a bank transfer (4),
// customer invoices (5..7), supplier invoices (8, 9), customer settlements by bank (10, 11),
// a supplier settlement by bank with VAT (12), one by cash (13), a customer settlement by bank
// (18), a settlement by bank that names no invoice or, every other time, cost by bank (19).
// Invoices and settlements keep pace, so that the open items stay few; settlements take the
// oldest open invoice of their side, posted before them: one invoice
// in ten stays unpaid, one in ten is paid in two parts, one in 25 is overpaid; a third of the
// invoices are performed a month before their entry, so their payment comes late. Every
// fifth voucher carries work-number items.
class TYearPlanner
{
public:
    TYearPlanner(const std::vector<TVatRate> &rates, int entryCount) : m_rates(rates), m_entryCount(entryCount) {}

    Planned Plan(int i)
    {
        m_month = 1 + i * 12 / m_entryCount;
        m_day = 1 + i % 28;
        Planned planned;
        const int kind = i % 20;
        if (kind >= 5 && kind <= 9) {
            PlanInvoice(planned, i, kind <= 7);
            return planned;
        }
        TSorAdat &entry = planned.Entry;
        entry.FIOKKOD = 1;
        entry.A02 = PostingMix::TwoDigits(m_month);
        entry.A04 = PostingMix::TwoDigits(m_day);
        entry.A12 = QStringLiteral("B-%1").arg(i / 3);
        entry.A18 = QStringLiteral("Tétel %1").arg(i);
        entry.A20 = 1000 + i % 997;
        entry.NUSER = User;
        const TVatRate &rate = m_rates[size_t(i / 20 % m_rates.size())];
        switch (kind) {
        case 0: entry.A08 = CostColumn(i); entry.A10 = Cash; break;
        case 1: entry.A08 = Cash; entry.A10 = RevenueColumn(i); break;
        case 2: case 14: case 16: entry.A08 = CostColumn(i); entry.A10 = Cash; WithVat(entry, rate, false); break;
        case 3: case 15: case 17: entry.A08 = Cash; entry.A10 = RevenueColumn(i); WithVat(entry, rate, true); break;
        case 4: entry.A08 = Bank; entry.A10 = Cash; break;
        case 10: case 11: Settle(entry, m_customerInvoices, Bank, Customers); break;
        case 12: Settle(entry, m_supplierInvoices, Suppliers, Bank); WithVat(entry, rate, false); break;
        case 13: Settle(entry, m_supplierInvoices, Suppliers, Cash); break;
        case 18: Settle(entry, m_customerInvoices, Bank, Customers); break;
        default:
            if (i / 20 % 2 == 0) {
                SettleWithoutInvoice(entry, i);
            } else {
                entry.A08 = CostColumn(i);
                entry.A10 = Bank;
            }
            break;
        }
        if (++m_vouchers % 5 == 0)
            AddWorkItems(planned, i);
        if (!planned.Items.empty())
            SpreadWorkItems(planned, i);
        return planned;
    }

private:
    QDate Today() const { return QDate(Year, m_month, m_day); }

    static TDateTime Encode(const QDate &date)
    {
        return DateTimeUtil::EncodeDate(date.year(), date.month(), date.day());
    }

    void WithVat(TSorAdat &entry, const TVatRate &rate, bool output)
    {
        const double gross = entry.A20;
        entry.A11 = output ? rate.OutputColumn : rate.InputColumn;
        entry.A22 = rate.Percent;
        entry.AFAKEY = rate.Key;
        entry.A24 = std::round(gross / (1 + rate.Percent / 100));
        entry.A26 = gross - entry.A24;
        entry.AFADAT = Encode(Today());
        entry.AFATIP = output ? 1 : 0;
    }

    void PlanInvoice(Planned &planned, int i, bool customer)
    {
        TSorAdatFolyo &invoice = planned.Invoice;
        planned.IsInvoice = true;
        const TVatRate &rate = m_rates[size_t(i / 20 % m_rates.size())];
        const int partner = FirstPartner + i * 7 % GeneratedPartners;
        // A third are performed a month back, so that their payment comes after the due date.
        const QDate performed = i / 20 % 3 == 0 ? std::max(Today().addMonths(-1), QDate(Year, 1, 1)) : Today();
        invoice.FIOKKOD = 2;
        invoice.S02 = customer ? QStringLiteral("V") : QStringLiteral("S");
        invoice.S06 = QStringLiteral("%1-%2").arg(invoice.S02).arg(i);
        invoice.S80 = partner;
        invoice.S04 = PartnerName(partner);
        invoice.S10 = Encode(performed);
        invoice.S05 = Encode(performed.addDays(8 + i % 23));
        invoice.S07 = 1000 + i % 4999;
        invoice.S08 = rate.Percent;
        invoice.AFAKEY = rate.Key;
        invoice.S09 = customer ? RevenueColumn(i) : CostColumn(i);
        invoice.S11 = customer ? rate.OutputColumn : rate.InputColumn;
        invoice.NUSER = User;
        const int serial = i / 20;
        if (serial % 10 != 0)
            (customer ? m_customerInvoices : m_supplierInvoices).push_back({partner, invoice.S06, invoice.S07, 0});
    }

    // The oldest open invoice of the side; none left: the entry stays a plain transfer.
    void Settle(TSorAdat &entry, std::deque<TOpenInvoice> &open, const QString &debit, const QString &credit)
    {
        entry.A08 = debit;
        entry.A10 = credit;
        if (open.empty())
            return;
        TOpenInvoice invoice = open.front();
        open.pop_front();
        const int number = invoice.Number.mid(2).toInt() / 20;
        double paid = invoice.Due;
        if (number % 10 == 1 && invoice.Part == 0) {
            paid = std::round(invoice.Due / 2);
            open.push_back({invoice.Partner, invoice.Number, invoice.Due - paid, 1});
        } else if (number % 25 == 2) {
            paid = invoice.Due + 100;
        }
        entry.A20 = paid;
        entry.A14 = invoice.Number;
        entry.PKOD = invoice.Partner;
        entry.PNEV = PartnerName(invoice.Partner);
    }

    void SettleWithoutInvoice(TSorAdat &entry, int i)
    {
        const int partner = FirstPartner + i * 11 % GeneratedPartners;
        entry.A08 = Bank;
        entry.A10 = Customers;
        entry.A14 = QStringLiteral("E-%1").arg(i);
        entry.PKOD = partner;
        entry.PNEV = PartnerName(partner);
    }

    // One or two work numbers sharing the net amount.
    static void AddWorkItems(Planned &planned, int i)
    {
        TSorAdat &entry = planned.Entry;
        const double net = HasVat(entry) ? entry.A24 : entry.A20;
        entry.Munksz = 1;
        entry.KULCS = i + 1;
        const QString first = QStringLiteral("M-%1").arg(i % GeneratedWorkNumbers);
        if (i % 2 == 0) {
            planned.Items = {{first, net}};
            return;
        }
        const QString second = QStringLiteral("M-%1").arg((i + 7) % GeneratedWorkNumbers);
        planned.Items = {{first, std::floor(net / 2)}, {second, net - std::floor(net / 2)}};
    }

    // One to three items over all the work numbers, together the voucher's net amount as before.
    static void SpreadWorkItems(Planned &planned, int i)
    {
        double net = 0;
        for (const auto &item : planned.Items)
            net += item.second;
        const int count = 1 + i / 5 % 3;
        const double share = std::floor(net / count);
        planned.Items.clear();
        for (int item = 0; item < count; ++item) {
            const QString number = QStringLiteral("M-%1").arg((i * 37 + item * 67) % SpreadWorkNumbers);
            planned.Items.push_back({number, item + 1 < count ? share : net - share * (count - 1)});
        }
    }

    static bool HasVat(const TSorAdat &entry) { return !entry.A11.isEmpty(); }

    const std::vector<TVatRate> &m_rates;
    int m_entryCount;
    int m_month = 1;
    int m_day = 1;
    int m_vouchers = 0;
    std::deque<TOpenInvoice> m_customerInvoices;
    std::deque<TOpenInvoice> m_supplierInvoices;
};

// Every file a posting of the year writes, so that each posting's own transaction is a
// savepoint of the batch's.
void AddGeneratedFiles(TTransaction &transaction, const QString &dir)
{
    for (const char *code : {"ARC", "NAP", "SAV", "MTE", "ANA"})
        transaction.Add(dir, TZKDB::YearTableName(Year, QLatin1String(code)));
    transaction.Add(dir, QStringLiteral("K%1AFT").arg(Year));
    transaction.Add(dir, QStringLiteral("nfolyo"));
    transaction.Add(dir, QStringLiteral("munksz"));
    transaction.Add(dir, QStringLiteral("partner"));
}

// The work-number items of an entry, where the posting looks for them: the user's input
// table, by the entry's key.
void RecordWorkItems(TTable &items, const Planned &planned)
{
    for (const auto &[number, net] : planned.Items) {
        items.Append();
        items.FieldByName("MT00")->SetAsInteger(planned.Entry.KULCS);
        items.FieldByName("MT02")->SetAsString(number);
        items.FieldByName("MT08")->SetAsFloat(net);
        items.Post();
    }
}

void PostYear(TGeneratedBook &book, const QString &dir)
{
    TZKDB &db = book.Db();
    TTable items, nfolyo, partner, nap;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(items, Year, User) || !db.OpenNfolyoTable(nfolyo)
        || !db.OpenPartnerTable(partner) || !db.OpenNapTable(nap, Year))
        throw std::runtime_error("the posting tables cannot be opened");
    const int entries = GeneratedEntries * YearScale();
    TYearPlanner planner(book.Rates(), entries);
    std::unique_ptr<TTransaction> batch;
    for (int i = 0; i < entries; ++i) {
        if (i % EntriesPerTransaction == 0) {
            if (batch)
                batch->Commit();
            batch = std::make_unique<TTransaction>();
            AddGeneratedFiles(*batch, dir);
            batch->Add(items);
            batch->Start();
        }
        Planned planned = planner.Plan(i);
        TPostingResult result = TPostingResult::Ok;
        if (planned.IsInvoice) {
            result = db.PostFolyoEntry(nfolyo, planned.Invoice, partner, nap);
        } else {
            RecordWorkItems(items, planned);
            result = db.PostEntry(items, planned.Entry);
        }
        if (result != TPostingResult::Ok)
            throw std::runtime_error(QStringLiteral("entry %1 cannot be posted: %2").arg(i).arg(int(result)).toStdString());
    }
    batch->Commit();
    db.ClosePostingTables();
}


// The shop retail rows: purchases also at 15 and 20 % (with input and output VAT columns of
// their own), opening and closing stock on the 5, 15 and 20 % rates, the general parameters'
// K01 (cost columns), K02 (revenue columns) and K03 (output VAT) that select rows, and every
// VAT column flagged, so that the VAT analytics source lists rows.
constexpr int ShopPurchases = 3000;

void WriteShopRetailParameters(TZKDB &db)
{
    TTable table;
    if (!db.OpenAltTable(table, Year))
        throw std::runtime_error("the general parameters cannot be opened");
    TNaploAltParAdat params;
    db.ReadAltRow(table, params);
    params.K01 = QStringLiteral("5");
    params.K02 = QStringLiteral("91");
    params.K03 = QStringLiteral("467");
    if (db.WriteAltRow(table, params) != 0)
        throw std::runtime_error("the shop retail parameters cannot be written");
    db.CloseAltTable(table);
}

// The 15 and 20 % rates with their columns added to the book's 5 %; each of the three with an
// opening stock (NH1) and a closing stock (NH2).
std::vector<TVatRate> AddShopRetailRates(TGeneratedBook &book)
{
    TZKDB &db = book.Db();
    std::vector<TVatRate> rates;
    for (const TVatRate &rate : book.Rates())
        if (rate.Percent == 5)
            rates.push_back(rate);
    std::vector<TVatRate> added{{15, QStringLiteral("4665"), QStringLiteral("4675")},
                                {20, QStringLiteral("4666"), QStringLiteral("4676")}};
    TTable nap;
    if (!db.OpenNapTable(nap, Year))
        throw std::runtime_error("the chart of accounts cannot be opened");
    for (const TVatRate &rate : added) {
        for (const QString &code : {rate.InputColumn, rate.OutputColumn}) {
            TFokSzamAdat column;
            column.N04 = code;
            column.N06 = QStringLiteral("Oszlop ") + code;
            column.IDEGEN = QStringLiteral("Column ") + code;
            column.N15 = 1;
            if (db.WriteNapRow(nap, column, true) != 0)
                throw std::runtime_error("a shop retail VAT column cannot be written");
        }
    }
    db.CloseNapTable(nap);
    TTable table;
    if (!db.OpenAfaTable(table, Year))
        throw std::runtime_error("the VAT rates cannot be opened");
    for (TVatRate &rate : added) {
        TAfaAdat row;
        row.Afaszazalek = rate.Percent;
        if (db.WriteAfa(table, row, true) != 0)
            throw std::runtime_error("a shop retail VAT rate cannot be written");
        rate.Key = table.FieldByName("AFAKEY")->AsInteger();
        rates.push_back(rate);
    }
    for (table.First(); !table.Eof(); table.Next()) {
        const double percent = table.FieldByName("Afaszazalek")->AsFloat();
        if (percent != 5 && percent != 15 && percent != 20)
            continue;
        table.Edit();
        table.FieldByName("NH1")->SetAsInteger(int(120000 + percent * 1000));
        table.FieldByName("NH2")->SetAsInteger(int(60000 + percent * 500));
        table.Post();
    }
    db.CloseAfaTable(table);
    return rates;
}

// Cash purchases of cost columns over the year, at the 5, 15 and 20 % rates in turn.
void PostShopPurchases(TGeneratedBook &book, const QString &dir, const std::vector<TVatRate> &rates)
{
    TZKDB &db = book.Db();
    TTable items;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(items, Year, User))
        throw std::runtime_error("the posting tables cannot be opened");
    TTransaction batch;
    AddGeneratedFiles(batch, dir);
    batch.Add(items);
    batch.Start();
    const int purchases = ShopPurchases * YearScale();
    for (int i = 0; i < purchases; ++i) {
        const TVatRate &rate = rates[size_t(i % int(rates.size()))];
        const int month = 1 + i * 12 / purchases;
        const int day = 1 + i % 28;
        TSorAdat entry;
        entry.FIOKKOD = 1;
        entry.A02 = PostingMix::TwoDigits(month);
        entry.A04 = PostingMix::TwoDigits(day);
        entry.A12 = QStringLiteral("K-%1").arg(i);
        entry.A18 = QStringLiteral("Beszerzés %1").arg(i);
        entry.A20 = 2000 + i % 1999;
        entry.A08 = CostColumn(i);
        entry.A10 = Cash;
        entry.A11 = rate.InputColumn;
        entry.A22 = rate.Percent;
        entry.AFAKEY = rate.Key;
        entry.A24 = std::round(entry.A20 / (1 + rate.Percent / 100));
        entry.A26 = entry.A20 - entry.A24;
        entry.AFADAT = DateTimeUtil::EncodeDate(Year, month, day);
        entry.AFATIP = 0;
        entry.NUSER = User;
        if (db.PostEntry(items, entry) != TPostingResult::Ok)
            throw std::runtime_error(QStringLiteral("purchase %1 cannot be posted").arg(i).toStdString());
    }
    batch.Commit();
    db.ClosePostingTables();
}

// Every input and output VAT column (466x, 467x) a VAT column (N18).
void FlagVatColumns(TZKDB &db)
{
    TTable nap;
    if (!db.OpenNapTable(nap, Year))
        throw std::runtime_error("the chart of accounts cannot be opened");
    for (nap.First(); !nap.Eof(); nap.Next()) {
        const QString code = nap.FieldByName(QStringLiteral("N04"))->AsString();
        if (code.size() == 4 && (code.startsWith(QStringLiteral("466")) || code.startsWith(QStringLiteral("467")))) {
            nap.Edit();
            nap.FieldByName(QStringLiteral("N18"))->SetAsString(QStringLiteral("I"));
            nap.Post();
        }
    }
    db.CloseNapTable(nap);
}

void AddShopRetailRows(TGeneratedBook &book, const QString &dir)
{
    WriteShopRetailParameters(book.Db());
    const std::vector<TVatRate> rates = AddShopRetailRates(book);
    FlagVatColumns(book.Db());
    PostShopPurchases(book, dir, rates);
}

void Generate(const QString &dir)
{
    TGeneratedBook book(dir);
    PostYear(book, dir);
    AddShopRetailRows(book, dir);
}

// The large year: the generated year's entries, then this many more customer invoices, each
// settled by one bank transfer. Its own version is raised whenever these documents change.
constexpr int LargeFormatVersion = 2;
constexpr int LargeDocuments = 56000;

// Invoices over the first 330 days, over the rates and partners in turn, due 15 days after
// their performance; every third one is paid 12 days late, the others 5 days early. Every
// fifth settlement carries one to three work-number items over all the work numbers, together
// its amount, as the generated year's vouchers do, so that the work-number extract's items run
// to about 1,500 text pages.
void PostLargeDocuments(TGeneratedBook &book, const QString &dir)
{
    TZKDB &db = book.Db();
    TTable items, nfolyo, partner, nap;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(items, Year, User) || !db.OpenNfolyoTable(nfolyo)
        || !db.OpenPartnerTable(partner) || !db.OpenNapTable(nap, Year))
        throw std::runtime_error("the posting tables cannot be opened");
    const std::vector<TVatRate> &rates = book.Rates();
    const int documents = LargeDocuments * YearScale();
    std::unique_ptr<TTransaction> batch;
    for (int i = 0; i < documents; ++i) {
        if (i % (EntriesPerTransaction / 2) == 0) {
            if (batch)
                batch->Commit();
            batch = std::make_unique<TTransaction>();
            AddGeneratedFiles(*batch, dir);
            batch->Add(items);
            batch->Start();
        }
        const TVatRate &rate = rates[size_t(i % int(rates.size()))];
        const int partnerCode = FirstPartner + i % GeneratedPartners;
        const QDate performed = QDate(Year, 1, 1).addDays(qint64(i) * 330 / documents);
        const QDate paid = performed.addDays(i % 3 == 0 ? 15 + 12 : 15 - 5);
        TSorAdatFolyo invoice;
        invoice.FIOKKOD = 2;
        invoice.S02 = QStringLiteral("V");
        invoice.S06 = QStringLiteral("N-%1").arg(i);
        invoice.S80 = partnerCode;
        invoice.S04 = PartnerName(partnerCode);
        invoice.S10 = DateTimeUtil::EncodeDate(performed.year(), performed.month(), performed.day());
        invoice.S05 = invoice.S10 + 15;
        invoice.S07 = 1000 + i % 4999;
        invoice.S08 = rate.Percent;
        invoice.AFAKEY = rate.Key;
        invoice.S09 = RevenueColumn(i);
        invoice.S11 = rate.OutputColumn;
        invoice.NUSER = User;
        Planned planned;
        TSorAdat &settlement = planned.Entry;
        settlement.FIOKKOD = 1;
        settlement.A02 = PostingMix::TwoDigits(paid.month());
        settlement.A04 = PostingMix::TwoDigits(paid.day());
        settlement.A12 = invoice.S06;
        settlement.A18 = QStringLiteral("Kiegyenlítés %1").arg(i);
        settlement.A20 = invoice.S07;
        settlement.A08 = Bank;
        settlement.A10 = Customers;
        settlement.A14 = invoice.S06;
        settlement.PKOD = partnerCode;
        settlement.PNEV = invoice.S04;
        settlement.NUSER = User;
        if (i % 5 == 4) {
            settlement.Munksz = 1;
            // Past the generated year's keys, so that no earlier entry's items are taken.
            settlement.KULCS = GeneratedEntries * YearScale() + i + 1;
            const int count = 1 + i / 5 % 3;
            const double share = std::floor(settlement.A20 / count);
            for (int item = 0; item < count; ++item)
                planned.Items.push_back({QStringLiteral("M-%1").arg((i * 37 + item * 67) % SpreadWorkNumbers),
                                         item + 1 < count ? share : settlement.A20 - share * (count - 1)});
        }
        TPostingResult result = db.PostFolyoEntry(nfolyo, invoice, partner, nap);
        if (result == TPostingResult::Ok) {
            RecordWorkItems(items, planned);
            result = db.PostEntry(items, settlement);
        }
        if (result != TPostingResult::Ok)
            throw std::runtime_error(QStringLiteral("document %1 cannot be posted: %2").arg(i).arg(int(result)).toStdString());
    }
    batch->Commit();
    db.ClosePostingTables();
}

void GenerateLarge(const QString &dir)
{
    TGeneratedBook book(dir);
    PostYear(book, dir);
    PostLargeDocuments(book, dir);
}

// The year in the folder `name` under cacheRoot, its scale after the name unless 1 (so the
// years of scale 1 keep their folders), built by `generate` when missing.
TGeneratedYear CachedYear(const QString &cacheRoot, const QString &name,
                          const std::function<void(const QString &dir)> &generate)
{
    if (cacheRoot.isEmpty())
        throw std::runtime_error("no folder for the generated year");
    const QString scale = YearScale() == 1 ? QString() : QStringLiteral("-x%1").arg(YearScale());
    const QString dir = cacheRoot + QLatin1Char('/') + name + scale;
    QMap<QString, int> rows = LoadCounts(dir);
    if (rows.isEmpty()) {
        // A half-built year of an interrupted run is built again from the start.
        const QString building = dir + QStringLiteral(".building");
        QDir(building).removeRecursively();
        generate(building);
        SaveCounts(building, CountRows(building));
        if (!QDir().rename(building, dir))
            throw std::runtime_error("the generated year cannot be put in place");
        rows = LoadCounts(dir);
    }
    return {dir, Year, rows};
}

} // namespace

int YearScale()
{
    static const int scale = [] {
        const char *value = std::getenv(ScaleVariable);
        if (!value || !*value)
            return 1;
        bool ok = false;
        const int parsed = QByteArray(value).toInt(&ok);
        if (!ok || parsed < 1)
            throw std::runtime_error(std::string(ScaleVariable) + " must be a whole number from 1");
        return parsed;
    }();
    return scale;
}

TGeneratedYear GeneratedYear(const QString &cacheRoot)
{
    return CachedYear(cacheRoot, QStringLiteral("generated-year-v%1").arg(FormatVersion), Generate);
}

TGeneratedYear GeneratedLargeYear(const QString &cacheRoot)
{
    return CachedYear(cacheRoot, QStringLiteral("generated-large-v%1.%2").arg(FormatVersion).arg(LargeFormatVersion),
                      GenerateLarge);
}

int RunYearBenchmarks(int argc, char **argv, const QString &cacheRoot,
                      const std::function<void(const QString &root)> &setUp)
{
    benchmark::AddCustomContext(ScaleVariable, std::to_string(YearScale()));
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    InitProgramContext();
    Param->Ev = PostingMix::Year;
    Param->UserNo = PostingMix::User;
    QDir().mkpath(cacheRoot);
    if (setUp)
        setUp(root.path());
    RunBenchmarks(argc, argv);
    FinalizeProgramContext();
    return 0;
}

/*
 * Builds the shop retail VAT listings from the year's VAT rates, VAT analytics, open items and
 * journal columns. List type 1 gathers each purchase and stock item of the month interval into
 * TBoltKerDetails, summing per rate and key as it goes, then writes the totals and the items. List
 * type 2 folds the same sources into the month rows of TBoltKerComputation and derives from them
 * the VAT payable, the VAT booked and their difference. FillTables reads every source before it
 * starts the one transaction that writes the tables. ComputeBoltKer turns any std::exception
 * thrown on the way into the failure result. CreateBoltKerTemp must first have made the tables of
 * the same list type.
 */
#include "reports/shopvat/boltkerdata.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/anarows.h"
#include "reports/readers/anavoucherlookup.h"
#include "reports/readers/archivescan.h"
#include "reports/readers/grossvatsplit.h"
#include "reports/readers/tablepages.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/afaadat.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "database/records/fokszamadat.h"
#include "database/records/folyoadat.h"
#include "database/records/naploaltparadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDate>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int StockYear = 2006;  // its months up to August and from September on are never mixed
// The last month of 2006's first half; the month after it opens the second half in both list
// types.
constexpr int LastMonthOfFirstHalf = 8;
constexpr int SalesRate = -1;    // AddBoltKerSales: the sales column, not a purchase rate

// The list-1 totals; CreateBoltKerTemp keys them on AFA;AFAKEY, so each rate and key is one row.
void DefineTotalFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("AFA"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAKEY"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Alap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAer"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Brutto"), TFieldType::ftFloat);
}

// Kulcs closes the detail index, so items that share rate, key, date and document stay apart.
void DefineItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("AFA"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAKEY"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Bszam"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Alap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAer"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Brutto"), TFieldType::ftFloat);
}

// Write compares Kulcs with the first month of the range, so the rows must be appended in month
// order.
void DefineComputationFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Szoveg"), TFieldType::ftString, 30);
    for (const char *name : {"Nulla", "Hat_tiz", "H_ot", "Termek", "Ertek", "Koef", "Mod_Ertek"})
        fields.Add(QLatin1String(name), TFieldType::ftFloat);
}

// The rates of the year, read once: the key names and the retail stock of the rates of 5, 15
// and 20 %.
struct TRates
{
    std::map<std::pair<double, int>, QString> Names;
    std::vector<TAfaAdat> StockRates;

    // Throws when the table cannot be opened; a later rate with the same percentage and key
    // overwrites the earlier name.
    TRates(TZKDB &db, int year)
    {
        TTable aft;
        if (!db.OpenAfaTable(aft, year))
            throw std::runtime_error("the VAT rates of the year cannot be opened");
        TAfaAdat rate;
        for (aft.First(); !aft.Eof(); aft.Next()) {
            db.ReadAfa(aft, rate);
            Names[{rate.Afaszazalek, rate.AFAKEY}] = rate.NEV;
            // Percentages are compared exactly; both list types read a stock rate's NH1 as the
            // opening and NH2 as the closing gross stock.
            if (rate.Afaszazalek == 5 || rate.Afaszazalek == 15 || rate.Afaszazalek == 20)
                StockRates.push_back(rate);
        }
        db.CloseAfaTable(aft);
    }

    // Empty for a rate and key the year's table lacks.
    QString Name(double percent, int key) const
    {
        const auto found = Names.find({percent, key});
        return found == Names.end() ? QString() : found->second;
    }
};

// The VAT analytics of the year (none when the year has no ANA file), with the progress run
// over them.
template <class TVisit>
void ReadAnaRows(TZKDB &db, int year, TVisit visit)
{
    TAnaRows rows(db, year);
    KozosWinTools->StartProgress(1, rows.RowCount() + 1);
    TAFAAnalAdat row;
    // One row object is reused; each visit sees what TAnaRows filled in for that row.
    while (rows.Next(row)) {
        visit(row);
        KozosWinTools->StepProgress(1);
    }
}

// The VAT analytics' purchases of the computation (AFA1, AFA6, AFA8, AFA9 only: every field
// more costs each of the year's rows its read), none when the year has no ANA file.
template <class TVisit>
void ReadAnaPurchases(TZKDB &db, int year, TVisit visit)
{
    TTable ana;
    if (!db.OpenAnaTable(ana, year))
        throw std::runtime_error("the VAT analytics of the year cannot be opened");
    // An inactive table means the year has no ANA file: nothing is visited, but the table is still
    // closed.
    if (ana.Active()) {
        KozosWinTools->StartProgress(1, ana.RecordCount() + 1);
        TAFAAnalAdat row;
        // The indices into values follow the order of the field list.
        VisitTableRows(ana, {"AFA1", "AFA6", "AFA8", "AFA9"}, [&](qint64, const TTable::TPageValues &values) {
            row.AFA1 = values.String(0);
            row.AFA6 = values.Double(1);
            row.AFA8 = values.Double(2);
            row.AFA9 = values.String(3);
            visit(row);
            KozosWinTools->StepProgress(1);
        });
    }
    db.CloseAnaTable(ana);
}

// The open items, every row, with the fields the listing uses: the computation needs no
// document, partner or key (withTexts false).
template <class TVisit>
void ReadNfolyoRows(TZKDB &db, bool withTexts, TVisit visit)
{
    TTable nfolyo;
    if (!db.OpenNfolyoTable(nfolyo))
        throw std::runtime_error("the open items cannot be opened");
    KozosWinTools->StartProgress(1, nfolyo.RecordCount() + 1);
    QStringList fields{"F06", "F07", "F09", "F10"};
    // With texts the three extra fields sit at indices 4 to 6, after the four the computation
    // uses.
    if (withTexts)
        fields << "PKOD" << "F02" << "AFAKEY";
    // One row object is reused; without texts PKOD, F02 and AFAKEY keep whatever they held, and
    // the computation never reads them.
    TFolyoAdat row;
    VisitTableRows(nfolyo, fields, [&](qint64, const TTable::TPageValues &values) {
        row.F06 = values.Double(0);
        row.F07 = values.Double(1);
        row.F09 = values.Double(2);
        row.F10 = values.String(3);
        if (withTexts) {
            row.PKOD = int(values.Double(4));
            row.F02 = values.String(5);
            row.AFAKEY = int(values.Double(6));
        }
        visit(row);
        KozosWinTools->StepProgress(1);
    });
    db.CloseNfolyoTable(nfolyo);
}

// A day of the year, or none (an empty date) when month and day make no date of it.
std::optional<TDateTime> DayOfYear(int year, int month, int day)
{
    // For example 2006, 2, 30 gives none, and the item then leaves TDat unset.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return DateTimeUtil::EncodeDate(year, month, day);
}

bool InInterval(int month, int from, int to)
{
    return from <= month && month <= to;
}

// --- list type 1 ---

struct TAmounts
{
    double Net = 0, Vat = 0, Gross = 0;
};

struct TBoltKerItem
{
    double Rate = 0;
    int AfaKey = 0;
    std::optional<TDateTime> Date;
    QString Document, Text;
    TAmounts Amounts;
};

class TBoltKerDetails
{
public:
    TBoltKerDetails(TZKDB &db, const TRates &rates, const TBoltiKiskerListaParam &params, const QString &purchases)
        : m_db(db), m_rates(rates), m_params(params), m_purchases(purchases)
    {
    }

    void Collect()
    {
        CollectAnalytics();
        CollectOpenItems();
        AddStocks();
    }

    double Ratio() const
    {
        // The VAT share of the gross, scaled by the coefficient: VAT 270 of gross 1 270 with Koef
        // 1 gives 21,26; no gross gives 0.
        return m_grossSum == 0 ? 0 : m_vatSum * 100 * m_params.Koef / m_grossSum;
    }

    void Write(TTable &result, TTable &detail) const
    {
        // The totals come out in map order, rising by rate and then by key; the items come out in
        // the order Collect gathered them.
        for (const auto &[key, total] : m_totals) {
            result.Append();
            result.FieldByName(QStringLiteral("AFA"))->SetAsFloat(key.first);
            result.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(key.second);
            result.FieldByName(QStringLiteral("Megn"))->SetAsString(m_rates.Name(key.first, key.second));
            WriteAmounts(result, total);
            result.Post();
        }
        for (const TBoltKerItem &item : m_items) {
            detail.Append();
            detail.FieldByName(QStringLiteral("AFA"))->SetAsFloat(item.Rate);
            detail.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(item.AfaKey);
            if (item.Date)
                detail.FieldByName(QStringLiteral("TDat"))->SetAsDateTime(*item.Date);
            detail.FieldByName(QStringLiteral("Bszam"))->SetAsString(item.Document);
            detail.FieldByName(QStringLiteral("Megn"))->SetAsString(item.Text);
            WriteAmounts(detail, item.Amounts);
            detail.Post();
        }
    }

private:
    static void WriteAmounts(TTable &table, const TAmounts &amounts)
    {
        table.FieldByName(QStringLiteral("Alap"))->SetAsFloat(amounts.Net);
        table.FieldByName(QStringLiteral("AFAer"))->SetAsFloat(amounts.Vat);
        table.FieldByName(QStringLiteral("Brutto"))->SetAsFloat(amounts.Gross);
    }

    // AddBoltKerVatTotal and AppendBoltKerItem together: every item counts in its rate's total.
    void AddItem(TBoltKerItem item)
    {
        // The map's operator[] starts a zero total the first time a rate and key appear.
        TAmounts &total = m_totals[{item.Rate, item.AfaKey}];
        total.Net += item.Amounts.Net;
        total.Vat += item.Amounts.Vat;
        total.Gross += item.Amounts.Gross;
        // The sums behind Ratio cover every item of every rate, stock items included.
        m_vatSum += item.Amounts.Vat;
        m_grossSum += item.Amounts.Gross;
        m_items.push_back(std::move(item));
    }

    // A VAT row whose voucher is missing still counts, with an empty document and text.
    void CollectAnalytics()
    {
        TAnaVoucherLookup vouchers(m_db);
        TArchivePartnerNames partners(m_db);
        TArchivAdat voucher;
        ReadAnaRows(m_db, m_params.Ev, [&](const TAFAAnalAdat &row) {
            // Month and day both come from AFA1: ArchiveMonth gives the month, its third and
            // fourth characters the day.
            const int month = ArchiveMonth(row.AFA1);
            // AFA9 names the journal column; only the retail purchase columns (K01) pass.
            if (!InInterval(month, m_params.HonapTol, m_params.HonapIg) || !TParam::IsInColumnList(m_purchases, row.AFA9))
                return;
            const QString text = vouchers.Find(row, voucher) ? partners.Describe(voucher) : QString();
            // The rate is AFA6; the amounts are AFA5 net, AFA7 VAT and AFA8 gross.
            AddItem({row.AFA6, row.AFAKEY, DayOfYear(m_params.Ev, month, row.AFA1.mid(2, 2).toInt()), voucher.AR14,
                     text, {row.AFA5, row.AFA7, row.AFA8}});
        });
    }

    void CollectOpenItems()
    {
        TArchivePartnerNames partners(m_db);
        ReadNfolyoRows(m_db, true, [&](const TFolyoAdat &row) {
            // F09 is the performance date; its year must match too, since the open items are not
            // split by year.
            const QDate performed = DateTimeUtil::ToDate(row.F09);
            if (!InInterval(performed.month(), m_params.HonapTol, m_params.HonapIg) || performed.year() != m_params.Ev
                || !TParam::IsInColumnList(m_purchases, row.F10))
                return;
            // The gross F06 is split at the rate F07 into base and VAT; the item keeps F09 as its
            // date and F02 as its document.
            const TGrossVatSplit split = SplitGross(row.F06, row.F07);
            TArchivAdat partnerOnly;  // no description of its own: the name or nothing
            partnerOnly.PKOD = row.PKOD;
            AddItem({row.F07, row.AFAKEY, row.F09, row.F02, partners.Describe(partnerOnly),
                     {split.Base, split.Vat, row.F06}});
        });
    }

    // AddBoltKerStock: which stock rows an interval shows (the year 2006 by its halves).
    void AddStocks()
    {
        // Outside 2006 an interval starting in January gets the opening of 1 January and the
        // closing of 31 December; one starting later gets no stock.
        const int from = m_params.HonapTol;
        const int to = m_params.HonapIg;
        if (m_params.Ev != StockYear) {
            if (from <= 1)
                AddStock(true, 1, 1, 12, 31);
            return;
        }
        if (from <= 1)
            AddStock(true, 1, 1, 0, 0);
        // In 2006 only an interval ending exactly in August gets the first half's closing, and
        // only one starting exactly in September the second half's opening; e.g. 1..8 gives the
        // opening of 1 January and the closing of 31 August.
        if (to == LastMonthOfFirstHalf)
            AddStock(false, 0, 0, 8, 31);
        if (from == LastMonthOfFirstHalf + 1)
            AddStock(true, 9, 1, 0, 0);
        // The year-end closing of 2006 is added only when the interval ends at 13.
        if (to == 13)
            AddStock(false, 0, 0, 12, 31);
    }

    // The opening stock dated openMonth/openDay (opening true) and the closing stock dated
    // closeMonth/closeDay (closeMonth 0: none).
    void AddStock(bool opening, int openMonth, int openDay, int closeMonth, int closeDay)
    {
        for (const TAfaAdat &rate : m_rates.StockRates) {
            // The VAT share of a gross amount is p/(p+100), e.g. 20/120 at 20 %; long double keeps
            // the quotient precise before rounding.
            const long double factor = static_cast<long double>(rate.Afaszazalek) / (rate.Afaszazalek + 100.0L);
            const auto stockItem = [&](double gross, const QString &text, int month, int day) {
                // Gross 12 000 at 20 % gives VAT 2 000 and net 10 000; adding 0.0 turns a rounded
                // -0,0 into 0,0.
                const double vat = double(std::nearbyint(gross * factor)) + 0.0;
                AddItem({rate.Afaszazalek, rate.AFAKEY, DayOfYear(m_params.Ev, month, day), QString(), text,
                         {gross - vat, vat, gross}});
            };
            if (opening && rate.NH1 != 0)
                stockItem(rate.NH1, QStringLiteral("Nyitó"), openMonth, openDay);
            if (closeMonth != 0 && rate.NH2 != 0)
                stockItem(-rate.NH2, QStringLiteral("Záró"), closeMonth, closeDay);
        }
    }

    TZKDB &m_db;
    const TRates &m_rates;
    const TBoltiKiskerListaParam &m_params;
    QString m_purchases;
    std::map<std::pair<double, int>, TAmounts> m_totals;
    std::vector<TBoltKerItem> m_items;
    double m_vatSum = 0;
    double m_grossSum = 0;
};

// --- list type 2 ---

struct TComputationRow
{
    double Nulla = 0, HatTiz = 0, HOt = 0, Termek = 0, Ertek = 0;
};

class TBoltKerComputation
{
public:
    explicit TBoltKerComputation(const TBoltiKiskerListaParam &params) : m_params(params)
    {
        // Honap is the last month computed; 0 leaves no row, so the result is empty and the VAT
        // payable 0.
        if (params.Honap < 0 || params.Honap > 12)
            throw std::runtime_error("the month of the VAT computation lies outside 0..12");
        // 2006 up to October: range 9..10, both stocks in row 9 and 12; 2006 up to May: range
        // 0..5, stocks in rows 1 and 8; any other year: range 0..Honap, stocks in rows 1 and 12.
        const bool secondHalf = params.Ev == StockYear && params.Honap > LastMonthOfFirstHalf;
        m_first = secondHalf ? LastMonthOfFirstHalf + 1 : 0;
        m_openingRow = secondHalf ? LastMonthOfFirstHalf + 1 : 1;
        m_closingRow = params.Ev == StockYear && !secondHalf ? LastMonthOfFirstHalf : 12;
    }

    void Collect(TZKDB &db, const TRates &rates, const TNaploAltParAdat &lists)
    {
        ReadAnaPurchases(db, m_params.Ev, [&](const TAFAAnalAdat &row) {
            const int month = ArchiveMonth(row.AFA1);
            // An ANA purchase enters at its month with the gross AFA8 at the rate AFA6.
            if (InRange(month) && TParam::IsInColumnList(lists.K01, row.AFA9))
                AddBoltKerSales(month, row.AFA8, row.AFA6);
        });
        for (const TAfaAdat &rate : rates.StockRates) {
            // The closing stock is dropped while Honap stops before its row, e.g. Honap 10 outside
            // 2006, since AddBoltKerSales ignores rows past Honap.
            AddBoltKerSales(m_openingRow, rate.NH1, rate.Afaszazalek);
            AddBoltKerSales(m_closingRow, -rate.NH2, rate.Afaszazalek);
        }
        ReadNfolyoRows(db, false, [&](const TFolyoAdat &row) {
            const QDate performed = DateTimeUtil::ToDate(row.F09);
            // The open item's gross F06 at its rate F07 goes to the month of its performance date,
            // within the year only.
            if (InRange(performed.month()) && performed.year() == m_params.Ev
                && TParam::IsInColumnList(lists.K01, row.F10))
                AddBoltKerSales(performed.month(), row.F06, row.F07);
        });
        CollectTurnovers(db, lists);
    }

    // ComputeBoltKerVat: the VAT payable from the purchases' shares of the rates, term by term.
    void ComputeBoltKerVat(TBoltiKiskerListaParam &params) const
    {
        double s5 = 0, s15 = 0, s20 = 0, sales = 0;
        // Only rows 1..Honap are summed; rows before m_first stay zero because nothing outside the
        // range is added to them.
        for (int month = 1; month <= m_params.Honap; ++month) {
            const TComputationRow &row = m_rows[size_t(month)];
            s5 += row.Nulla;
            s15 += row.HatTiz;
            s20 += row.HOt;
            sales += row.Ertek;
        }
        const double k = params.Koef;
        const double s = s5 + s15 + s20;
        params.Eredmeny[0] =
            s == 0 ? 0 : (s5 * sales * k * 5 / s / 105) + (s15 * sales * k * 15 / s / 115) + (s20 * sales * k * 20 / s / 120);
        params.Eredmeny[1] = m_booked;
        // Positive when more VAT is payable than the sales VAT columns hold.
        params.Eredmeny[2] = params.Eredmeny[0] - params.Eredmeny[1];
    }

    // The rows 1..Honap with their captions; in 2006 past August the months before September
    // are left out, September opening the list.
    void Write(TTable &table) const
    {
        for (int month = 1; month <= m_params.Honap; ++month) {
            const TComputationRow &row = m_rows[size_t(month)];
            table.Append();
            table.FieldByName(QStringLiteral("Szoveg"))->SetAsString(Caption(month));
            table.FieldByName(QStringLiteral("Nulla"))->SetAsFloat(row.Nulla);
            table.FieldByName(QStringLiteral("Hat_tiz"))->SetAsFloat(row.HatTiz);
            table.FieldByName(QStringLiteral("H_ot"))->SetAsFloat(row.HOt);
            table.FieldByName(QStringLiteral("Termek"))->SetAsFloat(row.Termek);
            table.FieldByName(QStringLiteral("Ertek"))->SetAsFloat(row.Ertek);
            table.FieldByName(QStringLiteral("Koef"))->SetAsFloat(m_params.Koef);
            table.FieldByName(QStringLiteral("Mod_Ertek"))->SetAsFloat(row.Ertek * m_params.Koef);
            table.Post();
        }
        // Kulcs follows the append order, so with m_first 9 the rows of months 1..8 are deleted
        // from the front; with m_first 0 none is deleted.
        for (table.First(); !table.Eof() && table.FieldByName(QStringLiteral("Kulcs"))->AsInteger() < m_first;)
            table.Delete();
    }

private:
    bool InRange(int month) const
    {
        // m_first 0 lets month 0 in, which AddBoltKerSales adds to row 1.
        return m_first <= month && month <= m_params.Honap;
    }

    QString Caption(int month) const
    {
        // The captions of 2006's stock rows: the closing row of August in the first half, the
        // opening row of September in the second; other rows use the plain month captions.
        if (m_params.Ev == StockYear && month == m_closingRow && month == LastMonthOfFirstHalf)
            return QStringLiteral("        beszerzes VIII. hó + záró");
        if (m_params.Ev == StockYear && month == m_openingRow && month == LastMonthOfFirstHalf + 1)
            return QStringLiteral("Nyitó + beszerzes IX. hó");
        return BoltKerMonthCaption(month);
    }

    // Row 0 (the opening period) counts as row 1; a row past Honap does not exist.
    void AddBoltKerSales(int month, double amount, double rate)
    {
        // Month 0 lands in row 1; month 11 with Honap 10 is dropped.
        const int row = month == 0 ? 1 : month;
        if (row < 1 || row > m_params.Honap)
            return;
        TComputationRow &target = m_rows[size_t(row)];
        double *column = nullptr;
        // Rates are compared exactly; any other rate, e.g. 25, is left out of the computation
        // altogether.
        if (rate == SalesRate)
            column = &target.Ertek;
        else if (rate == 5)
            column = &target.Nulla;
        else if (rate == 15 || rate == 6)
            column = &target.HatTiz;
        else if (rate == 20)
            column = &target.HOt;
        if (!column)
            return;
        *column += amount;
        // Termek sums the purchase columns only, never the sales.
        if (rate != SalesRate)
            target.Termek += amount;
    }

    void CollectTurnovers(TZKDB &db, const TNaploAltParAdat &lists)
    {
        TTable nap;
        if (!db.OpenNapTable(nap, m_params.Ev))
            throw std::runtime_error("the journal columns of the year cannot be opened");
        QStringList fields{QStringLiteral("N04")};
        // One turnover field per month of the range follows N04, the journal column name, in the
        // field list.
        for (int month = m_first; month <= m_params.Honap; ++month)
            fields << TurnoverField(month);
        KozosWinTools->StartProgress(1, nap.RecordCount() + 1);
        VisitTableRows(nap, fields, [&](qint64, const TTable::TPageValues &values) {
            const QString column = values.String(0);
            const bool sales = TParam::IsInColumnList(lists.K02, column);
            const bool salesVat = TParam::IsInColumnList(lists.K03, column);
            if (sales || salesVat) {
                for (int month = m_first; month <= m_params.Honap; ++month) {
                    // Month m sits at index 1 + m - m_first: with m_first 9, month 9 at index 1
                    // and month 10 at index 2.
                    const double turnover = values.Double(1 + month - m_first);
                    if (sales)
                        AddBoltKerSales(month, turnover, SalesRate);
                    if (salesVat)
                        m_booked += turnover;
                }
            }
            KozosWinTools->StepProgress(1);
        });
        db.CloseNapTable(nap);
    }

    const TBoltiKiskerListaParam &m_params;
    std::array<TComputationRow, 13> m_rows{};  // [1..12]; the opening period counts in row 1
    int m_first = 0;       // the first month of the range
    int m_openingRow = 1;  // the rows of the stock
    int m_closingRow = 12;
    double m_booked = 0;
};

int FillTables(TZKDB &db, TTable &result, TTable &detail, TBoltiKiskerListaParam &params,
               const TNaploAltParAdat &lists)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // The result is emptied on both routes; the detail only when it is open, since list type 2
    // never creates it.
    result.EmptyTable();
    if (detail.Active())
        detail.EmptyTable();
    // The rates are read before the transaction starts; a failure here reaches ComputeBoltKer as
    // an exception.
    const TRates rates(db, params.Ev);
    TTransaction transaction;
    transaction.Add(result);
    if (params.ListaTipus == BoltKerList::VatComputation) {
        TBoltKerComputation computation(params);
        computation.Collect(db, rates, lists);
        computation.ComputeBoltKerVat(params);
        // Every source is read before Start, so the transaction spans only the writes.
        transaction.Start();
        computation.Write(result);
    } else {
        TBoltKerDetails details(db, rates, params, lists.K01);
        details.Collect();
        // The ratio needs only the collected sums, so it is set before anything is written.
        params.Eredmeny[0] = details.Ratio();
        transaction.Add(detail);
        transaction.Start();
        details.Write(result, detail);
    }
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // The nothing-to-list result depends on the result table alone, even when the detail holds
    // items.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

QString BoltKerMonthCaption(int month)
{
    // month must lie in 1..12: romans is indexed by month - 1 without a check.
    static const char *const romans[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    if (month == 1)
        return QStringLiteral("Nyitó + beszerzes I. hó");
    const QString caption = QStringLiteral("        beszerzes %1. hó").arg(QLatin1String(romans[month - 1]));
    // January carries the opening stock and December the closing, as in the rows outside 2006.
    return month == 12 ? caption + QStringLiteral(" + záró") : caption;
}

bool CreateBoltKerTemp(TListak &listak, TTable &result, TTable &detail, const TBoltiKiskerListaParam &params)
{
    // List type 2 creates only the result, indexed by Kulcs; the detail table stays unopened.
    if (params.ListaTipus == BoltKerList::VatComputation)
        return listak.CreateTempTables({{&result, {DefineComputationFields, QStringLiteral("Kulcs"), {}, {}}}}, true);
    return listak.CreateTempTables({{&result, {DefineTotalFields, QStringLiteral("AFA;AFAKEY"), {}, {}}},
                                    {&detail, {DefineItemFields, QStringLiteral("AFA;AFAKEY;TDat;Bszam;Kulcs"), {}, {}}}},
                                   true);
}

int ComputeBoltKer(TZKDB &db, TTable &result, TTable &detail, TBoltiKiskerListaParam &params,
                   const TNaploAltParAdat &generalParams)
{
    try {
        return FillTables(db, result, detail, params, generalParams);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The shop retail VAT cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropBoltKerTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList BoltKerTables(int year)
{
    // The year's files come first; the ARC journals are added for every year
    // TAnaVoucherLookup::YearsOf gives for vouchers.
    return TableLayouts::RunTables({QStringLiteral("nfolyo"), QStringLiteral("partner")}, {year},
                                   {QStringLiteral("AFT"), QStringLiteral("ANA"), QStringLiteral("NAP")})
           + TableLayouts::RunTables({}, TAnaVoucherLookup::YearsOf(year), {QStringLiteral("ARC")});
}

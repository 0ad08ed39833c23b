/*
 * Computes an analytical VAT register into two temporary tables: a detail table with one row per
 * VAT item and a summary table with one row per group. FillTables empties both tables, opens the
 * partner table, and lets a TAfaAnalRun gather items in memory. These are first the booked rows of
 * the year's VAT analytics within the date interval and chosen columns, then current-account rows:
 * supplier invoices or customers' deferred amounts, by partner kind. Inside one transaction over
 * both tables the run writes the items and their groups, and both tables then get the index of the
 * chosen order. ComputeAfaAnal turns any std::exception into a failed result.
 */
#include "reports/afaanal/afaanaldata.h"

#include "reports/afaanal/folyodocuments.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/anavoucherlookup.h"
#include "reports/readers/grossvatsplit.h"
#include "reports/readers/partnernames.h"
#include "reports/readers/vatkeyshares.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "database/records/folyoadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Document-type codes compared with F03 of current-account rows; SupplierSign is the Jel of
// supplier items.
const QString CustomerInvoice = QStringLiteral("V");
const QString SupplierInvoice = QStringLiteral("S");
const QString Settlement = QStringLiteral("Z");
const QString SupplierSign = QStringLiteral("FO");

// Kulcs is auto-increment, so rows get it in append order. The K_ amounts sum booked items (empty
// Jel) and the F_ amounts sum the others.
void DefineSummaryFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ASzaz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAKEY"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("AOszl"), TFieldType::ftString, 4);
    for (const char *amount : {"K_Alap", "K_AFA", "K_Brutto", "F_Alap", "F_AFA", "F_Brutto"})
        fields.Add(QLatin1String(amount), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Nev"), TFieldType::ftString, 30);
}

void DefineDetailFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ASzaz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAKEY"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("AOszl"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("BSZ"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Alap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Brutto"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Jel"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 15);
}

// The day of the year with the month and day of an MMDD; throws when there is none.
TDateTime DayOfYear(int year, const QString &mmdd)
{
    // Only checks that both parts are numbers, not their range: "0315" gives month 3, day 15,
    // while "03" leaves the day empty and throws.
    bool monthOk = false;
    bool dayOk = false;
    const int month = mmdd.left(2).toInt(&monthOk);
    const int day = mmdd.mid(2, 2).toInt(&dayOk);
    if (!monthOk || !dayOk)
        throw std::runtime_error(QStringLiteral("\"%1\" is no day of the year").arg(mmdd).toStdString());
    return DateTimeUtil::EncodeDate(year, month, day);
}

QString MonthDay(TDateTime date)
{
    // Gives a zero-padded MMDD, so comparing it as a string with DatumTol and DatumIg orders it
    // like dates within one year.
    return DateTimeUtil::ToDate(date).toString(QStringLiteral("MMdd"));
}

int YearOf(TDateTime date)
{
    return DateTimeUtil::ToDate(date).year();
}

// A VAT percent with its key: the order of a document's keys when a split has a fillér over.
using TVatKey = std::pair<double, int>;
using TKeyPercents = std::map<int, double>;

// A detail row as it is found; its place in the list is its Kulcs.
struct TItem
{
    double ASzaz = 0;
    int AFAKEY = 0;
    TDateTime TDat = 0;
    QString AOszl, BSZ, Megn, Jel, Megj;
    double Alap = 0, AFAert = 0, Brutto = 0;

    // Items from the VAT analytics get an empty Jel, while current-account items get SupplierSign
    // or the deferral sign, so only the former count as booked.
    bool Booked() const { return Jel.trimmed().isEmpty(); }
};

// A group of the summary table, its amounts summed from its detail rows.
struct TGroup
{
    double ASzaz = 0;
    int AFAKEY = 0;
    QString AOszl;
    // Base, VAT and gross, in that order; K holds booked items and F the others.
    double K[3] = {0, 0, 0};
    double F[3] = {0, 0, 0};
};

// One computation: the partner names and the VAT key names read once, the items gathered in
// memory and written with the groups in one transaction.
class TAfaAnalRun
{
public:
    // m_rateYear starts at the report year until a booked row replaces it; the deferral sign for
    // Halasztas 30 is ">30".
    TAfaAnalRun(TZKDB &db, const TAFAAnalParam &params, TTable &partners)
        : m_db(db), m_params(params), m_names(db, partners), m_rateYear(params.Ev),
          m_deferralSign(QStringLiteral(">") + QString::number(params.Halasztas))
    {
    }

    void AddBookedItems()
    {
        TTable ana;
        if (!m_db.OpenAnaTable(ana, m_params.Ev))
            throw std::runtime_error("the VAT analytics of the year cannot be opened");
        // An inactive table adds no items.
        if (!ana.Active())
            return;
        TAnaVoucherLookup vouchers(m_db);
        TTable::TPageRequest all;
        // One page holding every record, so VisitPage visits the whole table.
        all.Count = std::numeric_limits<int>::max();
        // The order of these names fixes the value indices read below, for example values[2] is EV
        // and values[3] is AFA3.
        for (const char *name : {"AFA1", "EGYEZ", "EV", "AFA3", "AFA5", "AFA6", "AFAKEY", "AFA7", "AFA8"})
            all.Fields.push_back(ana.FieldDefs().IndexOf(QLatin1String(name)));
        KozosWinTools->StartProgress(1, ana.RecordCount() + 1);
        try {
            TAFAAnalAdat row;
            TArchivAdat voucher;
            int lastVoucher = 0;
            int lastYear = 0;
            bool found = false;
            QString name;
            ana.VisitPage(all, [&](qint64, std::span<QVariant> values) {
                KozosWinTools->StepProgress(1);
                row.AFA1 = values[0].toString();
                row.AFA3 = values[3].toString();
                // AFA1 is an MMDD string, so the interval check is a string comparison.
                if (row.AFA1 < m_params.DatumTol || row.AFA1 > m_params.DatumIg
                    || !TParam::IsInColumnList(m_params.OszlopLista, row.AFA3))
                    return;
                row.EGYEZ = values[1].toInt();
                row.EV = values[2].toInt();
                row.AFA5 = values[4].toDouble();
                row.AFA6 = values[5].toDouble();
                row.AFAKEY = values[6].toInt();
                row.AFA7 = values[7].toDouble();
                row.AFA8 = values[8].toDouble();
                // Each row that passes the filter overwrites the year, so the last one decides
                // which rate table ReadRateNames opens.
                m_rateYear = row.EV;
                // The VAT lines of one voucher follow each other: its journal row is sought once.
                if (row.EGYEZ != lastVoucher || row.EV != lastYear) {
                    lastVoucher = row.EGYEZ;
                    lastYear = row.EV;
                    // When a voucher is not found, all its rows are skipped without looking it up
                    // again.
                    found = vouchers.Find(row, voucher);
                    if (found)
                        name = NameOf(voucher.PKOD, voucher.AR16);
                }
                if (found)
                    AppendAfaAnalItem(row, voucher.AR14, name, QString(), voucher.AR12);
            });
        } catch (...) {
            // The table is closed before the exception goes on, as on the normal path.
            m_db.CloseAnaTable(ana);
            throw;
        }
        m_db.CloseAnaTable(ana);
    }

    void AddFolyoItems()
    {
        VisitFolyoDocuments(m_db, [this](const std::vector<TFolyoAdat> &rows) {
            // Any other partner kind adds no current-account items.
            if (m_params.PartnerFajta == AfaAnalPartners::Customers)
                AddAfaAnalDeferredItems(rows);
            else if (m_params.PartnerFajta == AfaAnalPartners::Suppliers)
                AddAfaAnalFolyoItems(rows);
        });
    }

    // Writes the items in the order found (their Kulcs) and one summary row per group.
    void SumAfaAnalSummary(TTable &result, TTable &detail)
    {
        // Read before any writing, so a missing rate table throws before the transaction has
        // changed anything.
        const std::map<std::pair<double, int>, QString> rates = ReadRateNames();
        KozosWinTools->StartProgress(1, int(m_items.size()) + 1);
        // Written in the order found, so the auto-increment Kulcs follows that order.
        for (const TItem &item : m_items)
            WriteItem(detail, item);
        std::vector<size_t> order(m_items.size());
        std::iota(order.begin(), order.end(), size_t(0));
        const bool perColumn = m_params.Rendezes == AfaAnalOrder::PerColumn;
        // Sorts indices, not items; stable_sort keeps the found order among equal keys. Per column
        // means AOszl case-insensitive, then date; otherwise percent, key, then date.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const TItem &x = m_items[a];
            const TItem &y = m_items[b];
            if (perColumn) {
                const int byColumn = x.AOszl.compare(y.AOszl, Qt::CaseInsensitive);
                return byColumn != 0 ? byColumn < 0 : x.TDat < y.TDat;
            }
            return std::tie(x.ASzaz, x.AFAKEY, x.TDat) < std::tie(y.ASzaz, y.AFAKEY, y.TDat);
        });
        std::vector<TGroup> groups;
        for (size_t index : order) {
            const TItem &item = m_items[index];
            // After sorting, the items of a group are adjacent, so a new group starts whenever an
            // item differs from the last group by SameGroup's rule.
            if (groups.empty() || !SameGroup(groups.back(), item, perColumn))
                groups.push_back(AppendAfaAnalSummaryRow(item));
            TGroup &group = groups.back();
            double *sums = item.Booked() ? group.K : group.F;
            sums[0] += item.Alap;
            sums[1] += item.AFAert;
            sums[2] += item.Brutto;
            KozosWinTools->StepProgress(1);
        }
        for (const TGroup &group : groups)
            WriteGroup(result, group, rates);
    }

private:
    QString NameOf(int partner, const QString &fallback)
    {
        QString name;
        return m_names.Find(partner, name) ? name : fallback;
    }

    void AppendAfaAnalItem(const TAFAAnalAdat &row, const QString &document, const QString &name,
                           const QString &sign, const QString &note)
    {
        TItem item;
        item.ASzaz = row.AFA6;
        item.AFAKEY = row.AFAKEY;
        // The date uses the report year, not the row's EV.
        item.TDat = DayOfYear(m_params.Ev, row.AFA1);
        item.AOszl = row.AFA3;
        item.BSZ = document;
        item.Megn = name;
        item.Megj = note;
        item.Alap = row.AFA5;
        item.AFAert = row.AFA7;
        item.Brutto = row.AFA8;
        item.Jel = sign;
        m_items.push_back(item);
    }

    // A current-account item: the VAT split of its gross by the row's percent.
    static TAFAAnalAdat SplitRecord(const TFolyoAdat &row, double gross, const QString &mmdd)
    {
        // AFA8 keeps the gross as given, while base and VAT come from SplitGross with the row's
        // percent F07.
        const TGrossVatSplit split = SplitGross(gross, row.F07);
        TAFAAnalAdat record;
        record.AFA1 = mmdd;
        record.AFA3 = row.F08;
        record.AFA5 = split.Base;
        record.AFA6 = row.F07;
        record.AFAKEY = row.AFAKEY;
        record.AFA7 = split.Vat;
        record.AFA8 = gross;
        return record;
    }

    void AddAfaAnalFolyoItems(const std::vector<TFolyoAdat> &rows)
    {
        for (const TFolyoAdat &row : rows) {
            // Rows with no date (F09 zero) are skipped.
            if (row.F03 != SupplierInvoice || row.F09 == 0)
                continue;
            const QString mmdd = MonthDay(row.F09);
            // Both the MMDD interval and the year must match, because MMDD alone would accept
            // other years.
            if (mmdd < m_params.DatumTol || mmdd > m_params.DatumIg || YearOf(row.F09) != m_params.Ev
                || !TParam::IsInColumnList(m_params.OszlopLista, row.F08))
                continue;
            // F06 is the gross, F02 the document and F04 the fallback name.
            AppendAfaAnalItem(SplitRecord(row, row.F06, mmdd), row.F02, NameOf(row.PKOD, row.F04), SupplierSign,
                              row.Megjegyzes);
        }
    }

    // Each VAT key of a document once: its first invoice row of the chosen columns stands for
    // it, with what the key's rows leave unpaid.
    void AddAfaAnalDeferredItems(const std::vector<TFolyoAdat> &rows)
    {
        const TKeyPercents percents = KeyPercents(rows);
        QSet<int> keysDone;
        for (const TFolyoAdat &row : rows) {
            if (row.F03 != CustomerInvoice || !TParam::IsInColumnList(m_params.OszlopLista, row.F08)
                || keysDone.contains(row.AFAKEY))
                continue;
            keysDone.insert(row.AFAKEY);
            TDeferred deferred;
            const double owed = DeferredDocAmount(rows, percents, row, deferred);
            // A negative amount is listed only when the key has a negative invoice row.
            if (owed > 0 || (owed < 0 && deferred.Negative))
                AppendAfaAnalItem(SplitRecord(row, owed, deferred.MonthDay), row.F02, deferred.Name,
                                  m_deferralSign, row.Megjegyzes);
        }
    }

    struct TDeferred
    {
        // The last in-range invoice row overwrites it, so its deferral end is the date of the
        // item.
        QString MonthDay;    // of the end of the deferral of the last invoice row counted
        QString Name;
        bool Negative = false;  // the key's rows hold a negative invoice row
    };

    // Each VAT key of a document's invoice rows with the percent of its first row.
    static TKeyPercents KeyPercents(const std::vector<TFolyoAdat> &rows)
    {
        TKeyPercents percents;
        for (const TFolyoAdat &row : rows) {
            if (row.F03 == CustomerInvoice)
                percents.try_emplace(row.AFAKEY, row.F07);
        }
        return percents;
    }

    static TVatKey VatKeyOf(const TKeyPercents &percents, const TFolyoAdat &row)
    {
        const auto percent = percents.find(row.AFAKEY);
        // A key with no invoice row, for example a settlement's, falls back to the row's own
        // percent.
        return {percent == percents.end() ? row.F07 : percent->second, row.AFAKEY};
    }

    // What the document's rows of the considered row's VAT key leave unpaid when the deferral
    // of every invoice row ends in the interval (else 0): the invoices less what was paid until
    // the deferral of the last invoice row ended, under the key or, by the key's share, without
    // one. Only the key decides, not the percent; the percent of its first invoice row orders
    // it among the document's keys.
    double DeferredDocAmount(const std::vector<TFolyoAdat> &rows, const TKeyPercents &percents,
                             const TFolyoAdat &considered, TDeferred &deferred)
    {
        const TDateTime from = DayOfYear(m_params.Ev, m_params.DatumTol);
        const TDateTime to = DayOfYear(m_params.Ev, m_params.DatumIg);
        const int key = considered.AFAKEY;
        TDateTime lastInvoice = 0;
        // One invoice row of the key whose deferral ends outside the interval makes the whole key
        // owe 0 here.
        bool inside = true;
        for (const TFolyoAdat &row : rows) {
            if (row.F03 != CustomerInvoice || row.AFAKEY != key)
                continue;
            // The last such row in list order, not the latest date, sets the settlement cutoff
            // below.
            lastInvoice = row.F09;
            const TDateTime end = row.F09 + m_params.Halasztas;
            if (row.F06 < 0)
                deferred.Negative = true;
            if (end < from || end > to) {
                inside = false;
                continue;
            }
            deferred.MonthDay = MonthDay(end);
            deferred.Name = NameOf(considered.PKOD, row.F04);
        }
        if (!inside)
            return 0;
        TVatKeyShares<TVatKey> shares;
        // The shares take the invoices of every key of the document, so settlements without a key
        // can be spread by each key's share.
        for (const TFolyoAdat &row : rows) {
            if (row.F03 == CustomerInvoice) {
                shares.AddInvoice(VatKeyOf(percents, row), row.F06);
            } else if (row.F03 == Settlement && row.F05 <= lastInvoice + m_params.Halasztas) {
                if (IsUnkeyedSettlement(row))
                    shares.AddSettlementWithoutKey(row.F06);
                else
                    shares.AddSettlementUnder(VatKeyOf(percents, row), row.F06);
            }
        }
        // at() throws std::out_of_range if Owed has no such key, and ComputeAfaAnal reports that
        // as a failure.
        return shares.Owed().at(VatKeyOf(percents, considered));
    }

    // Must match the sort's grouping keys, or one group would be split.
    static bool SameGroup(const TGroup &group, const TItem &item, bool perColumn)
    {
        if (perColumn)
            return group.AOszl.compare(item.AOszl, Qt::CaseInsensitive) == 0;
        return group.ASzaz == item.ASzaz && group.AFAKEY == item.AFAKEY;
    }

    static TGroup AppendAfaAnalSummaryRow(const TItem &first)
    {
        // Starts with zero sums and takes the keys of its first item.
        TGroup group;
        group.ASzaz = first.ASzaz;
        group.AFAKEY = first.AFAKEY;
        group.AOszl = first.AOszl;
        return group;
    }

    // The names of the VAT keys of the rate table that was current last: of the posting year
    // of the last booked row taken.
    std::map<std::pair<double, int>, QString> ReadRateNames()
    {
        TTable rates;
        if (!m_db.OpenAfaTable(rates, m_rateYear))
            throw std::runtime_error(QStringLiteral("the VAT rates of %1 cannot be opened").arg(m_rateYear).toStdString());
        std::map<std::pair<double, int>, QString> names;
        // Keyed by percent and VAT key; a later row with the same pair overwrites the name.
        for (rates.First(); !rates.Eof(); rates.Next()) {
            names[{rates.FieldByName(QStringLiteral("Afaszazalek"))->AsFloat(),
                   rates.FieldByName(QStringLiteral("AFAKEY"))->AsInteger()}] =
                rates.FieldByName(QStringLiteral("NEV"))->AsString();
        }
        m_db.CloseAfaTable(rates);
        return names;
    }

    static void WriteItem(TTable &detail, const TItem &item)
    {
        // Kulcs is left for the table to fill.
        detail.Append();
        detail.FieldByName(QStringLiteral("ASzaz"))->SetAsFloat(item.ASzaz);
        detail.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(item.AFAKEY);
        detail.FieldByName(QStringLiteral("TDat"))->SetAsDateTime(item.TDat);
        detail.FieldByName(QStringLiteral("AOszl"))->SetAsString(item.AOszl);
        detail.FieldByName(QStringLiteral("BSZ"))->SetAsString(item.BSZ);
        detail.FieldByName(QStringLiteral("Megn"))->SetAsString(item.Megn);
        detail.FieldByName(QStringLiteral("Alap"))->SetAsFloat(item.Alap);
        detail.FieldByName(QStringLiteral("AFAert"))->SetAsFloat(item.AFAert);
        detail.FieldByName(QStringLiteral("Brutto"))->SetAsFloat(item.Brutto);
        detail.FieldByName(QStringLiteral("Jel"))->SetAsString(item.Jel);
        detail.FieldByName(QStringLiteral("Megj"))->SetAsString(item.Megj);
        detail.Post();
    }

    static void WriteGroup(TTable &result, const TGroup &group, const std::map<std::pair<double, int>, QString> &rates)
    {
        result.Append();
        result.FieldByName(QStringLiteral("ASzaz"))->SetAsFloat(group.ASzaz);
        result.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(group.AFAKEY);
        result.FieldByName(QStringLiteral("AOszl"))->SetAsString(group.AOszl);
        const char *amounts[] = {"K_Alap", "K_AFA", "K_Brutto", "F_Alap", "F_AFA", "F_Brutto"};
        for (int i = 0; i < 3; ++i) {
            result.FieldByName(QLatin1String(amounts[i]))->SetAsFloat(group.K[i]);
            result.FieldByName(QLatin1String(amounts[i + 3]))->SetAsFloat(group.F[i]);
        }
        const auto rate = rates.find({group.ASzaz, group.AFAKEY});
        // A group whose percent and key are not in the rate table gets an empty name.
        result.FieldByName(QStringLiteral("Nev"))->SetAsString(rate == rates.end() ? QString() : rate->second);
        result.Post();
    }

    TZKDB &m_db;
    const TAFAAnalParam &m_params;
    TPartnerNames m_names;
    // Read only by ReadRateNames.
    int m_rateYear;  // the posting year of the last booked row taken
    QString m_deferralSign;
    std::vector<TItem> m_items;
};

int FillTables(TZKDB &db, TTable &result, TTable &detail, const TAFAAnalParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    detail.EmptyTable();
    TTable partners;
    if (!db.OpenPartnerTable(partners))
        throw std::runtime_error("the partner table cannot be opened");
    TAfaAnalRun run(db, params, partners);
    run.AddBookedItems();
    run.AddFolyoItems();
    // Every NameOf call happens while the items are gathered, so the partner table can close
    // before writing.
    db.ClosePartnerTable(partners);
    // Both tables change in one transaction, which commits only after all rows are written.
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    run.SumAfaAnalSummary(result, detail);
    transaction.Commit();
    const QString index = AfaAnalIndexName(params.Rendezes);
    result.SetIndexName(index);
    detail.SetIndexName(index);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // Judged by the summary table alone.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

QString AfaAnalIndexName(int rendezes)
{
    // An empty name selects the table's default order.
    return rendezes == AfaAnalOrder::PerColumn ? QStringLiteral("OszInd") : QString();
}

bool CreateAfaAnalTemp(TListak &listak, TTable &result, TTable &detail)
{
    // The default index runs on percent, key (with date for details) and Kulcs; OszInd runs
    // case-insensitively on AOszl (and TDat for details), matching AfaAnalIndexName.
    return listak.CreateTempTables(
        {{&result, {DefineSummaryFields, QStringLiteral("ASzaz;AFAKEY;Kulcs"), QStringLiteral("OszInd"),
                    QStringLiteral("AOszl"), ixCaseInsensitive}},
         {&detail, {DefineDetailFields, QStringLiteral("ASzaz;AFAKEY;TDat;Kulcs"), QStringLiteral("OszInd"),
                    QStringLiteral("AOszl;TDat"), ixCaseInsensitive}}},
        true);
}

int ComputeAfaAnal(TZKDB &db, TTable &result, TTable &detail, const TAFAAnalParam &params)
{
    try {
        // Progress and the activity text are reset only on success.
        return FillTables(db, result, detail, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The analytical VAT register cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropAfaAnalTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList AfaAnalTables(int year)
{
    // The tables a run reads: current accounts, partners and the year's ANA, plus ARC and AFT for
    // each year that TAnaVoucherLookup::YearsOf gives.
    return TableLayouts::RunTables({QStringLiteral("nfolyo"), QStringLiteral("partner")}, {year}, {QStringLiteral("ANA")})
           + TableLayouts::RunTables({}, TAnaVoucherLookup::YearsOf(year), {QStringLiteral("ARC"), QStringLiteral("AFT")});
}

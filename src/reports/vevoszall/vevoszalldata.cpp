/*
 * Computes the register into two temporary tables: one row per partner with summed amounts, and
 * one row per item keyed by the partner's code. A collector reads either the year's archive rows
 * or its VAT analytics rows. It keeps rows whose journal columns are listed and of the source's
 * kind, finds the partner in the listing's partner table, and buffers the totals and items in
 * memory. FillTables empties both tables, runs the collector and writes everything in one
 * transaction. ComputeVevoSzall turns any thrown error into a failed result and a log line.
 */
#include "reports/vevoszall/vevoszalldata.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/anarows.h"
#include "reports/readers/anavoucherlookup.h"
#include "reports/readers/archivescan.h"
#include "reports/readers/tablepages.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Matches the 30-character PNev field, so names are cut to fit.
constexpr int PartnerNameLength = 30;

void DefinePartnerFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("PID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("PNev"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("PAdo"), TFieldType::ftString, 20);
    fields.Add(QStringLiteral("AFAalap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Brutto"), TFieldType::ftFloat);
}

void DefineItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("PID"), TFieldType::ftInteger);
    // Auto-increment key; with the "PID;Kulcs" index, it keeps each partner's items in the order
    // they were appended.
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Bszam"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("AFAalap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFA"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Brutto"), TFieldType::ftFloat);
}

// The VAT columns of the year (N18 "I"), read once: a code not in the table is no VAT column.
QSet<QString> VatColumns(TZKDB &db, int year)
{
    // The inner scope ends the page reader before the table is closed, and a table that fails to
    // open aborts the whole computation.
    TTable nap;
    if (!db.OpenNapTable(nap, year))
        throw std::runtime_error("the journal columns of the year cannot be opened");
    QSet<QString> codes;
    {
        TTablePages pages(nap, {"N04", "N18"});
        const int code = pages.Field("N04"), vat = pages.Field("N18");
        while (pages.Next()) {
            if (pages.Row()[vat].toString() == QLatin1String("I"))
                codes.insert(pages.Row()[code].toString());
        }
    }
    db.CloseNapTable(nap);
    return codes;
}

struct TPartner
{
    QString Name, TaxNumber;
};

// GetVevoSzallPartner: the partners of the listing's partner table by code, each looked up
// once (on its current index, led by the code).
class TVevoSzallPartners
{
public:
    // The listing's partner table must be open beforehand; otherwise the computation fails.
    explicit TVevoSzallPartners(TTable *table) : m_table(table)
    {
        if (!m_table || !m_table->Active())
            throw std::runtime_error("the partner table of the listing is not open");
    }

    // Code 0 means no partner and skips the lookup. A code that is not found is cached as empty,
    // so it is not searched again, and callers drop its rows.
    const TPartner *Find(int code)
    {
        if (code == 0)
            return nullptr;
        auto found = m_partners.find(code);
        if (found == m_partners.end()) {
            std::optional<TPartner> partner;
            if (m_table->FindKey({code}))
                partner = TPartner{m_table->FieldByName(QStringLiteral("Partner_Nev"))->AsString().left(PartnerNameLength),
                                   m_table->FieldByName(QStringLiteral("Partner_Adoszam"))->AsString()};
            found = m_partners.insert(code, partner);
        }
        return found->has_value() ? &**found : nullptr;
    }

private:
    TTable *m_table;
    QHash<int, std::optional<TPartner>> m_partners;
};

struct TAmounts
{
    double Base = 0, Vat = 0, Gross = 0;
};

struct TVevoSzallItem
{
    int Partner = 0;
    std::optional<TDateTime> Date;
    QString Document;
    double Percent = 0;
    TAmounts Amounts;
};

struct TPartnerTotal
{
    TPartner Partner;
    TAmounts Amounts;
};

class TVevoSzallCollector
{
public:
    // The VAT column set is read here, so a year whose columns cannot be opened throws before any
    // row is read. m_params is held by reference and must outlive the collector, as it does within
    // FillTables.
    TVevoSzallCollector(TZKDB &db, const TVevoSzallParam &params)
        : m_db(db), m_params(params), m_vatColumns(VatColumns(db, params.Ev)), m_partners(params.PartnerTable)
    {
    }

    void Collect()
    {
        if (m_params.Archivbol)
            CollectArchive();
        else
            CollectAnalytics();
    }

    // The fields are looked up once for all rows.
    void Write(TTable &result, TTable &detail) const
    {
        TField *partnerCode = result.FieldByName(QStringLiteral("PID"));
        TField *name = result.FieldByName(QStringLiteral("PNev"));
        TField *taxNumber = result.FieldByName(QStringLiteral("PAdo"));
        const TAmountFields totalAmounts(result);
        for (const auto &[code, total] : m_totals) {
            result.Append();
            partnerCode->SetAsInteger(code);
            name->SetAsString(total.Partner.Name);
            taxNumber->SetAsString(total.Partner.TaxNumber);
            totalAmounts.Set(total.Amounts);
            result.Post();
        }
        TField *itemPartner = detail.FieldByName(QStringLiteral("PID"));
        TField *date = detail.FieldByName(QStringLiteral("TDat"));
        TField *document = detail.FieldByName(QStringLiteral("Bszam"));
        TField *percent = detail.FieldByName(QStringLiteral("AFA"));
        const TAmountFields itemAmounts(detail);
        for (const TVevoSzallItem &item : m_items) {
            detail.Append();
            itemPartner->SetAsInteger(item.Partner);
            if (item.Date)
                date->SetAsDateTime(*item.Date);
            document->SetAsString(item.Document);
            percent->SetAsFloat(item.Percent);
            itemAmounts.Set(item.Amounts);
            detail.Post();
        }
    }

private:
    class TAmountFields
    {
    public:
        explicit TAmountFields(TTable &table)
            : m_base(table.FieldByName(QStringLiteral("AFAalap"))), m_vat(table.FieldByName(QStringLiteral("AFAert"))),
              m_gross(table.FieldByName(QStringLiteral("Brutto")))
        {
        }

        void Set(const TAmounts &amounts) const
        {
            m_base->SetAsFloat(amounts.Base);
            m_vat->SetAsFloat(amounts.Vat);
            m_gross->SetAsFloat(amounts.Gross);
        }

    private:
        TField *m_base, *m_vat, *m_gross;
    };

    // Whether a journal column is in the list and whether it is a VAT column, worked out once
    // per code: the year's rows use the chart's few hundred codes over and over.
    struct TColumnKind
    {
        bool Listed = false;
        bool Vat = false;
    };

    // Caches both answers per code on first use.
    TColumnKind Kind(const QString &code)
    {
        auto found = m_kinds.constFind(code);
        if (found == m_kinds.cend())
            found = m_kinds.insert(code, {TParam::IsInColumnList(m_params.OszlopLista, code), m_vatColumns.contains(code)});
        return *found;
    }

    // AddVevoSzallTotals and AppendVevoSzallItem: name and tax number of the partner's first item;
    // the date is the row's month and day in `year`, the year of the archive that holds the row.
    void Add(const TArchivAdat &row, int year, const TPartner &partner, double percent, const TAmounts &amounts)
    {
        // try_emplace keeps the name and tax number of the first row for each partner; later rows
        // only add to its amounts.
        auto [at, added] = m_totals.try_emplace(row.PKOD, TPartnerTotal{partner, {}});
        at->second.Amounts.Base += amounts.Base;
        at->second.Amounts.Vat += amounts.Vat;
        at->second.Amounts.Gross += amounts.Gross;
        std::optional<TDateTime> date;
        // AR03 holds the month in its first two characters and the day in the next two: "0315" in
        // 2023 gives 15 March 2023. A combination that is not a date, such as "0231", leaves the
        // item without a date.
        const int month = row.AR03.left(2).toInt();
        const int day = row.AR03.mid(2, 2).toInt();
        if (QDate::isValid(year, month, day))
            date = DateTimeUtil::EncodeDate(year, month, day);
        m_items.push_back({row.PKOD, date, row.AR14, percent, amounts});
    }

    void CollectArchive()
    {
        TArchiveScan scan(m_db, m_params.Ev, TArchiveScan::TFields::Amounts);
        KozosWinTools->StartProgress(1, scan.RowCount() + 1);
        TArchivAdat row;
        bool more = scan.Next(row);
        // The scan is expected to come in month order: rows before HonapTol are skipped, and
        // reading stops at the first row past HonapIg. Skipped rows still advance the progress
        // bar.
        for (; more && ArchiveMonth(row.AR03) < m_params.HonapTol; more = scan.Next(row))
            KozosWinTools->StepProgress(1);
        for (; more && ArchiveMonth(row.AR03) <= m_params.HonapIg; more = scan.Next(row)) {
            const TColumnKind debit = Kind(row.AR08), credit = Kind(row.AR10);
            // Either side of the posting may be a listed column, but neither may be a VAT column.
            // The amount AR18 goes in as the base, with VAT and gross at 0 and a percent of 0.
            if ((debit.Listed || credit.Listed) && !debit.Vat && !credit.Vat) {
                if (const TPartner *partner = m_partners.Find(row.PKOD))
                    Add(row, m_params.Ev, *partner, 0, {row.AR18, 0, 0});
            }
            KozosWinTools->StepProgress(1);
        }
    }

    // Analytics rows are checked one by one for month, so no order is assumed. Each row needs a
    // listed VAT column in AFA3 and a voucher head. The partner comes from that voucher, and the
    // date's year comes from the analytics row.
    void CollectAnalytics()
    {
        TAnaRows rows(m_db, m_params.Ev);
        TAnaVoucherLookup vouchers(m_db);
        KozosWinTools->StartProgress(1, rows.RowCount() + 1);
        TAFAAnalAdat row;
        TArchivAdat voucher;
        while (rows.Next(row)) {
            const int month = ArchiveMonth(row.AFA1);
            const TColumnKind column = Kind(row.AFA3);
            if (m_params.HonapTol <= month && month <= m_params.HonapIg && column.Listed && column.Vat
                && vouchers.FindHead(row, voucher)) {
                if (const TPartner *partner = m_partners.Find(voucher.PKOD))
                    Add(voucher, row.EV, *partner, row.AFA6, {row.AFA5, row.AFA7, row.AFA8});
            }
            KozosWinTools->StepProgress(1);
        }
    }

    TZKDB &m_db;
    const TVevoSzallParam &m_params;
    QSet<QString> m_vatColumns;
    QHash<QString, TColumnKind> m_kinds;
    TVevoSzallPartners m_partners;
    std::map<int, TPartnerTotal> m_totals;
    std::vector<TVevoSzallItem> m_items;
};

// Both tables are emptied before collecting. Nothing is written until the collector has finished
// without error, and then all rows go in within one transaction.
int FillTables(TZKDB &db, TTable &result, TTable &detail, const TVevoSzallParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    detail.EmptyTable();
    TVevoSzallCollector collector(db, params);
    collector.Collect();
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    collector.Write(result, detail);
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // An empty partner table reports Nothing, even when the computation itself succeeded.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateVevoSzallTemp(TListak &listak, TTable &result, TTable &detail)
{
    // The result table is keyed by PID and also carries the "Pnev" index on PNev;PID,
    // case-insensitive, which the window sets when ordering by name. The item table is keyed by
    // "PID;Kulcs", which the screen layout's master link relies on.
    return listak.CreateTempTables(
        {{&result, {DefinePartnerFields, QStringLiteral("PID"), QStringLiteral("Pnev"), QStringLiteral("PNev;PID"),
                    ixCaseInsensitive}},
         {&detail, {DefineItemFields, QStringLiteral("PID;Kulcs"), {}, {}}}},
        true);
}

int ComputeVevoSzall(TZKDB &db, TTable &result, TTable &detail, const TVevoSzallParam &params)
{
    try {
        return FillTables(db, result, detail, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The customer and supplier register cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropVevoSzallTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList VevoSzallTables(int year)
{
    // The partner table, the NAP and ANA tables of the year, and the ARC tables of the years that
    // TAnaVoucherLookup::YearsOf gives for the year.
    return TableLayouts::RunTables({QStringLiteral("partner")}, {year}, {QStringLiteral("NAP"), QStringLiteral("ANA")})
           + TableLayouts::RunTables({}, TAnaVoucherLookup::YearsOf(year), {QStringLiteral("ARC")});
}

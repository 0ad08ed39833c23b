/*
 * Lists a supplier's unsettled documents for the VAT register. VisitFolyoDocuments hands over one
 * partner's document at a time. TAfaFolyRun tests the document's balance and, when it is left
 * open, appends its rows to the item table with a running balance. Each row's amount is also
 * summed per partner in memory. The partner table is written only after the last document, so both
 * tables are filled inside one engine transaction. ComputeAfaFoly turns any thrown error into a
 * logged warning and the Failed result.
 */
#include "reports/afaanal/afafolydata.h"

#include "reports/afaanal/folyodocuments.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/grossvatsplit.h"
#include "reports/readers/partnernames.h"

#include "database/books/zkdb.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/records/folyoadat.h"
#include "database/text/rounding.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Row kinds as read from F03: a supplier invoice and a settlement. The customer invoice kind "V"
// is chosen in the constructor.
const QString SupplierInvoice = QStringLiteral("S");
const QString Settlement = QStringLiteral("Z");

void DefinePartnerFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("PID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("PNev"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
}

void DefineItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("PID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("BSZ"), TFieldType::ftString, 14);
    // The autoincrement closes the PID;BSZ;Kulcs index, so one document's rows keep the order they
    // were appended in.
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Eskelt"), TFieldType::ftDate);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AfaAlap"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AfaSzaz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AfaErtek"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Keses"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 15);
}

// One computation: the partner names read once, the partner balances summed in memory and
// written after the items, in partner order.
class TAfaFolyRun
{
public:
    // PartnerFajta 1 makes ListAfaFolyDocument list "V" rows, and any other kind makes it list "S"
    // rows. The partner names come from the open PartnerTable.
    TAfaFolyRun(TZKDB &db, TTable &items, const TVevoSzallitoParam &params, TDateTime today)
        : m_items(items), m_params(params), m_names(db, *params.PartnerTable), m_today(today),
          m_invoiceKind(params.PartnerFajta == 1 ? QStringLiteral("V") : SupplierInvoice)
    {
    }

    // A document is left out when it has no "S" row or when its partner is not found among the
    // names. A successful Find leaves the partner's name in m_name for AppendAfaFolyItem.
    void Document(const std::vector<TFolyoAdat> &rows)
    {
        bool considered = false;
        for (const TFolyoAdat &row : rows)
            considered = considered || row.F03 == SupplierInvoice;
        if (!considered || !m_names.Find(rows.front().PKOD, m_name))
            return;
        // For example, an invoice of 1000 performed inside the interval and a settlement of 400
        // paid before closing give balance 600 and invoices 1000, so the document is listed. A
        // settlement of 1000 gives 0 and the document is dropped. An invoice outside the interval
        // leaves invoices at 0, so the document is dropped whatever it owes.
        double invoices = 0;
        const double balance = RoundByMode(0, AfaFolyDocBalance(rows, invoices));
        if (balance != 0 && invoices > 0)
            ListAfaFolyDocument(rows);
    }

    void WritePartners(TTable &partners) const
    {
        // m_partners is a std::map, so partners are written in ascending code order.
        for (const auto &[code, partner] : m_partners) {
            partners.Append();
            partners.FieldByName(QStringLiteral("PID"))->SetAsInteger(code);
            partners.FieldByName(QStringLiteral("PNev"))->SetAsString(partner.first);
            partners.FieldByName(QStringLiteral("Egy"))->SetAsFloat(partner.second);
            partners.Post();
        }
    }

private:
    // The supplier invoices of the interval less the settlements paid up to the closing date;
    // invoices gets the invoices' sum.
    double AfaFolyDocBalance(const std::vector<TFolyoAdat> &rows, double &invoices) const
    {
        double balance = 0;
        for (const TFolyoAdat &row : rows) {
            // F09 is the performance date tested against the interval. For a settlement, F05 is
            // the payment day tested against the closing date.
            if (row.F03 == SupplierInvoice && row.F09 >= m_params.DatumTol && row.F09 <= m_params.DatumIg) {
                balance += row.F06;
                invoices += row.F06;
            } else if (row.F03 == Settlement && row.F05 <= m_params.AfaZarasDatum) {
                balance -= row.F06;
            }
        }
        return balance;
    }

    // Every invoice row of the chosen kind and every settlement, whatever their dates.
    void ListAfaFolyDocument(const std::vector<TFolyoAdat> &rows)
    {
        // Dates are ignored here. Invoice 1000 then settlement 400 list as running balances 1000
        // and 600, which may differ from the balance that was tested.
        double running = 0;
        for (const TFolyoAdat &row : rows) {
            if (row.F03 == m_invoiceKind)
                running += row.F06;
            else if (row.F03 == Settlement)
                running -= row.F06;
            else
                continue;
            AppendAfaFolyItem(row, running);
        }
    }

    void AppendAfaFolyItem(const TFolyoAdat &row, double running)
    {
        const bool settlement = row.F03 == Settlement;
        // try_emplace keeps the name from the partner's first listed row. The partner's total adds
        // invoices and subtracts settlements, matching the running balance.
        auto partner = m_partners.try_emplace(row.PKOD, m_name, 0.0).first;
        partner->second.second += settlement ? -row.F06 : row.F06;
        // Splits the gross F06 by the percent F07 into base and VAT.
        const TGrossVatSplit split = SplitGross(row.F06, row.F07);
        m_items.Append();
        m_items.FieldByName(QStringLiteral("PID"))->SetAsInteger(row.PKOD);
        m_items.FieldByName(QStringLiteral("BSZ"))->SetAsString(row.F02);
        m_items.FieldByName(QStringLiteral("Megn"))->SetAsString(m_name);
        m_items.FieldByName(QStringLiteral("Megj"))->SetAsString(row.Megjegyzes);
        // A date never typed (0) stays empty, and counts no days late.
        const auto setDate = [this](const char *field, TDateTime date) {
            if (date > 0)
                m_items.FieldByName(QLatin1String(field))->SetAsDateTime(date);
        };
        // A settlement's day goes into TDat. For an invoice, F05 is the due date in Eskelt and F09
        // the performance date in TDat.
        if (settlement) {
            setDate("TDat", row.F05);
        } else {
            setDate("Eskelt", row.F05);
            setDate("TDat", row.F09);
        }
        m_items.FieldByName(QStringLiteral("Ert"))->SetAsFloat(row.F06);
        m_items.FieldByName(QStringLiteral("AfaAlap"))->SetAsFloat(split.Base);
        m_items.FieldByName(QStringLiteral("AfaSzaz"))->SetAsFloat(row.F07);
        m_items.FieldByName(QStringLiteral("AfaErtek"))->SetAsFloat(split.Vat);
        m_items.FieldByName(QStringLiteral("Egy"))->SetAsFloat(running);
        // Whole days from F05 to today. For example, today 45010 and F05 45000 give 10. A zero or
        // negative count leaves Keses empty.
        const int late = int(m_today - row.F05);
        if (row.F05 > 0 && late > 0)
            m_items.FieldByName(QStringLiteral("Keses"))->SetAsInteger(late);
        m_items.Post();
    }

    TTable &m_items;
    const TVevoSzallitoParam &m_params;
    TPartnerNames m_names;
    TDateTime m_today;
    QString m_invoiceKind;
    QString m_name;  // of the document's partner
    std::map<int, std::pair<QString, double>> m_partners;
};

int FillTables(TZKDB &db, TTable &partners, TTable &items, const TVevoSzallitoParam &params, TDateTime today)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Both tables are emptied before the partner table is checked, so a refused run leaves no rows
    // from an earlier run.
    partners.EmptyTable();
    items.EmptyTable();
    // TAfaFolyRun reads the partner names from this table, so it must be open before the run is
    // built.
    if (!params.PartnerTable || !params.PartnerTable->Active())
        throw std::runtime_error("the partner table of the listing is not open");
    TAfaFolyRun run(db, items, params, today);
    TTransaction transaction;
    transaction.Add(partners);
    transaction.Add(items);
    transaction.Start();
    // Every document is read and listed before WritePartners, because partner balances are only
    // complete once the last document has been seen.
    VisitFolyoDocuments(db, [&run](const std::vector<TFolyoAdat> &rows) { run.Document(rows); });
    run.WritePartners(partners);
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // Only the partner table decides the result. An item is only appended together with its
    // partner's entry, so an empty partner table means no items either.
    return partners.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateAfaFolyTemp(TListak &listak, TTable &partners, TTable &items)
{
    return listak.CreateTempTables({{&partners, {DefinePartnerFields, QStringLiteral("PID"), {}, {}}},
                                    {&items, {DefineItemFields, QStringLiteral("PID;BSZ;Kulcs"), {}, {}}}},
                                   true);
}

// Errors thrown by FillTables, such as a closed partner table or nfolyo failing to open, are
// logged and become Failed instead of propagating.
int ComputeAfaFoly(TZKDB &db, TTable &partners, TTable &items, const TVevoSzallitoParam &params, TDateTime today)
{
    try {
        return FillTables(db, partners, items, params, today);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The unsettled supplier items cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropAfaFolyTemp(TTable &partners, TTable &items)
{
    DropListingTables({&partners, &items});
}

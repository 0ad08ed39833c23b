/*
 * Fills the work tables of the settled and unsettled invoices from the open items. FillResult
 * walks every open-item row once and feeds it to a TRendSzamlaRun, which gathers consecutive rows
 * of one partner and document number, judges the document at the state date when the next one
 * begins, and appends its rows to the item table when the chosen list wants it. Partner balances
 * and the VAT still owed are summed in ordered maps and written only after the walk, inside one
 * transaction; any exception becomes the Failed result of ComputeRendSzamla.
 */
#include "reports/settlement/rendszamladata.h"

#include "reports/settlement/lateinterest.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/partnernames.h"
#include "reports/readers/vatkeyshares.h"
#include "reports/settlement/settledbalance.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/records/folyoadat.h"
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

// The F03 kind of a settlement row; every other kind is treated as an invoice row.
const QString Settlement = QStringLiteral("Z");

namespace PartnerKind {
constexpr qint16 Customers = 1;
constexpr qint16 Suppliers = 2;
constexpr qint16 WithoutInvoice = 3;
} // namespace PartnerKind

namespace Invoices {
constexpr qint16 Settled = 1;
constexpr qint16 Unsettled = 2;
} // namespace Invoices

namespace Criterion {
constexpr qint16 PerformanceDate = 1;
constexpr qint16 DueDate = 2;
} // namespace Criterion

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
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Eskelt"), TFieldType::ftDate);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AfaSzaz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Keses"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Kamat"), TFieldType::ftFloat);
}

void DefineVatFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("AfaSzaz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AfaKey"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
}

// Only customers and suppliers have an invoice kind; the without-invoice list gets an empty one,
// so no row is ever of the chosen kind there.
QString InvoiceKind(qint16 partnerKind)
{
    switch (partnerKind) {
    case PartnerKind::Customers:
        return QStringLiteral("V");
    case PartnerKind::Suppliers:
        return QStringLiteral("S");
    default:
        return QString();
    }
}

// A VAT percent with its key, the order of the VAT summary.
using TVatKey = std::pair<double, int>;

// What the rows of a document up to the state date add up to.
struct TDocumentState
{
    double Balance = 0;
    bool HasInvoice = false;
    bool KindMatch = true;        // the last counting invoice row is of the chosen kind
    TDateTime InvoiceDate = 0;    // of the last counting invoice row of the chosen kind
    TDateTime SettlementDate = 0; // of the last counting settlement row
};

// One run: the rates and partner names read once, the rows of the document being walked, the
// partner balances and the VAT summary summed in memory and written at the end.
class TRendSzamlaRun
{
public:
    TRendSzamlaRun(TZKDB &db, TTable &items, const TVevoSzallitoParam &params, TLateInterestRates rates)
        : m_items(items), m_params(params), m_names(db, *params.PartnerTable), m_rates(std::move(rates)),
          m_kind(InvoiceKind(params.PartnerFajta))
    {
    }

    void Add(const TFolyoAdat &row)
    {
        // A document is a run of consecutive rows with the same partner and document number, so
        // the walk must bring a document's rows together; the same number under two partners makes
        // two documents.
        if (!m_rows.empty() && (row.PKOD != m_rows.front().PKOD || row.F02 != m_rows.front().F02))
            CloseDocument();
        m_rows.push_back(row);
    }

    void CloseDocument()
    {
        // A partner not found in the listing's partner table drops the whole document, yet its
        // rows are still cleared so they cannot join the next document.
        if (!m_rows.empty() && m_names.Find(m_rows.front().PKOD, m_name)) {
            const TDocumentState state = State();
            // Kept in the member because Listed and ListDocument both read it.
            m_unsettled = !IsSettledBalance(state.Balance);
            if (Listed(state))
                ListDocument();
        }
        m_rows.clear();
    }

    void WriteSums(TTable &partners, TTable &vat) const
    {
        // The maps are ordered, so partners are appended by code and VAT lines by percent, then
        // key; only partners with at least one listed item have an entry.
        for (const auto &[code, partner] : m_partners) {
            partners.Append();
            partners.FieldByName(QStringLiteral("PID"))->SetAsInteger(code);
            partners.FieldByName(QStringLiteral("PNev"))->SetAsString(partner.first);
            partners.FieldByName(QStringLiteral("Egy"))->SetAsFloat(partner.second);
            partners.Post();
        }
        for (const auto &[key, amount] : m_vat) {
            vat.Append();
            vat.FieldByName(QStringLiteral("AfaSzaz"))->SetAsFloat(key.first);
            vat.FieldByName(QStringLiteral("AfaKey"))->SetAsFloat(key.second);
            vat.FieldByName(QStringLiteral("Ert"))->SetAsFloat(amount);
            vat.Post();
        }
    }

private:
    bool Counts(const TFolyoAdat &row) const
    {
        // A row dated after the state date is ignored for every purpose: balance, dates, items and
        // VAT.
        return RendSzamlaRowDate(row, m_params.Szempont) <= m_params.DatumIg;
    }

    bool ChosenKind(const TFolyoAdat &row) const
    {
        return !m_kind.isEmpty() && row.F03 == m_kind;
    }

    TDocumentState State() const
    {
        TDocumentState state;
        for (const TFolyoAdat &row : m_rows) {
            if (!Counts(row))
                continue;
            // Settlements lower the balance whatever the document's kind; the last counting one's
            // date decides whether the document was settled in the interval. E.g. an invoice of
            // 1000 and a settlement of 1000, both by the state date, give balance 0; with the
            // settlement after that date the balance stays 1000.
            if (row.F03 == Settlement) {
                state.Balance -= row.F06;
                state.SettlementDate = row.F05;
                continue;
            }
            state.HasInvoice = true;
            if (m_kind.isEmpty())
                continue;
            // Set anew by each counting invoice row, so only the last one decides whether the
            // document is of the chosen kind, while rows of another kind still make HasInvoice
            // true.
            state.KindMatch = ChosenKind(row);
            if (state.KindMatch) {
                state.Balance += row.F06;
                state.InvoiceDate = RendSzamlaRowDate(row, m_params.Szempont);
            }
        }
        return state;
    }

    bool Listed(const TDocumentState &state) const
    {
        // A document with no counting settlement has date 0, which lies in the interval only when
        // DatumTol is not above 0, as FillResult leaves it for the unsettled list.
        const bool settledInInterval =
            state.SettlementDate >= m_params.DatumTol && state.SettlementDate <= m_params.DatumIg;
        if (m_params.PartnerFajta == PartnerKind::WithoutInvoice)
            return !state.HasInvoice && settledInInterval;
        if (!state.HasInvoice || !state.KindMatch)
            return false;
        // An unsettled document is listed by the unsettled and the both-ways list; a settled one
        // by the settled and the both-ways list, judged by its last settlement's date.
        if (m_unsettled)
            return m_params.Szamlak != Invoices::Settled && state.InvoiceDate <= m_params.DatumIg;
        return m_params.Szamlak != Invoices::Unsettled && settledInInterval;
    }

    // The invoice rows of the chosen kind and the settlements, each settlement with the due
    // date of the last invoice row before it; an unsettled document adds what it still owes.
    void ListDocument()
    {
        // First pass: what the counting invoices of the chosen kind owe per percent and key, for
        // the settlements to pay off.
        TVatKeyShares<TVatKey> owed;
        for (const TFolyoAdat &row : m_rows) {
            if (Counts(row) && ChosenKind(row))
                owed.AddInvoice({row.F07, row.AFAKEY}, row.F06);
        }
        double running = 0;
        TDateTime dueDate = 0;
        // Second pass in row order, each row showing the balance after it: an invoice of 1000 due
        // 10 Mar, then 400 paid 20 Mar and 600 paid 25 Mar, give 1000, 600 and 0, with 10 and 15
        // days late.
        for (const TFolyoAdat &row : m_rows) {
            if (!Counts(row))
                continue;
            if (ChosenKind(row)) {
                running += row.F06;
                dueDate = row.F05;
                // An invoice row is given its own F05 as due date and as payment date, so
                // SetLateness finds 0 days and writes nothing.
                AppendItem(row, row.F05, running);
            } else if (row.F03 == Settlement) {
                running -= row.F06;
                AddSettlement(owed, row);
                // A settlement before any invoice row of the chosen kind has due date 0 and so
                // gets no lateness.
                AppendItem(row, dueDate, running);
            }
        }
        // Only an unsettled document adds what it still owes to the VAT summary.
        if (m_unsettled) {
            for (const auto &[key, amount] : owed.Owed())
                m_vat[key] += amount;
        }
    }

    // A settlement posted without a VAT column pays the listed invoices' keys by their gross,
    // or stays under its own key when their grosses give no proportion.
    static void AddSettlement(TVatKeyShares<TVatKey> &owed, const TFolyoAdat &row)
    {
        if (IsUnkeyedSettlement(row) && owed.Splits())
            owed.AddSettlementWithoutKey(row.F06);
        else
            owed.AddSettlementUnder({row.F07, row.AFAKEY}, row.F06);
    }

    void AppendItem(const TFolyoAdat &row, TDateTime dueDate, double running)
    {
        const bool settlement = row.F03 == Settlement;
        // The partner's entry is made on its first listed item with the current name; its balance
        // adds invoices and subtracts settlements, the same signs as the running balance.
        auto partner = m_partners.try_emplace(row.PKOD, m_name, 0.0).first;
        partner->second.second += settlement ? -row.F06 : row.F06;
        m_items.Append();
        m_items.FieldByName(QStringLiteral("PID"))->SetAsInteger(row.PKOD);
        m_items.FieldByName(QStringLiteral("BSZ"))->SetAsString(row.F02);
        m_items.FieldByName(QStringLiteral("Megn"))->SetAsString(m_name);
        // Dates are written only when positive, so a missing date leaves the field empty rather
        // than holding the zero date.
        if (!settlement && row.F05 > 0)
            m_items.FieldByName(QStringLiteral("Eskelt"))->SetAsDateTime(row.F05);
        const TDateTime shownDate = settlement ? row.F05 : row.F09;
        if (shownDate > 0)
            m_items.FieldByName(QStringLiteral("TDat"))->SetAsDateTime(shownDate);
        m_items.FieldByName(QStringLiteral("Ert"))->SetAsFloat(row.F06);
        m_items.FieldByName(QStringLiteral("Egy"))->SetAsFloat(running);
        m_items.FieldByName(QStringLiteral("AfaSzaz"))->SetAsFloat(row.F07);
        if (dueDate > 0)
            SetLateness(m_items, row.F06, dueDate, m_rates, row.F05);
        m_items.Post();
    }

    TTable &m_items;
    const TVevoSzallitoParam &m_params;
    TPartnerNames m_names;
    TLateInterestRates m_rates;
    QString m_kind;
    std::vector<TFolyoAdat> m_rows;
    QString m_name;           // of the document's partner
    bool m_unsettled = false; // the document being listed
    std::map<int, std::pair<QString, double>> m_partners;
    std::map<TVatKey, double> m_vat;
};

int FillResult(TZKDB &db, TTable &partners, TTable &items, TVevoSzallitoParam &params, TTable &vat)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    partners.EmptyTable();
    items.EmptyTable();
    vat.EmptyTable();
    // Checked before anything is opened; the output tables are already emptied, so a run stopped
    // here leaves them empty.
    if (!params.PartnerTable || !params.PartnerTable->Active())
        throw std::runtime_error("the partner table of the listing is not open");
    TTable nfolyo;
    TTable kkamat;
    if (!db.OpenNfolyoTable(nfolyo) || !db.OpenKkamatTable(kkamat))
        throw std::runtime_error("the open items or interest rates cannot be opened");
    nfolyo.SetIndexName(QStringLiteral("hivszamidx"));
    // These changes stay in the caller's params: the unsettled list has no interval start, and the
    // other two always judge by due date.
    if (params.Szamlak == Invoices::Unsettled)
        params.DatumTol = 0;
    else
        params.Szempont = Criterion::DueDate;
    TRendSzamlaRun run(db, items, params, ReadLateInterestRates(db, kkamat));
    // The rates are in memory now, so the rate table is closed before the long walk.
    db.CloseKkamatTable(kkamat);
    KozosWinTools->StartProgress(1, nfolyo.RecordCount() + 1);
    // Only the three output tables take part; the open items are only read.
    TTransaction transaction;
    transaction.Add(partners);
    transaction.Add(items);
    transaction.Add(vat);
    transaction.Start();
    for (nfolyo.First(); !nfolyo.Eof(); nfolyo.Next()) {
        TFolyoAdat row;
        db.ReadNfolyoRow(nfolyo, row);
        run.Add(row);
        KozosWinTools->StepProgress(1);
    }
    // The last document has no following row to close it, so it is closed here before the sums are
    // written.
    run.CloseDocument();
    run.WriteSums(partners, vat);
    transaction.Commit();
    db.CloseNfolyoTable(nfolyo);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // Partners are written only for listed items, so an empty partner table means no document was
    // listed.
    return partners.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateRendSzamlaTemp(TListak &listak, TTable &partners, TTable &items, TTable &vat)
{
    // Items are keyed by partner, document number and the insertion counter, so a document's rows
    // keep their walk order; VAT lines by percent and key.
    return listak.CreateTempTables({{&partners, {DefinePartnerFields, QStringLiteral("PID"), {}, {}}},
                                    {&items, {DefineItemFields, QStringLiteral("PID;BSZ;Kulcs"), {}, {}}},
                                    {&vat, {DefineVatFields, QStringLiteral("AfaSzaz;AfaKey"), {}, {}}}},
                                   true);
}

int ComputeRendSzamla(TZKDB &db, TTable &partners, TTable &items, TVevoSzallitoParam &params, TTable &vat)
{
    try {
        return FillResult(db, partners, items, params, vat);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The settled and unsettled invoices cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropRendSzamlaTemp(TTable &partners, TTable &items, TTable &vat)
{
    DropListingTables({&partners, &items, &vat});
}

TDateTime RendSzamlaRowDate(const TFolyoAdat &row, qint16 szempont)
{
    // E.g. by performance date an invoice is compared by its F09, while a settlement still goes by
    // its F05.
    return szempont == Criterion::PerformanceDate && row.F03 != Settlement ? row.F09 : row.F05;
}

QStringList RendSzamlaTables()
{
    return TableLayouts::RunTables({QStringLiteral("nfolyo"), QStringLiteral("kkamat"), QStringLiteral("partner")});
}

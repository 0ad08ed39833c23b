/*
 * FillResult walks the open items in "hivszamidx" order and feeds each row to TFolyoBizSzerRun.
 * The run gathers consecutive rows with the same partner and document number. When either changes,
 * or the walk ends, it writes the document's rows to the result table, but only if the document
 * has an invoice of the chosen kind and a settledness that matches the parameters. Each written
 * row carries the running balance and, for settlements, the lateness against the due date. All
 * appends happen in one transaction. ComputeFolyoBizSzer turns any std::exception into a log line
 * and ListingResult::Failed.
 */
#include "reports/settlement/folyobizszerdata.h"

#include "reports/settlement/lateinterest.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/partnernames.h"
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
#include <stdexcept>
#include <vector>

namespace {

// The F03 value that marks a settlement row.
const QString Settlement = QStringLiteral("Z");

void DefineFolyoBizSzerFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("PID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("BSZ"), TFieldType::ftString, 14);
    // Auto-increment, so each appended row gets its own Kulcs, including rows that share a PID and
    // BSZ.
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Eskelt"), TFieldType::ftDate);
    fields.Add(QStringLiteral("TDat"), TFieldType::ftDate);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Keses"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Kamat"), TFieldType::ftFloat);
}

// The F03 value of an invoice row: "V" when params.Vevo is set, otherwise "S".
QString InvoiceKind(bool vevo)
{
    return vevo ? QStringLiteral("V") : QStringLiteral("S");
}

// One run: the rates and partner names read once, the rows of the document being walked.
class TFolyoBizSzerRun
{
public:
    TFolyoBizSzerRun(TZKDB &db, TTable &result, TTable &partners, const TFolyoBizszamSzerParam &params,
                     TLateInterestRates rates)
        : m_result(result), m_params(params), m_names(db, partners), m_rates(std::move(rates)),
          m_invoiceKind(InvoiceKind(params.Vevo))
    {
    }

    void Add(const TFolyoAdat &row)
    {
        // Rows of one document must arrive together. A row whose partner or number differs from
        // the first buffered row closes the buffered document before it is kept.
        if (!m_rows.empty() && (row.PKOD != m_rows.front().PKOD || row.F02 != m_rows.front().F02))
            CloseDocument();
        m_rows.push_back(row);
    }

    // Must also be called after the last Add, or the last document is never listed; FillResult
    // does this after its loop.
    void CloseDocument()
    {
        ListDocument();
        m_rows.clear();
    }

private:
    // A document of the chosen settledness with an invoice row of the chosen kind; its due
    // date is that of its last invoice row of the kind.
    void ListDocument()
    {
        bool hasInvoice = false;
        double balance = 0;
        TDateTime dueDate = 0;
        for (const TFolyoAdat &row : m_rows) {
            balance += FolyoBizSzerItemAmount(row, m_params.Vevo);
            if (row.F03 == m_invoiceKind) {
                hasInvoice = true;
                // The last invoice row of the kind wins: with invoices due on the 10th and then
                // the 20th, the due date is the 20th.
                dueDate = row.F05;
            }
        }
        // The balance's settledness is compared with Rendezett, so one run lists either settled or
        // unsettled documents, never both.
        if (!hasInvoice || IsSettledBalance(balance) != m_params.Rendezett)
            return;
        // A second pass gives each row the balance up to it: an invoice of 1000 and then a
        // settlement of 400 show 1000 and then 600.
        double running = 0;
        for (const TFolyoAdat &row : m_rows) {
            running += FolyoBizSzerItemAmount(row, m_params.Vevo);
            AppendRow(row, dueDate, running);
        }
    }

    void AppendRow(const TFolyoAdat &row, TDateTime dueDate, double running)
    {
        QString name;
        // The result is ignored. An unknown partner or code 0 leaves Megn empty.
        m_names.Find(row.PKOD, name);
        m_result.Append();
        m_result.FieldByName(QStringLiteral("PID"))->SetAsInteger(row.PKOD);
        m_result.FieldByName(QStringLiteral("BSZ"))->SetAsString(row.F02);
        m_result.FieldByName(QStringLiteral("Megn"))->SetAsString(name);
        // A due date that is not positive leaves Eskelt empty, and the same guard skips lateness
        // below.
        if (dueDate > 0)
            m_result.FieldByName(QStringLiteral("Eskelt"))->SetAsDateTime(dueDate);
        if (row.F03 == Settlement)
            m_result.FieldByName(QStringLiteral("TDat"))->SetAsDateTime(row.F05);
        m_result.FieldByName(QStringLiteral("Ert"))->SetAsFloat(row.F06);
        m_result.FieldByName(QStringLiteral("Egy"))->SetAsFloat(running);
        if (row.F03 == Settlement && dueDate > 0)
            SetLateness(m_result, row.F06, dueDate, m_rates, row.F05);
        m_result.Post();
    }

    TTable &m_result;
    const TFolyoBizszamSzerParam &m_params;
    TPartnerNames m_names;
    TLateInterestRates m_rates;
    QString m_invoiceKind;
    std::vector<TFolyoAdat> m_rows;
};

int FillResult(TZKDB &db, TTable &result, const TFolyoBizszamSzerParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    TTable nfolyo;
    TTable partners;
    TTable kkamat;
    if (!db.OpenNfolyoTable(nfolyo) || !db.OpenPartnerTable(partners) || !db.OpenKkamatTable(kkamat))
        throw std::runtime_error("the open items, partners or interest rates cannot be opened");
    nfolyo.SetIndexName(QStringLiteral("hivszamidx"));
    // The rates are read into the run before kkamat is closed, so the run needs the table no
    // longer.
    TFolyoBizSzerRun run(db, result, partners, params, ReadLateInterestRates(db, kkamat));
    db.CloseKkamatTable(kkamat);
    // The range has one step more than the rows walked.
    KozosWinTools->StartProgress(1, nfolyo.RecordCount() + 1);
    // Only the result table is in the transaction. The rows read from nfolyo are not.
    TTransaction transaction;
    transaction.Add(result);
    transaction.Start();
    for (nfolyo.First(); !nfolyo.Eof(); nfolyo.Next()) {
        TFolyoAdat row;
        db.ReadNfolyoRow(nfolyo, row);
        run.Add(row);
        KozosWinTools->StepProgress(1);
    }
    // Flushes the document still buffered after the last row.
    run.CloseDocument();
    transaction.Commit();
    db.ClosePartnerTable(partners);
    db.CloseNfolyoTable(nfolyo);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateFolyoBizSzerTemp(TListak &listak, TTable &result)
{
    return listak.CreateTempTables(
        {{&result, {DefineFolyoBizSzerFields, QStringLiteral("PID;BSZ;Kulcs"), {}, {}}}}, true);
}

int ComputeFolyoBizSzer(TZKDB &db, TTable &result, const TFolyoBizszamSzerParam &params)
{
    try {
        return FillResult(db, result, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The open items by document cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropFolyoBizSzerTemp(TTable &result)
{
    DropListingTables({&result});
}

// Settlements count negative and invoices of the chosen kind positive. Every other row, such as an
// invoice of the other kind, counts 0.
double FolyoBizSzerItemAmount(const TFolyoAdat &row, bool vevo)
{
    if (row.F03 == Settlement)
        return -row.F06;
    if (row.F03 == InvoiceKind(vevo))
        return row.F06;
    return 0;
}

QStringList FolyoBizSzerTables()
{
    // The tables a run of this listing reads.
    return TableLayouts::RunTables({QStringLiteral("nfolyo"), QStringLiteral("kkamat"), QStringLiteral("partner")});
}

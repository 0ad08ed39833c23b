/*
 * Builds the cash and bank book result table from the year's archive rows. TArchiveScan delivers
 * the rows in date order to CollectLines: rows before HonapTol only move an opening balance, rows
 * up to HonapIg go to TPBAnalWriter as lines with a running balance, and reading stops at the
 * first row past HonapIg. The writer keeps each line back until the next one or the end of its
 * document, so the last line of a document carries the document total in BEgy. All writes run
 * inside one transaction, and ComputePBAnal turns any std::exception into ListingResult::Failed.
 */
#include "reports/cashbook/pbanaldata.h"

#include "reports/readers/archivescan.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/archivadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <exception>
#include <optional>

namespace {

void DefinePBAnalFields(TFieldDefs &fields)
{
    // The auto-increment ID, the primary index, keeps the rows in the order they were appended.
    fields.Add(QStringLiteral("ID"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Dat"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("FSZ"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("BSZ"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 15);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Nov"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Csok"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("BEgy"), TFieldType::ftFloat);
}

struct TPBAnalLine
{
    QString Dat, FSZ, BSZ, Megj, Megn;
    double Nov = 0, Csok = 0, Egy = 0;
};

// The lines of one run. A line is held back until the next one comes or its document ends,
// so that the last line of a document is written once, with the document's total.
class TPBAnalWriter
{
public:
    TPBAnalWriter(TTable &result, TArchivePartnerNames &partners)
        : m_result(result), m_partners(partners),
          m_fields{Field("Dat"), Field("FSZ"), Field("BSZ"), Field("Megj"), Field("Megn"),
                   Field("Nov"), Field("Csok"), Field("Egy"), Field("BEgy")}
    {
    }

    void WriteOpening(double balance)
    {
        TPBAnalLine line;
        // The opening line has no date, columns or document, only the caption and the balance, and
        // no BEgy.
        line.Megn = QString::fromUtf16(PBAnalOpeningCaption);
        line.Egy = balance;
        Append(line, std::nullopt);
    }

    // The lines of one interval row: each of the four tests that holds writes one.
    void AddRow(const TArchivAdat &row, const TPBanalParam &params)
    {
        // A change of document number flushes the held line with the previous document's total; on
        // the first row nothing is held yet, so only the document is set.
        if (!m_document || *m_document != row.AR14)
            EndDocument(row.AR14);
        // Both sides of the row are tested against both lists, and the line shows the opposite
        // side's column as FSZ. With NoveloOszlopok "381", AR08 381, AR10 454 and AR18 1000, only
        // debitUp holds: one line with FSZ 454, Nov 1000, balance +1000. A row matching several
        // tests gives several lines and moves the balance each time.
        const bool debitUp = TParam::IsInColumnList(params.NoveloOszlopok, row.AR08);
        const bool debitDown = TParam::IsInColumnList(params.CsokkentoOszlopok, row.AR08);
        const bool creditUp = TParam::IsInColumnList(params.NoveloOszlopok, row.AR10);
        const bool creditDown = TParam::IsInColumnList(params.CsokkentoOszlopok, row.AR10);
        if (debitUp)
            Hold(row, row.AR10, Increase);
        if (debitDown)
            Hold(row, row.AR10, Decrease);
        if (creditUp)
            Hold(row, row.AR08, Increase);
        if (creditDown)
            Hold(row, row.AR08, Decrease);
    }

    // An empty next document number flushes the last held line with its total.
    void Finish() { EndDocument(QString()); }

    double Balance() const { return m_balance; }
    void SetBalance(double balance) { m_balance = balance; }

private:
    void EndDocument(const QString &next)
    {
        // The held line gets the document total, then the total restarts from zero for the next
        // document.
        if (m_held)
            Append(*m_held, m_total);
        m_held.reset();
        m_document = next;
        m_total = 0;
    }

    static constexpr bool Increase = true;
    static constexpr bool Decrease = false;

    // A document's total adds increases and decreases alike.
    void Hold(const TArchivAdat &row, const QString &contra, bool increase)
    {
        // A line still held is written without a total, being inside the same document as the new
        // one.
        if (m_held)
            Append(*m_held, std::nullopt);
        // The balance is signed but the total is not: an increase of 1000 and a decrease of 300 in
        // one document give balance +700 and total 1300.
        m_balance += increase ? row.AR18 : -row.AR18;
        m_total += row.AR18;
        TPBAnalLine line;
        line.Dat = row.AR03;
        line.FSZ = contra;
        line.BSZ = row.AR14;
        line.Megj = row.AR12;
        line.Megn = m_partners.Describe(row);
        line.Nov = increase ? row.AR18 : 0;
        line.Csok = increase ? 0 : row.AR18;
        line.Egy = m_balance;
        m_held = line;
    }

    TField *Field(const char *name) const { return m_result.FieldByName(QLatin1String(name)); }

    void Append(const TPBAnalLine &line, std::optional<double> total)
    {
        m_result.Append();
        m_fields.Dat->SetAsString(line.Dat);
        m_fields.FSZ->SetAsString(line.FSZ);
        m_fields.BSZ->SetAsString(line.BSZ);
        m_fields.Megj->SetAsString(line.Megj);
        m_fields.Megn->SetAsString(line.Megn);
        m_fields.Nov->SetAsFloat(line.Nov);
        m_fields.Csok->SetAsFloat(line.Csok);
        m_fields.Egy->SetAsFloat(line.Egy);
        // Without a total BEgy is not set in the new record.
        if (total)
            m_fields.BEgy->SetAsFloat(*total);
        m_result.Post();
    }

    // The result's fields, looked up once: every line sets them all.
    struct TFields
    {
        TField *Dat, *FSZ, *BSZ, *Megj, *Megn, *Nov, *Csok, *Egy, *BEgy;
    };

    TTable &m_result;
    TArchivePartnerNames &m_partners;
    TFields m_fields;
    double m_balance = 0;
    std::optional<QString> m_document;  // none before the first interval row
    double m_total = 0;
    std::optional<TPBAnalLine> m_held;  // the last line, not yet written
};

// The four tests of a row before the interval, each moving the balance.
double OpeningMove(const TArchivAdat &row, const TPBanalParam &params)
{
    double move = 0;
    // Both columns against both lists, the same four tests as AddRow, each moving the balance by
    // AR18.
    for (const QString &column : {row.AR08, row.AR10}) {
        if (TParam::IsInColumnList(params.NoveloOszlopok, column))
            move += row.AR18;
        if (TParam::IsInColumnList(params.CsokkentoOszlopok, column))
            move -= row.AR18;
    }
    return move;
}

// Rows come in date order: those before the start month make the opening balance, those up
// to the end month are listed, and the read stops at the first row past it or at the end of
// the archive.
void CollectLines(TArchiveScan &scan, TPBAnalWriter &writer, const TPBanalParam &params)
{
    TArchivAdat row;
    double opening = 0;
    bool more = scan.Next(row);
    // Relies on date order: the loop exits with the first row from HonapTol already read, and the
    // next loop starts from that row.
    for (; more && ArchiveMonth(row.AR03) < params.HonapTol; more = scan.Next(row)) {
        opening += OpeningMove(row, params);
        KozosWinTools->StepProgress(1);
    }
    writer.SetBalance(opening);
    writer.WriteOpening(opening);
    // Rows past HonapIg stay unread; the first of them ends the listing.
    for (; more && ArchiveMonth(row.AR03) <= params.HonapIg; more = scan.Next(row)) {
        writer.AddRow(row, params);
        KozosWinTools->StepProgress(1);
    }
    // Writes the last held line with its document total.
    writer.Finish();
}

int FillResult(TZKDB &db, TTable &result, const TPBanalParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Rows left from an earlier run are removed first.
    result.EmptyTable();
    TArchiveScan scan(db, params.Ev);
    TArchivePartnerNames partners(db);
    // One step per archive row plus one.
    KozosWinTools->StartProgress(1, scan.RowCount() + 1);
    TPBAnalWriter writer(result, partners);
    TTransaction transaction;
    transaction.Add(result);
    transaction.Start();
    CollectLines(scan, writer, params);
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // Data when any row was written, else Nothing.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreatePBAnalTemp(TListak &listak, TTable &result)
{
    // The result table's primary index is ID, with no further index.
    return listak.CreateTempTables({{&result, {DefinePBAnalFields, QStringLiteral("ID"), {}, {}}}}, true);
}

int ComputePBAnal(TZKDB &db, TTable &result, const TPBanalParam &params)
{
    try {
        return FillResult(db, result, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The cash and bank book cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropPBAnalTemp(TTable &result)
{
    DropListingTables({&result});
}

QStringList PBAnalTables(int year)
{
    // The partner table and the year's ARC table are what the computation reads.
    return TableLayouts::RunTables({QStringLiteral("partner")}, {year}, {QStringLiteral("ARC")});
}

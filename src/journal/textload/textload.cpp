/*
 * Checks and loads a hand-over file line by line. Load first decodes line one to find the decimal
 * separator. CheckLines parses every line and runs the column, date, amount, partner and VAT
 * checks, collecting one message per fault. Only an empty message list lets WriteLines parse the
 * lines again and store them in one transaction. Column, Partner and Vat memoise their lookups in
 * m_columns, m_partners and m_vatRates. AddNewPartners overwrites the m_partners entries of the
 * names it writes, so WriteLine finds their codes. m_newPartners is filled by pass 1 and read by
 * pass 2, so the passes must run in that order.
 */
#include "journal/textload/textload.h"

#include "database/records/afaadat.h"
#include "database/records/partner.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "database/text/stringhelpers.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDate>

namespace {

const QString BadFileMessage = QStringLiteral("Hibás feladási fájl!");
const QString SeparatorMessage = QStringLiteral("A tizedesjel az első sor 110. oszlopában csak \".\" vagy \",\" lehet!");

// Amounts agree when they agree to the fillér.
qint64 Fillers(double amount)
{
    // Rounds to whole fillér: 10.004 gives 1000 and 10.006 gives 1001, so 10.004 agrees with 10.00
    // but 10.006 does not.
    return qRound64(amount * 100);
}

bool IsInvoice(const QString &kind)
{
    // Kinds are compared exactly; "S" and "V" rows go to the invoice table, "K" rows to the
    // cash/bank table.
    return kind == u"S" || kind == u"V";
}

// Undefined bytes of code page 1250 and the box-drawing characters of 852 cannot be stored.
bool Storable(const TDosTXTAdat &row)
{
    // Only these text fields are tested; one unrepresentable character in any of them fails the
    // whole row.
    for (const QString *text : {&row.Kind, &row.DebitColumn, &row.CreditColumn, &row.VatColumn, &row.DocNumber,
                                &row.Note, &row.Partner, &row.Description, &row.CashDocNumber}) {
        if (Cp1250::FirstUnrepresentable(*text) >= 0)
            return false;
    }
    return true;
}

} // namespace

TTextLoad::TTextLoad(TZKDB &db, const TTables &tables, const TYear &year)
    : m_db(db), m_tables(tables), m_year(year)
{
}

TTextLoad::TOutcome TTextLoad::Load(const QByteArray &content, const TOptions &options)
{
    // Messages, added names and the count start afresh on each call; the column, partner and VAT
    // caches are not cleared here.
    m_options = options;
    m_messages.clear();
    m_newPartners.clear();
    m_written = 0;
    const QList<QByteArray> lines = TextLoadFormat::SplitLines(content);
    // Empty content has no first line, so it gets the bad-file message without the separator
    // message, which would blame a line that isn't there.
    const std::optional<QChar> separator =
        lines.isEmpty() ? std::nullopt : TextLoadFormat::DecimalSeparator(TextLoadFormat::DecodeLine(lines.first(), options.FromDos));
    if (!separator) {
        m_messages << BadFileMessage;
        if (!lines.isEmpty())
            m_messages << SeparatorMessage;
        qCWarning(lcJournal) << "text load: no decimal separator in column 110 of the first line";
        return TOutcome::BadFile;
    }
    // A false result means a short line; CheckLines has already added the bad-file message.
    if (!CheckLines(lines, *separator))
        return TOutcome::BadFile;
    // Any check message refuses the load before a single row is written.
    if (!m_messages.isEmpty())
        return TOutcome::Refused;
    return WriteLines(lines, *separator) ? TOutcome::Loaded : TOutcome::WriteFailed;
}

void TTextLoad::Add(const QString &text, int line)
{
    m_messages << text + QString::number(line) + QStringLiteral(". sorban");
}

// Pass 1; false when a line is no record.
bool TTextLoad::CheckLines(const QList<QByteArray> &lines, QChar separator)
{
    bool bad = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int line = int(index) + 1;
        const QString text = TextLoadFormat::DecodeLine(lines[index], m_options.FromDos);
        // A short line is not parsed, but later lines are still checked, so one run reports every
        // fault in the file.
        if (!TextLoadFormat::IsRecord(text)) {
            bad = true;
            Add(QStringLiteral("Rövid sor a(z)"), line);
            continue;
        }
        TDosTXTAdat row = TDosTXTAdat::Parse(text, separator);
        CheckLine(row, line);
    }
    if (bad)
        m_messages << BadFileMessage;
    return !bad;
}

void TTextLoad::CheckLine(TDosTXTAdat &row, int line)
{
    // The checks do not stop at the first fault, so one line may collect several messages.
    if (row.NumberError)
        Add(QStringLiteral("Hibás szám a(z)"), line);
    if (row.DateError)
        Add(QStringLiteral("Hibás dátum a(z)"), line);
    if (!Storable(row))
        Add(QStringLiteral("A tárolható karakterek között nem szereplő karakter a(z)"), line);
    if (row.Kind != u"K" && !IsInvoice(row.Kind))
        Add(QStringLiteral("Hibás jelző a(z)"), line);
    CheckColumns(row, line);
    CheckDates(row, line);
    CheckAmounts(row, line);
    CheckPartner(row, line);
    if (!Vat(row.VatPercent).Exact)
        Add(QStringLiteral("Az áfakulcs nem található a törzsben a(z)"), line);
}

// A blank column is reported as blank only: it cannot be looked up.
void TTextLoad::CheckColumns(TDosTXTAdat &row, int line)
{
    if (row.DebitColumn.isEmpty())
        Add(QStringLiteral("A tartozik oszlop nincs kitöltve a(z)"), line);
    if (row.CreditColumn.isEmpty())
        Add(QStringLiteral("A követel oszlop nincs kitöltve a(z)"), line);
    if (!row.DebitColumn.isEmpty()) {
        // A column fails as a debit column when N15 is false or N10 is 1; as a credit column,
        // below, when N15 is false or N10 is 0.
        const std::optional<TFokSzamAdat> &debit = Column(row.DebitColumn);
        if (!debit)
            Add(QStringLiteral("A tartozik oszlop nem létezik a törzsben a(z)"), line);
        else if (!debit->N15 || debit->N10 == 1)
            Add(QStringLiteral("A tartozik oszlop nem könyvelhető vagy nem tartozik oszlop a törzsben a(z)"), line);
    }
    if (!row.CreditColumn.isEmpty()) {
        const std::optional<TFokSzamAdat> &credit = Column(row.CreditColumn);
        if (!credit)
            Add(QStringLiteral("A követel oszlop nem létezik a törzsben a(z)"), line);
        else if (!credit->N15 || credit->N10 == 0)
            Add(QStringLiteral("A követel oszlop nem könyvelhető vagy nem követel oszlop a törzsben a(z)"), line);
    }
    // The row is discarded after pass 1, and pass 2 computes the VAT type again on its freshly
    // parsed row.
    row.VatType = VatTypeOf(row.DebitColumn, row.CreditColumn);
    if (!row.VatColumn.isEmpty()) {
        // A missing side is reported, yet the lookup still runs; with a side other than "T" or "K"
        // only the column's existence is checked.
        if (row.VatSide.isEmpty())
            Add(QStringLiteral("Az ÁFA oszlop jellege nincs megadva a(z)"), line);
        const std::optional<TFokSzamAdat> &vat = Column(row.VatColumn);
        if (!vat)
            Add(QStringLiteral("Az ÁFA oszlop nem létezik a törzsben a(z)"), line);
        else if (row.VatSide == u"T" && (!vat->N15 || vat->N10 == 1))
            Add(QStringLiteral("Az ÁFA oszlop nem könyvelhető vagy nem tartozik oszlop a törzsben a(z)"), line);
        else if (row.VatSide == u"K" && (!vat->N15 || vat->N10 == 0))
            Add(QStringLiteral("Az ÁFA oszlop nem könyvelhető vagy nem követel oszlop a törzsben a(z)"), line);
    }
    // Blank columns compare equal too: a blank debit column beside a blank VAT column also gets
    // this message.
    if (row.DebitColumn == row.CreditColumn || row.DebitColumn == row.VatColumn || row.CreditColumn == row.VatColumn)
        Add(QStringLiteral("Az oszlopoknak különbözőeknek kell lennie a(z)"), line);
}

// Without a booking date there is no month or year to check.
void TTextLoad::CheckDates(const TDosTXTAdat &row, int line)
{
    if (row.BookingDate == 0) {
        Add(QStringLiteral("Az könyvelés dátumának kitöltése kötelező a(z)"), line);
    } else {
        const QDate date = DateTimeUtil::ToDate(row.BookingDate);
        // A valid date's month is 1 to 12, within PeriodOpen's 13 entries; a 0 entry marks the
        // month closed.
        if (m_year.PeriodOpen[date.month()] == 0)
            Add(QStringLiteral("A hónap nem könyvelhető a(z)"), line);
        if (date.year() != m_year.Year)
            Add(QStringLiteral("Az év nincs megnyitva a(z)"), line);
    }
    // A due date and a reference number exclude each other on any kind of line.
    if (row.DueDate != 0 && !row.Reference.isEmpty())
        Add(QStringLiteral("Az esedékesség kelte és a hivatkozási szám nem lehet egyszerre kitöltve a(z)"), line);
    if (IsInvoice(row.Kind) && row.DueDate == 0)
        Add(QStringLiteral("Az esedékesség keltét kötelező kitölteni a(z)"), line);
}

void TTextLoad::CheckAmounts(const TDosTXTAdat &row, int line)
{
    if (!row.VatColumn.isEmpty()) {
        // Each part is rounded before adding: base 100.00 and VAT 27.00 give 10000 + 2700 = 12700,
        // which matches a gross of 127.00.
        if (Fillers(row.VatBase) + Fillers(row.VatAmount) != Fillers(row.Gross))
            Add(QStringLiteral("Az alap és az áfa összege nem egyenlő a bruttó értékkel  a(z)"), line);
    } else if (Fillers(row.VatBase) != 0 || Fillers(row.VatAmount) != 0) {
        Add(QStringLiteral("Ha nincs kitöltve az ÁFA oszlop, akkor az alap és az ÁFA értéke csk 0 lehet a(z)"), line);
    }
}

// A name the option will add counts as present.
void TTextLoad::CheckPartner(const TDosTXTAdat &row, int line)
{
    // Partner caches a missing name with Exists false; it stays false until AddNewPartners
    // overwrites that entry in pass 2.
    const bool known = Partner(row.Partner).Exists;
    // The contains test keeps the first line naming each new partner, which AddNewPartners reports
    // on failure. An empty name is never added.
    if (m_options.AddPartners && !row.Partner.isEmpty() && !known && !m_newPartners.contains(row.Partner))
        m_newPartners.insert(row.Partner, line);
    // A partner is required only with a reference, a due date or a VAT column. A name the option
    // will add passes, but an empty name still fails.
    const bool needed = !row.Reference.isEmpty() || row.DueDate != 0 || !row.VatColumn.isEmpty();
    if (needed && !known && !m_newPartners.contains(row.Partner))
        Add(QStringLiteral("A partner nem található a törzsben a(z)"), line);
}

// Pass 2, one transaction; false when a write failed, with the message naming the line. The
// rows are written without reading each back: the tables read again once, when it ended.
bool TTextLoad::WriteLines(const QList<QByteArray> &lines, QChar separator)
{
    // Rows counted before a failure were never committed, so the count goes back to 0.
    const bool written = WriteInTransaction(lines, separator);
    if (!written)
        m_written = 0;
    // The tables are read again whether or not the writes succeeded.
    RefreshTables();
    return written;
}

bool TTextLoad::WriteInTransaction(const QList<QByteArray> &lines, QChar separator)
{
    int line = 0;
    try {
        TTransaction transaction;
        transaction.Add(m_tables.CashBank);
        transaction.Add(m_tables.Invoices);
        // The partner table joins the transaction only when there are names to add.
        if (!m_newPartners.isEmpty())
            transaction.Add(m_tables.Partners);
        transaction.Start();
        // The partners are written first, so the rows that name them find their new codes.
        if (!AddNewPartners())
            return false;
        TWriters writers{EntryRows::TInputRowWriter(m_tables.CashBank), EntryRows::TInputRowWriter(m_tables.Invoices)};
        for (const QByteArray &bytes : lines) {
            ++line;
            // Lines are parsed again from their bytes; pass 1 keeps no rows.
            TDosTXTAdat row = TDosTXTAdat::Parse(TextLoadFormat::DecodeLine(bytes, m_options.FromDos), separator);
            row.VatType = VatTypeOf(row.DebitColumn, row.CreditColumn);
            // Returning here skips Commit, so the first failing line ends the pass.
            if (!WriteLine(row, writers)) {
                Add(QStringLiteral("A sor nem írható a könyvelési táblába a(z)"), line);
                return false;
            }
            ++m_written;
        }
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "text load: pass 2 failed at line" << line << error.what();
        Add(QStringLiteral("A sor nem írható a könyvelési táblába a(z)"), std::max(line, 1));
        return false;
    }
}

void TTextLoad::RefreshTables()
{
    // Each table is refreshed separately; a failure is only logged and does not change the
    // outcome.
    for (TTable *table : {&m_tables.CashBank, &m_tables.Invoices}) {
        try {
            table->Refresh();
        } catch (const std::exception &error) {
            qCWarning(lcJournal) << "text load: table not read again:" << table->TableName() << error.what();
        }
    }
}

bool TTextLoad::AddNewPartners()
{
    for (auto it = m_newPartners.cbegin(); it != m_newPartners.cend(); ++it) {
        TPartner partner;
        // Only the name is set; every other partner field keeps its default.
        partner.Partner_Nev = it.key();
        // Any nonzero result counts as a failure and stops pass 2 before any row is written.
        if (m_db.WritePartner(m_tables.Partners, partner, true) != 0) {
            qCWarning(lcJournal) << "text load: partner not added:" << it.key();
            Add(QStringLiteral("Az új partner nem vehető fel a törzsbe a(z)"), it.value());
            return false;
        }
        // The partner is read back to learn the code given to it, which then replaces the cached
        // entry that had Exists false.
        m_db.ReadPartner(m_tables.Partners, partner);
        m_partners[it.key()] = {true, partner.Partner_Kod, partner.Partner_Nev};
    }
    return true;
}

bool TTextLoad::WriteLine(const TDosTXTAdat &row, TWriters &writers)
{
    const TPartnerRef &partner = Partner(row.Partner);
    const int vatKey = Vat(row.VatPercent).Key;
    // An invoice stores only its kind, credit and VAT columns, dates, document number, partner,
    // gross and VAT; base, VAT amount, note and debit column are not kept.
    if (IsInvoice(row.Kind)) {
        TSorAdatFolyo invoice;
        invoice.S02 = row.Kind;
        invoice.FIOKKOD = Drawers::Imported;
        invoice.S09 = row.CreditColumn;
        invoice.S11 = row.VatColumn;
        invoice.S10 = row.BookingDate;
        invoice.S05 = row.DueDate;
        invoice.S06 = row.DocNumber;
        invoice.S04 = partner.Name;
        invoice.S80 = partner.Code;
        invoice.S07 = row.Gross;
        invoice.S08 = row.VatPercent;
        invoice.AFAKEY = vatKey;
        return writers.Invoices.StoreSorAdatFolyo(TEntryEditMode::New, invoice);
    }
    // Pass 1 required a booking date, so month and day come from a set date.
    const QDate date = DateTimeUtil::ToDate(row.BookingDate);
    TSorAdat entry;
    entry.FIOKKOD = Drawers::Imported;
    entry.A02 = TwoDigits(date.month());
    entry.A04 = TwoDigits(date.day());
    entry.AFADAT = row.BookingDate;
    entry.A08 = row.DebitColumn;
    entry.A10 = row.CreditColumn;
    entry.A11 = row.VatColumn;
    entry.A12 = row.DocNumber;
    entry.A16 = row.Note;
    entry.PNEV = partner.Name;
    entry.PKOD = partner.Code;
    // The description is kept only when the partner was not found; a known partner's row gets an
    // empty A18.
    entry.A18 = partner.Exists ? QString() : row.Description;
    entry.A20 = row.Gross;
    entry.A22 = row.VatPercent;
    entry.AFAKEY = vatKey;
    entry.A24 = row.VatBase;
    entry.A26 = row.VatAmount;
    entry.AFATIP = row.VatType;
    entry.PBIZ = row.CashDocNumber;
    return writers.CashBank.StoreSorAdat(TEntryEditMode::New, entry, m_year.WorkNumberMode);
}

const std::optional<TFokSzamAdat> &TTextLoad::Column(const QString &code)
{
    // Misses are cached as well, as an empty optional, so a missing code is looked up once only.
    auto found = m_columns.find(code);
    if (found != m_columns.end())
        return found->second;
    std::optional<TFokSzamAdat> column;
    if (m_db.NapRowExists(m_tables.Columns, code)) {
        column.emplace();
        m_db.ReadNapRow(m_tables.Columns, *column);
    }
    // std::unordered_map keeps references to its elements valid across rehashing, so the reference
    // returned stays usable after later lookups.
    return m_columns.emplace(code, std::move(column)).first->second;
}

size_t TTextLoad::TCodeHash::operator()(const QString &code) const noexcept
{
    // FNV-1a over the UTF-16 code units, one unit per step.
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : code)
        hash = (hash ^ c.unicode()) * 1099511628211ULL;
    return hash;
}

// The partner table's index is kept by the lookup, which leaves the row found current.
const TTextLoad::TPartnerRef &TTextLoad::Partner(const QString &name)
{
    // QHash may move its entries when it grows, so a returned reference is only good until the
    // next new name is inserted.
    auto found = m_partners.find(name);
    if (found != m_partners.end())
        return *found;
    TPartnerRef ref;
    if (m_db.PartnerNameExists(m_tables.Partners, name)) {
        TPartner partner;
        m_db.ReadPartner(m_tables.Partners, partner);
        ref = {true, partner.Partner_Kod, partner.Partner_Nev};
    }
    return *m_partners.insert(name, ref);
}

// The nearest rate must have exactly the percent; a table without rates has none.
const TTextLoad::TVatRef &TTextLoad::Vat(double percent)
{
    // Percents are keyed by their exact double value.
    auto found = m_vatRates.find(percent);
    if (found != m_vatRates.end())
        return *found;
    TVatRef ref;
    m_db.FindNearestAfa(m_tables.VatRates, percent);
    // Eof after the nearest search means the table has no rate, and the default reference is not
    // exact.
    if (!m_tables.VatRates.Eof()) {
        TAfaAdat rate;
        // Preset to -1 so that, unless the read sets the percent, no non-negative percent can
        // equal it.
        rate.Afaszazalek = -1;
        m_db.ReadAfa(m_tables.VatRates, rate);
        // The key is kept even when the percents differ, but CheckLine refuses such a line, so
        // pass 2 writes only exact keys.
        ref = {rate.Afaszazalek == percent, rate.AFAKEY};
    }
    return *m_vatRates.insert(percent, ref);
}

// 0 when the debit column may carry VAT, 1 when the credit column may (credit wins), else 2.
qint16 TTextLoad::VatTypeOf(const QString &debit, const QString &credit)
{
    // A column may carry VAT when it exists and its N12 is 1; a blank code never does.
    const auto mayCarryVat = [this](const QString &code) {
        if (code.isEmpty())
            return false;
        const std::optional<TFokSzamAdat> &column = Column(code);
        return column && column->N12 == 1;
    };
    // When both columns may carry VAT the credit side is tested first, so the result is 1.
    if (mayCarryVat(credit))
        return 1;
    return mayCarryVat(debit) ? 0 : 2;
}

/*
 * Builds a fixed, repeatable mix of ledger entries and invoices and posts it into a company
 * directory through TZKDB. CostColumn and RevenueColumn spread the entries over the chart's cost
 * and revenue columns, and Plan turns an entry index into a Planned record. PostEntries then walks
 * the first count records in order: it positions the matching input row, posts the record and
 * collects the voucher numbers. It can optionally wrap batches of entries in one outer transaction
 * over the files that AddPostingFiles lists.
 */
#include "postingmix.h"

#include "database/records/afaadat.h"
#include "database/records/munkaszam.h"
#include "database/records/partner.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace PostingMix {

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
    // The multiplication binds before the modulo, so i = 3 gives 5000 + 21 = 5021. Since 7 and 400
    // share no factor, 400 consecutive indexes hit every cost column once.
    return QString::number(5000 + i * 7 % 400);
}

QString RevenueColumn(int i)
{
    // Likewise, i = 40 gives 9100 + 120 % 94 = 9126, and any 94 consecutive indexes cover all 94
    // revenue columns.
    return QString::number(9100 + i * 3 % 94);
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The mix, by the entry's number modulo 10: cash without VAT (0, 1), cash with input and
// output VAT (2, 3), bank (4), bank settling an invoice without and with VAT (5, 6), cash with
// VAT (7; every fiftieth split over two work numbers), customer and supplier invoices (8, 9).
Planned Plan(int i, int afaKey, int entryCount)
{
    Planned planned;
    // Months rise with the index in twelve equal bands. With entryCount 10000, indexes 0..833 fall
    // in month 1 and index 9999 in month 12. i must stay below entryCount to keep the month at
    // most 12.
    const int month = 1 + i * 12 / entryCount;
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
        // The VAT is rounded, and the gross replaces the plain amount set above: i = 2 gives net
        // 1002, VAT round(270.54) = 271 and A20 1273.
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
    // Only kind 7 reaches this branch, since kinds 8 and 9 have already returned as invoices.
    default:
        entry.A08 = CostColumn(i);
        entry.A10 = Cash;
        withVat(0, InputVat);
        // i % 50 == 7 implies i % 10 == 7, so every such index lands in this branch. The two items
        // split the net amount, for example 1007 into 503 and 504, so they always add up to it.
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
    // Only top-level files are copied. QFile::copy does not overwrite an existing file, so the
    // target should be empty.
    QDir().mkpath(to);
    for (const QString &file : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file);
}

// Posts the first count entries into the company of dir as the entry window does; the
// voucher number of each, -1 for an invoice.
namespace {

// Every file a posting of the mix writes: the journal, turnovers, entry copies, open items,
// work-number items and the work numbers' used flags, partners, VAT analytics and rates, and
// the two input tables.
void AddPostingFiles(TTransaction &transaction, const QString &dir)
{
    // Year tables are named through TZKDB::YearTableName and the rest by fixed names. All eleven
    // are added to the transaction before it starts.
    for (const char *code : {"ARC", "NAP", "SAV", "MTE", "ANA", "01A", "01F"})
        transaction.Add(dir, TZKDB::YearTableName(Year, QLatin1String(code)));
    transaction.Add(dir, QStringLiteral("K%1AFT").arg(Year));
    transaction.Add(dir, QStringLiteral("nfolyo"));
    transaction.Add(dir, QStringLiteral("munksz"));
    transaction.Add(dir, QStringLiteral("partner"));
}

} // namespace

std::vector<int> PostEntries(const QString &dir, const std::vector<Planned> &entries, int count, int batch)
{
    TZKDB db(dir);
    TTable mTable, input, invoiceInput, nfolyo, partner, nap;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(mTable, Year, User)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), input)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoiceInput)
        || !db.OpenNfolyoTable(nfolyo) || !db.OpenPartnerTable(partner) || !db.OpenNapTable(nap, Year))
        throw std::runtime_error("the posting tables cannot be opened");
    std::vector<int> vouchers;
    std::unique_ptr<TTransaction> outer;
    for (int i = 0; i < count; ++i) {
        // With batch 100, index 0 starts the first outer transaction, index 100 commits those 100
        // entries and starts the next, and the commit after the loop takes the remainder. A batch
        // of 0 or less opens no outer transaction.
        if (batch > 0 && i % batch == 0) {
            if (outer)
                outer->Commit();
            outer = std::make_unique<TTransaction>();
            AddPostingFiles(*outer, dir);
            outer->Start();
        }
        // count must not exceed entries.size(), because the index is not checked.
        const Planned &planned = entries[size_t(i)];
        TPostingResult result = TPostingResult::Ok;
        if (planned.IsInvoice) {
            invoiceInput.FindKey({planned.Invoice.FIOKKOD, planned.InvoiceKey});
            result = db.PostFolyoEntry(nfolyo, planned.Invoice, partner, nap, &invoiceInput);
            vouchers.push_back(-1);
        } else {
            // PostEntry works on a copy because it fills in EGYEZ, which is read back as the
            // voucher number. Invoices record -1 instead.
            TSorAdat entry = planned.Entry;
            input.FindKey({entry.FIOKKOD, entry.KULCS});
            result = db.PostEntry(mTable, entry, &input);
            vouchers.push_back(entry.EGYEZ);
        }
        if (result != TPostingResult::Ok)
            throw std::runtime_error("posting failed");
    }
    if (outer)
        outer->Commit();
    db.ClosePostingTables();
    return vouchers;
}

} // namespace PostingMix

#pragma once

// The entry mix the posting and listing benchmarks share: a 500-column chart, partners, work
// numbers, a VAT rate, and entries of cash, bank and invoice kinds recorded in user 1's input
// tables of 2024, posted as the entry window posts them.
#include "database/records/afaadat.h"
#include "database/records/munkaszam.h"
#include "database/records/partner.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

namespace PostingMix {

inline constexpr int Year = 2024;
inline constexpr int User = 1;
inline constexpr int Partners = 50;
inline constexpr int WorkNumbers = 20;

inline const QString Cash = QStringLiteral("3810");
inline const QString Bank = QStringLiteral("3840");
inline const QString Customers = QStringLiteral("3110");
inline const QString Suppliers = QStringLiteral("4540");
inline const QString InputVat = QStringLiteral("4660");
inline const QString OutputVat = QStringLiteral("4670");

// The chart: the six columns above, 400 cost columns 5000..5399 and 94 revenue columns
// 9100..9193.
QStringList ChartCodes();
QString CostColumn(int i);
QString RevenueColumn(int i);
QString TwoDigits(int value);

// One entry of the run: a cash or bank entry with its work-number items, or an invoice.
struct Planned
{
    bool IsInvoice = false;
    TSorAdat Entry;
    std::vector<std::pair<QString, double>> Items;
    TSorAdatFolyo Invoice;
    int InvoiceKey = 0;
};

// Entry i of a run of entryCount entries, spread over the months of the year.
Planned Plan(int i, int afaKey, int entryCount);

void CopyDirectory(const QString &from, const QString &to);

// The company before any posting: its tables, the year with the chart, partners, work numbers
// and a VAT rate, and the entries of the mix recorded in user 1's input tables.
class TPostingBook
{
public:
    TPostingBook(const QString &dir, int entryCount)
        : m_dir(Created(dir)), m_db(dir), m_entryCount(entryCount)
    {
        m_db.CreateCompanyTables();
        m_db.CreateYear(Year, false);
        m_db.CreateWorkTables(Year, User, false);
        FillChart();
        FillMasterData();
        RecordEntries();
    }

    QString Dir() const { return m_dir; }
    int AfaKey() const { return m_afaKey; }
    const std::vector<Planned> &Entries() const { return m_entries; }

private:
    static QString Created(const QString &dir)
    {
        QDir().mkpath(dir);
        return dir;
    }

    void FillChart()
    {
        TTable nap;
        m_db.OpenNapTable(nap, Year);
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        for (const QString &code : ChartCodes()) {
            nap.Append();
            nap.FieldByName("N04")->SetAsString(code);
            nap.FieldByName("N06")->SetAsString(QStringLiteral("Oszlop ") + code);
            nap.FieldByName("N15")->SetAsString(QStringLiteral("I"));
            for (int month = 0; month <= 14; ++month)
                nap.FieldByName(QStringLiteral("GY%1").arg(TwoDigits(month)))->SetAsFloat(0);
            nap.FieldByName("Hasznalt")->SetAsInteger(0);
            nap.Post();
        }
        transaction.Commit();
        m_db.CloseNapTable(nap);
    }

    void FillMasterData()
    {
        TTable table;
        m_db.OpenPartnerTable(table);
        for (int i = 0; i < Partners; ++i) {
            TPartner partner;
            partner.Partner_Nev = QStringLiteral("Partner %1").arg(i + 2);
            m_db.WritePartner(table, partner, true);
        }
        m_db.ClosePartnerTable(table);
        m_db.OpenMunkszTable(table);
        for (int i = 0; i < WorkNumbers; ++i) {
            TMunkaszam number;
            number.M01 = QStringLiteral("M-%1").arg(i);
            m_db.WriteMunkaszam(table, number, true);
        }
        m_db.CloseMunkszTable(table);
        m_db.OpenAfaTable(table, Year);
        TAfaAdat rate;
        rate.Afaszazalek = 27;
        m_db.WriteAfa(table, rate, true);
        m_afaKey = table.FieldByName("AFAKEY")->AsInteger();
        m_db.CloseAfaTable(table);
    }

    void RecordEntries()
    {
        TTable input, items, invoices;
        m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), input);
        m_db.OpenMteTable(items, Year, User);
        m_db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoices);
        TTransaction transaction;
        transaction.Add(input);
        transaction.Add(items);
        transaction.Add(invoices);
        transaction.Start();
        for (int i = 0; i < m_entryCount; ++i) {
            Planned planned = Plan(i, m_afaKey, m_entryCount);
            if (planned.IsInvoice)
                planned.InvoiceKey = RecordInvoice(invoices, planned.Invoice);
            else
                RecordEntry(input, items, planned);
            m_entries.push_back(planned);
        }
        transaction.Commit();
    }

public:
    // An entry in the user's input tables as the entry window stores it; entry.KULCS takes
    // its input row's key.
    static void RecordEntry(TTable &input, TTable &items, Planned &planned)
    {
        TSorAdat &entry = planned.Entry;
        input.Append();
        input.FieldByName("FIOKKOD")->SetAsInteger(entry.FIOKKOD);
        input.FieldByName("A02")->SetAsString(entry.A02);
        input.FieldByName("A04")->SetAsString(entry.A04);
        input.FieldByName("A08")->SetAsString(entry.A08);
        input.FieldByName("A10")->SetAsString(entry.A10);
        input.FieldByName("A11")->SetAsString(entry.A11);
        input.FieldByName("A12")->SetAsString(entry.A12);
        input.FieldByName("A14")->SetAsString(entry.A14);
        input.FieldByName("A18")->SetAsString(entry.A18);
        input.FieldByName("PKOD")->SetAsInteger(entry.PKOD);
        input.FieldByName("PNEV")->SetAsString(entry.PNEV);
        input.FieldByName("A20")->SetAsFloat(entry.A20);
        input.FieldByName("A22")->SetAsFloat(entry.A22);
        input.FieldByName("AFAKEY")->SetAsInteger(entry.AFAKEY);
        input.FieldByName("A24")->SetAsFloat(entry.A24);
        input.FieldByName("A26")->SetAsFloat(entry.A26);
        input.FieldByName("Munksz")->SetAsInteger(entry.Munksz);
        input.FieldByName("AFADAT")->SetAsDateTime(entry.AFADAT);
        input.FieldByName("AFATIP")->SetAsInteger(entry.AFATIP);
        input.FieldByName("NUSER")->SetAsInteger(entry.NUSER);
        input.FieldByName("TAROLVA")->SetAsInteger(0);
        input.Post();
        entry.KULCS = input.FieldByName("KULCS")->AsInteger();
        for (const auto &[number, net] : planned.Items) {
            items.Append();
            items.FieldByName("MT00")->SetAsInteger(entry.KULCS);
            items.FieldByName("MT02")->SetAsString(number);
            items.FieldByName("MT08")->SetAsFloat(net);
            items.Post();
        }
    }

    // An invoice in the user's invoice input table; the key of its row.
    static int RecordInvoice(TTable &invoices, const TSorAdatFolyo &invoice)
    {
        invoices.Append();
        invoices.FieldByName("FIOKKOD")->SetAsInteger(invoice.FIOKKOD);
        invoices.FieldByName("S02")->SetAsString(invoice.S02);
        invoices.FieldByName("S06")->SetAsString(invoice.S06);
        invoices.FieldByName("S80")->SetAsInteger(invoice.S80);
        invoices.FieldByName("S07")->SetAsFloat(invoice.S07);
        invoices.FieldByName("S09")->SetAsString(invoice.S09);
        invoices.FieldByName("S11")->SetAsString(invoice.S11);
        invoices.FieldByName("NUSER")->SetAsInteger(invoice.NUSER);
        invoices.FieldByName("TAROLVA")->SetAsInteger(0);
        invoices.Post();
        return invoices.FieldByName("KULCS")->AsInteger();
    }

private:
    QString m_dir;
    TZKDB m_db;
    int m_entryCount;
    int m_afaKey = 0;
    std::vector<Planned> m_entries;
};

// Posts the first count entries into the company of dir as the entry window does; the
// voucher number of each, -1 for an invoice. With a batch, every batch entries run inside an
// outer transaction over every file the postings write, so that each posting's own
// transaction is a savepoint of it.
std::vector<int> PostEntries(const QString &dir, const std::vector<Planned> &entries, int count,
                             int batch = 0);

} // namespace PostingMix

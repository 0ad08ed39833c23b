/*
 * Builds the inputs of the shop retail VAT computation directly in the company's tables and runs
 * that computation into a pair of temporary tables. Each Add helper opens one table, appends and
 * posts its rows, and closes the table again, so a test can call them in any order before running.
 * AddRate and AddVoucher return the keys the database assigned, which AnaRow.key and AnaRow.egyez
 * then refer to. Details and Computation fill the shared params for one of two list kinds and call
 * Run, which recreates the result tables and computes with the column prefixes held in lists.
 */
#pragma once

#include "archivefixture.h"

#include "database/context/reportparams.h"
#include "database/records/naploaltparadat.h"
#include "platform/tableengine/datetime.h"
#include "reports/shopvat/boltkerdata.h"

#include <QFile>

// A company year with the sources of the shop retail VAT written straight into their tables:
// VAT rates with their retail stock, VAT analytics rows, open items and column turnovers; the
// purchase columns start with 26, the sales columns with 91, the sales VAT column is 467.
class ShopVatFixture : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // These codes reach every run through lists; a test that needs other columns changes them
        // before calling Details or Computation.
        lists.K01 = QStringLiteral("26");
        lists.K02 = QStringLiteral("91");
        lists.K03 = QStringLiteral("467");
        params.Koef = 1;
    }
    void TearDown() override
    {
        DropBoltKerTemp(result, detail);
        ArchiveFixture::TearDown();
    }

    // The new rate's key.
    int AddRate(double percent, int opening = 0, int closing = 0, int year = Year)
    {
        TTable aft;
        EXPECT_TRUE(db->OpenAfaTable(aft, year));
        aft.Append();
        aft.FieldByName("Afaszazalek")->SetAsFloat(percent);
        aft.FieldByName("NEV")->SetAsString(QStringLiteral("Kulcs %1").arg(percent));
        aft.FieldByName("NH1")->SetAsInteger(opening);
        aft.FieldByName("NH2")->SetAsInteger(closing);
        aft.Post();
        // AFAKEY is read back after Post, once the appended row has its key.
        const int key = aft.FieldByName("AFAKEY")->AsInteger();
        db->CloseAfaTable(aft);
        return key;
    }

    // The new journal row's AR00, a voucher for VAT analytics rows.
    int AddVoucher(const QString &date, const QString &document, int partner, int year = Year,
                   const QString &description = QStringLiteral("Leírás"))
    {
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, year));
        arc.Append();
        arc.FieldByName("AR03")->SetAsString(date);
        arc.FieldByName("AR14")->SetAsString(document);
        arc.FieldByName("AR16")->SetAsString(description);
        arc.FieldByName("PKOD")->SetAsInteger(partner);
        arc.Post();
        // This AR00 is what an AnaRow's egyez points at to find its voucher.
        const int ar00 = arc.FieldByName("AR00")->AsInteger();
        db->CloseArcTable(arc);
        return ar00;
    }

    // One VAT analytics row. egyez links it to a voucher's AR00, and ev names the year whose
    // archive holds that voucher, which can differ from the year of the table the row is written
    // to.
    struct AnaRow
    {
        QString afa1;
        int egyez;
        QString column;  // AFA3, the VAT column
        QString counter; // AFA9, the counter column
        double net, percent, vat, gross;
        int key = 1;
        int ev = Year;
    };

    // Every row goes into the ANA table of the year passed here, whatever each row's ev says.
    void AddAna(const QList<AnaRow> &rows, int year = Year)
    {
        TTable ana;
        ASSERT_TRUE(db->OpenAnaTable(ana, year));
        for (const AnaRow &row : rows) {
            ana.Append();
            ana.FieldByName("AFA1")->SetAsString(row.afa1);
            ana.FieldByName("EGYEZ")->SetAsInteger(row.egyez);
            ana.FieldByName("EV")->SetAsInteger(row.ev);
            ana.FieldByName("AFA3")->SetAsString(row.column);
            ana.FieldByName("AFA5")->SetAsFloat(row.net);
            ana.FieldByName("AFA6")->SetAsFloat(row.percent);
            ana.FieldByName("AFAKEY")->SetAsInteger(row.key);
            ana.FieldByName("AFA7")->SetAsFloat(row.vat);
            ana.FieldByName("AFA8")->SetAsFloat(row.gross);
            ana.FieldByName("AFA9")->SetAsString(row.counter);
            ana.Post();
        }
        db->CloseAnaTable(ana);
    }

    // Deletes the year's ANA file outright, so a test can run on a year with no VAT analytics; the
    // assertion fails if the file was already gone.
    void RemoveAna(int year = Year)
    {
        ASSERT_TRUE(QFile::remove(QDir(dir).filePath(TZKDB::YearTableName(year, QStringLiteral("ANA")) + ".db")));
    }

    // Every item is written with F03 "S" and F08 "466", so only partner, document, amounts,
    // performance date, booking column and key vary.
    struct OpenItem
    {
        int partner;
        QString document;
        double gross, percent;
        TDateTime performed;
        QString bookingColumn;  // F10
        int key = 1;
    };

    void AddOpenItems(const QList<OpenItem> &items)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
        for (const OpenItem &item : items) {
            nfolyo.Append();
            nfolyo.FieldByName("PKOD")->SetAsInteger(item.partner);
            nfolyo.FieldByName("F02")->SetAsString(item.document);
            nfolyo.FieldByName("F03")->SetAsString(QStringLiteral("S"));
            nfolyo.FieldByName("F06")->SetAsFloat(item.gross);
            nfolyo.FieldByName("F07")->SetAsFloat(item.percent);
            nfolyo.FieldByName("AFAKEY")->SetAsInteger(item.key);
            nfolyo.FieldByName("F08")->SetAsString(QStringLiteral("466"));
            nfolyo.FieldByName("F09")->SetAsDateTime(item.performed);
            nfolyo.FieldByName("F10")->SetAsString(item.bookingColumn);
            nfolyo.Post();
        }
        db->CloseNfolyoTable(nfolyo);
    }

    // A journal column with turnovers by period (0 the opening, 1..12 the months).
    void AddTurnovers(const QString &code, const QMap<int, double> &turnovers, int year = Year)
    {
        // The column is created first, so the NAP row that FindKey looks for exists.
        AddColumn(code, false, true, year);
        TTable nap;
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(year, QStringLiteral("NAP")), QString(), nap));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        for (auto it = turnovers.begin(); it != turnovers.end(); ++it)
            nap.FieldByName(QStringLiteral("GY%1").arg(it.key(), 2, 10, QLatin1Char('0')))->SetAsFloat(it.value());
        nap.Post();
        db->CloseTable(nap);
    }

    static TDateTime Date(int month, int day, int year = Year)
    {
        return DateTimeUtil::EncodeDate(year, month, day);
    }

    // Sets the month range for the detail list. Computation sets a single month instead, and each
    // keeps the fields the other set on an earlier call.
    int Details(int from, int to, int year = Year)
    {
        params.Ev = qint16(year);
        params.ListaTipus = BoltKerList::Details;
        params.HonapTol = qint16(from);
        params.HonapIg = qint16(to);
        return Run();
    }

    int Computation(int month, int year = Year)
    {
        params.Ev = qint16(year);
        params.ListaTipus = BoltKerList::VatComputation;
        params.Honap = qint16(month);
        return Run();
    }

    int Run()
    {
        // Dropping first lets one test run several times; TearDown drops the last pair.
        DropBoltKerTemp(result, detail);
        EXPECT_TRUE(CreateBoltKerTemp(*listak, result, detail, params));
        return ComputeBoltKer(*db, result, detail, params, lists);
    }

    TNaploAltParAdat lists;
    TBoltiKiskerListaParam params;
    TTable result;
    TTable detail;
};

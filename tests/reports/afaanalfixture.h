/*
 * Fills a company year with the rows the analytical VAT register reads, through db and the year
 * given by Year. AddRate writes a rate and returns its new key. AddVoucher appends a voucher and
 * returns its AR00, which AddAna stores in EGYEZ to tie a VAT line to that voucher. AddFolyo
 * appends open items and needs the 27 % key from AddRate, so tests create their rates first.
 * Params builds the register's parameters from MMDD strings.
 */
#pragma once

#include "archivefixture.h"

#include "database/records/afaadat.h"
#include "platform/tableengine/datetime.h"

// A company year with VAT rates, vouchers and their VAT analytics, and open items with their
// VAT columns, for the analytical VAT register.
class AfaAnalFixture : public ArchiveFixture
{
protected:
    // The member order fixes brace initialisation in the tests: partner, document, kind, due date,
    // gross, performance date, percent, key, column, then note.
    struct TFolyo
    {
        int pkod;
        QString f02;
        QString f03;
        TDateTime f05;
        double f06;
        TDateTime f09 = 0;
        double f07 = 27;
        int afakey = 0;  // 0: the 27 % key
        QString f08 = QStringLiteral("4661");
        QString f04 = QString();
    };

    // The year defaults to the fixture's Year, so only rows dated to another year need the third
    // argument.
    static TDateTime Date(int month, int day, int year = Year)
    {
        return DateTimeUtil::EncodeDate(year, month, day);
    }

    // The new rate's key.
    int AddRate(double percent, const QString &name, int year = Year)
    {
        TTable rates;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(db->OpenAfaTable(rates, year));
        TAfaAdat rate;
        rate.Afaszazalek = percent;
        rate.NEV = name;
        EXPECT_EQ(db->WriteAfa(rates, rate, true), 0);
        // The key is read from the table's current record after the write and before the table is
        // closed.
        const int key = rates.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        db->CloseAfaTable(rates);
        return key;
    }

    // The new voucher's AR00.
    int AddVoucher(const QString &document, int partner, const QString &description, int year = Year)
    {
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, year));
        arc.Append();
        // Every voucher gets the same AR03, and AR12 holds "megj " followed by the document
        // number.
        arc.FieldByName("AR03")->SetAsString(QStringLiteral("0310"));
        arc.FieldByName("AR14")->SetAsString(document);
        arc.FieldByName("AR16")->SetAsString(description);
        arc.FieldByName("AR12")->SetAsString(QStringLiteral("megj ") + document);
        arc.FieldByName("PKOD")->SetAsInteger(partner);
        arc.Post();
        const int ar00 = arc.FieldByName("AR00")->AsInteger();
        db->CloseArcTable(arc);
        return ar00;
    }

    // A VAT line of a voucher posted in postingYear, into the analytics of the year.
    void AddAna(const QString &mmdd, int voucher, const QString &column, double base, double percent, int key,
                double vat, int postingYear = Year)
    {
        TTable ana;
        // The analytics of Year are opened while EV records postingYear, so a line can sit in this
        // year's analytics for a voucher from another year.
        ASSERT_TRUE(db->OpenAnaTable(ana, Year));
        ana.Append();
        ana.FieldByName("AFA1")->SetAsString(mmdd);
        ana.FieldByName("EGYEZ")->SetAsInteger(voucher);
        ana.FieldByName("EV")->SetAsInteger(postingYear);
        ana.FieldByName("AFA3")->SetAsString(column);
        ana.FieldByName("AFA5")->SetAsFloat(base);
        ana.FieldByName("AFA6")->SetAsFloat(percent);
        ana.FieldByName("AFAKEY")->SetAsInteger(key);
        ana.FieldByName("AFA7")->SetAsFloat(vat);
        // The gross is stored as base plus VAT: a base of 100 with VAT 27 gives 127.
        ana.FieldByName("AFA8")->SetAsFloat(base + vat);
        ana.Post();
        db->CloseAnaTable(ana);
    }

    void AddFolyo(const QList<TFolyo> &items, int key27)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
        for (const TFolyo &item : items) {
            nfolyo.Append();
            nfolyo.FieldByName("PKOD")->SetAsInteger(item.pkod);
            nfolyo.FieldByName("F02")->SetAsString(item.f02);
            nfolyo.FieldByName("F03")->SetAsString(item.f03);
            nfolyo.FieldByName("F04")->SetAsString(item.f04);
            nfolyo.FieldByName("F05")->SetAsDateTime(item.f05);
            nfolyo.FieldByName("F06")->SetAsFloat(item.f06);
            nfolyo.FieldByName("F07")->SetAsFloat(item.f07);
            // A key of 0 becomes key27, so AddFolyo cannot write a row without a key. The tests
            // clear the key afterwards with ClearSettlementKeys.
            nfolyo.FieldByName("AFAKEY")->SetAsInteger(item.afakey == 0 ? key27 : item.afakey);
            nfolyo.FieldByName("F08")->SetAsString(item.f08);
            nfolyo.FieldByName("F09")->SetAsDateTime(item.f09);
            // The note is "m " followed by the document number, so it differs for each document.
            nfolyo.FieldByName("Megjegyzes")->SetAsString(QStringLiteral("m ") + item.f02);
            nfolyo.Post();
        }
        db->CloseNfolyoTable(nfolyo);
    }

    // From and to are MMDD strings, and the deferral defaults to 30. The order and partner kind
    // are narrowed to qint16.
    static TAFAAnalParam Params(const QString &from, const QString &to, const QString &columns, int rendezes,
                                int partnerFajta, int halasztas = 30)
    {
        TAFAAnalParam params;
        params.Ev = Year;
        params.DatumTol = from;
        params.DatumIg = to;
        params.OszlopLista = columns;
        params.Rendezes = qint16(rendezes);
        params.PartnerFajta = qint16(partnerFajta);
        params.Halasztas = qint16(halasztas);
        return params;
    }
};

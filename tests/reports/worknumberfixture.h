/*
 * A test fixture for the work-number extract, built on ArchiveFixture. SetUp opens the munksz
 * table and keeps it open for the whole test. Tests then add work numbers to munksz, and add
 * vouchers whose archive rows and mte item rows share the first row's key. Params builds the
 * extract parameters, Compute rebuilds the two temporary tables and runs ComputeMunksz, and Rows
 * reads a result table back as text. TearDown drops the temporary tables and closes munksz before
 * the base class tears down.
 */
#pragma once

#include "archivefixture.h"

#include "reports/worknumber/munkszdata.h"

#include "platform/tableengine/formatfloat.h"

#include <utility>

// A year whose posted vouchers carry work-number items, the company's work numbers in munksz,
// and the extract's two temporary tables.
class WorkNumberFixture : public ArchiveFixture
{
protected:
    // One item row of a voucher: its work number goes to MT02 and its amount to MT08.
    struct Item
    {
        QString workNumber;
        double amount;
    };

    // ASSERT_TRUE here stops the test before any body runs when munksz does not open.
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        ASSERT_TRUE(db->OpenMunkszTable(munksz));
    }
    // Runs in the reverse order of SetUp: first the extract's tables, then munksz, then the base
    // fixture.
    void TearDown() override
    {
        DropMunkszTemp(result, detail);
        db->CloseMunkszTable(munksz);
        ArchiveFixture::TearDown();
    }

    // M03 is the code with a fixed prefix, so "W1" gives "Foreign W1". Every added work number
    // gets Munkaszam_Hasznalt set to 1.
    void AddWorkNumber(const QString &code, const QString &name)
    {
        munksz.Append();
        munksz.FieldByName("M01")->SetAsString(code);
        munksz.FieldByName("M02")->SetAsString(name);
        munksz.FieldByName("M03")->SetAsString(QStringLiteral("Foreign ") + code);
        munksz.FieldByName("Munkaszam_Hasznalt")->SetAsInteger(1);
        munksz.Post();
    }

    // A posted voucher: its first row with the items, then further rows with other columns.
    // The first row's key.
    int AddVoucher(const ArcRow &first, const QList<Item> &items, const QList<ArcRow> &further = {})
    {
        // The archive table is closed before mte is opened, so the voucher key is known before any
        // item is written.
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, Year));
        // The first row is posted with 0 in EGYEZ. Each further row carries the first row's key in
        // EGYEZ, which ties it to that voucher.
        const int voucher = AppendArc(arc, first, 0);
        for (const ArcRow &row : further)
            AppendArc(arc, row, voucher);
        db->CloseArcTable(arc);
        TTable mte;
        EXPECT_TRUE(db->OpenMteTable(mte, Year, 0));
        for (const Item &item : items) {
            mte.Append();
            // Every item points at the first row's key through MT00, so both of V1's items share
            // one key.
            mte.FieldByName("MT00")->SetAsInteger(voucher);
            mte.FieldByName("MT02")->SetAsString(item.workNumber);
            mte.FieldByName("MT08")->SetAsFloat(item.amount);
            mte.Post();
        }
        db->CloseMteTable(mte);
        return voucher;
    }

    // V1 (first row 511/381, items W1 1 000 and W2 400, a further row on other columns) and V2
    // (521/381, item W1 300); W3 has no items.
    void AddExampleYear()
    {
        // Columns are added before the vouchers. The further row of V1 uses 466 and 455, which are
        // not among them.
        for (const char *code : {"38", "381", "51", "511", "521"})
            AddColumn(QString::fromLatin1(code));
        AddWorkNumber(QStringLiteral("W1"), QStringLiteral("Első munka"));
        AddWorkNumber(QStringLiteral("W2"), QStringLiteral("Második munka"));
        AddWorkNumber(QStringLiteral("W3"), QStringLiteral("Harmadik munka"));
        // V1's first row is 1400, which equals its items 1000 + 400. Its further row of 350
        // carries no items. V2's 300 equals its single item.
        AddVoucher({"0115", "511", "381", 1400, "V1"}, {{"W1", 1000}, {"W2", 400}},
                   {{"0115", "466", "455", 350, "V1"}});
        AddVoucher({"0220", "521", "381", 300, "V2"}, {{"W1", 300}});
    }

    // Kind is narrowed to qint16 for ListaFajta, and the default column range is "00" to "99".
    // MunkaszamTable points at the fixture's own munksz, so the parameters are only valid while
    // the fixture lives.
    TMunkaszamListaParam Params(int kind, const QString &from = QStringLiteral("00"),
                                const QString &to = QStringLiteral("99"))
    {
        TMunkaszamListaParam params;
        params.Ev = Year;
        params.ListaFajta = qint16(kind);
        params.DatumTol = QStringLiteral("0000");
        params.DatumIg = QStringLiteral("1400");
        params.OszlopTol = from;
        params.OszlopIg = to;
        params.MunkaszamTable = &munksz;
        return params;
    }

    int Compute(const TMunkaszamListaParam &params)
    {
        // The tables of an earlier Compute are dropped first, so two runs in one test never mix
        // their rows.
        DropMunkszTemp(result, detail);
        EXPECT_TRUE(CreateMunkszTemp(*listak, result, detail, params.ListaFajta));
        return ComputeMunksz(*db, result, detail, params);
    }

    // Each row of the table in its index order: the named fields joined by blanks, amounts
    // without decimals.
    static QStringList Rows(TTable &table, const QStringList &fields)
    {
        // Only the field "Ert" goes through FormatFloat with "0", so an amount of 1400.0 reads
        // "1400". Every other field is read with AsString.
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList cells;
            for (const QString &field : fields) {
                const TField *value = table.FieldByName(field);
                cells << (field == QLatin1String("Ert") ? FormatFloat(QStringLiteral("0"), value->AsFloat())
                                                        : value->AsString());
            }
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }

    // These are shared by SetUp, TearDown and Compute. result and detail are recreated on each
    // Compute.
    TTable munksz;
    TTable result;
    TTable detail;

private:
    // Copies each ArcRow member into its column, posts the row, and then reads the row's key AR00
    // back.
    int AppendArc(TTable &arc, const ArcRow &row, int voucher)
    {
        arc.Append();
        arc.FieldByName("AR03")->SetAsString(row.date);
        arc.FieldByName("AR08")->SetAsString(row.debit);
        arc.FieldByName("AR10")->SetAsString(row.credit);
        arc.FieldByName("AR12")->SetAsString(row.note);
        arc.FieldByName("AR14")->SetAsString(row.document);
        arc.FieldByName("AR16")->SetAsString(row.description);
        arc.FieldByName("AR18")->SetAsFloat(row.amount);
        arc.FieldByName("PKOD")->SetAsInteger(row.partner);
        arc.FieldByName("KUSER")->SetAsInteger(row.user);
        arc.FieldByName("EGYEZ")->SetAsInteger(voucher);
        arc.Post();
        return arc.FieldByName("AR00")->AsInteger();
    }
};

#pragma once

#include "masterdatafixture.h"

#include "database/records/afaadat.h"
#include "database/records/fokszamadat.h"

// A small chart of accounts and VAT rates of the open year: the bookable debit main column 38
// with VAT content (VAT main column 46), the main column 46 (credit, not bookable) and its VAT
// column 466 at 27 %, the credit column 911, the debit columns 454 and 455 without a main
// column.
class ChartFixture : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        rate27 = AddRate(27, QStringLiteral("Általános"));
        AddRate(5, QStringLiteral("Kedvezményes"));
        StoreColumn(Column("38", "Pénztár", false, true, "46"));
        StoreColumn(Column("46", "ÁFA", true, false));
        TFokSzamAdat vat = Column("466", "Fizetendő ÁFA", true, true);
        vat.N18 = 1;
        vat.N20 = 27;
        vat.AFAKEY = rate27;
        StoreColumn(vat);
        StoreColumn(Column("911", "Árbevétel", true, true));
        StoreColumn(Column("454", "Szállítók", false, true));
        StoreColumn(Column("455", "Beruházási szállítók", false, true));
    }

    static TFokSzamAdat Column(const QString &code, const QString &name, bool credit, bool bookable,
                               const QString &vatMain = {})
    {
        TFokSzamAdat column;
        column.N04 = code;
        column.N06 = name;
        column.N10 = credit ? 1 : 0;
        column.N15 = bookable ? 1 : 0;
        column.N12 = vatMain.isEmpty() ? 0 : 1;
        column.N22 = vatMain;
        return column;
    }

    void StoreColumn(const TFokSzamAdat &column)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_EQ(db->WriteNapRow(nap, column, true), 0);
        db->CloseNapTable(nap);
    }

    int AddRate(double percent, const QString &name)
    {
        TTable afa;
        EXPECT_TRUE(db->OpenAfaTable(afa, Year));
        TAfaAdat rate;
        rate.Afaszazalek = percent;
        rate.NEV = name;
        EXPECT_EQ(db->WriteAfa(afa, rate, true), 0);
        db->ReadAfa(afa, rate);
        db->CloseAfaTable(afa);
        return rate.AFAKEY;
    }

    // The column as stored, "" code when missing.
    TFokSzamAdat StoredColumn(const QString &code)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        TFokSzamAdat column;
        if (db->NapRowExists(nap, code))
            db->ReadNapRow(nap, column);
        db->CloseNapTable(nap);
        return column;
    }

    QString NapName() const { return TZKDB::YearTableName(Year, QStringLiteral("NAP")); }
    QString AkkName() const { return TZKDB::YearTableName(Year, QStringLiteral("AKK")); }

    int rate27 = 0;
};

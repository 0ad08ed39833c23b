/*
 * Builds, on top of JournalFixture, the column table, VAT settings and partner that the
 * entry-check tests run against, and gives those tests an EntryChecks::TContext. SetUp adds every
 * column before any flag or rate is edited, because EditColumn asserts that the column's key is
 * found. The shared columns and partners tables are opened only after all edits and the partner
 * write, and TearDown closes both before the base TearDown runs. ValidEntry gives a row that tests
 * vary one field at a time, and Text joins message lines so that a mismatch prints as one string.
 */
#pragma once

#include "journalfixture.h"

#include "database/records/partner.h"
#include "database/records/soradat.h"

#include "journal/checks/entrychecks.h"

// A small chart for the entry checks: bank 384, cash 381, a VAT-carrying purchase column 512
// (VAT main column 46), a VAT-carrying sales column 911 (credit, main column 46), a plain
// credit column 455, the VAT columns 466 (27 %, key 3) and 467 (not bookable), a summary
// column 38 (not bookable); the partner "Kovács Kft."; every period open.
class CheckFixture : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        OpenEveryPeriod();
        Param->AltPar.AP08 = QStringLiteral("381,");
        Param->AltPar.AP10.clear();
        Param->AltPar.AP12 = QStringLiteral("384,");
        Param->AltPar.AP14.clear();
        Param->AltPar.Munkaszam = 4;
        // The second AddColumn argument is true only for 911 and 455, and the third is false only
        // for 467 and 38, matching the credit and not-bookable columns named in the chart above.
        for (const char *code : {"381", "384", "512", "911", "455", "46", "466", "467", "38"})
            AddColumn(QString::fromLatin1(code), QByteArray(code) == "911" || QByteArray(code) == "455",
                      QByteArray(code) != "467" && QByteArray(code) != "38");
        // These edits need the columns added above, since EditColumn asserts FindKey on the code.
        SetColumnFlags(QStringLiteral("512"), true, QStringLiteral("46"));
        SetColumnFlags(QStringLiteral("911"), true, QStringLiteral("46"));
        SetVatRate(QStringLiteral("466"), 27, 3);
        AddPartner(QStringLiteral("Kovács Kft."));
        ASSERT_TRUE(db->OpenNapTable(columns, Year));
        ASSERT_TRUE(db->OpenPartnerTable(partners));
    }

    void TearDown() override
    {
        db->CloseNapTable(columns);
        db->ClosePartnerTable(partners);
        JournalFixture::TearDown();
    }

    // The tag defaults to Entry; tests pass Opening or Archive to get the rules of those windows.
    EntryChecks::TContext Context(TEntryTag tag = TEntryTag::Entry)
    {
        return {*db, columns, partners, tag, *Param};
    }

    // A VAT entry of 381 -> 911 as the field checks leave it.
    static TSorAdat ValidEntry()
    {
        TSorAdat row;
        row.FIOKKOD = 1;
        row.A02 = QStringLiteral("03");
        row.A04 = QStringLiteral("15");
        row.A08 = QStringLiteral("381");
        row.A10 = QStringLiteral("455");
        row.A12 = QStringLiteral("B-1");
        row.A20 = 1000;
        return row;
    }

    void SetColumnFlags(const QString &code, bool vat, const QString &mainColumn)
    {
        EditColumn(code, [&](TTable &nap) {
            nap.FieldByName(QStringLiteral("N12"))->SetAsString(vat ? QStringLiteral("I") : QStringLiteral("N"));
            nap.FieldByName(QStringLiteral("N22"))->SetAsString(mainColumn);
        });
    }

    void SetVatRate(const QString &code, double percent, int key)
    {
        EditColumn(code, [&](TTable &nap) {
            nap.FieldByName(QStringLiteral("N18"))->SetAsString(QStringLiteral("I"));
            nap.FieldByName(QStringLiteral("N20"))->SetAsFloat(percent);
            nap.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(key);
        });
    }

    int AddPartner(const QString &name)
    {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        TPartner partner;
        partner.Partner_Nev = name;
        // EXPECT is used rather than ASSERT because gtest's ASSERT only compiles in functions
        // returning void, and this one returns the code.
        EXPECT_EQ(db->WritePartner(table, partner, true), 0);
        // The code is read from the table's current row after the write and closed over before
        // returning.
        const int code = table.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger();
        db->ClosePartnerTable(table);
        return code;
    }

    // Lines as one readable text for the comparisons.
    static std::string Text(const QStringList &lines) { return lines.join(QStringLiteral(" | ")).toStdString(); }

    TTable columns;
    TTable partners;

private:
    // A failing ASSERT here returns from EditColumn only; the caller goes on, but gtest still
    // marks the test as failed.
    template <typename Change>
    void EditColumn(const QString &code, Change change)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        change(nap);
        nap.Post();
        db->CloseNapTable(nap);
    }
};

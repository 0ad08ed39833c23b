/*
 * Tests the entry checks against the CheckFixture chart: the column-pair check with its result
 * codes and VAT main column, the cash/bank row check with its message lines, and the invoice row
 * check. Each row check fills a list of message lines, and its result must agree with that list
 * being empty. Most reasons add their message line followed by an empty line; the column reasons
 * add the message line alone. The checks also change the row, trimming, clearing or filling
 * fields, and the Lines helper hands that changed row back through `checked`.
 */
#include "checkfixture.h"

#include "database/records/soradatfolyo.h"
#include "journal/checks/columnpair.h"

namespace {

using EntryChecks::MessageLine;

class EntryChecksTest : public CheckFixture
{
protected:
    // The lines of the cash/bank check; the row as the check left it in `checked`.
    QStringList Lines(TSorAdat row, TEntryTag tag = TEntryTag::Entry, TSorAdat *checked = nullptr)
    {
        QStringList lines;
        // The row is taken by value, so the check edits a copy, which `checked` receives
        // afterwards.
        const bool passed = EntryChecks::CheckCashBankEntry(Context(tag), row, lines);
        EXPECT_EQ(passed, lines.isEmpty());
        if (checked)
            *checked = row;
        return lines;
    }
};

TEST_F(EntryChecksTest, ColumnPairGivesEveryResultAndFindsTheVatMainColumn)
{
    using namespace ColumnPair;
    const struct
    {
        const char *debit, *credit, *vat;
        bool checkVat;
        int result;
        const char *vatOut;
        bool vatDebit, vatCredit;
    } cases[] = {
        {"381", "455", "", true, Ok, "", false, false},
        {"999", "455", "", true, UnknownDebit, "", false, false},
        {"38", "455", "", true, DebitNotBookable, "", false, false},
        {"381", "999", "", true, UnknownCredit, "", false, false},
        {"381", "467", "", true, CreditNotBookable, "", false, false},
        {"512", "455", "999", true, UnknownVat, "999", true, false},
        {"512", "455", "999", false, Ok, "999", true, false},
        {"512", "455", "467", true, VatNotBookable, "467", true, false},
        {"512", "911", "", true, VatOnBothSides, "46", true, true},
        {"512", "", "", true, ColumnMissing, "46", true, false},
        {"", "911", "", true, ColumnMissing, "46", false, true},
        {"381", "381", "", true, SameColumns, "", false, false},
        {"381", "455", "381", false, SameColumns, "381", false, false},
        {"455", "381", "", true, WrongSide, "", false, false},
        {"512", "455", "", false, Ok, "46", true, false},
        {"381", "911", "466", true, Ok, "466", false, true},
    };
    // 512 carries VAT with main column 46, so with no VAT column given the pair's Vat becomes 46.
    // With checkVat false, an unknown VAT column 999 still gives Ok and is passed through.
    // 381/911/466 is Ok with the VAT on the credit side, and 455/381 is WrongSide.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.debit) + "/" + c.credit + "/" + c.vat);
        const TPair pair = CheckColumnPair(*db, columns, QString::fromLatin1(c.debit), QString::fromLatin1(c.credit),
                                           QString::fromLatin1(c.vat), c.checkVat);
        EXPECT_EQ(pair.Result, c.result);
        EXPECT_EQ(pair.Vat, QString::fromLatin1(c.vatOut));
        EXPECT_EQ(pair.VatOnDebitSide, c.vatDebit);
        EXPECT_EQ(pair.VatOnCreditSide, c.vatCredit);
    }
}

TEST_F(EntryChecksTest, EveryReasonIsListedWithItsEmptyLine)
{
    const QString empty;
    TSorAdat noNumberNoAmount = ValidEntry();
    noNumberNoAmount.A12 = QStringLiteral("  ");
    noNumberNoAmount.A20 = 0;
    // A12 made of spaces only and a zero A20 give two reasons, each followed by an empty line.
    EXPECT_EQ(Text(Lines(noNumberNoAmount)), Text((QStringList{MessageLine(62), empty, MessageLine(37), empty})));

    TSorAdat unknownPartner = ValidEntry();
    unknownPartner.PNEV = QStringLiteral("Nincs Bt.");
    // An unknown partner name is put in front of its message.
    EXPECT_EQ(Text(Lines(unknownPartner)), Text((QStringList{QStringLiteral("Nincs Bt.: ") + MessageLine(58), empty})));

    TSorAdat knownPartner = ValidEntry();
    knownPartner.PNEV = QStringLiteral("Kovács Kft.");
    EXPECT_TRUE(Lines(knownPartner).isEmpty());

    // The column lines stand without an empty line.
    TSorAdat sameColumns = ValidEntry();
    sameColumns.A10 = sameColumns.A08;
    EXPECT_EQ(Text(Lines(sameColumns)), Text(QStringList{MessageLine(162)}));
    TSorAdat bothVat = ValidEntry();
    bothVat.A08 = QStringLiteral("512");
    bothVat.A10 = QStringLiteral("911");
    bothVat.AFADAT = DateTimeUtil::EncodeDate(Year, 3, 15);
    // 512 and 911 both carry VAT, the pair ColumnPair reports as VatOnBothSides, and the VAT date
    // is set, so the first line is that clash.
    EXPECT_EQ(Lines(bothVat).first(), MessageLine(184, {QStringLiteral("A")}));
}

TEST_F(EntryChecksTest, DatesAndPeriods)
{
    const QString empty;
    const struct
    {
        const char *month, *day;
        TEntryTag tag;
        QList<quint16> messages;
    } cases[] = {
        {"03", "15", TEntryTag::Entry, {}},
        {" 3", "15 ", TEntryTag::Entry, {}},
        {"02", "30", TEntryTag::Entry, {54}},
        {"02", "29", TEntryTag::Entry, {}},  // a leap year
        {"13", "01", TEntryTag::Entry, {54}},
        {"00", "00", TEntryTag::Entry, {189}},
        {"00", "05", TEntryTag::Entry, {189, 140}},
        {"00", "00", TEntryTag::Opening, {}},
        {"0", "0", TEntryTag::Opening, {}},
        {"00", "05", TEntryTag::Opening, {140}},
    };
    // Leading or trailing spaces are accepted, and 02.29 passes because the fixture year is a leap
    // year. 00.00 is refused for an Entry but accepted for an Opening, and 00.05 adds 140 under
    // both tags.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.month) + "." + c.day);
        TSorAdat row = ValidEntry();
        row.A02 = QString::fromLatin1(c.month);
        row.A04 = QString::fromLatin1(c.day);
        QStringList expected;
        for (quint16 number : c.messages)
            expected << MessageLine(number) << empty;
        EXPECT_EQ(Text(Lines(row, c.tag)), Text(expected));
    }
    TSorAdat trimmed = ValidEntry();
    trimmed.A04 = QStringLiteral("15 ");
    Lines(trimmed, TEntryTag::Entry, &trimmed);
    // The check trims the day in the row itself.
    EXPECT_EQ(trimmed.A04, QStringLiteral("15"));

    // Closing period 2 makes a February entry fail with 78; closing period 0 does the same for an
    // opening entry dated 00.00.
    Param->PeriodOpen[2] = 0;
    TSorAdat february = ValidEntry();
    february.A02 = QStringLiteral("02");
    EXPECT_EQ(Text(Lines(february)), Text((QStringList{MessageLine(78), empty})));
    Param->PeriodOpen[0] = 0;
    TSorAdat opening = ValidEntry();
    opening.A02 = opening.A04 = QStringLiteral("00");
    EXPECT_EQ(Text(Lines(opening, TEntryTag::Opening)), Text((QStringList{MessageLine(78), empty})));
    // An invalid date is refused as such, never as a closed period.
    february.A04 = QStringLiteral("30");
    EXPECT_EQ(Text(Lines(february)), Text((QStringList{MessageLine(54), empty})));
}

TEST_F(EntryChecksTest, ColumnsOfAnOpeningValueNameOneSide)
{
    TSorAdat debitOnly = ValidEntry();
    debitOnly.A02 = debitOnly.A04 = QStringLiteral("00");
    debitOnly.A10.clear();
    debitOnly.PNEV = QStringLiteral("Kovács Kft.");
    debitOnly.PKOD = 5;
    debitOnly.Munksz = 1;
    TSorAdat checked;
    // An opening entry with only the debit column passes, and the check clears its partner name,
    // partner code and work number.
    EXPECT_TRUE(Lines(debitOnly, TEntryTag::Opening, &checked).isEmpty());
    EXPECT_TRUE(checked.PNEV.isEmpty());
    EXPECT_EQ(checked.PKOD, 0);
    EXPECT_EQ(checked.Munksz, 0);

    TSorAdat none = debitOnly;
    none.A08.clear();
    // No column at all on an opening entry, or a missing A10 on an ordinary one, gives 159 without
    // an empty line.
    EXPECT_EQ(Text(Lines(none, TEntryTag::Opening)), Text(QStringList{MessageLine(159)}));
    TSorAdat monthly = ValidEntry();
    monthly.A10.clear();
    EXPECT_EQ(Text(Lines(monthly)), Text(QStringList{MessageLine(159)}));
}

TEST_F(EntryChecksTest, ACreditColumnOnTheDebitSideIsAWarningOnly)
{
    TSorAdat row = ValidEntry();
    row.A08 = QStringLiteral("455");
    row.A10 = QStringLiteral("381");
    EXPECT_TRUE(Lines(row).isEmpty());
    // The row passes with no lines, and warning 210 goes to the message collector instead.
    EXPECT_EQ(messages.Numbers(), QList<quint16>{210});
}

TEST_F(EntryChecksTest, VatAmountsFollowTheGrossLessTheBase)
{
    const struct
    {
        double gross, base, vat;
        bool passes;
    } cases[] = {
        {1000, 800, 200, true},
        {1000, 800.4, 200, true},  // 199.6 rounds to 200
        {1000, 800, 199, false},
        {1000, 799.5, 200, true},  // 200.5: ties to even
        {1000, 798.5, 202, true},  // 201.5: ties to even
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        TSorAdat row = ValidEntry();
        row.A08 = QStringLiteral("512");
        row.A11 = QStringLiteral("466");
        row.AFADAT = DateTimeUtil::EncodeDate(Year, 3, 15);
        row.A20 = c.gross;
        row.A24 = c.base;
        row.A26 = c.vat;
        row.A22 = 27;
        // A26 must equal A20 - A24 rounded to whole units; for example, 1000 - 800 gives 200, so a
        // VAT of 199 fails with 51.
        EXPECT_EQ(Text(Lines(row)), Text(c.passes ? QStringList{} : (QStringList{MessageLine(51), QString()})));
    }
    TSorAdat noVatColumn = ValidEntry();
    noVatColumn.A22 = 27;
    noVatColumn.AFAKEY = 3;
    noVatColumn.A24 = 5;
    noVatColumn.A26 = 7;
    TSorAdat checked;
    // Without a VAT column, the check is expected to zero A22, AFAKEY, A24 and A26; because each
    // was set positive, a sum of 0 checks all four in one expectation.
    EXPECT_TRUE(Lines(noVatColumn, TEntryTag::Entry, &checked).isEmpty());
    EXPECT_EQ(checked.A22 + checked.AFAKEY + checked.A24 + checked.A26, 0);
}

// A cash-to-bank transfer names its partner; a VAT entry its VAT date.
TEST_F(EntryChecksTest, PartnerOfATransferAndTheVatDate)
{
    const QString empty;
    TSorAdat transfer = ValidEntry();
    transfer.A08 = QStringLiteral("384");
    transfer.A10 = QStringLiteral("381");
    // Only the first two lines are compared: 384 to 381 without a partner gives 34, and message
    // 210 is shown as well.
    EXPECT_EQ(Text(Lines(transfer).mid(0, 2)), Text((QStringList{MessageLine(34), empty})));
    EXPECT_EQ(messages.Numbers(), QList<quint16>{210});
    transfer.PNEV = QStringLiteral("Kovács Kft.");
    EXPECT_TRUE(Lines(transfer).isEmpty());
    TSorAdat cashOnly = ValidEntry();
    EXPECT_TRUE(Lines(cashOnly).isEmpty());
    TSorAdat unknownBank = ValidEntry();
    unknownBank.A08 = QStringLiteral("3849");
    // The unknown column 3849 gives 161 without an empty line.
    EXPECT_EQ(Text(Lines(unknownBank)), Text(QStringList{MessageLine(161)}));

    TSorAdat vat = ValidEntry();
    vat.A08 = QStringLiteral("512");
    vat.A11 = QStringLiteral("466");
    vat.A24 = 1000;
    // 466 with a base but no AFADAT gives 63; the not-bookable 467 gives 165 instead.
    EXPECT_EQ(Text(Lines(vat)), Text((QStringList{MessageLine(63), empty})));
    vat.A11 = QStringLiteral("467");
    EXPECT_EQ(Text(Lines(vat)), Text(QStringList{MessageLine(165)}));
    // The VAT main column the pair check finds goes into the entry.
    TSorAdat found = ValidEntry();
    found.A08 = QStringLiteral("512");
    found.AFADAT = DateTimeUtil::EncodeDate(Year, 3, 15);
    found.A24 = 1000;
    TSorAdat checked;
    EXPECT_TRUE(Lines(found, TEntryTag::Entry, &checked).isEmpty());
    EXPECT_EQ(checked.A11, QStringLiteral("46"));
}

TEST_F(EntryChecksTest, InvoiceLines)
{
    const QString empty;
    TSorAdatFolyo invoice;
    invoice.S02 = QStringLiteral("V");
    invoice.S04 = QStringLiteral("Kovács Kft.");
    invoice.S06 = QStringLiteral("SZ-1");
    invoice.S10 = DateTimeUtil::EncodeDate(Year, 3, 1);
    invoice.S05 = DateTimeUtil::EncodeDate(Year, 3, 31);
    invoice.S09 = QStringLiteral("911");
    invoice.S11 = QStringLiteral("466");
    invoice.AFAKEY = 3;
    invoice.S07 = 1270;
    const auto lines = [this](const TSorAdatFolyo &row) {
        QStringList found;
        // CheckFolyoEntry follows the same rule: it passes exactly when it added no line.
        const bool passed = EntryChecks::CheckFolyoEntry(Context(), row, found);
        EXPECT_EQ(passed, found.isEmpty());
        return found;
    };
    EXPECT_TRUE(lines(invoice).isEmpty());

    TSorAdatFolyo wrong = invoice;
    wrong.S11 = QStringLiteral("999");
    wrong.AFAKEY = 0;
    wrong.S09 = QStringLiteral("38");
    wrong.S04.clear();
    wrong.S06.clear();
    wrong.S05 = 0;
    wrong.S07 = 0;
    // One run lists every reason in this order, and an unknown or not-bookable column carries its
    // code after a colon.
    EXPECT_EQ(Text(lines(wrong)), Text((QStringList{MessageLine(161) + QStringLiteral(":999"), empty,
                                         MessageLine(166, {QStringLiteral("ÁFA %")}), empty,
                                         MessageLine(165) + QStringLiteral(":38"), empty, MessageLine(34), empty,
                                         MessageLine(62), empty, MessageLine(40), empty, MessageLine(54), empty,
                                         MessageLine(37), empty})));
    TSorAdatFolyo stranger = invoice;
    stranger.S04 = QStringLiteral("Nincs Bt.");
    stranger.S10 = DateTimeUtil::EncodeDate(1990, 12, 31);
    // The 1990 date fails with 54, listed after the unknown partner.
    EXPECT_EQ(Text(lines(stranger)), Text((QStringList{QStringLiteral("Nincs Bt.: ") + MessageLine(58), empty,
                                            MessageLine(54), empty})));
    TSorAdatFolyo noDate = invoice;
    noDate.S10 = 0;
    // Without S10, the message names the missing date, and 54 follows as well.
    EXPECT_EQ(Text(lines(noDate)), Text((QStringList{MessageLine(167, {QStringLiteral("Teljesítés dátuma")}), empty,
                                          MessageLine(54), empty})));
}

} // namespace

/*
 * Tests the entry field checks one by one, away from the window: month and day against a table of
 * open periods, then partners, VAT percents and document numbers looked up in tables the fixture
 * fills. The month and day test runs a table of cases through CheckMonth or CheckDay and compares
 * the pass flag and the message number. The lookup fixture opens the partner table by its name
 * index and the year's VAT rate table, writes two partners and the rates 0, 5, 18 and 27, and
 * closes both tables in TearDown. The VAT percent tests set the rate table's position first,
 * because CheckVatPercent is handed the table as it stands.
 */
#include "journalfixture.h"

#include "database/records/partner.h"
#include "journal/checks/entryfieldchecks.h"

using namespace EntryFieldChecks;

namespace {

TEST(EntryFieldChecksTest, MonthAndDay)
{
    std::array<qint16, 13> periods{};
    periods.fill(1);
    // Only period 2 is closed, so "02" alone draws message 78, and every other month is open.
    periods[2] = 0;
    const struct
    {
        const char *what;
        bool opening;
        QString month, day;
        bool monthLeft;
        quint16 message;  // 0: passes
    } cases[] = {
        {"month 00 in the monthly window", false, "00", "", true, 189},
        {"month 01 in the opening window", true, "01", "", true, 191},
        {"month 0 in the opening window", true, "0", "", true, 0},
        {"month 13", false, "13", "", true, 25},
        {"month of letters", false, "ab", "", true, 25},
        {"February closed", false, "02", "", true, 78},
        {"February 30", false, "02", "30", false, 26},
        {"February 29 in a leap year", false, "02", "29", false, 0},
        {"day of letters", false, "03", "x", false, 26},
        {"month 0 takes day 00", true, "00", "00", false, 0},
        {"month 0 refuses day 05", true, "00", "05", false, 140},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A case with monthLeft checks only the month against the periods and the opening flag.
        // Otherwise the day is checked in 2024, a leap year, which is why February 29 passes and
        // February 30 does not.
        const TFieldCheckResult result = c.monthLeft ? CheckMonth(c.month, c.opening, periods) : CheckDay(2024, c.month, c.day);
        // A pass and message 0 must go together, so a case that passes but still shows a message
        // fails here.
        EXPECT_EQ(result.Passed, c.message == 0);
        EXPECT_EQ(result.Message, c.message);
    }
}

class EntryLookupChecksTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // Partners are written through the name index, which is the order in which a typed
        // beginning such as "Kov" is looked up.
        ASSERT_TRUE(db->OpenTable(QStringLiteral("partner"), QStringLiteral("NevIndex"), partners));
        for (const char *name : {"Kovács Bt.", "Szabó Kft."}) {
            TPartner partner;
            partner.Partner_Nev = QString::fromUtf8(name);
            ASSERT_EQ(db->WritePartner(partners, partner, true), 0);
        }
        ASSERT_TRUE(db->OpenAfaTable(rates, Year));
        for (const double percent : {0.0, 5.0, 18.0, 27.0})
            AddRate(percent);
    }
    void AddRate(double percent)
    {
        TAfaAdat rate;
        rate.Afaszazalek = percent;
        rate.NEV = QStringLiteral("ÁFA");
        ASSERT_EQ(db->WriteAfa(rates, rate, true), 0);
    }
    // The keys of the rates of a percent, in the table's order.
    QList<int> KeysOf(double percent)
    {
        // This walks the whole table, so the cursor is left at its end and a check run afterwards
        // starts from there.
        QList<int> keys;
        for (rates.First(); !rates.Eof(); rates.Next()) {
            TAfaAdat rate;
            db->ReadAfa(rates, rate);
            if (rate.Afaszazalek == percent)
                keys << rate.AFAKEY;
        }
        return keys;
    }
    void TearDown() override
    {
        db->CloseTable(partners);
        db->CloseAfaTable(rates);
        JournalFixture::TearDown();
    }

    TTable partners;
    TTable rates;
};

TEST_F(EntryLookupChecksTest, APartnerIsTakenOnlyByItsFullName)
{
    // With Enter, the typed beginning "Kov" is completed to the full name, and that partner is
    // taken with its nonzero code.
    const TPartnerCheck byEnter = CheckPartner(*db, partners, QStringLiteral("Kov"), true, false);
    EXPECT_TRUE(byEnter.Result.Passed);
    EXPECT_EQ(byEnter.CompletedName, QStringLiteral("Kovács Bt."));
    ASSERT_TRUE(byEnter.Taken);
    EXPECT_NE(byEnter.Taken->Partner_Kod, 0);

    // Without Enter, the partial name still passes, but nothing is completed and no partner is
    // taken.
    const TPartnerCheck byMouse = CheckPartner(*db, partners, QStringLiteral("Kov"), false, false);
    EXPECT_TRUE(byMouse.Result.Passed);
    EXPECT_TRUE(byMouse.CompletedName.isEmpty());
    EXPECT_FALSE(byMouse.Taken);

    // A blank name on a cash entry (last argument false) passes and takes partner code 0. On an
    // invoice (last argument true), an empty name is refused with PartnerRequired.
    const TPartnerCheck emptyCash = CheckPartner(*db, partners, QStringLiteral(" "), false, false);
    EXPECT_TRUE(emptyCash.Result.Passed);
    ASSERT_TRUE(emptyCash.Taken);
    EXPECT_EQ(emptyCash.Taken->Partner_Kod, 0);
    const TPartnerCheck emptyInvoice = CheckPartner(*db, partners, QString(), false, true);
    EXPECT_EQ(emptyInvoice.Result.Message, PartnerRequired);
    EXPECT_FALSE(emptyInvoice.Result.Passed);
}

TEST_F(EntryLookupChecksTest, APercentMustBeTheCurrentRatesPercent)
{
    // The table is put on 27 first, so the key the check takes can be compared with the rate that
    // this lookup found.
    db->FindNearestAfa(rates, 27);
    TAfaAdat rate;
    db->ReadAfa(rates, rate);
    ASSERT_EQ(rate.Afaszazalek, 27);
    const TVatPercentCheck known = CheckVatPercent(*db, rates, QStringLiteral("27"), false);
    EXPECT_TRUE(known.Result.Passed);
    ASSERT_TRUE(known.Taken);
    EXPECT_EQ(known.Taken->AFAKEY, rate.AFAKEY);
    // Whatever row FindNearestAfa leaves current for 26, the typed 26 is refused, because no rate
    // has that percent.
    db->FindNearestAfa(rates, 26);
    const TVatPercentCheck unknown = CheckVatPercent(*db, rates, QStringLiteral("26"), false);
    EXPECT_FALSE(unknown.Result.Passed);
    EXPECT_EQ(unknown.Result.Message, UnknownVatPercent);
    const TVatPercentCheck empty = CheckVatPercent(*db, rates, QString(), false);
    EXPECT_TRUE(empty.Result.Passed);
    EXPECT_FALSE(empty.Taken);
}

// The lookup page follows the typing by the nearest rate not below the typed percent; once a
// percent above every rate has left the table without a current row it stops following, and a
// pasted text moves nothing: the check must not take the table's position as given.
TEST_F(EntryLookupChecksTest, AKnownPercentIsTakenAfterARefusedOneWhereverTheTableWasLeft)
{
    struct TStep
    {
        QString text;
        bool leftByEnter;
        QString completed;
        quint16 message;  // 0: passes
        std::optional<double> taken;
    };
    const struct
    {
        const char *what;
        std::optional<double> followed;  // the percent the lookup page last searched; none: no row yet
        TStep refused, next;
    } cases[] = {
        {"28, above every rate, then 27", 28.0, {"28", false, "", UnknownVatPercent, {}}, {"27", false, "", 0, 27.0}},
        {"2627 by Enter, then 5 by Enter", 2627.0, {"2627", true, "", UnknownVatPercent, {}}, {"5", true, "5", 0, 5.0}},
        {"28, then Enter completes 17 to 18", 28.0, {"28", false, "", UnknownVatPercent, {}}, {"17", true, "18", 0, 18.0}},
        {"before the first row, 28 then 18", std::nullopt, {"28", false, "", UnknownVatPercent, {}}, {"18", false, "", 0, 18.0}},
        {"left on 5, a pasted 26 then 27", 5.0, {"26", false, "", UnknownVatPercent, {}}, {"27", false, "", 0, 27.0}},
        {"4, between two rates, then 0", 4.0, {"4", false, "", UnknownVatPercent, {}}, {"0", false, "", 0, 0.0}},
        {"28, then an empty text takes nothing", 28.0, {"28", false, "", UnknownVatPercent, {}}, {" ", false, "", 0, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A followed percent sets the table's position the way the lookup page would. Without one,
        // the table is reopened with no current row, as it is before any search.
        if (c.followed) {
            db->FindNearestAfa(rates, *c.followed);
        } else {
            rates.Close();
            rates.OpenUnpositioned();
        }
        // The refused text is checked first and the known one second, on the same table, so the
        // second check starts wherever the first left the cursor.
        for (const TStep &step : {c.refused, c.next}) {
            SCOPED_TRACE(step.text.toStdString());
            // With Enter, a percent is completed to a rate: "17" becomes "18" and that rate is
            // taken. Without Enter, "4" is simply refused, and a blank text passes and takes
            // nothing.
            const TVatPercentCheck check = CheckVatPercent(*db, rates, step.text, step.leftByEnter);
            EXPECT_EQ(check.Result.Passed, step.message == 0);
            EXPECT_EQ(check.Result.Message, step.message);
            EXPECT_EQ(check.CompletedText, step.completed);
            EXPECT_EQ(check.Taken.has_value(), step.taken.has_value());
            if (check.Taken && step.taken) {
                EXPECT_EQ(check.Taken->Afaszazalek, *step.taken);
                // The fixture writes one rate per percent, so exactly one key must match the rate
                // taken.
                const QList<int> keys = KeysOf(*step.taken);
                ASSERT_EQ(keys.size(), 1);
                EXPECT_EQ(check.Taken->AFAKEY, keys.front());
            }
        }
    }
}

// Exempt supplies share the 0 percent under different keys: the one chosen in the grid stays.
TEST_F(EntryLookupChecksTest, ARateChosenAmongRatesOfTheSamePercentKeepsItsKey)
{
    // A second rate at 0 percent gives one percent two keys, so the percent alone cannot pick the
    // rate.
    AddRate(0);
    const QList<int> keys = KeysOf(0);
    ASSERT_EQ(keys.size(), 2);
    for (const int key : keys) {
        SCOPED_TRACE(key);
        // The table is put on each key in turn, as a choice in the grid would do. With or without
        // Enter, the check must keep that key rather than another rate of the same percent.
        ASSERT_TRUE(db->FindAfa(rates, key, 0));
        for (const bool leftByEnter : {false, true}) {
            const TVatPercentCheck check = CheckVatPercent(*db, rates, QStringLiteral("0"), leftByEnter);
            EXPECT_TRUE(check.Result.Passed);
            ASSERT_TRUE(check.Taken);
            EXPECT_EQ(check.Taken->AFAKEY, key);
        }
    }
}

TEST_F(EntryLookupChecksTest, ADocumentNumberOfAnotherRowOfTheDayWarnsAndKeepsThePosition)
{
    const int first = AddCashRow(1, QStringLiteral("03"));
    const int second = AddCashRow(1, QStringLiteral("03"));
    TTable rows;
    ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), rows));
    // The first row is found by its KULCS key and given the document number B-1 before either
    // check runs.
    ASSERT_TRUE(rows.Locate(QStringLiteral("KULCS"), {first}));
    rows.Edit();
    rows.FieldByName(QStringLiteral("A12"))->SetAsString(QStringLiteral("B-1"));
    rows.Post();
    rows.Last();
    // The second row's own key is passed. B-1 belongs to the first row of the same day, so the
    // check passes with the DocNumberTaken warning, and the cursor must stay on the row that
    // Last() reached.
    const TFieldCheckResult other = CheckDocNumber(rows, QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("B-1"), second);
    EXPECT_TRUE(other.Passed);
    EXPECT_EQ(other.Message, DocNumberTaken);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("KULCS"))->AsInteger(), second);
    // When the first row's own key is passed, the matching number is its own, so the check gives
    // no message.
    const TFieldCheckResult own = CheckDocNumber(rows, QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("B-1"), first);
    EXPECT_EQ(own.Message, 0);
    db->CloseTable(rows);
}

} // namespace

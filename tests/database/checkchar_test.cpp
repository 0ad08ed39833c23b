/*
 * Checks the check character. CountOneBits counts the set bits of a byte, and ComputeCheckChar
 * adds those counts over the text's bytes and maps the sum modulo 57 onto the characters from A.
 * ComputeBizKod builds a row's text from the columns its kind names. The BizKod tests open year
 * tables of BookFixture's company and compare the result with ComputeCheckChar of a written-out
 * text, so they test which columns are taken and how each value is formatted.
 */
#include "support/fixtures/bookfixture.h"

#include "database/books/checkchar.h"

#include <QVariant>
#include <utility>

namespace {

TEST(CheckCharTest, CountsOneBits)
{
    // 97 is 0110 0001, with three one bits; 254 has every bit set but the lowest.
    const std::pair<quint8, quint8> cases[] = {{0, 0}, {1, 1}, {97, 3}, {128, 1}, {254, 7}, {255, 8}};
    for (const auto &[byte, bits] : cases)
        EXPECT_EQ(CountOneBits(byte), bits) << int(byte);
}

TEST(CheckCharTest, CharacterIsTheOneBitSumModulo57FromA)
{
    const QString del(1, QChar(0x7F));  // seven one bits
    // Worked: the 10 one bits of abc put the result 10 places after A, giving K; a sum of 56 lands
    // on y.
    const std::pair<QString, QString> cases[] = {
        {"abc", "K"},                        // 3 + 3 + 4 bits
        {"", "A"},
        {del.repeated(8), "y"},              // 56
        {del.repeated(8) + "@", "A"},        // 57 wraps round
        {del.repeated(3) + "\x1f", "["},     // 26: codes 91 to 96 come between the letters
        {QString::fromUtf8("€"), "B"},       // one byte 0x80 in code page 1250
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ComputeCheckChar(text), expected) << text.toStdString();
}

// The rows are set through a pending append, so the edit buffer is what is computed.
class BizKodTest : public BookFixture
{
protected:
    using TValues = QList<std::pair<QString, QVariant>>;

    // Sets the values on an appended row and computes before Post, then again after it, so one
    // call checks both the edit buffer and the stored row.
    QString Pending(const QString &tableName, int kind, const TValues &values)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table));
        table.Append();
        for (const auto &[name, value] : values)
            table.FieldByName(name)->SetValue(value);
        const QString pending = ComputeBizKod(table, kind);
        table.Post();
        EXPECT_EQ(ComputeBizKod(table, kind), pending) << "the stored row gives another character";
        db->CloseTable(table);
        return pending;
    }
};

TEST_F(BizKodTest, ArcRowTextTakesItsColumnsInOrderWithFixedFormats)
{
    // The zero date appears as 1899.12.30 and fractional values use a decimal comma, so the
    // expected text is written in those forms.
    const QString character = Pending(TZKDB::YearTableName(Year, "ARC"), ArcRowKind,
        {{"FIOKKOD", 2}, {"AR03", "0307"}, {"AR08", "3811"}, {"AR10", "9110"}, {"AR12", "megj"},
         {"AR14", "SZ-1"}, {"AR16", "leírás"}, {"PKOD", 15}, {"AR18", 0.5}, {"HIV", "H1"},
         {"PBI", "P1"}, {"DNEM", "EUR"}, {"BANKKOD", 3}, {"DARF", 1500.0}, {"ARFTIP", "K"},
         {"DERT", 12.5}, {"KUSER", 1}, {"NH1", 9}, {"BIZKOD", "z"}});
    // KONYVD is empty (day 0), EGYEZ empty (0); AR00, NH1 and BIZKOD do not count.
    EXPECT_EQ(character, ComputeCheckChar(QString::fromUtf8(
                             "203071899.12.3038119110megjSZ-1leírás150,50H1P1EUR31500K12,51")));
}

TEST_F(BizKodTest, AnaAndNfolyoRowTexts)
{
    // Whole numbers such as 1000.0 appear without decimals.
    EXPECT_EQ(Pending(TZKDB::YearTableName(Year, "ANA"), AnaRowKind,
                      {{"AFA1", "1231"}, {"EGYEZ", 7}, {"EV", 2024}, {"AFA3", "4661"},
                       {"AFA5", 1000.0}, {"AFA6", 27.0}, {"AFAKEY", 2}, {"AFA7", 270.0},
                       {"AFA8", 1270.0}, {"AFA9", "3811"}}),
              ComputeCheckChar("1231720244661100027227012703811"));

    const TDateTime march7 = DateTimeUtil::EncodeDate(2024, 3, 7);
    // F11's time of day (0.75) drops out, leaving 2024.03.07. 1e20 and 0.000001 appear as 1E20 and
    // 1E-06, -0.25 as -0,25, and the unset date between F08 and F10 as 1899.12.30.
    EXPECT_EQ(Pending("nfolyo", NfolyoRowKind,
                      {{"FIOKKOD", 1}, {"F02", "SZ-1"}, {"F03", "Z"}, {"PKOD", 15}, {"F04", "Kft"},
                       {"Megjegyzes", "m"}, {"F05", march7}, {"F06", 1270.0}, {"F07", 27.0},
                       {"AFAKEY", 2}, {"F08", "4661"}, {"F10", "3811"}, {"F11", march7 + 0.75},
                       {"EGYEZ", 7}, {"EVSZAM", 2024}, {"BANKKOD", 3}, {"DERT", 1e20},
                       {"DNEM", "EUR"}, {"ARFTIP", "K"}, {"DARF", 0.000001}, {"DKEREK", -0.25},
                       {"KIPONT", 1}, {"KUSER", 4}}),
              ComputeCheckChar("1SZ-1Z15Kftm2024.03.07127027246611899.12.3038112024.03.07"
                               "72024" "31E20EURK1E-06-0,2514"));
}

TEST_F(BizKodTest, UnknownKindOrMissingColumnGivesEmpty)
{
    TTable ana;
    ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, "ANA"), QString(), ana));
    ana.Append();
    // Kinds 0 and 4 give an empty string, and so does the ARC layout on an ANA row, which lacks
    // its columns. The ANA layout on the same blank row still yields one character.
    EXPECT_EQ(ComputeBizKod(ana, 0), QString());
    EXPECT_EQ(ComputeBizKod(ana, 4), QString());
    EXPECT_EQ(ComputeBizKod(ana, ArcRowKind), QString());
    EXPECT_EQ(ComputeBizKod(ana, AnaRowKind).size(), 1);
}

} // namespace

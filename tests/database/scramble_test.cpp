/*
 * Checks ScrambleText and UnscrambleText. Each character becomes three symbols, and unscrambling
 * with the same key gives the text back. Only whole groups of three are read, and every symbol
 * maps through SymbolToDigit to a digit from 0 to 9.
 */
#include "database/text/scramble.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(Scramble, EmptyTextGivesEmptyText)
{
    EXPECT_EQ(ScrambleText(QString(), "Tulajdonos"), QString());
    EXPECT_EQ(UnscrambleText(QString(), "Tulajdonos"), QString());
}

TEST(Scramble, UnscramblingGivesTheTextBack)
{
    // The texts include accented letters, a tab and a control character; the keys vary in length
    // and include characters outside Latin-1.
    const QString texts[] = {"1305", "titok", "Árvíztűrő tükörfúrógép", "a\tb ~\u02D9", QString(QChar(1))};
    const QString keys[] = {"1", "12", "Tulajdonos", "őű", "\u02D9\u02D9\u02D9"};
    for (const QString &text : texts) {
        for (const QString &key : keys) {
            const QString scrambled = ScrambleText(text, key);
            EXPECT_EQ(scrambled.size(), 3 * text.size());
            EXPECT_EQ(UnscrambleText(scrambled, key), text) << text.toStdString() << " / " << key.toStdString();
        }
    }
}

TEST(Scramble, KeyCharacterOfAPositionIsItsPositionModuloTheKeyLength)
{
    // A one-character key adds nothing anywhere, so every such key scrambles alike.
    EXPECT_EQ(ScrambleText("12", "1"), ScrambleText("12", "9"));
    // With two characters the first serves the odd positions, the even ones take none.
    EXPECT_NE(ScrambleText("1", "ab"), ScrambleText("1", "bb"));
    EXPECT_EQ(ScrambleText("12", "ab").mid(3), ScrambleText("12", "bc").mid(3));
    // The third character's group is served by the first key character again, 'a' in both keys, so
    // the groups match; a different first character changes it.
    EXPECT_EQ(ScrambleText("123", "ab").mid(6), ScrambleText("123", "ac").mid(6));
    EXPECT_NE(ScrambleText("123", "ab").mid(6), ScrambleText("123", "bb").mid(6));
}

TEST(Scramble, SameTextUnderDifferentKeysDiffers)
{
    EXPECT_NE(ScrambleText("titok", "Anna"), ScrambleText("titok", "Béla"));
}

TEST(Scramble, OnlyWholeGroupsAreUnscrambled)
{
    const QString scrambled = ScrambleText("ab", "kulcs");
    // The two symbols of an incomplete trailing group are dropped; five symbols hold one whole
    // group, so they give "a".
    EXPECT_EQ(UnscrambleText(scrambled + scrambled.left(2), "kulcs"), "ab");
    EXPECT_EQ(UnscrambleText(scrambled.left(5), "kulcs"), "a");
}

TEST(Scramble, SymbolsAreTenDistinctCharacters)
{
    const QString scrambled = ScrambleText("0123456789ABCDEFGHIJ", "0123456789");
    QList<int> digits;
    for (QChar symbol : scrambled) {
        const int digit = SymbolToDigit(symbol);
        ASSERT_GE(digit, 0);
        ASSERT_LE(digit, 9);
        if (!digits.contains(digit))
            digits << digit;
    }
    EXPECT_EQ(digits.size(), 10);
    // A character that is not a symbol gives 99.
    EXPECT_EQ(SymbolToDigit(QChar(u'\u0151')), 99);
    EXPECT_EQ(SymbolToDigit(QChar(u' ')), 99);
}

} // namespace

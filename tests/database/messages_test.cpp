/*
 * Tests the numbered message texts and their formatting. GetMessageText returns an empty text for
 * 0, for the unused numbers 79 and 156, and for numbers past the table such as 215 and 65535.
 * FormatMessage fills the %s and %d placeholders in order from a QVariantList. Surplus arguments
 * are ignored, a placeholder with no argument is dropped, and argument text is inserted as is.
 * FormatMessageText applies the same filling to a text passed in directly.
 */
#include "database/context/messages.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    quint16 number;
    const char *text;
};

TEST(Messages, TextsByNumber)
{
    // Texts keep their \r\n line breaks, and GetMessageText leaves placeholders such as 206's %s
    // unfilled.
    const TextCase cases[] = {
        {0, ""},
        {1, "A sor nem törölhető, mert már volt használva!"},
        {12, "Az alábbi tábla nem olvasható: "},
        {20, "Figyelem! Olyan veszélyes műveletet indított el, ami a szervízcsomag\r\n"
             "része és felhasználó nem használhatja. Ha folytatja, az aktuális tétel\r\n"
             "törlésre kerül. Folytatás?"},
        {79, ""},
        {81, "Sikertelen állomány megnyitás!"},
        {90, "A Tartozik vagy a Követel,  csak szállitó főkönyvi szám lehet!"},
        {156, ""},
        {206, "Az általános paramétereknél a munkaszám beállítása \"%s\" történt.\r\n"
              "Nulla érték munkaszámra való felbontása nem lehetséges!"},
        {214, "Nem létező Áfa gyüjtő kódot adott meg!"},
        {215, ""},
        {65535, ""},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(GetMessageText(c.number), QString::fromUtf8(c.text));
    }
}

TEST(Messages, OnlyTheTwoUnusedNumbersAreEmpty)
{
    QList<quint16> empty;
    // Numbers run from 1 through MessageCount inclusive; 0 is left out because it is expected to
    // be empty anyway.
    for (quint16 number = 1; number <= MessageCount; ++number) {
        if (GetMessageText(number).isEmpty())
            empty.append(number);
    }
    EXPECT_EQ(empty, (QList<quint16>{79, 156}));
}

struct FormatCase
{
    quint16 number;
    QVariantList args;
    const char *expected;
};

TEST(Messages, FillsPlaceholdersInOrder)
{
    // In these cases, the int 2006 is written as its number, and %d also takes non-numeric text
    // such as "harminc". The surplus "extra" is dropped. Message 203's "100%-át" keeps its percent
    // sign and ignores "x", because "%-" is not a placeholder.
    const FormatCase cases[] = {
        {112, {QStringLiteral("zárás"), 2006},
         "A számviteli zárás törlése, az 2006 évre, megtörtént."},
        {206, {QStringLiteral("Alapra")},
         "Az általános paramétereknél a munkaszám beállítása \"Alapra\" történt.\r\n"
         "Nulla érték munkaszámra való felbontása nem lehetséges!"},
        {188, {QStringLiteral("30")}, "A számla teljesítés és kiegyenlítése közötti időpont "
                                      "meghaladta a(z) 30 napot!"},
        {188, {QStringLiteral("harminc")}, "A számla teljesítés és kiegyenlítése közötti időpont "
                                           "meghaladta a(z) harminc napot!"},
        {133, {QStringLiteral("/a/b.txt"), QStringLiteral("extra")},
         "Nem létezik a következő fájl: /a/b.txt"},
        {203, {QStringLiteral("x")}, "Ennek a tételnek a 100%-át felbontotta munkaszámokra!"},
        {1, {}, "A sor nem törölhető, mert már volt használva!"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(FormatMessage(c.number, c.args), QString::fromUtf8(c.expected));
    }
}

TEST(Messages, DropsPlaceholdersWithoutArgument)
{
    EXPECT_EQ(FormatMessage(206, {}),
              QString::fromUtf8("Az általános paramétereknél a munkaszám beállítása \"\" "
                                "történt.\r\nNulla érték munkaszámra való felbontása nem "
                                "lehetséges!"));
    // The third placeholder has no argument and becomes empty, which leaves two spaces between
    // "csak" and "lehet".
    EXPECT_EQ(FormatMessage(212, {QStringLiteral("381"), QStringLiteral("vevő")}),
              QString::fromUtf8("Ha a 381 főkönyvi szám vevő, akkor az ÁFA jelleg csak  lehet!"));
}

TEST(Messages, ArgumentsAreNeverReadAsPlaceholders)
{
    // The first argument contains %s and %d, yet the second argument still goes to the second
    // placeholder, so inserted text is never scanned again.
    EXPECT_EQ(FormatMessage(131, {QStringLiteral("a%sb%d"), QStringLiteral("2006.01.02")}),
              QString::fromUtf8("A a%sb%d fájl tartalma már betöltésre került: 2006.01.02! "
                                "Folytatja a betöltést?"));
}

TEST(Messages, OnlyPercentSAndPercentDArePlaceholders)
{
    // %x, a % before a space and a trailing % are all copied unchanged, and the argument goes
    // unused.
    EXPECT_EQ(FormatMessageText(QStringLiteral("%x 50% %"), {QStringLiteral("a")}),
              QStringLiteral("%x 50% %"));
}

} // namespace

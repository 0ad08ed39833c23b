/*
 * Tests HuCollation, a Hungarian ordering of text that is offered for QStrings, for UTF-8 bytes,
 * and as the SQLite collations HU_CI and HU_CS. Ordered checks each comparison both ways and
 * through both entry points, and CodePageCharacters lists the characters that Cp1250 can
 * represent. IsAlphabetLetter and ExpectedBase work out, from Unicode data, which alphabet letter
 * each such character should fold to. The tests cover hand-picked pairs, a full sort of names, how
 * non-letters, accented letters and characters outside the code page are placed, invalid UTF-8,
 * and use of the collations by SQLite indexes and on registration.
 */
#include "platform/tableengine/collation.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/dberror.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

namespace {

int Sign(int value)
{
    // Compare may return any magnitude, so results are reduced to -1, 0 or 1; for example 7 gives
    // 1.
    return (value > 0) - (value < 0);
}

// Compares both ways and through both entry points, so that every check also checks that
// the QString and the UTF-8 comparison agree and that the order is antisymmetric.
int Ordered(const QString &a, const QString &b, bool caseInsensitive)
{
    // The byte arrays stay alive for the whole function, so the pointers passed to CompareUtf8
    // remain valid.
    const QByteArray utf8A = a.toUtf8();
    const QByteArray utf8B = b.toUtf8();
    const int forward = Sign(HuCollation::Compare(a, b, caseInsensitive));
    EXPECT_EQ(Sign(HuCollation::CompareUtf8(utf8A.constData(), int(utf8A.size()), utf8B.constData(),
                                            int(utf8B.size()), caseInsensitive)),
              forward)
        << a.toStdString() << " / " << b.toStdString();
    EXPECT_EQ(Sign(HuCollation::Compare(b, a, caseInsensitive)), -forward) << a.toStdString() << " / " << b.toStdString();
    return forward;
}

int CompareBytes(const QByteArray &a, const QByteArray &b)
{
    // Always compares case-sensitively.
    return Sign(HuCollation::CompareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()), false));
}

QList<QChar> CodePageCharacters()
{
    QList<QChar> chars;
    // All 256 bytes are decoded one by one in ascending order; a byte whose character
    // IsRepresentable rejects is skipped.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const QChar c = Cp1250::Decode(QByteArray(1, char(byte)))[0];
        if (Cp1250::IsRepresentable(c))
            chars.append(c);
    }
    return chars;
}

// Letters with case; the caron and the other spacing accents of the code page are modifier
// letters or symbols, and the micro sign is no letter of the alphabet.
bool IsAlphabetLetter(QChar c)
{
    return (c.isUpper() || c.isLower()) && c != QChar(u'µ');
}

// The alphabet letter a character should count as, worked out from its Unicode decomposition.
QChar ExpectedBase(QChar c)
{
    // These letters have no canonical decomposition into a base letter, so they are mapped by
    // hand.
    if (c == QChar(u'ß'))
        return u'S';
    if (c == QChar(u'Đ') || c == QChar(u'đ'))
        return u'D';
    if (c == QChar(u'Ł') || c == QChar(u'ł'))
        return u'L';
    // Decomposition splits an accented letter into its base and combining marks; for example é
    // gives e plus U+0301, which gives the base E.
    const QString parts = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = parts[0].toUpper();
    // A combining diaeresis or double acute on O or U gives the separate alphabet letters Ö and Ü,
    // so both ö and ő fold to Ö.
    const bool umlaut = parts.size() > 1 && (parts[1] == QChar(0x0308) || parts[1] == QChar(0x030B));
    if (umlaut && base == u'O')
        return u'Ö';
    if (umlaut && base == u'U')
        return u'Ü';
    return base;
}

} // namespace

TEST(CollationTest, GivenPairs)
{
    struct Case
    {
        const char *a;
        const char *b;
        int caseInsensitive;
        int caseSensitive;
    };
    // Each case gives the expected sign of comparing a with b, case-insensitively and
    // case-sensitively; "abel" against "ABEL" is equal in the first case, and lower case sorts
    // after upper case in the second.
    const Case cases[] = {
        {"Abel", "Ábel", -1, -1},
        {"Ábel", "Bence", -1, -1},
        {"abel", "ABEL", 0, 1},
        {"Abel", "abel", 0, -1},
        {"abel", "Ábel", -1, -1},   // the accent weighs more than the case
        {"Ötvös", "Ozsvát", 1, 1},
        {"Ötvös", "Pál", -1, -1},
        {"Őr", "Ör", 1, 1},
        {"Úr", "Ür", -1, -1},
        {"űr", "Ür", 1, 1},
        {"12", "A", -1, -1},
        {" ", "0", -1, -1},
        {"0105", "0201", -1, -1},
        {"Ábel", "Abez", -1, -1},   // the letters decide before any accent
        {"Ába", "abá", 1, 1},       // the first accent difference decides
        {"Ab", "aB", 0, -1},        // the first case difference decides
        {"Kovács", "Kovécs", -1, -1},  // texts that part inside a character
        {"tőr", "tűr", -1, -1},
        {"a😀", "a😁", -1, -1},
        {"Kis", "Kiss", -1, -1},
        {"Kisé", "Kiss", -1, -1},
        {"", "a", -1, -1},
        {"", "", 0, 0},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(Ordered(a, b, true), c.caseInsensitive) << c.a << " / " << c.b;
        EXPECT_EQ(Ordered(a, b, false), c.caseSensitive) << c.a << " / " << c.b;
    }
}

TEST(CollationTest, SortsNamesInHungarianOrder)
{
    // "Čech" before "Csaba" before "Czakó" shows that Č folds to C and that cs is compared letter
    // by letter, not as one letter; digits and punctuation come before all letters.
    const QStringList expected = {
        QStringLiteral("2024"),   QStringLiteral("„Idézet”"), QStringLiteral("–"),
        QStringLiteral("Ádám"),   QStringLiteral("Adél"),     QStringLiteral("Čech"),
        QStringLiteral("Csaba"),  QStringLiteral("Czakó"),    QStringLiteral("Edit"),
        QStringLiteral("Éva"),    QStringLiteral("Ilona"),    QStringLiteral("Ír"),
        QStringLiteral("Olga"),   QStringLiteral("Ómolnár"),  QStringLiteral("Oszkár"),
        QStringLiteral("Ödön"),   QStringLiteral("Őri"),      QStringLiteral("Pál"),
        QStringLiteral("Sára"),   QStringLiteral("Štefan"),   QStringLiteral("Szabó"),
        QStringLiteral("Ulrik"),  QStringLiteral("Úri"),      QStringLiteral("Üllő"),
        QStringLiteral("Űr"),     QStringLiteral("Vilma"),    QStringLiteral("Żaneta"),
        QStringLiteral("Zsolt"),
    };
    QStringList shuffled = expected;
    // The reversed order puts each name in the wrong place, so the sort must move all of them.
    std::reverse(shuffled.begin(), shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString &a, const QString &b) { return HuCollation::Compare(a, b, true) < 0; });
    EXPECT_EQ(shuffled, expected);
}

TEST(CollationTest, NonLettersFollowTheCodePageBelowAllLetters)
{
    // Every non-letter must sort below "A" case-sensitively, and above the previous non-letter
    // case-insensitively; since bytes are visited in ascending order, this checks that code page
    // order is kept.
    const QString lowestLetter = QStringLiteral("A");
    QString previous;
    int previousByte = -1;
    for (const QChar c : CodePageCharacters()) {
        if (IsAlphabetLetter(c))
            continue;
        const QString text(c);
        const int byte = Cp1250::ByteOf(c);
        EXPECT_LT(Ordered(text, lowestLetter, false), 0) << byte;
        if (previousByte >= 0) {
            EXPECT_GT(Ordered(text, previous, true), 0) << byte << " after " << previousByte;
        }
        previous = text;
        previousByte = byte;
    }
}

TEST(CollationTest, EveryLetterOfTheCodePageFoldsToItsBaseLetter)
{
    // Ö and Ü stand as letters of their own, right after O and U.
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOÖPQRSTUÜVWXYZ");
    for (const QChar c : CodePageCharacters()) {
        if (!IsAlphabetLetter(c))
            continue;
        const QString text(c);
        const QChar base = ExpectedBase(c);
        // The test stops at the first letter whose expected base is missing from the alphabet.
        const qsizetype index = alphabet.indexOf(base);
        ASSERT_GE(index, 0) << text.toStdString();
        // A letter sorts no lower than its base, as Á against A shows.
        EXPECT_GE(Ordered(text, QString(base), true), 0) << text.toStdString();
        // A text sorts before any longer text that begins with it.
        EXPECT_LT(Ordered(text, text + QChar(u'a'), true), 0) << text.toStdString();
        if (index + 1 < alphabet.size()) {
            // A letter sorts below the next alphabet letter, as Á below B shows; Z has no next
            // letter and skips this check.
            EXPECT_LT(Ordered(text, alphabet.mid(index + 1, 1), true), 0) << text.toStdString();
        }
        // Equal letters: the rest of the text decides.
        EXPECT_GT(Ordered(text + QChar(u'b'), QString(base) + QChar(u'a'), true), 0) << text.toStdString();
    }
}

TEST(CollationTest, HungarianAccentsComeRightAfterThePlainLetter)
{
    // Consecutive entries must rise: within a letter, the Hungarian accents come first and the
    // other accents follow.
    const QStringList order = {
        QStringLiteral("a"), QStringLiteral("á"), QStringLiteral("ą"), QStringLiteral("â"),
        QStringLiteral("ä"), QStringLiteral("s"), QStringLiteral("š"), QStringLiteral("ß"),
        QStringLiteral("u"), QStringLiteral("ú"), QStringLiteral("ů"), QStringLiteral("ü"),
        QStringLiteral("ű"),
    };
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(Ordered(order[i - 1], order[i], true), 0) << order[i - 1].toStdString() << " / " << order[i].toStdString();
}

// Case-insensitive equality means equal up to case; case-sensitive equality means identical.
TEST(CollationTest, TellsEveryCharacterApart)
{
    // Every ordered pair of code page characters is compared, and the test stops at the first
    // mismatch.
    const QList<QChar> chars = CodePageCharacters();
    for (const QChar a : chars) {
        for (const QChar b : chars) {
            const bool sameLetter = a.toUpper() == b.toUpper();
            ASSERT_EQ(HuCollation::Compare(QString(a), QString(b), true) == 0, sameLetter) << int(a.unicode()) << " " << int(b.unicode());
            ASSERT_EQ(HuCollation::Compare(QString(a), QString(b), false) == 0, a == b) << int(a.unicode()) << " " << int(b.unicode());
        }
    }
}

TEST(CollationTest, CharactersOutsideTheCodePageSortLastByCodePoint)
{
    // õ lies outside the code page, so it sorts after ž; among characters outside the code page,
    // the order follows code points, so õ comes before Ω and Ω before the emoji.
    EXPECT_GT(Ordered(QStringLiteral("õ"), QStringLiteral("ž"), true), 0);
    EXPECT_LT(Ordered(QStringLiteral("õ"), QStringLiteral("Ω"), true), 0);
    EXPECT_LT(Ordered(QStringLiteral("Ω"), QStringLiteral("😀"), true), 0);
    // The same rule holds case-sensitively after a shared prefix.
    EXPECT_GT(Ordered(QStringLiteral("a😀"), QStringLiteral("aŻ"), false), 0);
}

TEST(CollationTest, InvalidUtf8IsOrderedAfterTextWithoutCrashing)
{
    const QByteArray valid[] = {QByteArray("a"), QByteArray("a\xE2\x82\xAC"), QByteArray("a\xC5\xBB"),
                                QByteArray("a\xC3\xA1")};
    const QByteArray invalid[] = {
        QByteArray("a\xFF"),          QByteArray("a\xC3"),     QByteArray("a\xC3\xC3"),
        QByteArray("a\xE2\x82"),      QByteArray("a\xC0\x80"), QByteArray("a\xED\xA0\x80"),
        QByteArray("a\xF4\x90\x80\x80"), QByteArray("a\x80"),
    };
    // Each malformed text must sort after every valid one, and must equal another malformed text
    // only when their bytes are identical.
    for (const QByteArray &bad : invalid) {
        for (const QByteArray &good : valid)
            EXPECT_GT(CompareBytes(bad, good), 0) << bad.toHex().toStdString();
        for (const QByteArray &other : invalid)
            EXPECT_EQ(CompareBytes(bad, other) == 0, bad == other) << bad.toHex().toStdString() << " / " << other.toHex().toStdString();
    }
}

TEST(CollationTest, SqliteIndexesUseTheCollations)
{
    sqlite3 *db = nullptr;
    // An in-memory database leaves no file behind.
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The collations must be registered before tables that name them are created.
    HuCollation::Register(db);
    const char *setup =
        "CREATE TABLE ci(name TEXT COLLATE HU_CI PRIMARY KEY);"
        "CREATE TABLE cs(name TEXT COLLATE HU_CS PRIMARY KEY);"
        "INSERT INTO ci VALUES ('Ötvös'), ('Ozsvát'), ('Ábel'), ('Pál'), ('abel');"
        "INSERT INTO cs VALUES ('abel'), ('ABEL');";
    ASSERT_EQ(sqlite3_exec(db, setup, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Under HU_CI, "ABEL" collides with the key "abel", while HU_CS accepted both "abel" and
    // "ABEL" in the setup.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO ci VALUES ('ABEL')", nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);

    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM ci ORDER BY name", -1, &stmt, nullptr), SQLITE_OK);
    QStringList names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    // "abel" comes before "Ábel" because the accent weighs more than the case.
    EXPECT_EQ(names, QStringList({QStringLiteral("abel"), QStringLiteral("Ábel"), QStringLiteral("Ozsvát"),
                                  QStringLiteral("Ötvös"), QStringLiteral("Pál")}));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(CollationTest, RegisterReportsFailure)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    HuCollation::Register(db);
    sqlite3_stmt *stmt = nullptr;
    // Stepping once leaves the UNION statement running, which makes the second registration fail.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT 1 UNION SELECT 2", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Collations cannot be replaced while a statement runs.
    EXPECT_THROW(HuCollation::Register(db), EDatabaseError);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

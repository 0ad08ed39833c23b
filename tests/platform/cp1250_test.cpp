/*
 * Checks the code page 1250 table, decoder and encoder against each other and against the system's
 * iconv converter. The upper half of the table must match iconv byte by byte. Every byte outside
 * the undefined list must decode to one character and encode back to itself, and exactly the
 * defined characters must count as representable. Further cases fix how encoding treats letters,
 * unrepresentable characters and NUL.
 */
#include "platform/tableengine/cp1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// The bytes the tests treat as undefined. Each must decode to U+FFFD, and their count sets how
// many characters IsRepresentable may accept.
constexpr unsigned char UndefinedBytes[] = {0x81, 0x83, 0x88, 0x90, 0x98};

// A linear scan of the list, so any byte below 0x80 is reported as defined.
bool IsUndefinedByte(int byte)
{
    for (const unsigned char undefined : UndefinedBytes) {
        if (byte == undefined)
            return true;
    }
    return false;
}

// The system's converter as an independent witness of the table.
char16_t IconvDecode(iconv_t converter, unsigned char byte)
{
    // Decodes one byte on its own. The output holds two UTF-16 units, but only the first is
    // returned. A failed conversion maps to Cp1250::Undefined so it compares equal to the table's
    // entry for an undefined byte.
    char in[1] = {char(byte)};
    char16_t out[2] = {};
    char *inPtr = in;
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof(out);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return Cp1250::Undefined;
    return out[0];
}

} // namespace

TEST(Cp1250Test, TableAgreesWithTheSystemConverter)
{
    // Skipped rather than failed when iconv on this platform lacks the encoding.
    iconv_t converter = iconv_open("UTF-16LE", "WINDOWS-1250");
    if (converter == iconv_t(-1))
        GTEST_SKIP() << "no WINDOWS-1250 converter on this system";
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // Resets the converter's state before each byte so that a failed conversion cannot affect
        // the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // The table is indexed from 0x80: byte 0x80 is entry 0 and byte 0xFF is entry 127.
        EXPECT_EQ(int(Cp1250::UpperHalf[byte - 0x80]), int(IconvDecode(converter, byte))) << "byte " << byte;
    }
    iconv_close(converter);
}

TEST(Cp1250Test, EveryDefinedByteRoundTrips)
{
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const QString decoded = Cp1250::Decode(QByteArray(1, char(byte)));
        // Each single byte, defined or not, must yield exactly one character.
        ASSERT_EQ(decoded.size(), 1);
        if (IsUndefinedByte(byte)) {
            EXPECT_EQ(decoded[0], QChar(0xFFFD)) << "byte " << byte;
            EXPECT_FALSE(Cp1250::IsRepresentable(decoded[0]));
            continue;
        }
        EXPECT_TRUE(Cp1250::IsRepresentable(decoded[0])) << "byte " << byte;
        // For every defined byte, including 0x00–0x7F, both ByteOf and Encode must invert Decode.
        EXPECT_EQ(Cp1250::ByteOf(decoded[0]), byte);
        EXPECT_EQ(Cp1250::Encode(decoded), QByteArray(1, char(byte)));
    }
}

TEST(Cp1250Test, OnlyTheCodePagesCharactersAreRepresentable)
{
    int representable = 0;
    // Walks all 65 536 UTF-16 code units, lone surrogates included.
    for (int code = 0; code <= 0xFFFF; ++code) {
        if (Cp1250::IsRepresentable(QChar(char16_t(code))))
            ++representable;
    }
    // 256 bytes minus the 5 undefined ones leaves 251 representable characters.
    EXPECT_EQ(representable, 256 - int(std::size(UndefinedBytes)));
}

TEST(Cp1250Test, EncodesHungarianLetters)
{
    const QString text = QStringLiteral("ÁRVÍZTŰRŐ tükörfúrógép");
    const QByteArray bytes = Cp1250::Encode(text);
    // Upper- and lower-case accented letters each map to a single byte, and decoding those bytes
    // must give the same text back.
    EXPECT_EQ(bytes, QByteArray("\xC1RV\xCDZT\xDBR\xD5 t\xFCk\xF6rf\xFAr\xF3g\xE9p"));
    EXPECT_EQ(Cp1250::Decode(bytes), text);
}

TEST(Cp1250Test, FindsTheFirstUnrepresentableCharacter)
{
    struct Case
    {
        QString text;
        int index;
    };
    // FirstUnrepresentable counts in UTF-16 units and returns -1 when nothing fails, including on
    // an empty string. The emoji in "ab😀" is a surrogate pair starting at index 2, and Ω is the
    // first unrepresentable unit in the last case, at index 5.
    const Case cases[] = {
        {QString(), -1},
        {QStringLiteral("Kovács Ödön – „Kft.” € 100 ×"), -1},
        {QStringLiteral("tűrő"), -1},
        // Latin-1 letters on the bytes where code page 1250 has ő and ű.
        {QStringLiteral("tõrû"), 1},
        {QStringLiteral("ab😀"), 2},
        {QStringLiteral("Ł€ŁŹ—ΩX"), 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Cp1250::FirstUnrepresentable(c.text), c.index) << c.text.toStdString();
}

TEST(Cp1250Test, EncodeReplacesUnrepresentableCharactersByOneQuestionMarkEach)
{
    // The emoji spans two UTF-16 units yet yields a single '?'. The õ, which is outside the code
    // page, also becomes one '?'.
    EXPECT_EQ(Cp1250::Encode(QStringLiteral("a😀bõ")), QByteArray("a?b?"));
    // ByteOf gives 0 for an unrepresentable character, so 0 alone does not mean NUL; only
    // IsRepresentable tells the two apart.
    EXPECT_EQ(Cp1250::ByteOf(QChar(0x00F5)), 0);
}

TEST(Cp1250Test, NulIsRepresentable)
{
    // NUL counts as representable and encodes to a real zero byte, not to '?'.
    EXPECT_TRUE(Cp1250::IsRepresentable(QChar(0)));
    EXPECT_EQ(Cp1250::ByteOf(QChar(0)), 0);
    EXPECT_EQ(Cp1250::Encode(QString(QChar(0))), QByteArray(1, '\0'));
}

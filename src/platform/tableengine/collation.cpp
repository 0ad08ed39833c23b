/*
 * Compares texts in a fixed order using three weight levels per character: primary, accent and
 * lower case. A table of Weight entries for code points below TableLimit is built at compile time
 * from the alphabet and the variant lists; HighWeight covers all other code points. The readers
 * turn UTF-16 or UTF-8 into code points. CompareText skips the identical prefix and then compares
 * weights in one pass. The UTF-8 form is registered with SQLite as two collations.
 */
#include "collation.h"

#include "cp1250.h"
#include "dberror.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

struct Weight
{
    std::uint32_t primary = 0;
    std::uint8_t accent = 0;
    std::uint8_t lowerCase = 0;
};

struct LetterForms
{
    char16_t upper;
    char16_t lower;
};

struct Variant
{
    char16_t upper;  // 0 when the letter has no upper case form
    char16_t lower;
    char16_t base;   // upper case form of the alphabet's letter
};

// Non-letters weigh their byte value, so every letter weighs more than any non-letter and any
// character outside the code page more than any letter.
constexpr std::uint32_t LetterBase = 0x100;
// A character outside the code page weighs OutsideBase plus its code point. That puts it above the
// letters (0x100 to 0x11B) and orders such characters by code point.
constexpr std::uint32_t OutsideBase = 0x200;
// Bytes that are no valid UTF-8 read as code points beyond Unicode.
constexpr char32_t InvalidByteBase = 0x110000;
// Code points below this are looked up in Weights; higher ones go through HighWeight.
constexpr char32_t TableLimit = 0x180;
// Hungarian forms get accent 1, while foreign variants get their byte, which is at least 0x80. So
// the plain letter (0) comes first, then the Hungarian form, then the others.
constexpr std::uint8_t HungarianAccent = 1;

// A letter's position gives its primary weight: O is 0x10E, Ö is 0x10F and P is 0x110.
constexpr std::array<LetterForms, 28> Alphabet = {{
    {u'A', u'a'}, {u'B', u'b'}, {u'C', u'c'}, {u'D', u'd'}, {u'E', u'e'}, {u'F', u'f'},
    {u'G', u'g'}, {u'H', u'h'}, {u'I', u'i'}, {u'J', u'j'}, {u'K', u'k'}, {u'L', u'l'},
    {u'M', u'm'}, {u'N', u'n'}, {u'O', u'o'}, {u'Ö', u'ö'}, {u'P', u'p'}, {u'Q', u'q'},
    {u'R', u'r'}, {u'S', u's'}, {u'T', u't'}, {u'U', u'u'}, {u'Ü', u'ü'}, {u'V', u'v'},
    {u'W', u'w'}, {u'X', u'x'}, {u'Y', u'y'}, {u'Z', u'z'},
}};

// Right after their plain letter.
constexpr std::array<Variant, 7> HungarianVariants = {{
    {u'Á', u'á', u'A'}, {u'É', u'é', u'E'}, {u'Í', u'í', u'I'}, {u'Ó', u'ó', u'O'},
    {u'Ú', u'ú', u'U'}, {u'Ő', u'ő', u'Ö'}, {u'Ű', u'ű', u'Ü'},
}};

// After the Hungarian forms, ordered among themselves by their byte in the code page.
constexpr std::array<Variant, 32> ForeignVariants = {{
    {u'Ą', u'ą', u'A'}, {u'Â', u'â', u'A'}, {u'Ă', u'ă', u'A'}, {u'Ä', u'ä', u'A'},
    {u'Ć', u'ć', u'C'}, {u'Ç', u'ç', u'C'}, {u'Č', u'č', u'C'},
    {u'Ď', u'ď', u'D'}, {u'Đ', u'đ', u'D'},
    {u'Ę', u'ę', u'E'}, {u'Ë', u'ë', u'E'}, {u'Ě', u'ě', u'E'},
    {u'Î', u'î', u'I'},
    {u'Ł', u'ł', u'L'}, {u'Ľ', u'ľ', u'L'}, {u'Ĺ', u'ĺ', u'L'},
    {u'Ń', u'ń', u'N'}, {u'Ň', u'ň', u'N'},
    {u'Ô', u'ô', u'O'},
    {u'Ŕ', u'ŕ', u'R'}, {u'Ř', u'ř', u'R'},
    {u'Š', u'š', u'S'}, {u'Ś', u'ś', u'S'}, {u'Ş', u'ş', u'S'}, {0, u'ß', u'S'},
    {u'Ť', u'ť', u'T'}, {u'Ţ', u'ţ', u'T'},
    {u'Ů', u'ů', u'U'},
    {u'Ý', u'ý', u'Y'},
    {u'Ž', u'ž', u'Z'}, {u'Ź', u'ź', u'Z'}, {u'Ż', u'ż', u'Z'},
}};

// Compile-time linear search of the code page; gives 0 for a code at or above 0x80 that has no
// byte.
constexpr std::uint8_t ByteOfConst(char16_t code)
{
    for (std::size_t i = 0; i < Cp1250::UpperHalf.size(); ++i) {
        if (Cp1250::UpperHalf[i] == code)
            return std::uint8_t(0x80 + i);
    }
    return code < 0x80 ? std::uint8_t(code) : 0;
}

// Every base in both variant lists is in Alphabet, so this never returns 0 for them.
constexpr std::uint32_t LetterWeight(char16_t base)
{
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        if (Alphabet[i].upper == base)
            return LetterBase + std::uint32_t(i);
    }
    return 0;
}

using WeightTable = std::array<Weight, TableLimit>;

// Both forms share primary and accent; only the lower form gets lowerCase 1, so upper case comes
// first on the third level. A zero upper form, as for ß, is skipped.
constexpr void SetLetter(WeightTable &table, LetterForms forms, Weight weight)
{
    if (forms.upper != 0)
        table[forms.upper] = weight;
    weight.lowerCase = 1;
    table[forms.lower] = weight;
}

template <std::size_t N>
constexpr void SetVariants(WeightTable &table, const std::array<Variant, N> &variants, bool hungarian)
{
    for (const Variant &v : variants) {
        // ß has no upper form, so its lower form's byte is used.
        const std::uint8_t accent = hungarian ? HungarianAccent : ByteOfConst(v.upper != 0 ? v.upper : v.lower);
        SetLetter(table, {v.upper, v.lower}, {LetterWeight(v.base), accent, 0});
    }
}

constexpr WeightTable MakeWeightTable()
{
    // Later passes overwrite earlier ones. For example, 'a' first gets 0x61 from the ASCII pass,
    // then the letter pass gives it 0x100 with lowerCase 1.
    WeightTable table{};
    for (char32_t code = 0; code < TableLimit; ++code)
        table[code].primary = OutsideBase + code;
    for (char16_t code = 0; code < 0x80; ++code)
        table[code].primary = code;
    for (std::size_t i = 0; i < Cp1250::UpperHalf.size(); ++i) {
        // Upper-half characters at or above TableLimit are left to HighWeight.
        if (Cp1250::UpperHalf[i] < TableLimit)
            table[Cp1250::UpperHalf[i]].primary = std::uint32_t(0x80 + i);
    }
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        SetLetter(table, Alphabet[i], {LetterBase + std::uint32_t(i), 0, 0});
    SetVariants(table, HungarianVariants, true);
    SetVariants(table, ForeignVariants, false);
    return table;
}

constexpr WeightTable Weights = MakeWeightTable();

// The few characters of the code page above the table are all punctuation and symbols.
Weight HighWeight(char32_t code)
{
    // Characters beyond the basic plane, and invalid bytes read as 0x110000 and up, get
    // OutsideBase plus the code, so they sort after every other character.
    const unsigned char byte = code <= 0xFFFF ? Cp1250::ByteOf(QChar(char16_t(code))) : 0;
    return {byte != 0 ? byte : OutsideBase + code, 0, 0};
}

inline Weight WeightOf(char32_t code)
{
    return code < TableLimit ? Weights[code] : HighWeight(code);
}

inline bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

class Utf8Reader
{
public:
    // A negative length reads as empty text.
    Utf8Reader(const char *text, int length)
        : m_p(reinterpret_cast<const unsigned char *>(text)), m_end(m_p + (length > 0 ? length : 0)) {}
    bool AtEnd() const { return m_p == m_end; }
    void SkipCommonPrefix(Utf8Reader &other);
    // The caller must check AtEnd first; ASCII takes the single-byte path.
    char32_t Next()
    {
        const unsigned char lead = *m_p;
        if (lead < 0x80) {
            ++m_p;
            return lead;
        }
        return NextMultiByte();
    }

private:
    char32_t NextMultiByte();
    const unsigned char *m_p;
    const unsigned char *m_end;
};

struct SequenceForm
{
    int length;
    char32_t leadBits;
    char32_t minimum;
};

// Leads C0, C1 and F5 to FF have no form, so they always read as invalid.
constexpr SequenceForm FormOf(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, char32_t(lead & 0x1F), 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, char32_t(lead & 0x0F), 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, char32_t(lead & 0x07), 0x10000};
    return {0, 0, 0};
}

// Accepts only the shortest encodings of real code points (no surrogates), so that different
// byte strings never read as the same text; a bad byte reads as one code point of its own.
char32_t Utf8Reader::NextMultiByte()
{
    const SequenceForm form = FormOf(*m_p);
    // A sequence cut short by the end of the text is invalid.
    bool valid = form.length > 0 && m_end - m_p >= form.length;
    char32_t code = form.leadBits;
    for (int i = 1; valid && i < form.length; ++i) {
        valid = IsContinuation(m_p[i]);
        code = (code << 6) | (m_p[i] & 0x3F);
    }
    // The minimum rejects overlong forms. For example, E0 80 80 decodes to 0, which is below
    // 0x800, so it is invalid.
    valid = valid && code >= form.minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid)
        return InvalidByteBase + *m_p++;
    m_p += form.length;
    return code;
}

class Utf16Reader
{
public:
    explicit Utf16Reader(const QString &text)
        : m_p(reinterpret_cast<const char16_t *>(text.constData())), m_end(m_p + text.size()) {}
    bool AtEnd() const { return m_p == m_end; }
    void SkipCommonPrefix(Utf16Reader &other);
    char32_t Next()
    {
        const char16_t unit = *m_p++;
        // An unpaired surrogate reads as its own code unit.
        if (QChar::isHighSurrogate(unit) && m_p != m_end && QChar::isLowSurrogate(*m_p))
            return QChar::surrogateToUcs4(unit, *m_p++);
        return unit;
    }

private:
    const char16_t *m_p;
    const char16_t *m_end;
};

template <typename Unit>
std::ptrdiff_t CommonPrefixLength(const Unit *a, const Unit *endA, const Unit *b, const Unit *endB)
{
    const std::ptrdiff_t limit = std::min(endA - a, endB - b);
    std::ptrdiff_t length = 0;
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

// Identical characters weigh the same on every level. A character always begins after an
// ASCII byte, so the skip stops at the last one.
void Utf8Reader::SkipCommonPrefix(Utf8Reader &other)
{
    std::ptrdiff_t length = CommonPrefixLength(m_p, m_end, other.m_p, other.m_end);
    // For example, "abé" and "abê" share the bytes 61 62 C3; the skip backs off to 2, so é and ê
    // are still decoded whole.
    while (length > 0 && m_p[length - 1] >= 0x80)
        --length;
    m_p += length;
    other.m_p += length;
}

void Utf16Reader::SkipCommonPrefix(Utf16Reader &other)
{
    std::ptrdiff_t length = CommonPrefixLength(m_p, m_end, other.m_p, other.m_end);
    // Keeps a surrogate pair from being split across the skip.
    if (length > 0 && QChar::isHighSurrogate(m_p[length - 1]))
        --length;
    m_p += length;
    other.m_p += length;
}

inline int Sign(std::uint32_t a, std::uint32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// One pass: the primary weights decide at once; the first accent and case differences are
// kept for when the primary weights of the whole texts are equal.
template <typename Reader>
int CompareText(Reader a, Reader b, bool caseInsensitive)
{
    a.SkipCommonPrefix(b);
    int accent = 0;
    int letterCase = 0;
    while (!a.AtEnd() && !b.AtEnd()) {
        const Weight wa = WeightOf(a.Next());
        const Weight wb = WeightOf(b.Next());
        // The first primary difference decides the result at once.
        if (wa.primary != wb.primary)
            return Sign(wa.primary, wb.primary);
        // Only the first accent difference counts. For example, "éa" against "eá" differs first at
        // é against e, giving 1.
        if (accent == 0)
            accent = Sign(wa.accent, wb.accent);
        if (letterCase == 0)
            letterCase = Sign(wa.lowerCase, wb.lowerCase);
    }
    if (!a.AtEnd() || !b.AtEnd())
        return a.AtEnd() ? -1 : 1;
    // An accent difference outranks a case difference; case-insensitive comparison ignores case
    // entirely.
    if (accent != 0 || caseInsensitive)
        return accent;
    return letterCase;
}

int CompareCaseSensitive(void *, int lenA, const void *a, int lenB, const void *b)
{
    return HuCollation::CompareUtf8(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB, false);
}

int CompareCaseInsensitive(void *, int lenA, const void *a, int lenB, const void *b)
{
    return HuCollation::CompareUtf8(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB, true);
}

void RegisterOne(sqlite3 *db, const char *name, int (*compare)(void *, int, const void *, int, const void *))
{
    // SQLITE_UTF8 makes SQLite hand the comparators UTF-8 bytes. No user data or destructor is
    // passed.
    if (sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, compare, nullptr) != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("A(z) %1 rendezési sorrend nem állítható be: %2")
                                 .arg(QString::fromLatin1(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

namespace HuCollation {

int Compare(const QString &a, const QString &b, bool caseInsensitive)
{
    return CompareText(Utf16Reader(a), Utf16Reader(b), caseInsensitive);
}

int CompareUtf8(const char *a, int lenA, const char *b, int lenB, bool caseInsensitive)
{
    return CompareText(Utf8Reader(a, lenA), Utf8Reader(b, lenB), caseInsensitive);
}

void Register(sqlite3 *db)
{
    RegisterOne(db, CaseSensitiveName, CompareCaseSensitive);
    RegisterOne(db, CaseInsensitiveName, CompareCaseInsensitive);
}

} // namespace HuCollation

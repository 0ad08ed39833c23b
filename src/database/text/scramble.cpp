#include "database/text/scramble.h"

#include "platform/tableengine/cp1250.h"

namespace {

// Symbol d stands for the digit d. Stored keys can only be read back with this same table.
constexpr char16_t DigitSymbols[10] = {u'K', u'd', u'R', u'w', u'#', u'q', u'Z', u'!', u'f', u'M'};

// Characters and key characters count by their code page 1250 code, as the stored keys did.
int Code(QChar c)
{
    return Cp1250::ByteOf(c);
}

// The key character used at position (counted from 1): the one at position mod length of the
// key, counted from 1; position 0 stands for none.
int KeyCode(const QString &key, int position)
{
    if (key.isEmpty())
        return 0;
    const int index = position % key.size();
    return index == 0 ? 0 : Code(key.at(index - 1));
}

QChar Symbol(int digit)
{
    return QChar(DigitSymbols[digit]);
}

} // namespace

QString ScrambleText(const QString &text, const QString &key)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        const int value = Code(text.at(i)) + KeyCode(key, i + 1) + 379;
        result += Symbol(value / 100 % 10);
        result += Symbol(value / 10 % 10);
        result += Symbol(value % 10);
    }
    return result;
}

QString UnscrambleText(const QString &scrambled, const QString &key)
{
    QByteArray bytes;
    for (int group = 1; group * 3 <= scrambled.size(); ++group) {
        const int start = (group - 1) * 3;
        const int value = 100 * SymbolToDigit(scrambled.at(start)) + 10 * SymbolToDigit(scrambled.at(start + 1))
                          + SymbolToDigit(scrambled.at(start + 2)) - KeyCode(key, group) - 379;
        bytes += char(value & 0xFF);
    }
    return Cp1250::Decode(bytes);
}

int SymbolToDigit(QChar symbol)
{
    for (int digit = 9; digit >= 0; --digit) {
        if (symbol == Symbol(digit))
            return digit;
    }
    return 99;
}

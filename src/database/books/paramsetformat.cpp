/*
 * Describes the blocks of a parameter-set file in file order: eight named master tables, then the
 * numbered tables T01 to T19, then ALT, twenty-eight in all. Membership tests scan that list.
 */
#include "database/books/paramsetformat.h"

#include <algorithm>

namespace ParamSetFormat {

std::vector<Block> Blocks()
{
    std::vector<Block> blocks = {
        {QStringLiteral("AFT"), QStringLiteral(";ÁFA típus")},
        {QStringLiteral("NAP"), QStringLiteral(";Főkönyvi törzs")},
        {QStringLiteral("KKA"), QStringLiteral(";Költségvetési kapcsolat")},
        {QStringLiteral("ADO"), QStringLiteral(";Adótábla")},
        {QStringLiteral("AKK"), QStringLiteral(";Automatikus kontírozási kódok")},
        {QStringLiteral("OSZ"), QStringLiteral(";Oszlop típus")},
        {QStringLiteral("TBL"), QStringLiteral(";Táblázat típus")},
        {QStringLiteral("HOO"), QStringLiteral(";Havi összesítő")},
    };
    // Pads the number to two digits: 3 gives code "T03" with comment ";Táblázat 3".
    for (int number = 1; number <= 19; ++number)
        blocks.push_back({QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0')),
                          QStringLiteral(";Táblázat %1").arg(number)});
    blocks.push_back({QStringLiteral("ALT"), QStringLiteral(";Általános beállítások")});
    return blocks;
}

bool IsSetCode(const QString &code)
{
    // Rebuilds the list on every call; the code must match exactly, case and blanks included.
    const std::vector<Block> blocks = Blocks();
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [&code](const Block &block) { return block.Code == code; });
}

QString TrimRight(const QString &text)
{
    qsizetype end = text.size();
    // Only trailing blanks go: "AB  " gives "AB", an all-blank text gives an empty one, and
    // leading blanks stay.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace ParamSetFormat

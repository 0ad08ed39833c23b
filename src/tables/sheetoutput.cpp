#include "sheetoutput.h"

#include "platform/tableengine/formatfloat.h"

#include <array>
#include <cmath>

bool TSheetOutput::IsShown(int column) const
{
    const std::array<bool, SheetValueColumns> shown = {Columns.AKELL, Columns.BKELL, Columns.CKELL};
    return shown.at(column);
}

QString TSheetOutput::Title(int column) const
{
    const std::array<QString, SheetValueColumns> titles = {Columns.AMEGN, Columns.BMEGN, Columns.CMEGN};
    return titles.at(column);
}

QString TSheetOutput::Text(const TTablazat2SorAdat &row) const
{
    return Language == 1 ? row.K25 : row.K2;
}

QString TSheetOutput::Number(double value)
{
    // Whole numbers (the usual forint values) have the same text without the general
    // format's digit search.
    constexpr double WholeLimit = 1e15;
    if (value == std::trunc(value) && std::abs(value) < WholeLimit && value != 0)
        return QString::number(qint64(value));
    return FormatFloat(QString(), value);
}

double TSheetOutput::Value(const TTablazat2SorAdat &row, int column)
{
    const std::array<double, SheetValueColumns> values = {row.A, row.B, row.C};
    return values.at(column);
}

int HtmlFontSize(int points)
{
    // The smallest point size of sizes 2..7.
    constexpr std::array<int, 6> from = {9, 11, 13, 17, 22, 28};
    int size = 1;
    for (const int bound : from)
        if (points >= bound)
            ++size;
    return size;
}

TSheetColumnWidths::TSheetColumnWidths(int tableWidth)
    : Table(tableWidth), Number(tableWidth / 13), Value(tableWidth * 2 / 13)
{
    Name = tableWidth - Number - SheetValueColumns * Value;
}

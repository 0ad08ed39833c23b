/*
 * Derives a one-letter check character (BIZKOD) for a row. The row kind picks a fixed list of
 * columns, and each column of the dataset's current row is turned into text by its conversion. The
 * texts are joined, and the one bits of their code page 1250 bytes are counted modulo 57 into a
 * letter. StampBizKod writes that letter into the pending row, so it must run after every checked
 * column is set and before Post.
 */
#include "database/books/checkchar.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/dataset.h"

#include <exception>
#include <span>

namespace {

constexpr int CheckCharCount = 57;
constexpr int FirstCheckChar = 65;

enum class TConversion { Integer, Float, Date, Text };

struct TCheckedColumn
{
    const char *name;
    TConversion conversion;
};

constexpr auto I = TConversion::Integer;
constexpr auto F = TConversion::Float;
constexpr auto D = TConversion::Date;
constexpr auto T = TConversion::Text;

// The character is a sum of bit counts over all bytes, so the order of these lists does not change
// it. Adding or removing a column, or giving one another conversion, does change it, and rows
// stamped before then no longer match.
constexpr TCheckedColumn ArcColumns[] = {
    {"FIOKKOD", I}, {"AR03", T}, {"KONYVD", D}, {"AR08", T}, {"AR10", T}, {"AR12", T},
    {"AR14", T}, {"AR16", T}, {"PKOD", I}, {"AR18", F}, {"EGYEZ", I}, {"HIV", T}, {"PBI", T},
    {"DNEM", T}, {"BANKKOD", I}, {"DARF", F}, {"ARFTIP", T}, {"DERT", F}, {"KUSER", I}};

constexpr TCheckedColumn NfolyoColumns[] = {
    {"FIOKKOD", I}, {"F02", T}, {"F03", T}, {"PKOD", I}, {"F04", T}, {"Megjegyzes", T},
    {"F05", D}, {"F06", F}, {"F07", F}, {"AFAKEY", I}, {"F08", T}, {"F09", D}, {"F10", T},
    {"F11", D}, {"EGYEZ", I}, {"EVSZAM", I}, {"BANKKOD", I}, {"DERT", F}, {"DNEM", T},
    {"ARFTIP", T}, {"DARF", F}, {"DKEREK", F}, {"KIPONT", I}, {"KUSER", I}};

constexpr TCheckedColumn AnaColumns[] = {
    {"AFA1", T}, {"EGYEZ", I}, {"EV", I}, {"AFA3", T}, {"AFA5", F}, {"AFA6", F},
    {"AFAKEY", I}, {"AFA7", F}, {"AFA8", F}, {"AFA9", T}};

// An unknown kind gives an empty span, which ComputeBizKod turns into an empty character.
std::span<const TCheckedColumn> ColumnsOfKind(int kind)
{
    switch (kind) {
    case ArcRowKind: return ArcColumns;
    case NfolyoRowKind: return NfolyoColumns;
    case AnaRowKind: return AnaColumns;
    default: return {};
    }
}

// The fixed number and date texts keep the character the same on every machine.
QString ColumnText(const TDataSet &dataset, const TCheckedColumn &column)
{
    const TField *field = dataset.FieldByName(QString::fromLatin1(column.name));
    switch (column.conversion) {
    case TConversion::Integer: return QString::number(field->AsInteger());
    case TConversion::Float: return FloatToStr(field->AsFloat());
    case TConversion::Date: return DateTimeUtil::DateToStr(field->AsDateTime());
    case TConversion::Text: break;
    }
    return field->AsString();
}

} // namespace

quint8 CountOneBits(quint8 b)
{
    quint8 count = 0;
    // Halves b each step and adds the bit shifted out: b = 6 (binary 110) adds 0, 1, 1 and gives
    // 2.
    for (; b != 0; b /= 2)
        count += b % 2;
    return count;
}

QString ComputeCheckChar(const QString &text)
{
    int sum = 0;
    for (const char byte : Cp1250::Encode(text))
        sum += CountOneBits(quint8(byte));
    // The sum is never negative, so the code lies in 65..121. For example, "A" is one byte 65 with
    // two one bits, giving 2 % 57 + 65 = 67, "C".
    return QString(QChar(sum % CheckCharCount + FirstCheckChar));
}

QString ComputeBizKod(const TDataSet &dataset, int kind)
{
    const std::span<const TCheckedColumn> columns = ColumnsOfKind(kind);
    if (columns.empty())
        return QString();
    try {
        QString text;
        for (const TCheckedColumn &column : columns)
            text += ColumnText(dataset, column);
        return ComputeCheckChar(text);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ComputeBizKod:" << kind << error.what();
        return QString();
    }
}

void StampBizKod(TDataSet &dataset, int kind)
{
    // An empty result from ComputeBizKod is written as is, leaving BIZKOD empty.
    dataset.FieldByName(QStringLiteral("BIZKOD"))->SetAsString(ComputeBizKod(dataset, kind));
}

/*
 * Writes a year's parameter tables into one CP1250-encoded text file. Each block from Blocks()
 * whose year table exists and holds rows adds its comment line, a tag line with the block code,
 * and one line per record in which every value ends with the separator. All lines are built in
 * memory and saved only after every block has been read, through QSaveFile, so a failure leaves
 * any existing file unchanged. A value containing the separator or a line break aborts the whole
 * write, because reading it back would shift the columns.
 */
#include "database/books/zkdb.h"

#include "database/context/kozoswintools.h"
#include "database/books/paramsetformat.h"
#include "database/text/stringhelpers.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/tablefile.h"

#include <QSaveFile>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

using namespace ParamSetFormat;

bool IsHasznalt(const TField &field)
{
    // Upper-casing makes the match case-insensitive, so "Hasznalt" counts too.
    return field.FieldName().toUpper() == QLatin1String("HASZNALT");
}

bool IsNumberColumn(TFieldType type)
{
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftFloat;
}

// General format, 15 significant digits, '.' whatever the program's decimal separator is.
QString NumberText(double value)
{
    return FloatToStr(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString RawValueText(const TField &field)
{
    // A null field gives an empty text, which ValueText then turns into "0" or a space.
    if (field.IsNull())
        return QString();
    switch (field.DataType()) {
    case TFieldType::ftFloat:
        return NumberText(field.AsFloat());
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        // Only trailing spaces are dropped; leading spaces stay part of the value.
        return TrimRight(field.AsString());
    default:
        return field.AsString();
    }
}

// The journal columns go without their turnovers and VAT percents, and no row goes as used.
QString ValueText(const TField &field, bool journalColumns)
{
    // The HASZNALT check comes first, so that column is "0" whatever its type.
    if (IsHasznalt(field) || (journalColumns && field.DataType() == TFieldType::ftFloat))
        return QStringLiteral("0");
    const QString text = RawValueText(field);
    // A blank value never leaves an empty field: a null integer becomes "0", and an empty string
    // becomes " ".
    if (text.trimmed().isEmpty())
        return IsNumberColumn(field.DataType()) ? QStringLiteral("0") : QStringLiteral(" ");
    return text;
}

bool BreaksColumns(const QString &value)
{
    return value.contains(Separator) || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

QString BrokenValueMessage(const QString &tableName, int row, const QString &field, const QString &value)
{
    return QStringLiteral("A(z) %1 tábla %2. sorában a(z) %3 mező értéke („%4”) „|” jelet vagy sortörést "
                          "tartalmaz. A paraméter állomány nem készült el, mert olvasáskor elcsúsznának "
                          "az oszlopok. Javítsa az értéket, és próbálja újra!")
        .arg(tableName)
        .arg(row)
        .arg(field, value);
}

QString RecordLine(const TTable &table, bool journalColumns, const QString &tableName, int row)
{
    // The tag is padded to TagWidth, so the first value always starts at the same column.
    QString line = PadRight(FieldsTag, TagWidth);
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField &field = *table.Fields(i);
        const QString value = ValueText(field, journalColumns);
        if (BreaksColumns(value))
            throw std::runtime_error(BrokenValueMessage(tableName, row, field.FieldName(), value).toStdString());
        line += value + Separator;
    }
    return line;
}

// The block of one table, nothing when the table is missing or empty.
void AppendBlock(TTable &table, int year, const Block &block, QStringList &lines)
{
    // The same TTable serves every block and is still open from the previous one, so it is closed
    // before its name changes.
    table.Close();
    const QString tableName = TZKDB::YearCodeTableName(year, block.Code);
    if (!TableFile::Exists(table.DatabaseName(), tableName))
        return;
    table.SetTableName(tableName);
    table.Open();
    if (table.IsEmpty())
        return;
    lines << block.Comment << TableTag + block.Code;
    // Only the "NAP" block drops its float columns, through ValueText.
    const bool journalColumns = block.Code == QLatin1String("NAP");
    int row = 0;
    for (table.First(); !table.Eof(); table.Next())
        lines << RecordLine(table, journalColumns, tableName, ++row);
}

void SaveLines(const QString &filePath, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + LineEnd;
    const QByteArray bytes = Cp1250::Encode(text);
    QSaveFile file(filePath);
    // A short write also counts as a failure; until commit() succeeds, the target file is not
    // replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("A(z) %1 fájl nem írható: %2")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
}

} // namespace

bool TZKDB::WriteParamSet(TTable &table, int year, const QString &setName, const QString &filePath,
                          QString &error)
{
    const std::vector<Block> blocks = Blocks();
    // The progress advances one step per block, including blocks whose table is missing or empty.
    KozosWinTools->StartProgress(1, int(blocks.size()));
    bool ok = false;
    try {
        table.Close();
        table.SetDatabaseName(DataDir);
        table.SetReadOnly(true);
        QStringList lines;
        if (!setName.trimmed().isEmpty())
            lines << PadRight(NameTag, TagWidth) + setName;
        for (const Block &block : blocks) {
            AppendBlock(table, year, block, lines);
            KozosWinTools->StepProgress(1);
        }
        table.Close();
        SaveLines(filePath, lines);
        ok = true;
    } catch (const std::exception &failure) {
        // A failure can come in the middle of a block, with the table still open.
        CloseTable(table);
        error = QString::fromUtf8(failure.what());
        qCWarning(lcDatabase) << error;
    }
    // The progress is hidden on both the success path and the failure path.
    KozosWinTools->HideProgress();
    return ok;
}

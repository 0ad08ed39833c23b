/*
 * Writes and reads parameter-set files, which are text files carrying a year's master tables as
 * one block per table, encoded with Cp1250. WriteParamSet walks the fixed list of block codes and
 * opens each year table read-only through the caller's table. It turns every record into a
 * "^fields" line of values each ended by "|", then saves all lines at once. ImportParamSet finds
 * the named set's file in the program directory and hands its lines one by one to a reader. The
 * reader switches table on each "^tablename" line and appends the following records, but only into
 * known tables that exist and are still empty. Failures inside are thrown as exceptions, which
 * both entry points catch and turn into a false result and a message.
 */
#include "zkdb.h"

#include "kozoswintools.h"
#include "progdir.h"
#include "rowaccess.h"
#include "stringhelpers.h"

#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/tablefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// Every line starts with a tag padded to this width, and values or the table code begin right
// after it: "^fields" (7 characters) is padded with three spaces.
constexpr int TagWidth = 10;
// A "^tablename" line's code is read as exactly this many characters after the tag, e.g. "AFT" or
// "T05".
constexpr int CodeLength = 3;
const QString NameTag = QStringLiteral("^name");
const QString TableTag = QStringLiteral("^tablename");
const QString FieldsTag = QStringLiteral("^fields");
const QString Separator = QStringLiteral("|");
const QString LineEnd = QStringLiteral("\r\n");

// Code names the year table and follows the "^tablename" tag; Comment goes on its own line before
// the block and is skipped on reading, because its first ten characters match no tag.
struct ParamSetBlock
{
    QString Code;
    QString Comment;
};

// The master tables of a year in the order of the file.
std::vector<ParamSetBlock> ParamSetBlocks()
{
    // The fixed codes come first, then T01 to T19, then ALT last, and writing follows this order;
    // e.g. number 5 gives code "T05" with comment ";Táblázat 5".
    std::vector<ParamSetBlock> blocks = {
        {QStringLiteral("AFT"), QStringLiteral(";ÁFA típus")},
        {QStringLiteral("NAP"), QStringLiteral(";Főkönyvi törzs")},
        {QStringLiteral("KKA"), QStringLiteral(";Költségvetési kapcsolat")},
        {QStringLiteral("ADO"), QStringLiteral(";Adótábla")},
        {QStringLiteral("AKK"), QStringLiteral(";Automatikus kontírozási kódok")},
        {QStringLiteral("OSZ"), QStringLiteral(";Oszlop típus")},
        {QStringLiteral("TBL"), QStringLiteral(";Táblázat típus")},
        {QStringLiteral("HOO"), QStringLiteral(";Havi összesítő")},
    };
    for (int number = 1; number <= 19; ++number)
        blocks.push_back({QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0')),
                          QStringLiteral(";Táblázat %1").arg(number)});
    blocks.push_back({QStringLiteral("ALT"), QStringLiteral(";Általános beállítások")});
    return blocks;
}

// A set's file comes from outside the company: only the master tables a set can carry are
// filled from it, never the postings, whatever code a line names.
bool IsParamSetCode(const QString &code)
{
    // The list is rebuilt on every call, so each table line of an import builds it once.
    const std::vector<ParamSetBlock> blocks = ParamSetBlocks();
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [&code](const ParamSetBlock &block) { return block.Code == code; });
}

QString TrimRight(const QString &text)
{
    // Only trailing whitespace is cut, so "  AB  " becomes "  AB" and leading blanks of a value
    // survive.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

bool IsHasznalt(const TField &field)
{
    // Upper-casing makes the match ignore letter case, so "Hasznalt" counts too.
    return field.FieldName().toUpper() == QLatin1String("HASZNALT");
}

bool IsNumberColumn(TFieldType type)
{
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftFloat;
}

// General format, 15 significant digits, '.' whatever the program's decimal separator is.
QString NumberText(double value)
{
    // Any comma the conversion yields becomes a dot, so 12,5 is written as 12.5.
    return FloatToStr(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString RawValueText(const TField &field)
{
    // A null field gives empty text, which ValueText then turns into "0" or a single space.
    if (field.IsNull())
        return QString();
    switch (field.DataType()) {
    case TFieldType::ftFloat:
        return NumberText(field.AsFloat());
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return TrimRight(field.AsString());
    default:
        return field.AsString();
    }
}

// The journal columns go without their turnovers and VAT percents, and no row goes as used.
QString ValueText(const TField &field, bool journalColumns)
{
    // These checks run before the empty check, so such fields are written as "0" whether null or
    // not.
    if (IsHasznalt(field) || (journalColumns && field.DataType() == TFieldType::ftFloat))
        return QStringLiteral("0");
    const QString text = RawValueText(field);
    // A blank value becomes "0" in number columns and one space elsewhere, so no value between two
    // separators is ever empty.
    if (text.trimmed().isEmpty())
        return IsNumberColumn(field.DataType()) ? QStringLiteral("0") : QStringLiteral(" ");
    return text;
}

bool BreaksColumns(const QString &value)
{
    // A "|" would split the value into two columns on reading and a line break would split the
    // record line, so either stops the export.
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
    // Each value is followed by "|", so fields a, b, c give "^fields   a|b|c|"; on reading, the
    // split yields one extra empty item, which no field takes.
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
void AppendBlock(TTable &table, int year, const ParamSetBlock &block, QStringList &lines)
{
    // The same table object is reused for every block, so it is closed before its name changes.
    table.Close();
    const QString tableName = TZKDB::YearCodeTableName(year, block.Code);
    // A table missing from the data directory is skipped silently.
    if (!TableFile::Exists(table.DatabaseName(), tableName))
        return;
    table.SetTableName(tableName);
    table.Open();
    if (table.IsEmpty())
        return;
    // TableTag is exactly ten characters, so "^tablename" + "AFT" puts the code at the column
    // where the reader takes it.
    lines << block.Comment << TableTag + block.Code;
    // Only the NAP block has its float columns zeroed.
    const bool journalColumns = block.Code == QLatin1String("NAP");
    // Row numbers count from 1 and appear only in the error message.
    int row = 0;
    for (table.First(); !table.Eof(); table.Next())
        lines << RecordLine(table, journalColumns, tableName, ++row);
}

// Every line, the last one included, ends in CRLF before the text is encoded.
void SaveLines(const QString &filePath, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + LineEnd;
    const QByteArray bytes = Cp1250::Encode(text);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file as it was.
    QSaveFile file(filePath);
    // A short write counts as a failure just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("A(z) %1 fájl nem írható: %2")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
}

QStringList ReadLines(const QString &filePath)
{
    QFile file(filePath);
    // A failed open leaves its error set too.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An empty but readable file gives no error and no lines.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("A(z) %1 paraméter állomány nem olvasható: %2")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
    // CRLF is tried first, so it counts as one break and not two; a lone CR or LF also ends a
    // line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Cp1250::Decode(bytes).split(lineBreak);
    // Only the single empty item after the final line end is dropped; earlier blank lines stay and
    // the reader ignores them.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Value n of a record line: the text between the n-th and the next "|" after the tag field.
QStringList FieldValues(const QString &line)
{
    // A line no longer than its tag has no values, so AddRow fills every field with empty text.
    if (line.size() <= TagWidth)
        return {};
    return line.mid(TagWidth).split(Separator);
}

// Loads the record lines of a parameter-set file into the year's empty tables.
class ParamSetReader
{
public:
    // The log is held by reference and must outlive the reader; failures are appended to the
    // caller's list.
    ParamSetReader(const QString &dataDir, int year, QStringList &log)
        : m_dataDir(dataDir), m_year(year), m_log(log) {}

    void ReadLine(const QString &line, int lineNumber)
    {
        // Lines with other tags, such as "^name" or comments, are skipped, as are record lines
        // while no table is importing.
        const QString tag = line.left(TagWidth).trimmed();
        if (tag == TableTag)
            StartTable(line.mid(TagWidth, CodeLength));
        else if (tag == FieldsTag && m_importing)
            AddRow(FieldValues(line), lineNumber);
    }

    // Must run after the last line, or the last block's table stays open.
    void Finish() { CloseTable(); }
    bool RowsFailed() const { return m_rowsFailed; }

private:
    void CloseTable()
    {
        m_importing = false;
        // CloseTable also runs at the first table line, before any table was opened, hence the
        // check.
        if (m_table.Active())
            m_table.Close();
    }

    void StartTable(const QString &code)
    {
        CloseTable();
        // Unknown codes, postings included, leave importing off, so their records are dropped.
        if (!IsParamSetCode(code))
            return;
        const QString tableName = TZKDB::YearCodeTableName(m_year, code);
        if (!TableFile::Exists(m_dataDir, tableName))
            return;
        m_table.SetDatabaseName(m_dataDir);
        m_table.SetTableName(tableName);
        m_table.Open();
        // A table that already has rows is left untouched, and its block's records are skipped.
        m_importing = m_table.IsEmpty();
    }

    void AddRow(const QStringList &values, int lineNumber)
    {
        // Each record is posted on its own: a failing one is cancelled and logged, later lines
        // still load, and the failure flag makes the import report false.
        try {
            m_table.Append();
            for (int i = 0; i < m_table.FieldCount(); ++i)
                SetValue(*m_table.Fields(i), i < values.size() ? values.at(i) : QString());
            m_table.Post();
        } catch (const std::exception &error) {
            RowAccess::CancelQuietly(m_table);
            m_rowsFailed = true;
            m_log.append(QStringLiteral("%1: a paraméter állomány %2. sora nem tárolható: %3")
                             .arg(m_table.TableName())
                             .arg(lineNumber)
                             .arg(QString::fromUtf8(error.what())));
        }
    }

    // Other keys the engine numbers anew; the VAT keys are kept because the journal columns
    // of the set refer to them.
    static void SetValue(TField &field, const QString &value)
    {
        // Autoinc fields other than AFAKEY get no value at all.
        if (field.DataType() == TFieldType::ftAutoInc) {
            if (field.FieldName().toUpper() == QLatin1String("AFAKEY"))
                SetKeptKey(field, value);
            return;
        }
        // Text fields lose only trailing blanks, others blanks on both sides, so " 12 " is stored
        // as "12".
        if (field.DataType() == TFieldType::ftString || field.DataType() == TFieldType::ftMemo)
            field.SetAsString(TrimRight(value));
        else
            field.SetAsString(value.trimmed());
    }

    static void SetKeptKey(TField &field, const QString &value)
    {
        bool ok = false;
        // A key that is not a number, or is zero or negative, leaves the field for the engine to
        // number.
        const int key = value.trimmed().toInt(&ok);
        if (ok && key > 0)
            field.SetAsInteger(key);
    }

    QString m_dataDir;
    int m_year;
    QStringList &m_log;
    TTable m_table;
    // True only while the current block's table is open and was empty when opened.
    bool m_importing = false;
    // Once set it stays set for all later tables.
    bool m_rowsFailed = false;
};

// The file of the named set in the program directory. The sets were made and copied on a
// system that ignores letter case, so the extension may come in any case; "" when missing.
QString ParamSetPath(const QString &name)
{
    const QString extension = QStringLiteral(".ZVK");
    // The entries are sorted by name and the first match wins.
    const QStringList files = QDir(ProgDir()).entryList(QDir::Files, QDir::Name);
    const auto found = std::find_if(files.cbegin(), files.cend(), [&](const QString &file) {
        // The name must match exactly at the start and the lengths must agree, so for name "ABC",
        // "ABC.zvk" matches but "ABCD.ZVK" does not.
        return file.size() == name.size() + extension.size() && file.startsWith(name)
               && file.endsWith(extension, Qt::CaseInsensitive);
    });
    return found == files.cend() ? QString() : ProgDir() + *found;
}

} // namespace

bool TZKDB::ImportParamSet(int year)
{
    const QString filePath = ParamSetPath(ParamSetName);
    // When no file exists for the set, there is nothing to import and the import counts as a
    // success.
    if (filePath.isEmpty())
        return true;
    KozosWinTools->SetActivityText(QStringLiteral("Alapadatok átvétele"));
    bool ok = false;
    try {
        const QStringList lines = ReadLines(filePath);
        KozosWinTools->StartProgress(0, int(lines.size()));
        ParamSetReader reader(DataDir, year, CreateLog);
        for (int i = 0; i < lines.size(); ++i) {
            reader.ReadLine(lines.at(i), i + 1);
            KozosWinTools->StepProgress(1);
        }
        reader.Finish();
        // The result is true only when every record was stored; a read error leaves it false and
        // its message goes into CreateLog.
        ok = !reader.RowsFailed();
    } catch (const std::exception &error) {
        CreateLog.append(QString::fromUtf8(error.what()));
    }
    // The progress display is hidden on both the success and the failure path.
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return ok;
}

bool TZKDB::WriteParamSet(TTable &table, int year, const QString &setName, const QString &filePath,
                          QString &error)
{
    const std::vector<ParamSetBlock> blocks = ParamSetBlocks();
    KozosWinTools->StartProgress(1, int(blocks.size()));
    bool ok = false;
    try {
        table.Close();
        table.SetDatabaseName(DataDir);
        // The caller's table is only read here and is switched to read-only before the first block
        // opens it.
        table.SetReadOnly(true);
        QStringList lines;
        // The "^name" line is written only for a set name that is not blank.
        if (!setName.trimmed().isEmpty())
            lines << PadRight(NameTag, TagWidth) + setName;
        for (const ParamSetBlock &block : blocks) {
            AppendBlock(table, year, block, lines);
            KozosWinTools->StepProgress(1);
        }
        // The table is closed before saving, so no year table is left open while the file is
        // written.
        table.Close();
        SaveLines(filePath, lines);
        ok = true;
    } catch (const std::exception &failure) {
        // On any failure the table is closed and the message is handed back through error.
        CloseTable(table);
        error = QString::fromUtf8(failure.what());
    }
    KozosWinTools->HideProgress();
    return ok;
}

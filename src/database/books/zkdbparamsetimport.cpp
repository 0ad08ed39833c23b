#include "database/books/zkdb.h"

#include "database/context/kozoswintools.h"
#include "database/books/paramsetformat.h"
#include "database/context/progdir.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/tablefile.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using namespace ParamSetFormat;

// No real set comes near this: a year's master tables fill some hundred kilobytes. A larger
// file is refused before it is read, so that a wrong file cannot take the machine's memory.
constexpr qint64 MaxFileSize = 20 * 1024 * 1024;

// What is wrong with one line of the file; what() is the reason.
struct BadLine : std::runtime_error
{
    explicit BadLine(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

// A record line that passed the check against its target, kept as its place in the file's
// bytes: its values are converted again when it is stored, so that a file of a million short
// lines does not hold a million rows of values.
struct CheckedRow
{
    int LineNumber = 0;
    qsizetype Start = 0;
    qsizetype Length = 0;
};

struct CheckedTable
{
    QString Code;
    QString Name;
    bool TargetExists = false;
    TFieldDefs Fields;
    std::vector<CheckedRow> Rows;
};

// The file of the named set in the program directory. The sets were made and copied on a
// system that ignores letter case, so the extension may come in any case; "" when missing.
QString ParamSetPath(const QString &name)
{
    const QString extension = QStringLiteral(".ZVK");
    const QStringList files = QDir(ProgDir()).entryList(QDir::Files, QDir::Name);
    const auto found = std::find_if(files.cbegin(), files.cend(), [&](const QString &file) {
        return file.size() == name.size() + extension.size() && file.startsWith(name)
               && file.endsWith(extension, Qt::CaseInsensitive);
    });
    return found == files.cend() ? QString() : ProgDir() + *found;
}

[[noreturn]] void RefuseTooLarge(const QString &filePath, qint64 size)
{
    // Rounded up, so that a file just over the limit does not read as the limit itself.
    const auto megabytes = [](qint64 bytes) {
        return QString::number(std::ceil(double(bytes) * 10 / (1024 * 1024)) / 10, 'f', 1).replace(u'.', u',');
    };
    throw std::runtime_error(QStringLiteral("A(z) %1 paraméter állomány túl nagy (%2 MB): egy paraméter állomány "
                                            "legfeljebb %3 MB lehet. Az állományból semmi sem került átvételre.")
                                 .arg(filePath, megabytes(size), QString::number(MaxFileSize / (1024 * 1024)))
                                 .toStdString());
}

QByteArray ReadBytes(const QString &filePath)
{
    QFile file(filePath);
    QByteArray bytes;
    // A failed open leaves its error set too.
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > MaxFileSize)
            RefuseTooLarge(filePath, file.size());
        // Bounded also for a file that grows meanwhile or tells no size.
        bytes = file.read(MaxFileSize + 1);
        if (bytes.size() > MaxFileSize)
            RefuseTooLarge(filePath, std::max(file.size(), qint64(bytes.size())));
    }
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("A(z) %1 paraméter állomány nem olvasható: %2")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
    return bytes;
}

// The lines of the file's bytes, one at a time, each ended by CR LF, CR or LF; a break at the
// very end closes the last line.
class LineCursor
{
public:
    explicit LineCursor(const QByteArray &bytes) : m_bytes(bytes) {}

    bool Next()
    {
        if (m_next >= m_bytes.size())
            return false;
        m_start = m_next;
        qsizetype end = m_start;
        while (end < m_bytes.size() && m_bytes.at(end) != '\r' && m_bytes.at(end) != '\n')
            ++end;
        m_length = end - m_start;
        const bool crLf = end + 1 < m_bytes.size() && m_bytes.at(end) == '\r' && m_bytes.at(end + 1) == '\n';
        m_next = end + (crLf ? 2 : 1);
        ++m_number;
        return true;
    }

    int LineNumber() const { return m_number; }
    qsizetype Start() const { return m_start; }
    qsizetype Length() const { return m_length; }

private:
    const QByteArray &m_bytes;
    qsizetype m_next = 0;
    qsizetype m_start = 0;
    qsizetype m_length = 0;
    int m_number = 0;
};

int LineCount(const QByteArray &bytes)
{
    LineCursor cursor(bytes);
    while (cursor.Next()) {
    }
    return cursor.LineNumber();
}

QString LineText(const QByteArray &bytes, qsizetype start, qsizetype length)
{
    return Cp1250::Decode(bytes.mid(start, length));
}

// The values after the tag field. The writer ends every value with "|", the last one too, so
// text after the last "|" is the rest of a line cut short. A line without values, or with
// fewer than its table has columns (a set of an older, shorter layout), is whole.
QStringList RecordValues(const QString &line, const QString &tableName, int columns)
{
    const QString rest = TrimRight(line.mid(TagWidth));
    if (rest.isEmpty())
        return {};
    if (!rest.endsWith(Separator))
        throw BadLine(QStringLiteral("a sor csonka, utolsó értéke után nincs „|” jel"));
    // Counted before the split, so that a line of millions of values makes no list of them.
    const qsizetype count = rest.count(Separator);
    if (count > columns)
        throw BadLine(QStringLiteral("%1 értéket tartalmaz, a(z) %2 táblának csak %3 oszlopa van")
                          .arg(QString::number(count), tableName, QString::number(columns)));
    return rest.chopped(Separator.size()).split(Separator);
}

QString ValueText(const TFieldDef &def, const QString &value)
{
    return QStringLiteral("a(z) %1 oszlop értéke („%2”)").arg(def.Name, value);
}

QVariant IntegerValue(const TFieldDef &def, const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw BadLine(ValueText(def, text) + QStringLiteral(" nem egész szám"));
    if (number < low || number > high)
        throw BadLine(ValueText(def, text)
                      + QStringLiteral(" kívül esik a(z) %1 és %2 közötti tartományon")
                            .arg(QString::number(low), QString::number(high)));
    return QVariant(number);
}

// "." is the decimal separator of the file, whatever the program's is.
QVariant NumberValue(const TFieldDef &def, const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw BadLine(ValueText(def, text) + QStringLiteral(" nem szám (tizedesjelként pontot kell írni)"));
    return QVariant(number);
}

QVariant DateValue(const TFieldDef &def, const QString &text)
{
    TDateTime date = 0;
    if (!DateTimeUtil::TryStrToDate(text, date))
        throw BadLine(ValueText(def, text) + QStringLiteral(" nem dátum"));
    return QVariant(date);
}

QVariant BooleanValue(const TFieldDef &def, const QString &text)
{
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return QVariant(true);
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return QVariant(false);
    throw BadLine(ValueText(def, text) + QStringLiteral(" nem logikai érték"));
}

QVariant TextValue(const TFieldDef &def, const QString &value)
{
    const QString text = TrimRight(value);
    if (Cp1250::FirstUnrepresentable(text) >= 0)
        throw BadLine(ValueText(def, text) + QStringLiteral(" nem tárolható karaktert tartalmaz"));
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The value as the column will store it; null for a blank value, which the column takes as a
// blank text or no number. Keys numbered by the engine hold 0 (number anew) or a positive key.
QVariant CheckedValue(const TFieldDef &def, const QString &value)
{
    constexpr qint64 IntegerMin = std::numeric_limits<qint32>::min();
    constexpr qint64 IntegerMax = std::numeric_limits<qint32>::max();
    if (def.DataType == TFieldType::ftString || def.DataType == TFieldType::ftMemo)
        return TextValue(def, value);
    const QString text = value.trimmed();
    if (text.isEmpty())
        return {};
    switch (def.DataType) {
    case TFieldType::ftSmallint:
        return IntegerValue(def, text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case TFieldType::ftInteger:
        return IntegerValue(def, text, IntegerMin, IntegerMax);
    case TFieldType::ftAutoInc:
        return IntegerValue(def, text, 0, IntegerMax);
    case TFieldType::ftFloat:
        return NumberValue(def, text);
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        return DateValue(def, text);
    case TFieldType::ftBoolean:
        return BooleanValue(def, text);
    default:
        return TextValue(def, value);
    }
}

// The values of a record line as its target's columns will store them, in column order;
// throws BadLine.
QVector<QVariant> RowValues(const CheckedTable &table, const QString &line)
{
    const int columns = table.Fields.Count();
    const QStringList values = RecordValues(line, table.Name, columns);
    QVector<QVariant> row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row.append(CheckedValue(table.Fields[i], i < values.size() ? values.at(i) : QString()));
    return row;
}

TFieldDefs TargetFields(const QString &dataDir, const QString &tableName)
{
    TTable table;
    table.SetDatabaseName(dataDir);
    table.SetTableName(tableName);
    table.SetReadOnly(true);
    table.Open();
    return table.FieldDefs();
}

// Checks every record line of a set table against the year's table, line by line, before
// anything is stored.
class ParamSetChecker
{
public:
    ParamSetChecker(const QString &dataDir, int year) : m_dataDir(dataDir), m_year(year) {}

    void CheckLine(const QString &line, const LineCursor &cursor)
    {
        const QString tag = line.left(TagWidth).trimmed();
        if (tag == TableTag)
            StartBlock(line.mid(TagWidth, CodeLength));
        else if (tag == FieldsTag && m_current >= 0)
            CheckRecord(line, cursor);
    }

    bool HasSetTable() const { return m_hasSetTable; }
    std::vector<CheckedTable> TakeTables() { return std::move(m_tables); }

private:
    // A block whose table the year lacks is passed over. A table is filled by its first block
    // with rows; the rows of a later block of the same table are checked, not kept.
    void StartBlock(const QString &code)
    {
        m_current = -1;
        if (!IsSetCode(code))
            return;
        m_hasSetTable = true;
        const int index = TableIndex(code);
        m_keepRows = m_tables[index].Rows.empty();
        if (m_tables[index].TargetExists)
            m_current = index;
    }

    // The entry of the code's table, made at its first block.
    int TableIndex(const QString &code)
    {
        const auto found = std::find_if(m_tables.cbegin(), m_tables.cend(),
                                        [&code](const CheckedTable &table) { return table.Code == code; });
        if (found != m_tables.cend())
            return int(found - m_tables.cbegin());
        CheckedTable table{code, TZKDB::YearCodeTableName(m_year, code), false, {}, {}};
        table.TargetExists = TableFile::Exists(m_dataDir, table.Name);
        if (table.TargetExists)
            table.Fields = TargetFields(m_dataDir, table.Name);
        m_tables.push_back(std::move(table));
        return int(m_tables.size()) - 1;
    }

    void CheckRecord(const QString &line, const LineCursor &cursor)
    {
        CheckedTable &table = m_tables[m_current];
        RowValues(table, line);
        if (m_keepRows)
            table.Rows.push_back({cursor.LineNumber(), cursor.Start(), cursor.Length()});
    }

    QString m_dataDir;
    int m_year;
    std::vector<CheckedTable> m_tables;
    int m_current = -1;  // the block being read, -1 when its lines are not read
    bool m_keepRows = false;
    bool m_hasSetTable = false;
};

// The checked tables of the file's bytes; throws with the one message that refuses the whole
// set.
std::vector<CheckedTable> CheckParamSet(const QString &filePath, const QByteArray &bytes, const QString &dataDir,
                                        int year)
{
    KozosWinTools->StartProgress(0, LineCount(bytes));
    ParamSetChecker checker(dataDir, year);
    LineCursor cursor(bytes);
    while (cursor.Next()) {
        try {
            checker.CheckLine(LineText(bytes, cursor.Start(), cursor.Length()), cursor);
        } catch (const BadLine &bad) {
            throw std::runtime_error(QStringLiteral("A(z) %1 paraméter állomány %2. sora hibás: %3. Az állományból "
                                                    "semmi sem került átvételre.")
                                         .arg(filePath, QString::number(cursor.LineNumber()), QString::fromUtf8(bad.what()))
                                         .toStdString());
        }
        KozosWinTools->StepProgress(1);
    }
    if (!checker.HasSetTable())
        throw std::runtime_error(QStringLiteral("A(z) %1 nem paraméter állomány: egyetlen sora sem nevez meg "
                                                "paraméter táblát. Az állományból semmi sem került átvételre.")
                                     .arg(filePath)
                                     .toStdString());
    return checker.TakeTables();
}

// Other keys the engine numbers anew; the VAT keys are kept because the journal columns of
// the set refer to them.
bool IsKeptKey(const TField &field)
{
    return field.FieldName().toUpper() == QLatin1String("AFAKEY");
}

void AppendRow(TTable &target, const QVector<QVariant> &values)
{
    target.Append();
    for (int i = 0; i < target.FieldCount(); ++i) {
        TField &field = *target.Fields(i);
        const QVariant &value = values.at(i);
        const bool engineNumbered = field.DataType() == TFieldType::ftAutoInc;
        if (!engineNumbered || (IsKeptKey(field) && value.toLongLong() > 0))
            field.SetValue(value);
    }
    target.Post();
}

// All rows or none, in one transaction; a target that holds rows is left as it is.
bool StoreTable(const QString &dataDir, const QByteArray &bytes, const CheckedTable &table, QStringList &log)
{
    int lineNumber = 0;
    try {
        TTable target;
        target.SetDatabaseName(dataDir);
        target.SetTableName(table.Name);
        target.Open();
        if (!target.IsEmpty())
            return true;
        TTransaction transaction;
        transaction.Add(target);
        transaction.Start();
        for (const CheckedRow &row : table.Rows) {
            lineNumber = row.LineNumber;
            AppendRow(target, RowValues(table, LineText(bytes, row.Start, row.Length)));
            KozosWinTools->StepProgress(1);
        }
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        const QString line = QStringLiteral("%1: a paraméter állomány %2. sora nem tárolható, a tábla üres maradt: %3")
                                 .arg(table.Name, QString::number(lineNumber), QString::fromUtf8(error.what()));
        qCWarning(lcDatabase) << line;
        log.append(line);
        return false;
    }
}

bool StoreParamSet(const QString &dataDir, const QByteArray &bytes, const std::vector<CheckedTable> &tables,
                   QStringList &log)
{
    int rows = 0;
    for (const CheckedTable &table : tables)
        rows += int(table.Rows.size());
    KozosWinTools->StartProgress(0, rows);
    bool stored = true;
    for (const CheckedTable &table : tables) {
        if (!table.Rows.empty())
            stored = StoreTable(dataDir, bytes, table, log) && stored;
    }
    return stored;
}

} // namespace

bool TZKDB::ImportParamSet(int year)
{
    const QString filePath = ParamSetPath(ParamSetName);
    if (filePath.isEmpty())
        return true;
    KozosWinTools->SetActivityText(QStringLiteral("Alapadatok átvétele"));
    bool ok = false;
    try {
        const QByteArray bytes = ReadBytes(filePath);
        ok = StoreParamSet(DataDir, bytes, CheckParamSet(filePath, bytes, DataDir, year), CreateLog);
    } catch (const std::exception &error) {
        const QString line = QString::fromUtf8(error.what());
        qCWarning(lcDatabase) << line;
        CreateLog.append(line);
    }
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return ok;
}

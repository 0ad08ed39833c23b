/*
 * Converts caller values into the form each column stores and writes rows of a table file through
 * the file's SQLite connection. Normalize turns a value into text, qint64 or double by field type,
 * and Insert, InsertNormalized, Update and Delete build their statements on the data table named
 * by the file's access. AutoInc columns are numbered from a counter row per field in the schema's
 * "_counters" table. While the connection holds counters (CountersHeld), that row is read once
 * into SqliteDb::HeldCounters and later written back by WriteBackCounters; otherwise it is read
 * and upserted on each write. InsertPlan keeps the column list and the prepared INSERT between
 * rows.
 */
#include "rowstore.h"

#include "cp1250.h"
#include "datetime.h"
#include "dberror.h"
#include "fileregistry.h"
#include "sqlitedb.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Gets a double from a value. Doubles and qint64 are read directly; text is trimmed, stripped of
// spaces and given a decimal point for a comma; Booleans give 1 or 0; anything else goes through
// QVariant's conversion. A value that is not a number throws EDatabaseError naming the field.
double ToNumber(const TFieldDef &def, const QVariant &value)
{
    // The types the typed setters and the stored rows give, without the generic conversion.
    if (value.typeId() == QMetaType::Double)
        return *static_cast<const double *>(value.constData());
    if (value.typeId() == QMetaType::LongLong)
        return double(*static_cast<const qint64 *>(value.constData()));
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // Only the ASCII space is removed, so a grouped "1 234" reads as 1234.
        text.remove(QLatin1Char(' '));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' nem érvényes szám (%2 mező)").arg(value.toString(), def.Name));
        return number;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("Nem szám érték a %1 mezőben").arg(def.Name));
    return number;
}

// The range is checked on the rounded value, so that 2147483647.5 cannot become 2147483648.
QVariant ToInteger(const TFieldDef &def, const QVariant &value)
{
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. For a Smallint
    // the range is -32768..32767, so 40000 throws; NaN and infinity are refused by the isfinite
    // test.
    const double number = std::round(ToNumber(def, value));
    const RowStore::IntegerRange range = RowStore::RangeOf(def.DataType);
    if (!std::isfinite(number) || number < double(range.Low) || number > double(range.High))
        throw EDatabaseError(QStringLiteral("A(z) %1 mezőbe csak %2 és %3 közötti egész szám írható, '%4' nem")
                                 .arg(def.Name, QString::number(range.Low), QString::number(range.High), value.toString()));
    // After the range check the double is a whole number within qint32, so the qint64 holds it
    // exactly.
    return QVariant(qint64(number));
}

// Dates become DateTimeUtil day numbers. A Date column stores a whole qint64 day, with the time of
// day dropped; a DateTime column stores a double whose fraction is the time. Text is tried with
// TryStrToDate, then TryParseSqlDate, and throws if both fail; any other value is read by ToNumber
// as a day number.
QVariant ToDate(const TFieldDef &def, const QVariant &value, bool withTime)
{
    if (value.typeId() == QMetaType::QDate)
        return QVariant(qint64(DateTimeUtil::FromDate(value.toDate())));
    if (value.typeId() == QMetaType::QDateTime) {
        const double stamp = DateTimeUtil::FromDateTime(value.toDateTime());
        // floor drops the time of day, for example 45000.75 becomes day 45000.
        return withTime ? QVariant(stamp) : QVariant(qint64(std::floor(stamp)));
    }
    if (value.typeId() == QMetaType::QString) {
        TDateTime date = 0;
        if (!DateTimeUtil::TryStrToDate(value.toString().trimmed(), date)
            && !DateTimeUtil::TryParseSqlDate(value.toString().trimmed(), date))
            throw EDatabaseError(QStringLiteral("'%1' nem érvényes dátum (%2 mező)").arg(value.toString(), def.Name));
        return withTime ? QVariant(double(date)) : QVariant(qint64(date));
    }
    const double number = ToNumber(def, value);
    return withTime ? QVariant(number) : QVariant(qint64(std::floor(number)));
}

// Builds the bind marks for an INSERT: a count of 3 gives "?,?,?", and 0 gives an empty text.
QString Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

// The per-schema table that keeps one (field, next) row for each AutoInc column.
QString CountersTable(const FileAccess &access)
{
    return TableFile::QuoteName(access.Schema) + QStringLiteral(".\"_counters\"");
}

// The highest value an AutoInc column holds; null for an empty table.
QVariant HighestStored(SqliteDb &db, const FileAccess &access, const TFieldDef &def)
{
    // max() over an empty table yields NULL, so the caller gets a null value.
    return db.Scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(TableFile::QuoteName(def.Name), access.DataTable()));
}

// The next value as the file keeps it: its counter, or past the highest value stored while no
// counter has been kept yet.
qint64 StoredNext(SqliteDb &db, const FileAccess &access, const TFieldDef &def)
{
    // Counter rows are keyed by the lower-case field name, so the letter case used in the schema
    // does not matter.
    const QVariant stored = db.Scalar(QStringLiteral("SELECT next FROM %1 WHERE field = ?").arg(CountersTable(access)),
                                      {def.Name.toLower()});
    // With no counter row the value is invalid or null, and the next value is the highest stored
    // plus one. On an empty table the null highest reads as 0, so numbering starts at 1.
    return stored.isValid() && !stored.isNull() ? stored.toLongLong() : HighestStored(db, access, def).toLongLong() + 1;
}

// Upserts the counter and never lowers it: writing 5 over a stored 8 keeps 8. ON CONFLICT(field)
// requires a unique constraint on field in the counters table.
void WriteCounter(SqliteDb &db, const QString &schema, const QString &field, qint64 next)
{
    db.Exec(QStringLiteral("INSERT INTO %1.\"_counters\" (field, next) VALUES (?, ?) "
                           "ON CONFLICT(field) DO UPDATE SET next = max(next, excluded.next)")
                .arg(TableFile::QuoteName(schema)),
            {field, next});
}

// The counter a transaction holds, read from the file on its first use.
qint64 &HeldCounter(SqliteDb &db, const FileAccess &access, const TFieldDef &def)
{
    // Keyed by schema as well as field, so attached files with equally named fields keep separate
    // counters.
    const std::pair<QString, QString> key(access.Schema, def.Name.toLower());
    auto &held = db.HeldCounters();
    auto found = held.find(key);
    // Only the first use in a held transaction reads the file; later uses change the cached value
    // alone.
    if (found == held.end())
        found = held.insert(key, StoredNext(db, access, def));
    return *found;
}

// Past the highest Integer the numbering ends: the insert fails rather than store a number
// that reads back negative.
qint64 Checked(const TFieldDef &def, qint64 next)
{
    // The limit is qint32's maximum, 2147483647, because RangeOf gives the Integer range for
    // AutoInc. A next value of 2147483648 throws.
    const qint64 high = RowStore::RangeOf(TFieldType::ftAutoInc).High;
    if (next > high)
        throw EDatabaseError(QStringLiteral("A(z) %1 mező sorszámozása elérte a felső határt (%2), új sor nem vehető fel")
                                 .arg(def.Name, QString::number(high)));
    return next;
}

void StoreAutoInc(SqliteDb &db, const FileAccess &access, const TFieldDef &def, qint64 used)
{
    // While counters are held, only the cached value rises; otherwise the counter row in the file
    // is upserted at once.
    if (db.CountersHeld()) {
        qint64 &next = HeldCounter(db, access, def);
        next = std::max(next, used + 1);
        return;
    }
    WriteCounter(db, access.Schema, def.Name.toLower(), used + 1);
}

// Every write that stores an AutoInc value moves the counter past it, so the counter alone
// names the next value: a blank value gets it.
void NumberAutoInc(SqliteDb &db, const FileAccess &access, const TFieldDef &def, QVariant &value)
{
    // A blank value takes the counter, and an explicit value moves the counter past itself. With a
    // counter of 10, a blank gets 10 and the counter becomes 11; an explicit 25 makes it 26, and
    // an explicit 3 leaves it at 10.
    if (db.CountersHeld()) {
        qint64 &next = HeldCounter(db, access, def);
        if (value.isNull())
            value = QVariant(Checked(def, next));
        next = std::max(next, value.toLongLong() + 1);
        return;
    }
    if (value.isNull())
        value = QVariant(Checked(def, StoredNext(db, access, def)));
    WriteCounter(db, access.Schema, def.Name.toLower(), value.toLongLong() + 1);
}

// An edit that gives an AutoInc column a higher value moves the counter past it too.
void KeepAutoIncPast(SqliteDb &db, const FileAccess &access, const TableSchema &schema,
                     const QVector<QVariant> &values, const QVector<QVariant> &originals)
{
    // Only AutoInc columns whose value changed and is not blank are passed on. Because the counter
    // only rises through max, a lowered value never moves it back.
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        if (def.DataType == TFieldType::ftAutoInc && !values[i].isNull()
            && !RowStore::SameValue(values[i], originals[i]))
            StoreAutoInc(db, access, def, values[i].toLongLong());
    }
}

// AsStored in place, for a normalized value: most are stored as they are and stay untouched.
void KeepAsStored(const TFieldDef &def, QVariant &value)
{
    // Skips AsStored's conversion when the value already has the stored form. A non-null QString
    // and a non-NaN double stay as they are; the integer types are already qint64 after Normalize
    // and are left alone.
    if (value.isNull())
        return;
    switch (def.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        // In Qt 6 a QVariant holding a null QString is not itself null, so the string itself is
        // tested. Such a string is turned into '' by AsStored.
        if (value.typeId() != QMetaType::QString || static_cast<const QString *>(value.constData())->isNull())
            value = RowStore::AsStored(def, value);
        return;
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime:
        if (value.typeId() != QMetaType::Double || std::isnan(*static_cast<const double *>(value.constData())))
            value = RowStore::AsStored(def, value);
        return;
    default:
        return;
    }
}

} // namespace

namespace RowStore {

// Smallint gives -32768..32767. Every other type, including Integer and AutoInc, gives the qint32
// range.
IntegerRange RangeOf(TFieldType type)
{
    if (type == TFieldType::ftSmallint)
        return IntegerRange{std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    return IntegerRange{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

QVariant Normalize(const TFieldDef &def, const QVariant &value)
{
    const QString *given = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    // Blank means invalid, null, or an empty string.
    const bool blank = !value.isValid() || value.isNull() || (given && given->isEmpty());
    if (def.DataType == TFieldType::ftString || def.DataType == TFieldType::ftMemo) {
        // A blank text is kept as a null QString, which AsStored later turns into ''.
        if (blank)
            return QVariant(QString());
        // A text that fits is stored as given, sharing its characters.
        if (given && (def.DataType == TFieldType::ftMemo || given->size() <= def.Size)
            && Cp1250::FirstUnrepresentable(*given) < 0)
            return value;
        // Booleans become "True" or "False"; other values are converted with toString.
        QString text = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                          : value.toString();
        // The text is cut before the character check, so a character beyond Size is dropped and
        // cannot raise the error.
        if (def.DataType == TFieldType::ftString && text.size() > def.Size)
            text.truncate(def.Size);
        const int bad = Cp1250::FirstUnrepresentable(text);
        if (bad >= 0)
            throw EDatabaseError(QStringLiteral("A(z) %1 mező olyan karaktert tartalmaz, amely nem tárolható: '%2'")
                                     .arg(def.Name, text.mid(bad, 1)));
        return QVariant(text);
    }
    // For a non-text column, an empty text is stored as NULL. At insert an indexed column then
    // gets 0 instead.
    if (blank)
        return QVariant();
    switch (def.DataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return ToInteger(def, value);
    case TFieldType::ftFloat:
        return QVariant(ToNumber(def, value));
    case TFieldType::ftDate:
        return ToDate(def, value, false);
    case TFieldType::ftDateTime:
        return ToDate(def, value, true);
    case TFieldType::ftBoolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            // Only "true", "false" (in any letter case), "1" and "0" are accepted after trimming;
            // "yes" throws. A non-text value counts as true when its number is nonzero, so 2.5
            // gives 1.
            const bool yes = text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("1");
            const bool no = text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("0");
            if (!yes && !no)
                throw EDatabaseError(QStringLiteral("'%1' nem logikai érték (%2 mező)").arg(text, def.Name));
            return QVariant(qint64(yes ? 1 : 0));
        }
        return QVariant(qint64(ToNumber(def, value) != 0 ? 1 : 0));
    }
    default:
        // Types not listed pass through unchanged.
        return value;
    }
}

// Builds the " (\"A\",\"B\") VALUES (?,?)" tail once. It also records which fields are indexed, so
// that a blank key part becomes 0, and whether any field is AutoInc.
InsertPlan::InsertPlan(const TableSchema &schema)
{
    QStringList columns;
    m_blankIsZero.resize(schema.Fields.Count());
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        columns.append(TableFile::QuoteName(def.Name));
        m_blankIsZero[i] = TableFile::IsIndexed(schema, def.Name);
        m_hasAutoInc = m_hasAutoInc || def.DataType == TFieldType::ftAutoInc;
    }
    m_columnsAndValues = QStringLiteral(" (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), Placeholders(columns.size()));
}

sqlite3_stmt *InsertPlan::Statement(const FileAccess &access)
{
    // The statement is prepared again when there is none yet, when the connection's serial differs
    // (a new connection), or when the file now lies under another schema name. PrepareHeld leaves
    // the statement owned by the connection; the plan only points to it.
    if (!m_statement || m_dbSerial != access.Db->Serial() || m_sqlSchema != access.Schema) {
        m_statement = access.Db->PrepareHeld(QStringLiteral("INSERT INTO ") + access.DataTable() + m_columnsAndValues);
        m_dbSerial = access.Db->Serial();
        m_sqlSchema = access.Schema;
    }
    return m_statement;
}

// Normalizes every value in place, so the caller's vector ends up holding the stored form.
qint64 Insert(OpenFile &file, const TableSchema &schema, InsertPlan &plan, QVector<QVariant> &values)
{
    for (int i = 0; i < schema.Fields.Count(); ++i)
        values[i] = Normalize(schema.Fields[i], values[i]);
    return InsertNormalized(file, schema, plan, values);
}

qint64 InsertNormalized(OpenFile &file, const TableSchema &schema, InsertPlan &plan, QVector<QVariant> &values)
{
    const FileAccess access = file.Access();
    SqliteDb &db = *access.Db;
    // One INSERT is atomic by itself; a counter moved with it needs a step around both. Inside
    // a running transaction the write lock is held already and a counter moved past a failed
    // insert only skips a number, which AutoInc allows: the step's two statements per row are
    // saved there (bulk loads append many rows in one transaction), and under a TTransaction
    // the counter is not even read or written per row (SqliteDb::HeldCounters).
    std::optional<SqliteWriteScope> step;
    if (plan.HasAutoInc() && !db.InTransaction())
        step.emplace(db);
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        if (def.DataType == TFieldType::ftAutoInc) {
            // AutoInc values are numbered before binding, so a blank one is filled and the counter
            // moves past any explicit value.
            NumberAutoInc(db, access, def, values[i]);
        } else if (values[i].isNull() && plan.BlankIsZero(i)) {
            // An indexed blank is stored as 0, the same rule Update applies.
            values[i] = QVariant(qint64(0));
        }
    }
    {
        // The SqliteStatement wrapper lives only for the bind and step; it ends before the rowid
        // is read and before the step commits.
        SqliteStatement stmt(&db, plan.Statement(access));
        stmt.BindAll(values);
        stmt.Step();
    }
    // The rowid is read on the same connection right after the insert's step.
    const qint64 rowid = db.LastInsertRowId();
    // An exception thrown earlier leaves the step uncommitted.
    if (step)
        step->Commit();
    file.Touch();
    // Brings the values to the form a read-back gives them, for example a blank text becomes ''.
    for (int i = 0; i < schema.Fields.Count(); ++i)
        KeepAsStored(schema.Fields[i], values[i]);
    return rowid;
}

// Builds a plan on each call; a caller inserting many rows keeps one plan and calls the plan
// overload instead.
qint64 Insert(OpenFile &file, const TableSchema &schema, QVector<QVariant> &values)
{
    InsertPlan plan(schema);
    return Insert(file, schema, plan, values);
}

// A null value stays null. For text, a null string becomes '', since text columns store a blank as
// ''. Float and DateTime values become doubles, with NaN turned into null. Every other type is
// returned unchanged.
QVariant AsStored(const TFieldDef &def, const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (def.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime: {
        const double number = value.toDouble();
        return std::isnan(number) ? QVariant() : QVariant(number);
    }
    default:
        return value;
    }
}

// Uses an optimistic check. Each changed column is set with "col = ?" and guarded with "col IS ?"
// against its original value, so a change by another user between read and write matches no row
// and gives false. IS treats NULL as equal to NULL, which = would not.
bool Update(OpenFile &file, const TableSchema &schema, qint64 rowid,
            const QVector<QVariant> &originals, const QVector<QVariant> &values)
{
    QStringList sets;
    QStringList checks;
    QVariantList setParams;
    QVariantList checkParams;
    QVector<QVariant> normalized(values.size());
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        normalized[i] = Normalize(def, values[i]);
        // Indexed blanks become 0 as at insert, so a stored 0 compared with a blank edit counts as
        // unchanged.
        if (normalized[i].isNull() && TableFile::IsIndexed(schema, def.Name))
            normalized[i] = QVariant(qint64(0));
        // Unchanged columns are neither written nor checked, so another user's change to them does
        // not make this update fail.
        if (SameValue(normalized[i], originals[i]))
            continue;
        const QString column = TableFile::QuoteName(def.Name);
        sets.append(column + QStringLiteral(" = ?"));
        setParams.append(normalized[i]);
        checks.append(column + QStringLiteral(" IS ?"));
        checkParams.append(originals[i]);
    }
    const FileAccess access = file.Access();
    SqliteDb &db = *access.Db;
    if (sets.isEmpty())
        return db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(access.DataTable()), {rowid}).isValid();
    // The row and the AutoInc counter it may move change together.
    SqliteWriteScope step(db);
    auto stmt = db.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3")
                               .arg(access.DataTable(), sets.join(QLatin1Char(',')), checks.join(QStringLiteral(" AND "))));
    // The parameter order follows the SQL text: the new values, then the rowid, then the
    // originals.
    stmt->BindAll(setParams + QVariantList{rowid} + checkParams);
    stmt->Step();
    // The statement is destroyed before Changes is read and before the step commits.
    stmt.reset();
    // rowid is unique, so success means exactly one changed row.
    const bool updated = db.Changes() == 1;
    if (updated)
        KeepAutoIncPast(db, access, schema, normalized, originals);
    step.Commit();
    file.Touch();
    return updated;
}

void Delete(OpenFile &file, qint64 rowid)
{
    const FileAccess access = file.Access();
    // Does not check whether the row existed; deleting a missing rowid changes nothing.
    access.Db->Exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(access.DataTable()), {rowid});
    file.Touch();
}

int DeleteWhere(OpenFile &file, const QString &condition, const QVariantList &params)
{
    const FileAccess access = file.Access();
    // The condition is placed into the SQL text as given; params bind only its own "?" marks.
    access.Db->Exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(access.DataTable(), condition), params);
    const int deleted = int(access.Db->Changes());
    file.Touch();
    return deleted;
}

bool SameValue(const QVariant &a, const QVariant &b)
{
    // Null equals only null.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // If either side is text, both are compared as text: qint64 5 equals "5", but not "5.0".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    // Otherwise both sides compare as doubles, so qint64 3 equals 3.0.
    return a.toDouble() == b.toDouble();
}

// For each AutoInc column, moves the counter to one past the highest stored value. An empty table
// leaves its counter untouched.
void KeepAutoIncCounters(const FileAccess &access, const TableSchema &schema)
{
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        if (def.DataType != TFieldType::ftAutoInc)
            continue;
        const QVariant highest = HighestStored(*access.Db, access, def);
        if (highest.isValid() && !highest.isNull())
            StoreAutoInc(*access.Db, access, def, highest.toLongLong());
    }
}

// Upserts each held (schema, lower-case field) counter with max, so a counter never moves back.
// The held map itself is not cleared here.
void WriteBackCounters(SqliteDb &db)
{
    auto &held = db.HeldCounters();
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        WriteCounter(db, it.key().first, it.key().second, it.value());
}

} // namespace RowStore

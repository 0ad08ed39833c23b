/*
 * Implements the RowAccess helpers: text and memo conversions, year-table names, and open, find,
 * cancel and delete wrappers. The Quietly wrappers and DeleteCurrent catch std::exception, log it
 * under lcDatabase and give false or nothing; PostAndRefresh and StartCodedWrite let engine errors
 * reach the caller, so a writer wraps them in Guarded.
 */
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"

namespace RowAccess {

QString Text(const TTable &table, const QString &name, int size)
{
    return table.FieldByName(name)->AsString().left(size);
}

// Example: "a\r\nb\r\n" becomes "a\nb\n", the chop gives "a\nb", and the split gives {"a", "b"}.
// Only one trailing break is dropped, so "a\n\n" gives {"a", ""}.
QStringList MemoLines(QString text)
{
    if (text.isEmpty())
        return {};
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString MemoText(const QStringList &lines)
{
    // MemoLines reads this back as the same lines; an empty list gives an empty string.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QString YearTableName(const QString &prefix, int year, const QString &code)
{
    // The year is zero-padded to four digits, so year 24 gives "0024".
    return prefix + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + code;
}

bool OpenQuietly(TTable &table, const QString &dir, const QString &tableName,
                 const QString &indexName)
{
    try {
        table.Close();
        table.SetDatabaseName(dir);
        table.SetTableName(tableName);
        table.SetIndexName(indexName);
        table.Open();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::OpenQuietly:" << dir + tableName << error.what();
        return false;
    }
}

void CloseQuietly(TTable &table)
{
    try {
        table.Close();
    } catch (const std::exception &) {
    }
}

bool IsEditing(const TTable &table)
{
    return table.State() == TDataSetState::dsEdit || table.State() == TDataSetState::dsInsert;
}

void CancelQuietly(TTable &table)
{
    try {
        if (IsEditing(table))
            table.Cancel();
    } catch (const std::exception &) {
    }
}

void PostAndRefresh(TTable &table)
{
    table.Post();
    table.FlushBuffers();
    table.Refresh();
}

bool FindKeyQuietly(TTable &table, const QVariantList &key)
{
    try {
        return table.FindKey(key);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::FindKeyQuietly:" << table.TableName() << key << error.what();
        return false;
    }
}

void FindNearestQuietly(TTable &table, const QVariantList &key)
{
    try {
        table.FindNearest(key);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::FindNearestQuietly:" << table.TableName() << key << error.what();
    }
}

bool DeleteCurrent(TTable &table)
{
    try {
        table.Delete();
        table.FlushBuffers();
        table.Refresh();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::DeleteCurrent:" << table.TableName() << error.what();
        return false;
    }
}

bool DeleteByKey(TTable &table, const QVariantList &key)
{
    // DeleteCurrent runs only when the key was found.
    return FindKeyQuietly(table, key) && DeleteCurrent(table);
}

void StartCodedWrite(TTable &table, const QString &codeField, const QString &code, bool insert)
{
    // An existing code puts the cursor on that row and leaves the table browsing.
    if (insert) {
        if (!table.FindKey({code}))
            table.Append();
        return;
    }
    const QString oldCode = table.FieldByName(codeField)->AsString();
    // A new code that is found leaves the table browsing. Otherwise FindKey(oldCode) looks the
    // edited row up again, since the failed search for code was not shown to keep the cursor; a
    // vanished row also leaves the table browsing.
    if (code != oldCode && (table.FindKey({code}) || !table.FindKey({oldCode})))
        return;
    table.Edit();
}

} // namespace RowAccess

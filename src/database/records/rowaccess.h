#pragma once

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <exception>

// The steps the one-row accessors of the database objects share. Engine errors that an
// accessor reports as a result code are caught here.
namespace RowAccess {

// A text column cut to the record field's length.
QString Text(const TTable &table, const QString &name, int size);
// A memo's text as lines, line breaks of any platform accepted; a trailing break adds no
// empty line.
QStringList MemoLines(QString text);
// Every line ends in a line break, as a memo's text always did.
QString MemoText(const QStringList &lines);
// "K" + 2024 + "AFT": a year table's name.
QString YearTableName(const QString &prefix, int year, const QString &code);

// Closes the table and opens it as tableName of dir on indexName (empty: the primary key);
// false on any error.
bool OpenQuietly(TTable &table, const QString &dir, const QString &tableName,
                 const QString &indexName);
// Closes the table; errors are dropped.
void CloseQuietly(TTable &table);

bool IsEditing(const TTable &table);
void CancelQuietly(TTable &table);
void PostAndRefresh(TTable &table);
// False when not found or on an error; a failed search leaves the cursor where it was.
bool FindKeyQuietly(TTable &table, const QVariantList &key);
void FindNearestQuietly(TTable &table, const QVariantList &key);
// Deletes the current row; false on an error.
bool DeleteCurrent(TTable &table);
bool DeleteByKey(TTable &table, const QVariantList &key);
// Puts a table keyed by one code column into insert state for a new code, or into edit state
// for the current row, renamed to code when it differs. A new code that exists, or a renaming
// onto a taken code, leaves the table browsing (the writer then answers 1).
void StartCodedWrite(TTable &table, const QString &codeField, const QString &code, bool insert);

// The tail of every writer: 1 unless the table was put into insert or edit state.
template<typename Fill>
int FillAndPost(TTable &table, Fill fill)
{
    if (!IsEditing(table))
        return 1;
    fill();
    PostAndRefresh(table);
    return 0;
}

// Runs a writer's steps; an engine error cancels the change and gives -1.
template<typename Steps>
int Guarded(TTable &table, Steps steps)
{
    try {
        return steps();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::Guarded:" << table.TableName() << error.what();
        CancelQuietly(table);
        return -1;
    }
}

// The common writer: a new row or the current one.
template<typename Fill>
int WriteRow(TTable &table, bool isNew, Fill fill)
{
    return Guarded(table, [&] {
        if (isNew)
            table.Append();
        else
            table.Edit();
        return FillAndPost(table, fill);
    });
}

// A reader's errors leave the record partly filled.
template<typename Read>
void ReadQuietly(Read read)
{
    try {
        read();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RowAccess::ReadQuietly:" << error.what();
    }
}

} // namespace RowAccess

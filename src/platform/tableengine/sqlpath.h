#pragma once

#include <QString>

// Where a statement of the local SQL may name a table by its quoted file path. A relative path
// is made absolute against the query's database directory, never against the process's
// working directory; the result, every link followed, must lie inside the database directory
// or the session's private directory. A ".." part is refused outright, wherever it would lead.
namespace SqlPath {
// The directory to use for the directory part of a quoted path (as written, '\' already
// turned into '/'); throws EDatabaseError for a path that leads anywhere else.
QString TableDirectory(const QString &written, const QString &tableName, const QString &databaseDir,
                       const QString &privateDir);
} // namespace SqlPath

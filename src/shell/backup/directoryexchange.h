#pragma once

#include <QString>
#include <functional>

// Putting a directory built beside another in its place, in one step.
namespace DirectoryExchange {
// Makes every entry of `from` that `keep` accepts (by name) appear in `to` too: files as hard
// links, copies where the file system refuses links; folders are made and filled the same
// way, whole. False on the first failure (the caller removes `to`).
bool LinkEntries(const QString &from, const QString &to, const std::function<bool(const QString &)> &keep);
// Exchanges two directories of one file system atomically (renameat2 RENAME_EXCHANGE). Where
// the file system cannot, by renames through a third name, undone when one fails. True when
// each name now holds the other's directory.
bool Exchange(const QString &first, const QString &second);
} // namespace DirectoryExchange

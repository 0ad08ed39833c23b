#pragma once

#include <QString>

// The journals SQLite leaves beside the table files. A commit over several tables first
// writes a super-journal "<table>.db-mj…" naming the tables' rollback journals, then writes
// its name into the tail of each rollback journal, and commits by deleting it. A process
// killed before any rollback journal names it leaves a super-journal that nothing ever reads
// or removes; one that a rollback journal names is still needed to roll that table back.
namespace JournalFiles {
// The file name (without directory) of the super-journal that a rollback journal names in its
// tail; empty when it names none or cannot be read.
QString SuperJournalOf(const QString &journalPath);
// Removes the super-journals of dir that no rollback journal in dir names. Only while no
// process can be committing there (the caller holds every user's login lock): a commit that
// has just written its super-journal has not yet named it in the rollback journals. Returns
// how many were removed.
int RemoveOrphanedSuperJournals(const QString &dir);
} // namespace JournalFiles

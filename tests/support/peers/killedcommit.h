#pragma once

// Makes this process kill itself at one point of its next commit over several table files,
// as a power cut or a killed program would stop it there. SQLite's own files are left exactly
// as they are at that point.
enum class TCommitStage {
    SuperJournalWritten,  // the super-journal is on disk, no rollback journal names it yet
    FirstTableWritten,    // every rollback journal names the super-journal, one table is written
};

// Installs a file layer under SQLite that does it; call before the first table is opened.
void KillAtCommitStage(TCommitStage stage);

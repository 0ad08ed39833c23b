#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class OpenFile;
class SqliteDb;

// One state of the books for a run that reads several table files of a folder (a listing, a
// sheet, a graph): every file of the folder that the run reads shows the same moment, after
// whole commits, and no other user's commit fails because of the run.
//
// How it holds:
//  1. While a snapshot is alive, the first statement on a file of its folder joins the file:
//     the file's connection begins a read and keeps it (and the file's shared lock) until the
//     snapshot ends. A commit of another process that writes a joined file waits for the end;
//     no commit lands between two reads of joined files, so they agree.
//  2. A file joins (and a file of the folder opened in the run opens) only if its shared lock
//     is free at once, or within about a tenth of a second: the run never waits long for a file
//     while it holds others. A committing writer may hold one file and wait for another that
//     the run holds; waiting there would be a circle that only the limit of a lock wait (LockWait)
//     breaks, by failing one side.
//  3. A file that stays busy tears the snapshot: the statement throws EDatabaseError, the run
//     ends early, and ReadInOneState runs it again with the table files it reads taken
//     together, all or none, before it starts, so that the repeat holds nothing while it
//     waits and meets no busy file later. Those are the tables the run names and the files
//     the torn run met: another program's database in the folder is never opened, nor a
//     table the run does not read, however many the folder holds; a table read but not
//     named costs a repeat, never a mixed state. Taking them opens files without waiting
//     too, and passes over a file that does not open or holds no table of the engine. A
//     transaction of this process on a held file is refused: its commit would wait for the
//     run's own lock.
//  4. What the torn run logs after the tear is its echo: held back, dropped when the run is
//     repeated, written when the failure reaches the caller.
// Files outside the folder (the work folder's temporary tables) are read as before. A snapshot
// started while another is alive adds nothing: the outer one holds the run.
class TReadSnapshot
{
public:
    // Takes the files together before the run starts: waits until it can, holding none of them
    // meanwhile; throws EDatabaseError, holding none, when another user keeps them locked for
    // minutes or a read of one cannot begin.
    explicit TReadSnapshot(const QString &dir, const QStringList &files = {});
    ~TReadSnapshot();
    TReadSnapshot(const TReadSnapshot &) = delete;
    TReadSnapshot &operator=(const TReadSnapshot &) = delete;

    // Whether a file could not join: the run's reads are not all of one moment.
    bool Torn() const;
    // The files of the folder that could not join.
    QStringList TornOn() const;
    // The files of the folder the run read or tried to read.
    QStringList Met() const;

    // The snapshot alive in this process, or nullptr.
    static TReadSnapshot *Active();
    // Called by an open file at its first statement of a snapshot: joins it when it lies in the
    // folder and no transaction of this process writes it.
    void Join(OpenFile &file);
    // Whether the file's read belongs to the snapshot.
    bool Holds(const QString &path) const;
    // A connection to a file, opened as an open file of the process needs it: while a snapshot
    // lives, a file of its folder is not waited for (opening reads the file's schema).
    static std::unique_ptr<SqliteDb> Connect(const QString &path);

private:
    struct Held;
    bool Covers(const QString &path) const;
    [[noreturn]] void Tear(const QString &path);
    struct Candidate;
    void TakeAll(const QStringList &paths);
    bool TakeEach(std::vector<Candidate> &files, QString &busy);
    void ReleaseAll();

    QString m_dir;
    std::vector<Held> m_held;
    QStringList m_tornOn;
    bool m_torn = false;
    bool m_outer = false;
};

// The serial of the snapshot alive in this process, 0 when none: an open file compares it with
// the one it last joined, so that a statement outside a snapshot pays one comparison.
quint64 ReadSnapshotSerial();

// Runs `run` in one state of the table files of `dir`. When the snapshot tore, `run` is called
// again with repeat true (it must first undo what the torn run made; an exception it let out of
// a torn run is not reported), with the files of `tables` (the tables of the folder the run
// reads, named as a table is opened: any letter case, ".db" or not; the engine knows no table
// names, the layer that reads them names them) and those the torn run met read from their
// start; at most a few times, then EDatabaseError naming the file that kept tearing it. A repeat
// that cannot take a file for minutes fails with EDatabaseError naming that file. An exception
// of an untorn run leaves as it came.
void ReadInOneState(const QString &dir, const QStringList &tables, const std::function<void(bool repeat)> &run);

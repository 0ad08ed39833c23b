// A second process on the same tables, driven by the engine tests.
#include "support/peers/killedcommit.h"
#include "support/peers/peerchannel.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QString>
#include <QThread>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

QString Arg(char **argv, int i)
{
    return QString::fromLocal8Bit(argv[i]);
}

void Open(TTable &table, const QString &dir, const QString &name, bool exclusive)
{
    table.SetDatabaseName(dir);
    table.SetTableName(name);
    table.SetExclusive(exclusive);
    table.Open();
}

// diecommit <dir> super|table <table>:<field>=<value> ...: appends one row to each table in one
// transaction and is killed in its commit at the stage named (see TCommitStage). Exit code 0
// only when the commit, wrongly, ran to its end.
int DieInCommit(int argc, char **argv)
{
    const QString dir = Arg(argv, 2);
    KillAtCommitStage(Arg(argv, 3) == QLatin1String("super") ? TCommitStage::SuperJournalWritten
                                                             : TCommitStage::FirstTableWritten);
    std::vector<std::unique_ptr<TTable>> tables;
    TTransaction transaction;
    for (int i = 4; i < argc; ++i) {
        tables.push_back(std::make_unique<TTable>());
        Open(*tables.back(), dir, Arg(argv, i).section(QLatin1Char(':'), 0, 0), false);
        transaction.Add(*tables.back());
    }
    transaction.Start();
    for (int i = 4; i < argc; ++i) {
        const QString assignment = Arg(argv, i).section(QLatin1Char(':'), 1);
        TTable &table = *tables[size_t(i - 4)];
        table.Append();
        table.FieldByName(assignment.section(QLatin1Char('='), 0, 0))->SetAsString(assignment.section(QLatin1Char('='), 1));
        table.Post();
    }
    transaction.Commit();
    return 0;
}

int Run(int argc, char **argv)
{
    const QString command = Arg(argv, 1);
    if (command == QLatin1String("hold") && argc == 5) {
        TTable table;
        Open(table, Arg(argv, 2), Arg(argv, 3), Arg(argv, 4) == QLatin1String("1"));
        Say("ready");
        WaitForQuit();
        return 0;
    }
    if (command == QLatin1String("append") && argc == 6) {
        TTable table;
        Open(table, Arg(argv, 2), Arg(argv, 3), false);
        table.Append();
        table.FieldByName(Arg(argv, 4))->SetAsString(Arg(argv, 5));
        table.Post();
        return 0;
    }
    if (command == QLatin1String("edit") && argc == 7) {
        TTable table;
        Open(table, Arg(argv, 2), Arg(argv, 3), false);
        if (!table.FindKey({Arg(argv, 4)}))
            return 3;
        table.Edit();
        table.FieldByName(Arg(argv, 5))->SetAsString(Arg(argv, 6));
        table.Post();
        return 0;
    }
    if (command == QLatin1String("delete") && argc == 5) {
        TTable table;
        Open(table, Arg(argv, 2), Arg(argv, 3), false);
        if (!table.FindKey({Arg(argv, 4)}))
            return 3;
        table.Delete();
        return 0;
    }
    if (command == QLatin1String("tx") && argc == 4) {
        const QString dir = Arg(argv, 2);
        TTable tables[3];
        TTransaction transaction;
        const char *names[] = {"TA", "TB", "TC"};
        for (int i = 0; i < 3; ++i) {
            Open(tables[i], dir, QString::fromLatin1(names[i]), false);
            transaction.Add(tables[i]);
        }
        transaction.Start();
        for (TTable &table : tables) {
            for (int row = 1; row <= 3; ++row) {
                table.Append();
                table.FieldByName(QStringLiteral("N"))->SetAsInteger(row);
                table.Post();
                table.FlushBuffers();
            }
        }
        if (Arg(argv, 3) == QLatin1String("commit")) {
            transaction.Commit();
            Say("done");
            return 0;
        }
        Say("ready");
        WaitForQuit();
        return 0;
    }
    // read <dir> <table> <ms>: keeps a read of the table's file for that long.
    if (command == QLatin1String("read") && argc == 5) {
        TTable table;
        Open(table, Arg(argv, 2), Arg(argv, 3), false);
        const TTableReadScope read(table);
        table.RecordCount();
        Say("reading");
        QThread::msleep(Arg(argv, 4).toULong());
        return 0;
    }
    // txorder <dir> <table>...: one transaction over the tables named in that order; it appends
    // a row to each and commits. "started" once its files are all locked.
    if (command == QLatin1String("txorder") && argc >= 4) {
        std::vector<std::unique_ptr<TTable>> tables;
        TTransaction transaction;
        for (int i = 3; i < argc; ++i) {
            tables.push_back(std::make_unique<TTable>());
            Open(*tables.back(), Arg(argv, 2), Arg(argv, i), false);
            transaction.Add(*tables.back());
        }
        transaction.Start();
        Say("started");
        for (const auto &table : tables) {
            table->Append();
            table->FieldByName(QStringLiteral("N"))->SetAsInteger(table->RecordCount() + 100);
            table->Post();
        }
        transaction.Commit();
        Say("done");
        return 0;
    }
    if (command == QLatin1String("diecommit") && argc >= 5)
        return DieInCommit(argc, argv);
    // sync <file>: prints the sync and the journal mode the program's connection to the file
    // gets ("2 delete" for full sync and a rollback journal).
    if (command == QLatin1String("sync") && argc == 3) {
        SqliteDb db(Arg(argv, 2), false);
        const QString pragmas = db.Scalar(QStringLiteral("PRAGMA synchronous")).toString() + QLatin1Char(' ')
                                + db.Scalar(QStringLiteral("PRAGMA journal_mode")).toString();
        Say(pragmas.toLatin1().constData());
        return 0;
    }
    // free <file>...: locks each file whole at once, without waiting; exit code 0 when no
    // other process holds a lock on any of them.
    if (command == QLatin1String("free") && argc >= 3) {
        for (int i = 2; i < argc; ++i) {
            sqlite3 *db = nullptr;
            const bool opened = sqlite3_open_v2(argv[i], &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            const bool locked = opened && sqlite3_exec(db, "BEGIN EXCLUSIVE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            if (!locked) {
                std::fprintf(stderr, "held: %s\n", argv[i]);
                return 1;
            }
        }
        return 0;
    }
    // exclusive <file>: holds SQLite's exclusive lock of the file, as any program may, until
    // told to quit: no other process reads or writes it meanwhile.
    if (command == QLatin1String("exclusive") && argc == 3) {
        sqlite3 *db = nullptr;
        const bool opened = sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        const bool locked = opened && sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (locked) {
            Say("locked");
            WaitForQuit();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        return locked ? 0 : 1;
    }
    std::fprintf(stderr, "usage: tableengine_peer hold|append|edit|delete|tx|read|txorder|diecommit|sync|free|exclusive ...\n");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 1;
    try {
        return Run(argc, argv);
    } catch (const EDatabaseError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

// A second program instance that posts a user's first input row inside a transaction of its
// own, so that the database tests can kill it before that transaction commits.
//
// postingpeer <company dir> <year> <user>: opens the posting set, starts a transaction over
// every file a posting may write, posts the entry (the posting becomes a savepoint of it),
// prints "posted <result>" and waits: "commit" on the standard input commits, anything else
// or the end of the input rolls back. Exit code 0 after a commit, 1 after a rollback, 2 when
// the tables cannot be opened.
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/records/soradat.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The input row as the entry window reads it.
TSorAdat ReadEntry(const TTable &input)
{
    const auto text = [&](const char *name) { return input.FieldByName(name)->AsString(); };
    const auto number = [&](const char *name) { return input.FieldByName(name)->AsFloat(); };
    const auto integer = [&](const char *name) { return input.FieldByName(name)->AsInteger(); };
    TSorAdat entry;
    entry.FIOKKOD = qint16(integer("FIOKKOD"));
    entry.KULCS = integer("KULCS");
    entry.A02 = text("A02");
    entry.A04 = text("A04");
    entry.A08 = text("A08");
    entry.A10 = text("A10");
    entry.A11 = text("A11");
    entry.A12 = text("A12");
    entry.A14 = text("A14");
    entry.A16 = text("A16");
    entry.A18 = text("A18");
    entry.PKOD = integer("PKOD");
    entry.PNEV = text("PNEV");
    entry.A20 = number("A20");
    entry.A22 = number("A22");
    entry.AFAKEY = integer("AFAKEY");
    entry.A24 = number("A24");
    entry.A26 = number("A26");
    entry.Munksz = qint16(integer("Munksz"));
    entry.PBIZ = text("PBIZ");
    entry.AFADAT = input.FieldByName("AFADAT")->AsDateTime();
    entry.AFATIP = qint16(integer("AFATIP"));
    entry.NUSER = integer("NUSER");
    return entry;
}

// The posting set's open tables and the input table: at most the eleven files a transaction
// takes, since a year's previous-year VAT table is missing in the tests' books.
void AddWritableFiles(TTransaction &transaction, TZKDB &db, const TTable &input)
{
    for (const TTable *table : db.Posting.All()) {
        if (table->Active())
            transaction.Add(*table);
    }
    transaction.Add(input);
}

int PostAndWait(const QString &dir, int year, int user)
{
    Param->Ev = year;
    Param->UserNo = user;
    TZKDB db(dir);
    TTable mTable;
    TTable input;
    const QString inputName = TZKDB::YearTableName(year, QStringLiteral("%1A").arg(user, 2, 10, QLatin1Char('0')));
    if (!db.OpenPostingTables(year) || !db.OpenMteTable(mTable, year, user)
        || !db.OpenTable(inputName, QString(), input))
        return 2;
    TSorAdat entry = ReadEntry(input);
    TTransaction transaction;
    AddWritableFiles(transaction, db, input);
    transaction.Start();
    std::printf("posted %d\n", ResultCode(db.PostEntry(mTable, entry, &input)));
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line) || line != "commit")
        return 1;
    transaction.Commit();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    InitProgramContext();
    const int result = PostAndWait(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt(),
                                   QString::fromLocal8Bit(argv[3]).toInt());
    FinalizeProgramContext();
    return result;
}

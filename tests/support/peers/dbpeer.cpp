// A second program instance on the same company, driven by the database tests.
#include "support/peers/peerchannel.h"

#include "database/company/dorvindb.h"
#include "database/context/messageservice.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "database/text/passwordhash.h"

#include "platform/tableengine/table.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Reports every message box on the standard output instead of showing it.
class PrintingMessageService final : public IMessageService
{
protected:
    void Show(TMessageIcon, quint16 number, const QString &) override
    {
        std::printf("message %u\n", unsigned(number));
        std::fflush(stdout);
    }
    bool Ask(quint16 number, const QString &text, TDefaultAnswer) override
    {
        Show(TMessageIcon::None, number, text);
        return false;
    }
};

// login <company dir> <user name> <stored password>: takes the login lock and holds it until
// "quit" arrives on the standard input. Exit code 0 when it was held, 2 when refused.
int Login(const QString &dir, const QString &userName, const QString &storedPassword)
{
    TDorvinDB db(dir);
    if (!db.AcquireLoginLock(QStringLiteral("npass"), userName, QStringLiteral("NU"), storedPassword)) {
        Say("refused");
        return 2;
    }
    Say("locked");
    WaitForQuit();
    db.ReleaseLoginLock();
    return 0;
}

// turnover <company dir> <year> <code> <month> <amount> <count>: opens the year's journal
// columns, says "ready", waits for "go" and then adds amount count times to the column's
// month. Exit code 0 when every addition succeeded, 3 otherwise.
int AddTurnover(const QString &dir, int year, const QString &code, int month, double amount, int count)
{
    TZKDB db(dir);
    TTable nap;
    if (!db.OpenNapTable(nap, year))
        return 3;
    Say("ready");
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 3;
    int failures = 0;
    for (int i = 0; i < count; ++i)
        failures += db.AddNapTurnover(nap, code, amount, month) == 0 ? 0 : 1;
    return failures == 0 ? 0 : 3;
}

// hash <password>: prints the password's hash as the program stores it. The peer sets no hash
// cost, so the hash shows the program's own.
int Hash(const QString &password)
{
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        return 3;
    Say(hash.toLatin1().constData());
    return 0;
}

int Run(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const auto arg = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    if (command == "login" && argc == 5)
        return Login(arg(2), arg(3), arg(4));
    if (command == "turnover" && argc == 8)
        return AddTurnover(arg(2), arg(3).toInt(), arg(4), arg(5).toInt(), arg(6).toDouble(), arg(7).toInt());
    if (command == "hash" && argc == 3)
        return Hash(arg(2));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    InitProgramContext();
    PrintingMessageService messages;
    SetMessageService(&messages);
    const int result = Run(argc, argv);
    SetMessageService(nullptr);
    return result;
}

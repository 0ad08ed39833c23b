// A second program instance on the same company, driven by the database tests.
#include "database/dorvindb.h"
#include "database/messageservice.h"
#include "database/programcontext.h"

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
    bool Ask(quint16 number, const QString &text) override
    {
        Show(TMessageIcon::None, number, text);
        return false;
    }
};

void Say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void WaitForQuit()
{
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
    }
}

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 || std::string(argv[1]) != "login")
        return 1;
    InitProgramContext();
    PrintingMessageService messages;
    SetMessageService(&messages);
    const int result = Login(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4]));
    SetMessageService(nullptr);
    return result;
}

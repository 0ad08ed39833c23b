// Takes the single-instance lock given as its argument and prints "held" or "running"
// (another process has it). A holder keeps the lock until its standard input closes.
#include "shell/frame/singleinstance.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const TSingleInstanceLock lock = AcquireSingleInstance(QString::fromLocal8Bit(argv[1]));
    std::puts(lock.IsHeld() ? "held" : lock.AnotherInstanceRuns() ? "running" : "unavailable");
    std::fflush(stdout);
    if (lock.IsHeld()) {
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}

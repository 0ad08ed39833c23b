#pragma once

#include <QString>

// The work directory ([Dir] Tmp) holds the engine's private files and the temporary tables,
// in a temporary directory every user of the machine can write to. Another user must not be
// able to read those files or to plant the directory beforehand (a symbolic link to a place
// of his, a directory he can write to), so a directory is worked in only when it is a real
// directory, owned by this user and closed to everyone else (mode 0700).

bool IsPrivateWorkDir(const QString &dir);
// A new directory beside the default one: "velkar-<user>-XXXXXX", mode 0700, with a trailing
// '/'. Empty when none can be made.
QString MakeFreshWorkDir();
// The directory to work in for the configured one: a missing one is created (one level,
// mode 0700) and taken, a private one is taken, any other gives way to a fresh one. A
// missing one that cannot be created is given back as it is, for the engine to refuse.
QString SecureWorkDir(const QString &dir);

#include "platform/tableengine/sqlitedb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

// Points the data root, the settings and the temporary directory of the run at a fresh
// directory, so that no test touches the user's own files. Windows are tested headless.
// Commits leave the syncs to the system: the tests' tables need not outlive a crash of the
// machine, and the syncs took much of the time of the tests that make a company.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    const QByteArray base = root.path().toUtf8();
    setenv("KELVAR_HOME", (base + "/home").constData(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    setenv("TMPDIR", (base + "/tmp").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (const char *sub : {"/home", "/config", "/data", "/runtime", "/tmp"})
        QDir().mkpath(QString::fromUtf8(base + sub));
    QFile::setPermissions(QString::fromUtf8(base + "/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetTableSync(TTableSync::OffForTests);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

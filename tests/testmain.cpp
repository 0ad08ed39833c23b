#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

// Points the data root, the settings and the temporary directory of the run at a fresh
// directory, so that no test touches the user's own files.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    const QByteArray base = root.path().toUtf8();
    setenv("KELVAR_HOME", (base + "/home").constData(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("TMPDIR", (base + "/tmp").constData(), 1);
    for (const char *sub : {"/home", "/config", "/data", "/tmp"})
        QDir().mkpath(QString::fromUtf8(base + sub));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/main/testenvironment.h"

#include "platform/tableengine/sqlitedb.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

TestEnvironment::TestEnvironment()
{
    if (!m_root.isValid())
        return;
    const QByteArray base = m_root.path().toUtf8();
    setenv("KELVAR_HOME", (base + "/home").constData(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    setenv("TMPDIR", (base + "/tmp").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (const char *sub : {"/home", "/config", "/data", "/runtime", "/tmp"})
        QDir().mkpath(QString::fromUtf8(base + sub));
    QFile::setPermissions(QString::fromUtf8(base + "/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The tests' tables need not outlive a crash of the machine, and the syncs took much of the
    // time of the tests that make a company; tests of killed commits keep the program's sync.
    SetTableSync(TTableSync::OffForTests);
}

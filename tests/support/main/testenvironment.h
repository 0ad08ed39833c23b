#pragma once

#include <QTemporaryDir>

// Points the data root, the settings and the temporary directory of the run at a fresh
// directory, so that no test touches the user's own files; windows are tested headless and
// commits leave the syncs to the system.
// Both test mains set it up before their application object exists.
class TestEnvironment
{
public:
    TestEnvironment();

    bool IsValid() const { return m_root.isValid(); }

private:
    QTemporaryDir m_root;
};

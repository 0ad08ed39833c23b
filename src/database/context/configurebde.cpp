#include "database/context/configurebde.h"

#include "database/context/kini.h"
#include "database/context/privateworkdir.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/session.h"

namespace {

void ReopenSession(TSession &session)
{
    session.Close();
    session.Open();
}

bool TrySetPrivateDir(TSession &session, const QString &dir)
{
    if (!IsPrivateWorkDir(dir)) {
        qCWarning(lcDatabase) << "work directory" << dir << "is not private to the user";
        return false;
    }
    try {
        session.SetPrivateDir(dir);
        return true;
    } catch (const EDatabaseError &error) {
        qCWarning(lcDatabase) << error.what();
        return false;
    }
}

// A refused directory leaves the engine on the private directory it has, or on a fresh one
// when it has none; the rest of the program and the settings file then use that one.
void SetPrivateDirOrFallBack(TSession &session)
{
    if (TrySetPrivateDir(session, Kini->Tmp))
        return;
    if (!IsPrivateWorkDir(session.PrivateDir()))
        TrySetPrivateDir(session, MakeFreshWorkDir());
    Kini->Tmp = session.PrivateDir();
}

} // namespace

void ConfigureBde()
{
    TSession &session = Session();
    ReopenSession(session);
    session.SetNetFileDir(Kini->Net);
    SetPrivateDirOrFallBack(session);
    session.ModifyDriver(QStringLiteral("PARADOX"), {QStringLiteral("LANGDRIVER=hun852dc")});
    session.SaveConfigFile();
    ReopenSession(session);
}

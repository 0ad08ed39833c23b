#include "configurebde.h"

#include "kini.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/session.h"

namespace {

void ReopenSession(TSession &session)
{
    session.Close();
    session.Open();
}

// The rest of the program and the settings file then use the directory the engine works in.
void SetPrivateDirOrKeepCurrent(TSession &session)
{
    try {
        session.SetPrivateDir(Kini->Tmp);
    } catch (const EDatabaseError &) {
        Kini->Tmp = session.PrivateDir();
    }
}

} // namespace

void ConfigureBde()
{
    TSession &session = Session();
    ReopenSession(session);
    session.SetNetFileDir(Kini->Net);
    SetPrivateDirOrKeepCurrent(session);
    session.ModifyDriver(QStringLiteral("PARADOX"), {QStringLiteral("LANGDRIVER=hun852dc")});
    session.SaveConfigFile();
    ReopenSession(session);
}

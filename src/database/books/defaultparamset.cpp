#include "database/books/defaultparamset.h"

#include "database/context/progdir.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>

namespace {

const QString ShippedSet = QStringLiteral(":/paramsets/Alap.ZVK");
const QString ShippedSetName = QStringLiteral("Alap.ZVK");

// The year opening lists the sets of the directory; its name filter ignores letter case.
bool HoldsParamSet(const QString &dir)
{
    return !QDir(dir).entryList({QStringLiteral("*.ZVK")}, QDir::Files).isEmpty();
}

} // namespace

// The shipped sets are a resource of this static library, registered before their first use.
static void RegisterShippedSets()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(paramsets);
        registered = true;
    }
}

bool InstallDefaultParamSet()
{
    RegisterShippedSets();
    const QString dir = ProgDir();
    if (dir.isEmpty()) {
        qCWarning(lcDatabase) << "the shipped parameter set has no program directory to go to";
        return false;
    }
    if (HoldsParamSet(dir))
        return true;
    const QString target = dir + ShippedSetName;
    QFile shipped(ShippedSet);
    if (!shipped.copy(target)) {
        qCWarning(lcDatabase) << "the shipped parameter set cannot be copied to" << target << shipped.errorString();
        return false;
    }
    // A resource's copy is read-only; the set is the user's to change or replace.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

#include "restorestaging.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

const QString TRestoreStaging::MarkName = QStringLiteral(".visszatoltes.lck");

namespace {

// A restore may lose a fresh folder to a remover that got to its mark first; it then takes
// another name.
constexpr int MakeAttempts = 10;
const QString StagingInfix = QStringLiteral("-visszatoltes-");
// A folder being removed is first given this ending, which no restore works in.
const QString RemovedSuffix = QStringLiteral(".torles");

QString MarkPath(const QString &dir)
{
    return dir + QLatin1Char('/') + TRestoreStaging::MarkName;
}

// ".<company folder>-visszatoltes-XXXXXX", and the same with RemovedSuffix.
bool IsStagingName(const QString &name, bool removed)
{
    static const QRegularExpression staging(QStringLiteral("^\\..+%1[A-Za-z0-9]{6}$").arg(StagingInfix));
    static const QRegularExpression removing(
        QStringLiteral("^\\..+%1[A-Za-z0-9]{6}%2$").arg(StagingInfix, QRegularExpression::escape(RemovedSuffix)));
    return (removed ? removing : staging).match(name).hasMatch();
}

// Takes the mark of an abandoned folder, moves the folder out of the staging names, then
// empties it; a folder whose mark is held, or that went meanwhile, is left alone.
void RemoveIfAbandoned(const QString &dir)
{
    FileLock mark;
    if (!mark.TryLock(MarkPath(dir)) || !mark.IsAt(MarkPath(dir)))
        return;
    const QString removing = dir + RemovedSuffix;
    if (::rename(QFile::encodeName(dir).constData(), QFile::encodeName(removing).constData()) != 0) {
        qCWarning(lcShell) << "abandoned staging folder not moved:" << dir << std::strerror(errno);
        return;
    }
    if (!QDir(removing).removeRecursively())
        qCWarning(lcShell) << "abandoned staging folder not removed:" << removing;
}

} // namespace

bool TRestoreStaging::Make(const QString &companyDir)
{
    Remove();
    const QFileInfo company(QDir::cleanPath(companyDir));
    for (int attempt = 0; attempt < MakeAttempts; ++attempt) {
        QByteArray pattern = QFile::encodeName(company.absolutePath() + QStringLiteral("/.") + company.fileName()
                                               + StagingInfix + QStringLiteral("XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            qCWarning(lcShell) << "staging directory not created:" << pattern << std::strerror(errno);
            return false;
        }
        const QString path = QFile::decodeName(pattern);
        if (m_mark.TryLock(MarkPath(path)) && m_mark.IsAt(MarkPath(path))) {
            m_path = path;
            return true;
        }
        m_mark.Release();
    }
    qCWarning(lcShell) << "no staging directory could be marked beside" << companyDir;
    return false;
}

// A mark already there was left by a killed restore: no other restore of the company runs
// while this one holds its logins.
bool TRestoreStaging::MarkCompany(const QString &companyDir)
{
    Unmark(companyDir);
    if (::link(QFile::encodeName(MarkPath(m_path)).constData(), QFile::encodeName(MarkPath(companyDir)).constData())
        == 0)
        return true;
    qCWarning(lcShell) << "company folder not marked:" << companyDir << std::strerror(errno);
    return false;
}

void TRestoreStaging::Unmark(const QString &companyDir)
{
    QFile::remove(MarkPath(companyDir));
}

void TRestoreStaging::Remove()
{
    if (m_path.isEmpty())
        return;
    if (!QDir(m_path).removeRecursively())
        qCWarning(lcShell) << "staging directory not removed:" << m_path;
    m_path.clear();
    m_mark.Release();
}

void TRestoreStaging::RemoveAbandoned(const QString &companyDir)
{
    const QDir folder(QFileInfo(QDir::cleanPath(companyDir)).absolutePath());
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (IsStagingName(name, false))
            RemoveIfAbandoned(folder.filePath(name));
        else if (IsStagingName(name, true) && !QDir(folder.filePath(name)).removeRecursively())
            qCWarning(lcShell) << "abandoned staging folder not removed:" << folder.filePath(name);
    }
}

/*
 * Keeps the settings of the process's single TSession. A private directory is taken only once it
 * proves to be an existing, writable directory. Driver parameters are lists keyed by the
 * upper-case driver name, in which a "key=value" line replaces any earlier line with the same key.
 * Session() returns a function-local static created on first use.
 */
#include "session.h"

#include "dberror.h"
#include "tablefile.h"

#include <QDir>
#include <QFileInfo>

void TSession::SetPrivateDir(const QString &dir)
{
    const QString normalized = TableFile::NormalizeDir(dir);
    const QFileInfo info(normalized);
    // The blank test is made on the given text and the directory test on the normalized path; if
    // either fails, the old value stays.
    if (dir.trimmed().isEmpty() || !info.isDir() || !info.isWritable())
        throw EDatabaseError(QStringLiteral("A munkakönyvtár nem használható: %1").arg(dir));
    m_privateDir = normalized;
}

void TSession::ModifyDriver(const QString &driver, const QStringList &params)
{
    // operator[] creates an empty list for a driver seen for the first time.
    QStringList &current = m_drivers[driver.toUpper()];
    for (const QString &param : params) {
        const QString key = param.section(QLatin1Char('='), 0, 0).trimmed();
        // Keys are the text before the first '=', trimmed and compared case-insensitively: "Path =
        // x" replaces "PATH=y", and the new line is added at the end.
        current.erase(std::remove_if(current.begin(), current.end(),
                                     [&](const QString &line) {
                                         return line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0;
                                     }),
                      current.end());
        current.append(param);
    }
}

QStringList TSession::DriverParams(const QString &driver) const
{
    return m_drivers.value(driver.toUpper());
}

TSession &Session()
{
    static TSession session;
    return session;
}

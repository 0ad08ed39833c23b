#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The engine session: the net and private directories and the driver settings the program
// keeps. Tables of one process coordinate through lock files, so the net directory is a
// value kept for the settings, not a place the engine writes to.
class TSession
{
public:
    QString SessionName() const { return QStringLiteral("Default"); }
    bool Active() const { return m_active; }
    void Open() { m_active = true; }
    void Close() { m_active = false; }

    QString NetFileDir() const { return m_netFileDir; }
    void SetNetFileDir(const QString &dir) { m_netFileDir = dir; }
    QString PrivateDir() const { return m_privateDir; }
    // Throws EDatabaseError when the directory does not exist or cannot be written; the old
    // value stays.
    void SetPrivateDir(const QString &dir);

    void ModifyDriver(const QString &driver, const QStringList &params);
    QStringList DriverParams(const QString &driver) const;
    // The driver settings live only as long as the process: nothing outside reads them.
    void SaveConfigFile() {}

private:
    bool m_active = true;
    QString m_netFileDir;
    QString m_privateDir;
    QHash<QString, QStringList> m_drivers;
};

// The process's one session, "Default".
TSession &Session();

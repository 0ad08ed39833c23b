#pragma once

#include <QProcess>
#include <QString>

// Another instance of the program holding a user's login lock on a company until it is
// destroyed.
class TLoginPeer
{
public:
    TLoginPeer(const QString &dir, const QString &userName, const QString &storedPassword)
    {
        m_process.start(QStringLiteral(DBPEER), {"login", dir, userName, storedPassword});
    }
    ~TLoginPeer()
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    TLoginPeer(const TLoginPeer &) = delete;
    TLoginPeer &operator=(const TLoginPeer &) = delete;

    // "locked" when the peer took the lock, "refused" when it is held elsewhere.
    QByteArray Answer()
    {
        for (;;) {
            for (const char *answer : {"locked", "refused"}) {
                if (m_output.contains(answer))
                    return answer;
            }
            if (!m_process.waitForReadyRead(20000))
                return m_output;
            m_output += m_process.readAllStandardOutput();
        }
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <csignal>

// Another instance of the program logging in to a company; it holds the user's login lock until
// it is told to quit, killed, or destroyed.
class TLoginPeer
{
public:
    TLoginPeer(const QString &dir, const QString &userName, const QString &storedPassword)
    {
        m_process.start(QStringLiteral(DBPEER), {"login", dir, userName, storedPassword});
    }
    ~TLoginPeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        Quit();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    TLoginPeer(const TLoginPeer &) = delete;
    TLoginPeer &operator=(const TLoginPeer &) = delete;

    // Everything the peer printed until it said word, or until it stopped talking.
    QByteArray WaitFor(const QByteArray &word)
    {
        while (!m_output.contains(word) && m_process.waitForReadyRead(20000))
            m_output += m_process.readAllStandardOutput();
        return m_output;
    }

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

    int Finish()
    {
        m_process.waitForFinished(30000);
        return m_process.exitCode();
    }
    void Quit()
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    void Kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

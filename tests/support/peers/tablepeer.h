#pragma once

#include <QProcess>
#include <QStringList>

// Runs the second program on the same tables to its end: 0 when it did what it was told.
inline int RunTablePeer(const QStringList &args)
{
    return QProcess::execute(QStringLiteral(TABLEENGINE_PEER), args);
}

// The second program holding a table open until it is told to quit or is killed.
class TablePeerHolding
{
public:
    TablePeerHolding(const QString &dir, const QString &table, bool exclusive = false)
    {
        m_process.start(QStringLiteral(TABLEENGINE_PEER),
                        {QStringLiteral("hold"), dir, table, exclusive ? QStringLiteral("1") : QStringLiteral("0")});
    }
    ~TablePeerHolding() { Kill(); }
    TablePeerHolding(const TablePeerHolding &) = delete;
    TablePeerHolding &operator=(const TablePeerHolding &) = delete;

    // Whether the table is open in the peer.
    bool Ready()
    {
        while (!m_said.contains("ready") && m_process.waitForReadyRead(10000))
            m_said += m_process.readAllStandardOutput();
        return m_said.contains("ready");
    }
    void Quit()
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    // Killed as a crash kills a program: nothing of it cleans up.
    void Kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

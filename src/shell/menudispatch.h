#pragma once

#include <QSet>
#include <QString>
#include <functional>

class TfrmMain;

// The main menu's commands that open windows and run tools; the main window keeps its own
// (clipboard, tool bar, help, about, exit) and the company commands. An item whose window
// does not exist yet has no command: it stays disabled, whatever the menu rules say, until
// its window is given a command here.
class TMenuDispatch
{
public:
    // Connects the commands of the windows the shell holds.
    explicit TMenuDispatch(TfrmMain &window);

    // Gives item its command; for the windows of the layers above the shell. The item
    // follows the menu rules from their next evaluation on.
    void SetCommand(const QString &item, const std::function<void()> &command);
    // Gives the items of the user-defined tables' submenu their command, which takes the
    // item's table number; the submenu follows the menu rules from then on.
    void SetTablesCommand(const std::function<void(int tableNumber)> &command);
    // True while the item has no window to open.
    bool IsWaiting(const QString &item) const;

private:
    void Connect(const QString &item, const std::function<void()> &command);
    // Creates the tool for the open company's bookkeeping database and shows it modally.
    template <class TTool>
    void RunTool() const;
    void CheckRecords(bool restamp) const;
    // Opens the selection window of the usage statistics.
    void ShowStatistics() const;
    void ShowClosing() const;
    void ShowOpening() const;
    // The remote-support page in the desktop's browser; a message when there is none.
    static void OpenRemoteHelp();

    TfrmMain &m_window;
    QSet<QString> m_waiting;
};

#pragma once

#include <QString>

class IMainWindowView;

// Lets code anywhere in the program drive the main window's progress bar, status panels,
// menu and tool bar without knowing the window. Every operation does nothing while no
// window is set, so the database layer also runs without one.
class TKozosWinTools
{
public:
    // The main window sets itself at its creation and clears itself (nullptr) when it goes.
    void SetView(IMainWindowView *view) { m_view = view; }

    void StartProgress(int min, int max);
    void StepProgress(int delta);
    void HideProgress();

    void SetCompanyText(const QString &text);
    // Callers pass the login name + " Év: " + the open year.
    void SetUserYearText(const QString &text);
    // Shown at once, also inside a long operation that processes no events.
    void SetActivityText(const QString &text);
    // While a table waits for another user's lock: says so instead of the activity text, with
    // the hourglass, and runs nothing of the program meanwhile; false puts the text back.
    void ShowLockWait(bool waiting);

    void EnableToolBar(bool companyOpen);
    // Applies the menu rules to the open company, CegnyitasAktiv and Param's rights and year.
    void EnableMenus(bool companyOpen);

    // Rebuilds the user-defined tables submenu from Param's table names.
    void BuildTablesMenu();
    // index = table number - 1; renames the submenu item and Param's table name. An index
    // outside the table slots is ignored.
    void RenameTablesMenuItem(int index, const QString &name);

private:
    IMainWindowView *m_view = nullptr;
    QString m_activityText;
    bool m_lockWaitShown = false;
};

// The program's one instance; set up with the program context.
extern TKozosWinTools *KozosWinTools;

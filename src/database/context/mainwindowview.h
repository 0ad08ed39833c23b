#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the database layer may do to the main window: its progress bar, status panels, menu
// items and tool buttons. The main window implements it; without a window nothing happens.
// Menu items and tool buttons are named by their component names ("MenuItem2", "ParamItem",
// "spbtnCegnyit", ...), which are also the objectName of the Qt objects.
class IMainWindowView
{
public:
    virtual ~IMainWindowView() = default;

    virtual void StartProgress(int minimum, int maximum) = 0;
    virtual void StepProgress(int delta) = 0;
    virtual void HideProgress() = 0;
    // Panel 0 company, 1 user and year, 2 activity; the panel is repainted at once.
    virtual void SetStatusText(int panel, const QString &text) = 0;
    // The hourglass over every window of the program, or the windows' own cursors again; it
    // shows without the event loop running.
    virtual void ShowWaitCursor(bool waiting) = 0;

    virtual bool IsMenuItemVisible(const QString &name) const = 0;
    virtual void SetMenuItemEnabled(const QString &name, bool enabled) = 0;
    virtual void SetMenuItemVisible(const QString &name, bool visible) = 0;
    virtual void SetToolButtonEnabled(const QString &name, bool enabled) = 0;
    // The items of the user-defined tables submenu: (tag, caption) in menu order.
    virtual void SetTablesMenuItems(const QList<QPair<int, QString>> &items) = 0;
    // False when the submenu has no item with that tag.
    virtual bool SetTablesMenuItemCaption(int tag, const QString &caption) = 0;
};

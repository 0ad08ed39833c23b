/*
 * Stands in for the main window in tests. Each IMainWindowView call either updates a small
 * in-memory model of the menu entries and the tables menu, or appends one text line to a call log,
 * and tests read both back. Progress, status, wait cursor and tool button calls are only logged,
 * and the tables menu calls are only stored.
 */
#pragma once

#include "database/context/mainwindowview.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Keeps the state the database layer gives the main window and logs every change as a line
// ("enabled MenuItem2 1", "status 2 Mentés", ...). Menu entries start enabled and visible.
class RecordingMainWindowView final : public IMainWindowView
{
public:
    // A name never set reads as this default, enabled and visible, because QHash::value returns a
    // default-constructed Entry.
    struct Entry
    {
        bool enabled = true;
        bool visible = true;
    };

    void StartProgress(int minimum, int maximum) override
    {
        Log(QStringLiteral("progress %1..%2").arg(minimum).arg(maximum));
    }
    void StepProgress(int delta) override { Log(QStringLiteral("step %1").arg(delta)); }
    void HideProgress() override { Log(QStringLiteral("hide progress")); }
    void SetStatusText(int panel, const QString &text) override
    {
        Log(QStringLiteral("status %1 %2").arg(panel).arg(text));
    }
    void ShowWaitCursor(bool waiting) override { Log(QStringLiteral("wait cursor %1").arg(int(waiting))); }

    bool IsMenuItemVisible(const QString &name) const override { return m_menu.value(name).visible; }
    // operator[] adds an entry for a new name, so a later Menu call returns the stored state; the
    // bool is logged as 0 or 1.
    void SetMenuItemEnabled(const QString &name, bool enabled) override
    {
        m_menu[name].enabled = enabled;
        Log(QStringLiteral("enabled %1 %2").arg(name).arg(int(enabled)));
    }
    void SetMenuItemVisible(const QString &name, bool visible) override
    {
        m_menu[name].visible = visible;
        Log(QStringLiteral("visible %1 %2").arg(name).arg(int(visible)));
    }
    void SetToolButtonEnabled(const QString &name, bool enabled) override
    {
        Log(QStringLiteral("button %1 %2").arg(name).arg(int(enabled)));
    }
    // Replaces the whole list and logs nothing.
    void SetTablesMenuItems(const QList<QPair<int, QString>> &items) override { m_tables = items; }
    // Renames only the first item with the tag, and returns false with nothing changed when no
    // item has it.
    bool SetTablesMenuItemCaption(int tag, const QString &caption) override
    {
        for (QPair<int, QString> &item : m_tables) {
            if (item.first == tag) {
                item.second = caption;
                return true;
            }
        }
        return false;
    }

    Entry Menu(const QString &name) const { return m_menu.value(name); }
    // Seeds state without a log line, so Calls holds only what the code under test did.
    void SetMenu(const QString &name, Entry entry) { m_menu[name] = entry; }
    const QList<QPair<int, QString>> &TablesMenu() const { return m_tables; }
    const QStringList &Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    void Log(const QString &line) { m_calls.append(line); }

    QHash<QString, Entry> m_menu;
    QList<QPair<int, QString>> m_tables;
    QStringList m_calls;
};

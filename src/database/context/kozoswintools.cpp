#include "database/context/kozoswintools.h"

#include "database/context/mainwindowview.h"
#include "database/context/menustate.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"

TKozosWinTools *KozosWinTools = nullptr;

namespace {

enum StatusPanel { CompanyPanel = 0, UserYearPanel = 1, ActivityPanel = 2 };

// Short enough for the activity panel's fixed width: another user's listing keeps the books.
const QString LockWaitText = QStringLiteral("Várakozás: más listáz…");

void ApplyItemState(IMainWindowView &view, const TMenuItemState &state)
{
    if (state.Enabled)
        view.SetMenuItemEnabled(state.Name, *state.Enabled);
    if (state.Visible)
        view.SetMenuItemVisible(state.Name, *state.Visible);
}

void ApplyGroupState(IMainWindowView &view, const TMenuGroupState &group)
{
    ApplyItemState(view, group.Menu);
    if (!view.IsMenuItemVisible(group.Menu.Name))
        return;
    for (const TMenuItemState &item : group.Items)
        ApplyItemState(view, item);
}

} // namespace

void TKozosWinTools::StartProgress(int min, int max)
{
    if (m_view)
        m_view->StartProgress(min, max);
}

void TKozosWinTools::StepProgress(int delta)
{
    if (m_view)
        m_view->StepProgress(delta);
}

void TKozosWinTools::HideProgress()
{
    if (m_view)
        m_view->HideProgress();
}

void TKozosWinTools::SetCompanyText(const QString &text)
{
    if (m_view)
        m_view->SetStatusText(CompanyPanel, text);
}

void TKozosWinTools::SetUserYearText(const QString &text)
{
    if (m_view)
        m_view->SetStatusText(UserYearPanel, text);
}

void TKozosWinTools::SetActivityText(const QString &text)
{
    m_activityText = text;
    if (m_view && !m_lockWaitShown)
        m_view->SetStatusText(ActivityPanel, text);
}

// Runs inside SQLite's wait for the lock: no event is processed here, since a handler, a
// refresh or a box run now would re-enter the program while its statement is unfinished and
// hold the lock for as long as it lasts. Only the panel and the cursor change, drawn at once;
// what the window system asked for meanwhile is done when the wait returns.
void TKozosWinTools::ShowLockWait(bool waiting)
{
    if (waiting == m_lockWaitShown)
        return;
    m_lockWaitShown = waiting;
    if (!m_view)
        return;
    m_view->ShowWaitCursor(waiting);
    m_view->SetStatusText(ActivityPanel, waiting ? LockWaitText : m_activityText);
}

void TKozosWinTools::EnableToolBar(bool companyOpen)
{
    if (!m_view)
        return;
    m_view->SetToolButtonEnabled(QStringLiteral("spbtnCegnyit"), !companyOpen && !CegnyitasAktiv);
    m_view->SetToolButtonEnabled(QStringLiteral("CutBtn"), companyOpen);
    m_view->SetToolButtonEnabled(QStringLiteral("CopyBtn"), companyOpen);
    m_view->SetToolButtonEnabled(QStringLiteral("PasteBtn"), companyOpen);
}

void TKozosWinTools::EnableMenus(bool companyOpen)
{
    if (!m_view || !Param)
        return;
    const QList<TMenuGroupState> groups = ComputeMenuStates(companyOpen, CegnyitasAktiv, *Param);
    for (const TMenuGroupState &group : groups)
        ApplyGroupState(*m_view, group);
}

void TKozosWinTools::BuildTablesMenu()
{
    if (!m_view || !Param)
        return;
    QList<QPair<int, QString>> items;
    for (int table = Param->TableNames.Low; table <= Param->TableNames.High; ++table) {
        const QString &name = Param->TableNames[table];
        if (name.trimmed() != UnusedTableSlot)
            items.append({table, name});
    }
    m_view->SetTablesMenuItems(items);
}

void TKozosWinTools::RenameTablesMenuItem(int index, const QString &name)
{
    const int table = index + 1;
    if (!m_view || !Param || table < Param->TableNames.Low || table > Param->TableNames.High)
        return;
    m_view->SetTablesMenuItemCaption(table, name);
    Param->TableNames[table] = name;
}

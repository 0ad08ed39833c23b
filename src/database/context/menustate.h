#pragma once

#include <QList>
#include <QString>
#include <optional>

class TParam;

// The state one menu entry gets; an empty optional leaves that property as it is.
struct TMenuItemState
{
    QString Name;                   // component name = objectName of the action or menu
    std::optional<bool> Enabled;
    std::optional<bool> Visible;
};

// A top-level menu with the items beneath it. The items are applied only while the
// top-level menu is visible.
struct TMenuGroupState
{
    TMenuItemState Menu;
    QList<TMenuItemState> Items;
};

// The main menu's state for the company state, the company dialog and the logged-in user's
// rights and year. Menu entries that are not listed keep their design state.
QList<TMenuGroupState> ComputeMenuStates(bool companyOpen, bool cegnyitasAktiv, const TParam &param);

/*
 * Turns a TEntryButtonState into the enabled and visible flags of the entry window's buttons and
 * popup items. EditButtons and BrowseButtons both start from SetVisibility, so visibility depends
 * only on tag and page, while enabling depends on the edit state, the rows and the read-only flag.
 * Every flag a rule does not set stays false.
 */
#include "journal/entry/entrybuttons.h"

namespace {

// The visibility the edit and browse rules share.
void SetVisibility(const TEntryButtonState &state, TEntryButtons &buttons)
{
    buttons.WorkNumberVisible = state.Tag == TEntryTag::Entry && state.Page == TEntryPage::CashBank;
    buttons.ArchiveWorkNumberVisible = state.Tag == TEntryTag::Archive && state.Page == TEntryPage::CashBank;
    buttons.ArchiveDeleteVisible = state.Tag == TEntryTag::Archive;
}

} // namespace

TEntryButtons EditButtons(const TEntryButtonState &state)
{
    TEntryButtons buttons;
    SetVisibility(state, buttons);
    // Read-only leaves every button disabled, whatever the edit state; only the visibility flags
    // are set.
    if (state.ReadOnly)
        return buttons;
    const bool editing = state.Editing;
    const bool rows = !state.Empty;
    buttons.Store = editing;
    buttons.Cancel = editing;
    buttons.Delete = !editing && rows;
    buttons.Modify = !editing && rows;
    buttons.ArchiveModify = buttons.Modify;
    buttons.New = !editing;
    buttons.Post = !editing && rows;
    // With Editing false, rows present and mode Base, both work-number buttons are enabled; None
    // or any other mode value keeps them off.
    const bool workNumbers = !editing && rows && state.WorkNumberMode == WorkNumberModes::Base;
    buttons.WorkNumber = workNumbers;
    buttons.ArchiveWorkNumber = workNumbers;
    buttons.ArchiveDelete = !editing && rows;
    return buttons;
}

TEntryButtons BrowseButtons(const TEntryButtonState &state)
{
    TEntryButtons buttons;
    SetVisibility(state, buttons);
    const bool rows = !state.Empty && !state.ReadOnly;
    // The archive window enables only its own three buttons, and ArchiveWorkNumber follows the
    // page alone, not the rows or the work-number mode.
    if (state.Tag == TEntryTag::Archive) {
        buttons.ArchiveModify = rows;
        buttons.ArchiveDelete = rows;
        buttons.ArchiveWorkNumber = state.Page == TEntryPage::CashBank;
        return buttons;
    }
    buttons.Delete = rows;
    buttons.Modify = rows;
    buttons.Post = rows;
    buttons.New = !state.ReadOnly;
    buttons.WorkNumber = rows && state.WorkNumberMode == WorkNumberModes::Base;
    return buttons;
}

TEntryPopupItems PopupItems(const TEntryButtonState &state)
{
    const bool editable = !state.Editing && !state.ReadOnly;
    const bool rows = !state.Empty;
    // Check needs only rows, so it stays available while editing and in read-only mode.
    return {.Delete = editable && rows, .Modify = editable && rows, .New = editable,
            .Post = editable && rows, .Check = rows};
}

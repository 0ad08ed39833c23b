#pragma once

#include "journal/entry/entrymode.h"

// Which buttons and popup items of the entry window are enabled and visible, as a function of
// the window's state only, so that the rules are tested without a window.

// The state the rules read.
struct TEntryButtonState
{
    TEntryTag Tag = TEntryTag::Entry;
    TEntryPage Page = TEntryPage::CashBank;
    bool Editing = false;
    // The page's table has no rows.
    bool Empty = true;
    bool ReadOnly = false;
    // The general parameters' work-number mode (WorkNumberModes).
    int WorkNumberMode = 0;
};

struct TEntryButtons
{
    bool Store = false;
    bool Cancel = false;
    bool Delete = false;
    bool Modify = false;
    bool New = false;
    bool Post = false;
    // "Munkaszám" of the entry pages and of the maintenance page.
    bool WorkNumber = false;
    bool WorkNumberVisible = false;
    bool ArchiveWorkNumber = false;
    bool ArchiveWorkNumberVisible = false;
    // The maintenance window's delete button.
    bool ArchiveDelete = false;
    bool ArchiveDeleteVisible = false;
    // The maintenance window's modify button (its store and cancel follow Store and Cancel).
    bool ArchiveModify = false;
};

// After a change of edit state (starting, storing or cancelling an edit).
TEntryButtons EditButtons(const TEntryButtonState &state);
// While browsing, after every change of the current row.
TEntryButtons BrowseButtons(const TEntryButtonState &state);

// The row grid's popup: "Törlés", "Módosítás", "Bővítés", "Könyvelés", "Ellenőrzés".
struct TEntryPopupItems
{
    bool Delete = false;
    bool Modify = false;
    bool New = false;
    bool Post = false;
    bool Check = false;
};
TEntryPopupItems PopupItems(const TEntryButtonState &state);

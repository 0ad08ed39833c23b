#pragma once

#include <QString>

// The jobs, pages and edit states of the journal entry window (TfrmNRogzito).
//
// One window class serves three jobs, told apart by its tag; each job has its own instance:
//
//   TEntryTag::Entry    recording and posting entries of months 1..12 (the user's A and F
//                       tables, months other than "0" and "00")
//   TEntryTag::Archive  maintenance of the posted rows of the open year (N<yyyy>SAV, nfolyo)
//   TEntryTag::Opening  recording and posting opening values (the user's A table, months
//                       "0" and "00"; no invoice pages)
//
// Edit states and their transitions (the window's EditMode):
//
//                 StartEditing(modify)           store / cancel / Esc
//     +--------+ ------------------------> +--------+ ------------------+
//     | Browse |                           | Modify |                   |
//     |        | <------------------------ +--------+                   |
//     |        |   StartEditing(new)       +--------+   store / cancel  |
//     |        | ------------------------> |  New   | ------------------+--> Browse
//     +--------+                           +--------+
//
//   - Browse is the state after opening, storing, cancelling, deleting and posting.
//   - Page and drawer changes happen only in Browse (the page change is refused otherwise,
//     the drawer box is disabled while editing).
//   - Any other starter (a control whose tag is neither modify nor new) leaves Browse.
//   - The refresh timer runs only in Browse.
enum class TEntryTag { Entry = 0, Archive = 1, Opening = 2 };

enum class TEntryEditMode { Modify = 0, New = 1, Browse = 2 };

// The visible tab index decides everything on a page: 0 the cash/bank page (the archive page
// in maintenance), 1 the customer and 2 the supplier page.
enum class TEntryPage { CashBank = 0, Customer = 1, Supplier = 2 };

// The drawers of every page: 1..5 the user's own books, 6 the rows loaded from text files.
namespace Drawers {
inline constexpr int First = 1;
inline constexpr int Imported = 6;
// Drawers of a page: the opening window has no imported drawer.
inline int Count(TEntryTag tag)
{
    return tag == TEntryTag::Opening ? Imported - 1 : Imported;
}
} // namespace Drawers

// The work-number modes of the general parameters: items "Alapra" and none ("Nincs", or 0).
namespace WorkNumberModes {
inline constexpr int Base = 1;
inline constexpr int None = 4;
} // namespace WorkNumberModes

// The invoice kind of a page ("V" customer, "S" supplier); empty on the cash/bank page.
QString PageKind(TEntryPage page);
// The window's caption on a page: "Könyvelés", "Vevő könyvelés", "Szállitó könyvelés"; the
// maintenance and opening windows keep their own caption.
QString PageCaption(TEntryTag tag, TEntryPage page);
// The help page of the window on a page.
int HelpContext(TEntryTag tag, TEntryPage page);
// The starter's tag (of a button or popup item) as an edit state: 0 modify, 1 or 24 (the
// store button) new, anything else none (Browse).
TEntryEditMode EditModeOfStarter(int starterTag);

/*
 * Registers the three journal entry menu items. Each one opens a TfrmNRogzito with its own
 * TEntryTag and its own global window pointer through OpenChildWindow. Creating a window needs the
 * main window's open books (ZKDB). Opening the tables goes through OpenTables, and a failure
 * reports EntryTablesFailed. Only the archive window gets the Dorvin database and list services as
 * well.
 */
#include "journal/journalcommands.h"

#include "journal/entry/frmnrogzito.h"

#include "database/books/zkdb.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

#include <QToolButton>

namespace {

// One window per job, created once and brought to the front by every later click; a table
// set that cannot be opened closes it with message 143.
void SetEntryCommand(TfrmMain &window, const QString &item, TEntryTag tag, QPointer<TfrmNRogzito> &global)
{
    // The command keeps references to the main window and to the global pointer, so both must live
    // as long as the dispatcher keeps the command. The three callers pass global QPointers.
    window.Dispatch().SetCommand(item, [&window, &global, tag] {
        OpenChildWindow<TfrmNRogzito>(window, global, {
            .Create = [&window, tag]() -> TfrmNRogzito * {
                // When no books are open, nothing is created and null is returned to
                // OpenChildWindow.
                if (!window.ZKDB)
                    return nullptr;
                // Every entry window shares the main window's "spbtnBetoltFromTxt" tool button and
                // its status object.
                auto *entry = new TfrmNRogzito(tag, *window.ZKDB, &window.Stat,
                                               window.ToolButton(QStringLiteral("spbtnBetoltFromTxt")), &window);
                // Only the archive maintenance window receives these two services; the entry and
                // opening windows go without them.
                if (tag == TEntryTag::Archive)
                    entry->SetArchiveServices(window.DorvinDB.get(), window.Listak.get());
                return entry;
            },
            .Open = [](TfrmNRogzito &entry) { return entry.OpenTables(); },
            .FailureMessage = OpeningMessages::EntryTablesFailed,
        });
    });
}

} // namespace

void RegisterJournalCommands(TfrmMain &window)
{
    SetEntryCommand(window, QStringLiteral("MenuItem21"), TEntryTag::Entry, frmNRogzito);
    SetEntryCommand(window, QStringLiteral("Nyitrtkekknyvelse2"), TEntryTag::Opening, frmNRogzitoNyito);
    SetEntryCommand(window, QStringLiteral("Archvadatokkarbantartsa1"), TEntryTag::Archive, frmNRogzitoKarb);
}

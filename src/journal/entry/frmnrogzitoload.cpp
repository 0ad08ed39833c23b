/*
 * Loads journal entries from a text file chosen in a dialog. Bővít goes through NewOrLoadClick,
 * which in load mode opens the dialog and otherwise starts a new entry with SegedModositClick(1).
 * LoadFromTextClick acts only for the entry job with its tables open and the window browsing.
 * LoadTextFile hands the whole file to TTextLoad with the lookup tables and year parameters, then
 * refreshes the grid, the balances and the current row. Load messages appear in a modal list, and
 * a bad file or a failed write also gives a warning.
 */
#include "journal/textload/frmbetolt.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/textload/textload.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "platform/log/logcategories.h"
#include "output/windows/waitcursor.h"
#include "controls/tmdbgrid.h"

#include <QFile>
#include <QTimer>

namespace {

// "Adja meg a betöltendő fájl nevét!"
constexpr quint16 MissingFileMessage = 134;

} // namespace

void TfrmNRogzito::NewOrLoadClick()
{
    if (m_loadMode)
        LoadFromTextClick();
    else
        SegedModositClick(1);
}

void TfrmNRogzito::LoadFromTextClick()
{
    if (m_tag != TEntryTag::Entry || !m_tablesOpen || m_editMode != TEntryEditMode::Browse)
        return;
    TfrmBetolt dialog(this);
    emit LoadDialogShown(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LoadTextFile(dialog.FileName(), dialog.AddPartners(), dialog.FromDos());
}

// The timer stays off while the load writes; the grid and the balances show the result.
void TfrmNRogzito::LoadTextFile(const QString &fileName, bool addPartners, bool fromDos)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcJournal) << "text load: cannot open" << fileName << file.errorString();
        MessageService().ShowMessage(MissingFileMessage);
        return;
    }
    Timer1->stop();
    TTextLoad::TOutcome outcome = TTextLoad::TOutcome::Loaded;
    QStringList messages;
    {
        const TWaitCursor wait;
        RogzHiba::Close();
        TTextLoad load(m_db, {m_tables.LookupColumns(), m_tables.Partners(), m_tables.VatRates(), m_tables.Arc, m_tables.Fo},
                       {Param->Ev, Param->PeriodOpen, Param->AltPar.Munkaszam});
        outcome = load.Load(file.readAll(), {addPartners, fromDos});
        messages = load.Messages();
        Guarded("text load", [this] {
            dbgridSeged->Refresh();
            RereadBalances();
            ShowCurrentRow();
        });
        UpdateBrowseButtons();
    }
    Timer1->start();
    if (!messages.isEmpty())
        RogzHiba::ShowModal(this, QStringLiteral("Betöltési hibák"), messages);
    // Any other outcome gives no warning, even when messages were listed.
    if (outcome == TTextLoad::TOutcome::BadFile || outcome == TTextLoad::TOutcome::WriteFailed)
        MessageService().ShowText(QStringLiteral("Sikertelen betöltés!"), TMessageIcon::Warning);
}

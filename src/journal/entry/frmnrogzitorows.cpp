// The entry window's rows: the page's record read and shown, input rows deleted, and the
// balances above the grid.
#include "journal/entry/frmnrogzito.h"

#include "journal/entry/entryrows.h"
#include "journal/archive/frmdelidegadat.h"
#include "journal/posting/frmpbegyenldialog.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/archive/inputrowdeletion.h"
#include "journal/entry/rowfilter.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/windows/waitcursor.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QComboBox>

namespace {

// "Biztos törölni kívánja?"
constexpr quint16 AskDeleteMessage = 21;
// "Végzetes hiba!": the balances could not be read.
constexpr quint16 FatalErrorMessage = 4;
// "Sikertelen törlés!"
constexpr quint16 DeleteFailedMessage = 138;

// Clears the activity text on every way out of a handler.
class TActivity
{
public:
    // The constructor sets the activity text and the destructor clears it, so TorolClick clears it
    // on every way out. Copying is deleted so that only one object clears the text, and it clears
    // it once.
    explicit TActivity(const QString &text) { KozosWinTools->SetActivityText(text); }
    ~TActivity() { KozosWinTools->SetActivityText(QString()); }
    TActivity(const TActivity &) = delete;
    TActivity &operator=(const TActivity &) = delete;
};

} // namespace

bool TfrmNRogzito::HasRows(const TTable &table) const
{
    // True only for an active table with a valid bookmark. An inactive table counts as having no
    // rows.
    return table.Active() && table.GetBookmark().Valid;
}

void TfrmNRogzito::ShowCurrentRow()
{
    // The record is either read from the table or cleared, and it is shown in both cases. That way
    // the fields on screen never keep an earlier row's values.
    if (HasRows(PageTable()))
        ReadPageRecord();
    else
        ClearPageRecords();
    ShowPageRecord();
}

void TfrmNRogzito::ReadPageRecord()
{
    TTable &table = PageTable();
    // Cash/bank reads into m_curRow for every tag, while the invoice pages read into m_arcFolyoRow
    // only in the archive. ShowPageRecord picks the same record by the same tests.
    if (Page() == TEntryPage::CashBank)
        EntryRows::ReadSorAdat(table, m_tag, m_curRow);
    else if (m_tag == TEntryTag::Archive)
        m_db.ReadNfolyoRow(table, m_arcFolyoRow);
    else
        EntryRows::ReadSorAdatFolyo(table, m_curFolyoRow);
}

// A new entry, or a drawer without rows: then the repeated values go too, but the month and
// the day of the last stored entry.
void TfrmNRogzito::ClearPageRecords()
{
    const EntryRows::TClearContext context{m_tag, Drawer(), Param->AltPar.Munkaszam, Param->UserNo};
    const bool newEntry = m_editMode == TEntryEditMode::New;
    if (Page() == TEntryPage::CashBank) {
        if (!newEntry && m_tag != TEntryTag::Archive)
            EntryRows::KeepMonthAndDay(m_prevRow);
        EntryRows::ClearSorAdat(m_curRow, m_prevRow, context);
    } else if (m_tag == TEntryTag::Archive) {
        EntryRows::ClearFolyoAdat(m_arcFolyoRow, PageKind(Page()), context);
    } else {
        // Unlike cash/bank, an invoice page that is not starting a new entry drops the whole
        // previous row. No month or day is kept from it.
        if (!newEntry)
            m_prevFolyoRow = TSorAdatFolyo{};
        EntryRows::ClearSorAdatFolyo(m_curFolyoRow, PageKind(Page()), context);
    }
}

void TfrmNRogzito::ShowPageRecord()
{
    switch (Page()) {
    case TEntryPage::CashBank:
        // An archive entry is shown through ArchiveFields, but from the same m_curRow as the
        // editable page.
        if (m_tag == TEntryTag::Archive)
            EntryFields::Show(ArchiveFields, m_curRow);
        else
            EntryFields::Show(CashBankFields, m_curRow);
        return;
    case TEntryPage::Customer:
    // The invoice pages leave the switch here and share the code below, while cash/bank has
    // already returned.
    case TEntryPage::Supplier: break;
    }
    const TInvoiceFields &fields = Page() == TEntryPage::Customer ? CustomerFields : SupplierFields;
    if (m_tag == TEntryTag::Archive)
        EntryFields::Show(fields, m_arcFolyoRow);
    else
        EntryFields::Show(fields, m_curFolyoRow);
}

void TfrmNRogzito::TorolClick()
{
    // Rows are deleted only while browsing a current row outside the archive.
    if (m_tag == TEntryTag::Archive || m_editMode != TEntryEditMode::Browse || !HasRows(PageTable()))
        return;
    const TActivity activity(QStringLiteral("Törlés"));
    if (Drawer() == Drawers::Imported) {
        DeleteImportedRows();
    } else if (MessageService().AskDestructive(AskDeleteMessage)) {
        const TWaitCursor wait;
        // Work-number items go with the row only on the cash/bank page and only while their table
        // is active. Otherwise only the page table is touched.
        TTable *items = Page() == TEntryPage::CashBank && m_tables.WorkItems().Active() ? &m_tables.WorkItems() : nullptr;
        if (!InputRowDeletion::DeleteCurrentRow(PageTable(), items))
            MessageService().ShowMessage(DeleteFailedMessage);
    }
    // The refresh runs after every path, including a cancelled dialog, a declined question or a
    // failed delete.
    Guarded("deletion", [this] {
        dbgridSeged->Refresh();
        if (Page() == TEntryPage::CashBank)
            ComputeBalances();
        ShowCurrentRow();
    });
    ShowDocumentTotal();
    SetEditing(false);
    UpdateBrowseButtons();
}

void TfrmNRogzito::DeleteImportedRows()
{
    TfrmDelIdegAdat dialog(this);
    emit DeletionDialogShown(dialog);
    // A rejected dialog deletes nothing, but TorolClick still refreshes the page afterwards.
    if (dialog.exec() != QDialog::Accepted)
        return;
    RogzHiba::Close();
    const TWaitCursor wait;
    if (!DeleteChosenImported(int(dialog.Choice())))
        MessageService().ShowMessage(DeleteFailedMessage);
}

// Each choice is one transaction: all its rows with their work-number items, or none.
bool TfrmNRogzito::DeleteChosenImported(int choice)
{
    TTable *items = m_tables.WorkItems().Active() ? &m_tables.WorkItems() : nullptr;
    TTable &table = PageTable();
    // The page's own deletion takes the items only on cash/bank. The all-kinds choice below passes
    // them with Arc whatever the page.
    TTable *pageItems = Page() == TEntryPage::CashBank ? items : nullptr;
    switch (TfrmDelIdegAdat::TChoice(choice)) {
    case TfrmDelIdegAdat::TChoice::CurrentRow: return InputRowDeletion::DeleteCurrentRow(table, pageItems);
    case TfrmDelIdegAdat::TChoice::PageKind: return InputRowDeletion::DeleteGroups({{&table, pageItems, QString()}});
    case TfrmDelIdegAdat::TChoice::AllKinds: break;
    }
    // Each group is filtered to the imported drawer of this tag. Arc uses an empty kind, and Fo is
    // taken twice, once with kind "V" and once with kind "S".
    const auto filter = [this](const QString &kind) { return RowFilterText(m_tag, kind, false, Drawers::Imported); };
    return InputRowDeletion::DeleteGroups({{&m_tables.Arc, items, filter(QString())},
                                           {&m_tables.Fo, nullptr, filter(QStringLiteral("V"))},
                                           {&m_tables.Fo, nullptr, filter(QStringLiteral("S"))}});
}

// Storing and deleting input rows change only the pending part: the posted turnovers are read
// again only once something marked them stale.
void TfrmNRogzito::ComputeBalances()
{
    if (m_tag == TEntryTag::Archive || !m_tablesOpen)
        return;
    // The bases are read again only while invalid, and the result of ComputeBases becomes the
    // flag. A failed read is therefore retried on the next call.
    if (!m_basesValid)
        m_basesValid = Balances::ComputeBases(m_db, m_tables.LookupColumns(), m_balanceLists, m_balanceValues);
    bool pendingRead = true;
    // The pending part is read from Arc only on the cash/bank page with rows. Otherwise it is
    // zeroed rather than left over from an earlier computation.
    if (Page() == TEntryPage::CashBank && HasRows(m_tables.Arc)) {
        pendingRead = Balances::ComputePending(m_tables.Arc, m_balanceLists, m_balanceValues);
    } else {
        m_balanceValues.CashPending = 0;
        m_balanceValues.BankPending = 0;
    }
    nedPE->SetValue(m_balanceValues.Cash());
    nedBE->SetValue(m_balanceValues.Bank());
    // The values are shown even when a read failed, and the message follows them.
    if (!m_basesValid || !pendingRead)
        MessageService().ShowMessage(FatalErrorMessage);
}

void TfrmNRogzito::RereadBalances()
{
    // On the other pages only the flag is cleared, so the next ComputeBalances reads the bases
    // again.
    m_basesValid = false;
    if (Page() == TEntryPage::CashBank)
        ComputeBalances();
}

void TfrmNRogzito::btnPegyClick()
{
    EditBalanceBasis(true);
}

void TfrmNRogzito::btnBegyClick()
{
    EditBalanceBasis(false);
}

// The lists belong to this window: the general parameters stay as they are.
void TfrmNRogzito::EditBalanceBasis(bool cash)
{
    // The pointer is set only while the dialog runs, so a second click during exec() opens no
    // second dialog.
    if (frmpbegyenldialog)
        return;
    Tfrmpbegyenldialog dialog(this);
    frmpbegyenldialog = &dialog;
    // These are references into m_balanceLists, and they are written only after the dialog is
    // accepted.
    QString &increasing = cash ? m_balanceLists.CashIn : m_balanceLists.BankIn;
    QString &decreasing = cash ? m_balanceLists.CashOut : m_balanceLists.BankOut;
    if (cash)
        dialog.Setup(QStringLiteral("Pénztár egyenleg számolásának alapja"), QStringLiteral("Pénztárt növelő oszlopok"),
                     QStringLiteral("Pénztárt csökkentő oszlopok"), increasing, decreasing);
    else
        dialog.Setup(QStringLiteral("Bank egyenleg számolásának alapja"), QStringLiteral("Bankot növelő oszlopok"),
                     QStringLiteral("Bankot csökkentő oszlopok"), increasing, decreasing);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    frmpbegyenldialog = nullptr;
    if (!accepted)
        return;
    increasing = dialog.Increasing();
    decreasing = dialog.Decreasing();
    // The changed lists alter which columns count, so the values are reset and the bases are
    // marked for reading again.
    m_balanceValues = {};
    RereadBalances();
}

// The maintenance window's own work: the corrected posted entry or open item stored, posted
// entries and open items deleted, the search in the page's rows, the deletion log and the
// export.
#include "journal/entry/frmnrogzito.h"

#include "journal/archive/archivemaintenance.h"
#include "journal/export/frmexport.h"
#include "journal/archive/frmtnaplo.h"
#include "journal/archive/frmtorolnotes.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "output/windows/waitcursor.h"
#include "platform/tableengine/field.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tlinklabel.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {

// "A partner nem szerepel a partnertörzsben!"
constexpr quint16 UnknownPartnerMessage = 58;
// "Nem létező ÁFA százalékot adott meg!"
constexpr quint16 UnknownVatPercentMessage = 55;

} // namespace

void TfrmNRogzito::SetArchiveServices(TDorvinDB *dorvin, TListak *listak)
{
    m_dorvin = dorvin;
    m_listak = listak;
    labeltnaplo->setEnabled(listak != nullptr);
    Label30->setEnabled(dorvin != nullptr);
}

void TfrmNRogzito::ConnectArchive()
{
    labeltnaplo->setEnabled(false);
    Label30->setEnabled(false);
    connect(labeltnaplo, &TLinkLabel::activated, this, &TfrmNRogzito::labeltnaploClick);
    connect(Label30, &TLinkLabel::activated, this, &TfrmNRogzito::Label30Click);
    connect(spbtnFind, &QToolButton::clicked, this, &TfrmNRogzito::spbtnFindClick);
    connect(edFindTxt, &QLineEdit::returnPressed, this, &TfrmNRogzito::spbtnFindClick);
    connect(edFindTxt, &QLineEdit::textChanged, this, &TfrmNRogzito::edFindTxtChange);
    connect(cbxFindField, &QComboBox::currentIndexChanged, this, &TfrmNRogzito::edFindTxtChange);
}

// Only the document number, the cash/bank document number, the note and the reference are
// open for editing on the archive page.
void TfrmNRogzito::ReadArchiveEdits()
{
    m_curRow.A12 = ArchiveFields.DocNumber->text();
    m_curRow.PBIZ = ArchiveFields.CashDocNumber->text();
    m_curRow.A16 = ArchiveFields.Note->text();
    m_curRow.A14 = ArchiveFields.Reference->text();
}

// An open item takes a partner of the partner table and a VAT percent of the year's rates;
// otherwise the message says which, and the edit goes on.
bool TfrmNRogzito::ReadOpenItemEdits()
{
    const TInvoiceFields &fields = Page() == TEntryPage::Customer ? CustomerFields : SupplierFields;
    TFolyoAdat item = m_arcFolyoRow;
    item.F04 = fields.Partner->text().trimmed();
    if (item.F04 != m_arcFolyoRow.F04.trimmed()) {
        if (!m_tables.Partners().FindKey({item.F04})) {
            MessageService().ShowMessage(UnknownPartnerMessage);
            fields.Partner->setFocus();
            return false;
        }
        item.PKOD = m_tables.Partners().FieldByName(QStringLiteral("Partner_Kod"))->AsInteger();
    }
    item.F07 = fields.VatPercent->Value();
    if (item.F07 != m_arcFolyoRow.F07) {
        if (!m_tables.VatRates().Locate(QStringLiteral("AFAszazalek"), {item.F07})) {
            MessageService().ShowMessage(UnknownVatPercentMessage);
            fields.VatPercent->setFocus();
            return false;
        }
        item.AFAKEY = m_tables.VatRates().FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
    }
    item.F05 = fields.DueDate->Date();
    item.F02 = fields.DocNumber->text();
    item.F08 = fields.VatColumn->text();
    item.F10 = fields.BookingColumn->text();
    m_arcFolyoRow = item;
    return true;
}

void TfrmNRogzito::bbtnKarbTarolClick()
{
    if (m_tag != TEntryTag::Archive || m_editMode == TEntryEditMode::Browse)
        return;
    KozosWinTools->SetActivityText(QStringLiteral("Tárolás"));
    const auto clearActivity = qScopeGuard([] { KozosWinTools->SetActivityText(QString()); });
    const bool cashBank = Page() == TEntryPage::CashBank;
    if (cashBank)
        ReadArchiveEdits();
    else if (!ReadOpenItemEdits())
        return;
    const int result = StoreArchiveEdits();
    if (const quint16 message = ArchiveMaintenance::StoreFailureMessage(result))
        MessageService().ShowMessage(message);
    EndArchiveEdit();
}

int TfrmNRogzito::StoreArchiveEdits()
{
    const TWaitCursor wait;
    int result = ArchiveMaintenance::StoreFailed;
    Guarded("maintenance store", [this, &result] {
        if (Page() == TEntryPage::CashBank)
            result = ArchiveMaintenance::StorePostedEntry(m_db, Param->Ev, m_tables.Arc, m_curRow);
        else
            result = ArchiveMaintenance::StoreOpenItem(m_db, Param->Ev, m_tables.Folyo(), m_arcFolyoRow);
    });
    return result;
}

// Back to browsing; the screen shows the row as the table holds it, so a store that did not
// go through shows the old values again.
void TfrmNRogzito::EndArchiveEdit()
{
    m_editMode = TEntryEditMode::Browse;
    SetEditing(false);
    Guarded("maintenance store", [this] {
        dbgridSeged->Refresh();
        ShowCurrentRow();
    });
    SetEntryButtons(false);
    UpdateBrowseButtons();
    PageDrawerBox()->setFocus();
    Timer1->start();
}

void TfrmNRogzito::btntorol2Click()
{
    if (m_tag != TEntryTag::Archive || m_editMode != TEntryEditMode::Browse || !HasRows(PageTable()))
        return;
    // A refresh inside the questions would move the row being deleted.
    Timer1->stop();
    const auto restart = qScopeGuard([this] { Timer1->start(); });
    using ArchiveMaintenance::TDeletion;
    TDeletion deletion = TDeletion::Cancelled;
    Guarded("maintenance deletion", [this, &deletion] {
        if (Page() == TEntryPage::CashBank)
            deletion = ArchiveMaintenance::DeletePostedEntry(m_db, m_curRow,
                                                             [this](TSorAdat &row) { return AskDeletionNote(row, this); });
        else
            deletion = ArchiveMaintenance::DeleteOpenItem(m_db, m_tables.Folyo());
    });
    if (deletion != TDeletion::Cancelled)
        AfterArchiveDeletion();
}

// A deleted voucher takes its turnovers with it: the open entry windows' balances follow.
void TfrmNRogzito::AfterArchiveDeletion()
{
    Guarded("maintenance deletion", [this] {
        PageTable().Refresh();
        dbgridSeged->Refresh();
        ShowCurrentRow();
    });
    UpdateBrowseButtons();
    for (TfrmNRogzito *entryWindow : {frmNRogzito.data(), frmNRogzitoNyito.data()}) {
        if (entryWindow)
            entryWindow->Guarded("balances after a maintenance deletion", [entryWindow] { entryWindow->RereadBalances(); });
    }
}

void TfrmNRogzito::spbtnFindClick()
{
    if (m_tag != TEntryTag::Archive || m_editMode != TEntryEditMode::Browse || !m_tablesOpen)
        return;
    const TWaitCursor wait;
    const QList<TFindField> &fields = EntrySearch::Fields(Page());
    const int index = cbxFindField->currentIndex();
    if (index < 0 || index >= fields.size())
        return;
    Timer1->stop();
    Guarded("search", [this, &fields, index] {
        m_search.Find(PageTable(), fields.at(index).FieldName, edFindTxt->text());
        dbgridSeged->Refresh();
        ShowCurrentRow();
    });
    spbtnFind->setToolTip(m_search.Hint());
    UpdateBrowseButtons();
    Timer1->start();
}

void TfrmNRogzito::edFindTxtChange()
{
    m_search.Restart();
    spbtnFind->setToolTip(m_search.Hint());
}

void TfrmNRogzito::labeltnaploClick()
{
    if (m_listak)
        ShowDeletionLog(this, *m_listak);
}

void TfrmNRogzito::Label30Click()
{
    if (m_dorvin)
        ShowExportDialog(this, *m_dorvin, m_db);
}

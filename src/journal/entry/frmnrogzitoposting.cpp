// The entry window's posting: "Könyvelés" (button and popup item), the posting documents,
// "Rögzített bizonylat lista", and the work-number split of the current entry.
#include "journal/entry/frmnrogzito.h"
#include "journal/posting/frmellossz.h"
#include "journal/posting/frmmunktet.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/posting/worknumbersplit.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/text/stringhelpers.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/windows/frmpdfall.h"
#include "output/lists/listak.h"
#include "output/windows/pdfview.h"
#include "output/windows/waitcursor.h"
#include "controls/tlinklabel.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr quint16 DocumentFailedMessage = 124;
constexpr quint16 DeleteFailedMessage = 138;
const QString PostingErrorsCaption = QStringLiteral("Rögzitési hibák");

} // namespace

void TfrmNRogzito::ConnectPosting()
{
    connect(PopupActions[3], &QAction::triggered, this, &TfrmNRogzito::bbtnKonyvelClick);
    connect(Label96, &TLinkLabel::activated, this, &TfrmNRogzito::Label96Click);
}

void TfrmNRogzito::SetPostingRowChecks(TCashBankRowCheck cashBank, TFolyoRowCheck folyo)
{
    m_cashBankRowCheck = std::move(cashBank);
    m_folyoRowCheck = std::move(folyo);
    UpdateBrowseButtons();
}

// No row is ever posted unchecked: without the page's whole-entry check posting is off.
bool TfrmNRogzito::PostingAllowed() const
{
    if (m_tag == TEntryTag::Archive)
        return false;
    return Page() == TEntryPage::CashBank ? bool(m_cashBankRowCheck) : bool(m_folyoRowCheck);
}

TPostingTables TfrmNRogzito::PostingTables()
{
    TPostingTables tables;
    tables.Tag = m_tag;
    tables.Page = Page();
    tables.Year = Param->Ev;
    tables.Input = &PageTable();
    tables.WorkItems = &m_tables.WorkItems();
    return tables;
}

void TfrmNRogzito::bbtnKonyvelClick()
{
    if (!PostingAllowed() || !m_tablesOpen || m_editMode != TEntryEditMode::Browse || m_postingRunning)
        return;
    setEnabled(false);
    Timer1->stop();
    const auto restore = qScopeGuard([this] {
        m_postingRunning = false;
        KozosWinTools->SetActivityText(QString());
        setEnabled(true);
        Timer1->start();
    });
    Guarded("posting", [this] {
        TEntryPosting posting(m_db, PostingTables());
        posting.SetCashBankCheck(m_cashBankRowCheck);
        posting.SetFolyoCheck(m_folyoRowCheck);
        if (Param->EllenorzoErtek == 1 && !ControlTotalConfirmed(posting))
            return;
        RunPosting(posting);
    });
}

// The dialog lives until its answer is read: a self-deleting one would be gone when exec()
// returns and every answer would read as "not confirmed".
bool TfrmNRogzito::ControlTotalConfirmed(const TEntryPosting &posting)
{
    TfrmEllOssz dialog(this);
    frmEllOssz = &dialog;
    dialog.SetTotal(posting.ControlTotal());
    dialog.exec();
    frmEllOssz = nullptr;
    return dialog.Confirmed();
}

void TfrmNRogzito::RunPosting(TEntryPosting &posting)
{
    KozosWinTools->SetActivityText(QStringLiteral("Könyvelés"));
    m_postingRunning = true;
    const TPostingRun run = posting.Post();
    if (m_tag == TEntryTag::Entry)
        m_visit.SRec += run.PostedCount();
    if (!run.Lines.isEmpty())
        RogzHiba::Show(this, PostingErrorsCaption, run.Lines);
    if (!run.TablesOpened) {
        MessageService().ShowText(QStringLiteral("Tábla megnyitási hiba!"), TMessageIcon::Warning);
        return;
    }
    AfterPosting(posting, run);
}

// The document lists what this run posted; the posted rows leave the input table also when
// it could not be printed, and stay flagged for the next posting when they cannot.
void TfrmNRogzito::AfterPosting(TEntryPosting &posting, const TPostingRun &run)
{
    if (Param->Bizonylat != 0) {
        PostingDocument::TDocument document = PostingDocument::Layout(m_tag, Page(), PostingDocument::TKind::Posted);
        document.Basis = PageTable().TableName();
        PostingDocument::AddRows(document, run.Posted);
        PostingDocument::AddRows(document, run.PostedFolyo);
        if (!PrintDocument(document))
            MessageService().ShowMessage(DocumentFailedMessage);
    }
    if (!posting.DeletePostedInputRows())
        MessageService().ShowMessage(DeleteFailedMessage, {}, TMessageIcon::Information);
    m_postingRunning = false;
    // The sheets show what the posting wrote (a partner or a column now used), on their rows.
    RefreshTables();
    RereadBalances();
    UpdateBrowseButtons();
    ShowCurrentRow();
    ShowDocumentTotal();
}

// False when the document could not be written; a cancelled choice of options prints nothing.
bool TfrmNRogzito::PrintDocument(PostingDocument::TDocument &document)
{
    THtmlPar options;
    options.Orientation = 0;
    options.FileName = AddBackslash(Kini->Pdf) + document.FileName;
    if (!TfrmpdfAll::Ask(options))
        return true;
    TWaitCursor wait;
    setEnabled(false);
    const bool written = PostingDocument::Write(document, options);
    setEnabled(true);
    if (written && options.Megjelenit)
        ShowPdfFile(options.FileName);
    return written;
}

void TfrmNRogzito::Label96Click()
{
    if (m_tag == TEntryTag::Archive || !m_tablesOpen)
        return;
    bool printed = false;
    Guarded("recorded rows list", [this, &printed] {
        PostingDocument::TDocument document = PostingDocument::Layout(m_tag, Page(), PostingDocument::TKind::Recorded);
        document.Basis = PageTable().TableName();
        PostingDocument::AddRecordedRows(document, m_tag, Page(), PageTable());
        printed = PrintDocument(document);
    });
    if (!printed)
        MessageService().ShowMessage(DocumentFailedMessage);
}

// The split window edits the current cash/bank entry's items: those of the user's item table
// before posting, those of the year's MTE in maintenance.
void TfrmNRogzito::OpenWorkNumberItems()
{
    if (Page() != TEntryPage::CashBank || m_editMode != TEntryEditMode::Browse || !HasRows(m_tables.Arc))
        return;
    Timer1->stop();
    const auto restart = qScopeGuard([this] { Timer1->start(); });
    Guarded("work-number items", [this] {
        ReadPageRecord();
        TfrmMunkTet::ShowFor(m_db, m_tables.WorkItems(), m_tables.WorkNumbers(),
                             TWorkNumberSplit::EntryOf(m_curRow, m_tag), this);
    });
}

// Items typed while the general parameters allowed them would be posted by no one.
void TfrmNRogzito::DropWorkNumberItems()
{
    const int mode = Param->AltPar.Munkaszam;
    if (m_tag != TEntryTag::Entry || Page() != TEntryPage::CashBank || !HasRows(m_tables.Arc)
        || (mode != 0 && mode != WorkNumberModes::None) || !m_tables.WorkItems().Active())
        return;
    Guarded("leftover work-number items", [this] {
        const int key = m_tables.Arc.FieldByName(QStringLiteral("KULCS"))->AsInteger();
        TWorkNumberSplit::DropLeftoverItems(m_db, m_tables.WorkItems(), key);
    });
}

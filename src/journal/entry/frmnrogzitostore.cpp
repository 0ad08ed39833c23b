// The entry window's store step: the whole entry checked, written into the user's input table,
// kept for F2 and followed by the next entry; the check without storing; and the document total
// above the row grid.
#include "journal/entry/frmnrogzito.h"

#include "journal/posting/documenttotal.h"
#include "journal/checks/entrychecks.h"
#include "journal/entry/entryfieldread.h"
#include "journal/entry/entryrows.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/entry/lookuppage.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/windows/waitcursor.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>

namespace {

// "Végzetes hiba!": the entry could not be written or checked.
constexpr quint16 FatalErrorMessage = 4;
// "Az ellenőrzés sikeresen befejeződött"
constexpr quint16 CheckPassedMessage = 137;
// Index of "Ellenőrzés" in the row grid's popup.
constexpr int CheckItem = 4;

const QString StoreCaption = QStringLiteral("Rögzitési hibák");
const QString CheckCaption = QStringLiteral("Talált hibák:");

// Runs the window's step when a key is released over the row grid.
class TKeyUpFilter : public QObject
{
public:
    TKeyUpFilter(QObject *parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease)
            m_step();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

} // namespace

void TfrmNRogzito::BuildStoreControls()
{
    if (m_tag != TEntryTag::Archive)
        BuildDocumentTotal();
    connect(PopupActions[CheckItem], &QAction::triggered, this, &TfrmNRogzito::Ellenrzs1Click);
    connect(dbgridSeged, &QAbstractItemView::clicked, this, &TfrmNRogzito::ShowDocumentTotal);
    dbgridSeged->installEventFilter(new TKeyUpFilter(dbgridSeged, [this] { ShowDocumentTotal(); }));
}

void TfrmNRogzito::BuildDocumentTotal()
{
    auto *caption = new QLabel(QStringLiteral("Biz. összesen:"), pSTSKE);
    nedBizSzamOssz = new TNumEdit(pSTSKE);
    nedBizSzamOssz->setObjectName(QStringLiteral("nedBizSzamOssz"));
    nedBizSzamOssz->SetMask(QStringLiteral(",#0.00"));
    nedBizSzamOssz->setReadOnly(true);
    nedBizSzamOssz->setFocusPolicy(Qt::NoFocus);
    nedBizSzamOssz->setFixedWidth(130);
    caption->setBuddy(nedBizSzamOssz);
    pSTSKE->layout()->addWidget(caption);
    pSTSKE->layout()->addWidget(nedBizSzamOssz);
}

EntryChecks::TContext TfrmNRogzito::CheckContext()
{
    return {m_db, m_tables.LookupColumns(), m_tables.LookupPartners(), m_tag, *Param};
}

// The fields of the page as they stand into its record.
void TfrmNRogzito::TakeScreenEntry()
{
    switch (Page()) {
    case TEntryPage::CashBank: EntryFields::Read(CashBankFields, m_curRow); return;
    case TEntryPage::Customer: EntryFields::Read(CustomerFields, m_curFolyoRow); return;
    case TEntryPage::Supplier: EntryFields::Read(SupplierFields, m_curFolyoRow); return;
    }
}

bool TfrmNRogzito::CheckPageEntry(TSorAdat &row, TSorAdatFolyo &folyoRow, QStringList &lines)
{
    if (Page() == TEntryPage::CashBank)
        return EntryChecks::CheckCashBankEntry(CheckContext(), row, lines);
    return EntryChecks::CheckFolyoEntry(CheckContext(), folyoRow, lines);
}

bool TfrmNRogzito::WritePageEntry()
{
    if (Page() == TEntryPage::CashBank)
        return EntryRows::StoreSorAdat(m_tables.Arc, m_editMode, m_curRow, Param->AltPar.Munkaszam);
    return EntryRows::StoreSorAdatFolyo(m_tables.Fo, m_editMode, m_curFolyoRow);
}

// A refused entry stays on screen with every reason listed; a failed write stays in the edit
// as typed, so the user can store again or cancel.
void TfrmNRogzito::bbtnPBTarolClick()
{
    if (m_tag == TEntryTag::Archive || m_editMode == TEntryEditMode::Browse || !m_tablesOpen)
        return;
    // Entering the button runs the check of the field left last; while a field is wrong the
    // focus is back in it and nothing is stored.
    bbtnTarol->setFocus();
    if (!m_checks.AllValid())
        return;
    QStringList lines;
    bool passed = false;
    const bool checked = Guarded("store check", [&] {
        TakeScreenEntry();
        passed = CheckPageEntry(m_curRow, m_curFolyoRow, lines);
    });
    if (!checked)
        return;
    if (!passed) {
        RogzHiba::Show(this, StoreCaption, lines);
        Timer1->start();
        return;
    }
    if (!WritePageEntry()) {
        qCWarning(lcJournal) << "entry window: the entry was not written into" << PageTable().TableName();
        MessageService().ShowMessage(FatalErrorMessage);
        return;
    }
    FinishStore();
}

// The entry is written: F2 repeats it, the old reasons go, and a new entry is followed by the
// next one with the same month and day, a modified one by browsing.
void TfrmNRogzito::FinishStore()
{
    const TEntryEditMode old = m_editMode;
    if (Page() == TEntryPage::CashBank)
        EntryRows::CopySorAdat(m_curRow, m_prevRow);
    else
        EntryRows::CopySorAdatFolyo(m_curFolyoRow, m_prevFolyoRow);
    RogzHiba::Close();
    m_editMode = TEntryEditMode::Browse;
    SetEditing(false);
    SetEntryButtons(false);
    Guarded("store", [this] {
        dbgridSeged->Refresh();
        if (Page() == TEntryPage::CashBank && m_tag != TEntryTag::Archive) {
            ComputeBalances();
            nedBizSzamOssz->SetValue(DocumentTotal::Sum(m_tables.Documents, m_prevRow));
        }
    });
    Guarded("lookup page", [this] { ReturnLookupToFirstRows(); });
    KozosWinTools->SetActivityText(QString());
    Panel1->clear();
    if (old == TEntryEditMode::New) {
        SegedModositClick(bbtnBovit->property("tag").toInt());
        return;
    }
    Guarded("store", [this] { ShowCurrentRow(); });
    UpdateBrowseButtons();
    Timer1->start();
}

// The next entry's typing starts from the top of every lookup list.
void TfrmNRogzito::ReturnLookupToFirstRows()
{
    LookupPage->ShowLookupPage(TLookupSheet::Empty);
    using TShared = TEntryTables::TShared;
    for (const TShared which : {TShared::AutoCodes, TShared::Columns, TShared::Partners, TShared::Folyo, TShared::VatRates}) {
        if (TTable &table = m_tables.SharedAsIs(which); table.Active())
            table.First();
    }
}

void TfrmNRogzito::Ellenrzs1Click()
{
    if (!m_tablesOpen)
        return;
    const TWaitCursor wait;
    KozosWinTools->SetActivityText(QStringLiteral("Ellenőrzés"));
    QStringList lines;
    bool passed = false;
    Guarded("check", [&] {
        if (m_editMode != TEntryEditMode::Browse)
            TakeScreenEntry();
        TSorAdat row = m_curRow;
        TSorAdatFolyo folyoRow = m_curFolyoRow;
        passed = CheckPageEntry(row, folyoRow, lines);
        if (passed)
            MessageService().ShowMessage(CheckPassedMessage);
        else
            RogzHiba::Show(this, CheckCaption, lines);
    });
    KozosWinTools->SetActivityText(QString());
}

// The total of the row the grid stands on, on the cash/bank page of the entry windows.
void TfrmNRogzito::ShowDocumentTotal()
{
    if (m_tag == TEntryTag::Archive || Page() != TEntryPage::CashBank || !m_tablesOpen
        || m_editMode != TEntryEditMode::Browse)
        return;
    Guarded("document total", [this] {
        const double sum = HasRows(m_tables.Arc) ? DocumentTotal::Sum(m_tables.Documents, m_curRow) : 0;
        nedBizSzamOssz->SetValue(sum);
    });
}

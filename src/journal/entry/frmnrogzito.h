#pragma once

#include "journal/posting/balances.h"
#include "journal/checks/entrycheckdispatcher.h"
#include "journal/entry/entrybuttons.h"
#include "journal/entry/entryfields.h"
#include "journal/entry/entrygridcolumns.h"
#include "journal/checks/entrychecks.h"
#include "journal/entry/entrymode.h"
#include "journal/archive/entrysearch.h"
#include "journal/posting/entryposting.h"
#include "journal/posting/postingdocument.h"
#include "journal/entry/entrytables.h"

#include "database/records/folyoadat.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "database/records/statisztika.h"
#include "platform/tableengine/datasource.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TLinkLabel;
class TLookupPage;
class TDorvinDB;
class TListak;
class TMDBGrid;
class TNumEdit;
class TStat;
class TTypedFields;
class TZKDB;
namespace ColumnPair {
struct TCashBankFlags;
}
namespace FieldChecks {
struct TContext;
}

// The journal entry window: entries are typed into the user's input tables before they are
// posted (monthly and opening windows), and posted rows of the open year are maintained
// (maintenance window). The job is fixed at creation (TEntryTag); the edit states and their
// transitions are drawn in entrymode.h. Its roles live apart: the layout (frmnrogzitolayout),
// the field model (entryfields), the rows read, stored and deleted (entryrows,
// inputrowdeletion, frmnrogzitorows), the balances (balances) and the table sets
// (entrytables); this file holds the states and the handlers.
//
// Every handler that reads the tables catches engine errors: message 4, and the window stays
// usable.
class TfrmNRogzito : public QWidget
{
    Q_OBJECT

public:
    // The open company's objects stay with the caller. stat: where the monthly window stores
    // its posting visit (may be null); loadButton: the main window's text-load tool button
    // (may be null).
    TfrmNRogzito(TEntryTag tag, TZKDB &db, TStat *stat, QToolButton *loadButton, QWidget *parent = nullptr);
    ~TfrmNRogzito() override;
    QSize sizeHint() const override;

    // Opens the job's table set, shows drawer 1 and its first row; a set that cannot be opened
    // closes the window: false.
    bool OpenEntryTables();
    bool OpenOpeningTables();
    bool OpenArchiveTables();
    bool OpenTables();
    // The maintenance window's deletion log and export: the open company's list services and
    // master database (the links stay disabled without them).
    void SetArchiveServices(TDorvinDB *dorvin, TListak *listak);

    TEntryTag Tag() const { return m_tag; }
    TEntryEditMode EditMode() const { return m_editMode; }
    TEntryPage Page() const;
    int Drawer() const;
    TEntryTables &Tables() { return m_tables; }
    // The table of the current page.
    TTable &PageTable();
    const TSorAdat &CurRow() const { return m_curRow; }
    const TSorAdat &PrevRow() const { return m_prevRow; }
    const TSorAdatFolyo &CurFolyoRow() const { return m_curFolyoRow; }
    const TFolyoAdat &ArcFolyoRow() const { return m_arcFolyoRow; }
    const Balances::TLists &BalanceLists() const { return m_balanceLists; }
    const Balances::TValues &BalanceValues() const { return m_balanceValues; }
    const TSorAdatFolyo &PrevFolyoRow() const { return m_prevFolyoRow; }

    // The field checks on leaving a field, keyed by field number, and their flags.
    TEntryCheckDispatcher &FieldChecks() { return m_checks; }
    // The split of the gross or the base into base and VAT (cash/bank page): the record and
    // the four fields follow. The VAT column check calls it after putting the column's rate in.
    void SplitVat(TNumEdit *gross, TNumEdit *percent, TNumEdit *vat, TNumEdit *base);
    // The whole-entry checks posting runs on every row again; "Könyvelés" stays disabled
    // while the page's check is not set.
    void SetPostingRowChecks(TCashBankRowCheck cashBank, TFolyoRowCheck folyo);
    // The entries posted by this window so far (its usage record's SRec).
    int PostedEntries() const { return m_visit.SRec; }

    // The widgets, by their component names.
    QTabWidget *pgCRogzit;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QWidget *TabSheet4;
    // A page's drawer box and fields stay null until the page is first shown.
    QComboBox *cbxPBFiok = nullptr;
    QComboBox *cbxArcFiok = nullptr;
    QComboBox *cbxVFiok = nullptr;
    QComboBox *cbxSzFiok = nullptr;
    TCashBankFields CashBankFields;
    TArchiveFields ArchiveFields;
    TInvoiceFields CustomerFields;
    TInvoiceFields SupplierFields;
    // The entry jobs' buttons and maintenance's: each mode builds its own row only, the
    // other row's buttons are null.
    QWidget *panelGombok1 = nullptr;
    QPushButton *bbtnTarol = nullptr;
    QPushButton *bbtnMegse = nullptr;
    QPushButton *bbtnTorol = nullptr;
    QPushButton *bbtnModosit = nullptr;
    QPushButton *bbtnBovit = nullptr;
    QPushButton *bbtnKonyvel = nullptr;
    QPushButton *btnMunkaszam = nullptr;
    QWidget *panelTarolTools = nullptr;
    QPushButton *bbtnKarbTarol = nullptr;
    QPushButton *bbtnKarbMegse = nullptr;
    QPushButton *bbtnKarbModosit = nullptr;
    QPushButton *btnMunkaszam2 = nullptr;
    QPushButton *btntorol2 = nullptr;
    QWidget *panelGrid;
    TMDBGrid *dbgridSeged;
    QMenu *popRogzit = nullptr;  // made when first asked for
    QList<QAction *> PopupActions;  // Törlés, Módosítás, Bővítés, Könyvelés, Ellenőrzés
    // The balances and the document total: maintenance shows none, so its panel stays empty
    // and these are null there.
    QWidget *pSTSKE;
    TNumEdit *nedPE = nullptr;
    TNumEdit *nedBE = nullptr;
    TNumEdit *nedBizSzamOssz = nullptr;
    QPushButton *btnPegy = nullptr;
    QPushButton *btnBegy = nullptr;
    QLabel *pFelirat;
    QLabel *Panel1;
    TLinkLabel *labeltnaplo;
    TLinkLabel *Label30;
    TLinkLabel *Label96;
    QWidget *panelFind;
    QComboBox *cbxFindField;
    QLineEdit *edFindTxt;
    QToolButton *spbtnFind;
    QTimer *Timer1;
    TLookupPage *LookupPage;

public slots:
    // Starts editing; the starter's tag chooses the mode (0 modify, 1 or 24 new, else none).
    void SegedModositClick(int starterTag);
    void KozosMegseClick();
    // Deletes input rows (monthly and opening windows): the current row of drawers 1..5 after
    // message 21, or in drawer 6 what the deletion dialog chooses.
    void TorolClick();
    void btnPegyClick();
    void btnBegyClick();
    // Whether the page may change now: only while browsing.
    bool pgCRogzitChanging() const;
    void Timer1Timer();
    // Recomputes the cash and bank balances (monthly and opening windows): the pending rows
    // always, the posted turnovers only when they are stale.
    void ComputeBalances();
    // The posted turnovers may have changed (a posting, a text load, a deletion in the
    // maintenance window, another user's work): they are read again, and the balances shown
    // anew on the cash/bank page.
    void RereadBalances();
    void ShowCurrentRow();
    // Maintenance: stores the corrected posted entry or open item; deletes the posted entry
    // (with its note) or the open item; searches the page's rows; opens the deletion log and
    // the export.
    void bbtnKarbTarolClick();
    void btntorol2Click();
    void spbtnFindClick();
    void edFindTxtChange();
    void labeltnaploClick();
    void Label30Click();
    // Drawer 6 of the monthly window: the load window, then the load of the file it names.
    void LoadFromTextClick();
    // Loads a hand-over file into drawer 6; refusals are shown modally under "Betöltési hibák".
    void LoadTextFile(const QString &fileName, bool addPartners, bool fromDos);
    // frmnrogzitoposting.cpp
    void bbtnKonyvelClick();
    void Label96Click();
    void OpenWorkNumberItems();
    // "&Tárol": checks the whole entry and writes it (monthly and opening windows).
    void bbtnPBTarolClick();
    // "Ellenőrzés": the whole-entry check of the page's current entry, nothing written.
    void Ellenrzs1Click();
    // The document total of the current row in nedBizSzamOssz (cash/bank page, while browsing).
    void ShowDocumentTotal();

signals:
    // The drawer-6 deletion dialog is shown: tests choose and close it.
    void DeletionDialogShown(QDialog &dialog);
    // The load window is shown: tests fill and close it.
    void LoadDialogShown(QDialog &dialog);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // frmnrogzitolayout.cpp
    void BuildLayout();
    // A page's fields are built when the page is first shown, so that opening the window builds
    // only the page it opens on; a page the job never shows is never built.
    void BuildPage(QWidget *sheet);
    bool PageBuilt(const QWidget *sheet) const;
    QWidget *BuildCashBankPage();
    QWidget *BuildArchivePage();
    QWidget *BuildInvoicePage(const QString &prefix, TInvoiceFields &fields, QComboBox *&drawers);
    QWidget *BuildButtons();
    QWidget *BuildEntryButtons(QWidget *parent);
    QWidget *BuildArchiveButtons(QWidget *parent);
    QWidget *BuildBalancePanel();
    QWidget *BuildFindPanel();
    void BuildPopup();
    void FillFindFields();
    QComboBox *DrawerBox(const QString &name);

    // frmnrogzito.cpp
    void SetupMode();
    void PageChanged(int index);
    void DrawerChanged();
    void ApplyDrawer(bool fromUser);
    void SetLoadMode(bool on);
    void SetRowFilter(TTable &table, const QString &kind, bool postedOnly, int drawer);
    void SetEditing(bool on);
    void SetPageEditing(QWidget *sheet, bool on);
    void SetEntryButtons(bool editing);
    void UpdateBrowseButtons();
    void ApplyButtons(const TEntryButtons &buttons);
    TEntryButtonState ButtonState(bool editing);
    void UpdatePopup();
    void TableRowChanged(const TTable &table);
    void ShowGridOf(TTable &table, const QList<TEntryGridColumn> &columns);
    void RefreshTables();
    void FocusFirstField();
    QComboBox *PageDrawerBox() const;
    void StoreVisit();
    void Activated();
    // frmnrogzitoposting.cpp
    void ConnectPosting();
    bool PostingAllowed() const;
    TPostingTables PostingTables();
    bool ControlTotalConfirmed(const TEntryPosting &posting);
    void RunPosting(TEntryPosting &posting);
    void AfterPosting(TEntryPosting &posting, const TPostingRun &run);
    bool PrintDocument(PostingDocument::TDocument &document);
    void DropWorkNumberItems();
    // Runs a handler's step; an engine error is logged and shown as message 4.
    bool Guarded(const char *what, const std::function<void()> &step);

    // frmnrogzitokeys.cpp
    void InstallEntryKeys();
    void InstallPageKeys(QWidget *sheet);
    void InstallFieldChecks();
    void ResetFieldChecks();
    QList<QWidget *> EnterOrderList() const;
    QWidget *StoreButton() const;
    QWidget *CancelButton() const;
    QWidget *PageLastAmountField() const;
    bool IsEntryControl(const QObject *object) const;
    bool EntryKeyDown(QWidget *field, QKeyEvent *event);
    void EntryKeyUp(QWidget *field, QKeyEvent *event);
    void FollowTypedText(QWidget *field);
    void EnterPressed(QWidget *field);
    void RepeatLastEntry(QWidget *field);
    bool EntryDrag(QWidget *field, QEvent *event);
    void FieldEntered(QWidget *field);
    void PrepareLookup(QWidget *entered);
    struct TLookupFieldState;
    TLookupFieldState LookupState(QWidget *field) const;
    // The column code Enter takes for the field left: the lookup row prepared for that field,
    // empty when the sheet was prepared for another one.
    QString LookupCodeFor(int tag) const;
    TFieldCheckResult CheckMonthField(const TFieldCheckContext &context);
    TFieldCheckResult CheckDayField(const TFieldCheckContext &context);
    void TakeEntryDatePart(QString TSorAdat::*part, const QString &text, const TFieldCheckContext &context);
    void VatDateFollowsEntryDate(const TSorAdat &before);
    TFieldCheckResult CheckDocNumberField();
    TFieldCheckResult CheckPartnerField(const TFieldCheckContext &context);
    TFieldCheckResult CheckVatPercentField(const TFieldCheckContext &context);
    TFieldCheckResult TakeText(int tag);
    // The amounts: a field held from the stored entry splits nothing again.
    TFieldCheckResult TakeGross(const TFieldCheckContext &context);
    TFieldCheckResult TakeVatBase(const TFieldCheckContext &context);
    TFieldCheckResult TakeVatAmount(const TFieldCheckContext &context);
    void SplitAfterAmount();
    bool CashBankEntry() const;

    // frmnrogzitorows.cpp
    void ClearPageRecords();
    void ReadPageRecord();
    void ShowPageRecord();
    bool HasRows(const TTable &table) const;
    void DeleteImportedRows();
    bool DeleteChosenImported(int choice);
    void EditBalanceBasis(bool cash);

    // frmnrogzitoarchive.cpp
    void ConnectArchive();
    void ReadArchiveEdits();
    bool ReadOpenItemEdits();
    int StoreArchiveEdits();
    void EndArchiveEdit();
    void AfterArchiveDeletion();
    // frmnrogzitoload.cpp
    void NewOrLoadClick();
    // frmnrogzitostore.cpp
    void BuildStoreControls();
    // The document total beside the balances (the entry windows only).
    void BuildDocumentTotal();
    // frmnrogzitochecks.cpp
    enum class TFieldStateSource { VatColumn, Columns, Partner, Description };
    void InstallEntryChecks();
    FieldChecks::TContext FieldCheckContext(bool holdsStored = false);
    const TInvoiceFields &PageInvoiceFields() const;
    TFieldCheckResult GuardedCheck(const char *what, const std::function<TFieldCheckResult()> &check);
    TFieldCheckResult CheckAutoCodeField(const TFieldCheckContext &context);
    TFieldCheckResult CheckColumnField(const TFieldCheckContext &context);
    TFieldCheckResult CheckInvoiceColumnField(const TFieldCheckContext &context);
    TFieldCheckResult CheckReferenceField(const TFieldCheckContext &context);
    void ReferenceLeavesWithPartner();
    TFieldCheckResult CheckPerformanceDateField(const TFieldCheckContext &context);
    TFieldCheckResult CheckDueDateField(const TFieldCheckContext &context);
    void TakeCashBankFlags(const ColumnPair::TCashBankFlags &flags);
    void ShowVatColumnTaken();
    QList<QWidget *> VatFields() const;
    // frmnrogzitostates.cpp
    void ConnectFieldStates(QWidget *sheet);
    bool FieldStatesFollow() const;
    void FieldStateChanged(TFieldStateSource source, const QWidget *field);
    void SettleFieldStates();
    void RunStateHandler(TFieldStateSource source, bool typing);
    void VatColumnStateChanged(bool typing);
    void ColumnsStateChanged(bool typing);
    void PartnerStateChanged(bool typing);
    void DescriptionStateChanged(bool typing);
    void ReferenceFollowsColumns();
    void SetReferenceOn(bool on, bool typing);
    void ApplyFieldStates(bool editing);
    void ApplyStatesAfterQuietPut(int field);
    void ApplyCashBankStates();
    void ApplyColumnStates();
    void ApplyVatFieldStates();
    void ApplyInvoiceStates();
    void InstallPostingRowChecks();
    EntryChecks::TContext CheckContext();
    void TakeScreenEntry();
    bool CheckPageEntry(TSorAdat &row, TSorAdatFolyo &folyoRow, QStringList &lines);
    bool WritePageEntry();
    void FinishStore();
    void ReturnLookupToFirstRows();

    TEntryTag m_tag;
    TZKDB &m_db;
    TStat *m_stat;
    QPointer<QToolButton> m_loadButton;
    TEntryTables m_tables;
    TDataSource m_arcSource{nullptr};
    TDataSource m_foSource{nullptr};
    TDataSource m_folyoSource{nullptr};
    TEntryEditMode m_editMode = TEntryEditMode::Browse;
    TSorAdat m_curRow;
    TSorAdat m_prevRow;
    TSorAdatFolyo m_curFolyoRow;
    TSorAdatFolyo m_prevFolyoRow;
    TFolyoAdat m_arcFolyoRow;
    Balances::TLists m_balanceLists;
    Balances::TValues m_balanceValues;
    bool m_basesValid = false;
    TStatisztika m_visit;
    int m_lastPageIndex = 0;
    bool m_pageChanging = false;
    bool m_loadMode = false;
    bool m_tablesOpen = false;
    bool m_placed = false;
    TEntryCheckDispatcher m_checks;
    QPointer<QWidget> m_prevControl;
    bool m_leftByEnter = false;
    // The fields of a modified entry that still hold its stored values.
    TTypedFields *m_typed;
    TEntrySearch m_search;
    TDorvinDB *m_dorvin = nullptr;
    TListak *m_listak = nullptr;
    bool m_postingRunning = false;
    TCashBankRowCheck m_cashBankRowCheck;
    TFolyoRowCheck m_folyoRowCheck;
    // The dependent fields follow the typing (an entry is being edited).
    bool m_fieldStatesLive = false;
    // The sources (bits of TFieldStateSource) whose typing turned fields off that are cleared
    // when the field is left.
    unsigned m_statesToSettle = 0;
    // Set while the window's checks put texts into fields: no typing.
    int m_programFills = 0;
    // The entry settles an invoice with the invoice's VAT date, percent and key: its reference
    // was stored, or its check took them from the item.
    bool m_settlement = false;
};

// The three windows of the jobs while they are open.
extern QPointer<TfrmNRogzito> frmNRogzito;
extern QPointer<TfrmNRogzito> frmNRogzitoKarb;
extern QPointer<TfrmNRogzito> frmNRogzitoNyito;

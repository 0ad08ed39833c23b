#pragma once

#include "journal/entry/lookuprules.h"

#include "database/records/afaadat.h"
#include "database/records/akkadat.h"
#include "database/records/fokszamadat.h"
#include "database/records/folyoadat.h"
#include "database/records/partner.h"
#include "platform/tableengine/datasource.h"

#include <QWidget>
#include <array>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QStackedWidget;
class TEntryTables;
class TMDBGrid;
class TTable;
class TZKDB;

// The lookup page beside the entry fields (pgcSeged): one sheet per kind of master data, the
// sheet chosen by the field being typed. Its current row follows the typing and the arrow
// keys, can be dragged into a field, and its popup and add panel open the master-data editors
// (rights 329, 324, 327, 323) to add, change or delete a row without leaving the entry.
//
// The tables are the entry window's own (TEntryTables); a sheet whose table the window's job
// does not open stays empty. Engine errors reach the caller, which shows message 4.
class TLookupPage : public QWidget
{
    Q_OBJECT

public:
    TLookupPage(TZKDB &db, TEntryTables &tables, QWidget *parent = nullptr);
    ~TLookupPage() override;

    // The window's tables are open: the grids show them. Detach before they close.
    void Attach();
    void Detach();

    TLookupSheet Shown() const { return m_shown; }
    // The table of the shown sheet goes back to its first row (the open items and the VAT
    // rates also lose their filter); then the sheet is shown and its current row read.
    void ShowLookupPage(TLookupSheet sheet);

    // What the field being entered needs of the sheet.
    struct TFieldState
    {
        int Tag = 0;
        QString Text;
        bool CashBankPage = true;
        bool Enabled = true;
        // The entry's VAT rate (the VAT percent field).
        int VatKey = 0;
        double VatPercent = 0;
        // The VAT of a cash/bank entry belongs to its debit side (the VAT column field).
        bool VatOnDebitSide = true;
        // The entry's partner (the reference field).
        int PartnerCode = 0;
    };
    // Prepares the sheet for an entered field: its sheet shown, filtered for it and put on the
    // row nearest the field's text.
    void PrepareForField(const TFieldState &field);
    // After a key typed into the field: the field's table on the row nearest its text.
    void FollowTyping(const TFieldState &field);
    // The shown sheet was prepared for the field with the tag and has followed its typing
    // since: its record is the row Enter takes for that field.
    bool PreparedFor(int tag) const { return m_preparedTag != 0 && m_preparedTag == tag; }
    // Down, Up, Page Up, Page Down in the field: the field's table moves; the value of its new
    // row for the field (empty when the field had no text or no table).
    QString MoveByKey(const TFieldState &field, int key);
    // The current row's value for the field with the tag: code, column code, partner name,
    // document number, VAT percent.
    QString ValueFor(int tag) const;
    // Whether the field takes a row dragged from `source`.
    bool AcceptsDrop(int fieldTag, bool cashBankPage, const QObject *source, const QObject *field) const;

    // A failed automatic-code check stops drags until that check runs again.
    bool DragBlocked = false;

    // The master data from the lookup page. mode: 0 modify, 1 new; sheet: the sheet whose
    // master data is edited. Each acts only when the right and the sheet's rule allow it now.
    void OpenEditor(int mode, TLookupSheet sheet);
    // "Törlés": message 21, then the current row of the shown sheet, kept when it is used.
    void DeleteCurrent();
    // The popup's items as the shown sheet allows them now.
    void UpdatePopup();
    LookupRules::TPopupItems AllowedItems(TLookupSheet sheet);

    const TAkkAdat &AutoCode() const { return m_autoCode; }
    const TFokSzamAdat &Column() const { return m_column; }
    const TPartner &Partner() const { return m_partner; }
    const TFolyoAdat &OpenItem() const { return m_openItem; }
    const TAfaAdat &VatRate() const { return m_vatRate; }

    // By their component names. The sheets stand one above the other, the shown one on top; a
    // sheet (AkkSheet, FoToSheet, PartnerSheet, HivSzamSheet, AfaKulcsSheet) with its grid
    // (mdbgAkk, mdbgFoTo, mdbgPart, mdbgHivSzam, MDBGrid2), its add panel and the automatic
    // code's note (lMegjegy) is built the first time it is shown.
    QStackedWidget *pgcSeged;
    QMenu *gridPop = nullptr;  // made when first asked for
    QAction *Torles;
    QAction *Modositas;
    QAction *Bovites;

signals:
    // A sheet is shown: a skipped partner is looked at again.
    void SheetShown();
    // A master-data editor is about to run modally: tests close it.
    void EditorShown(QDialog &dialog);

private:
    QWidget *BuildSheet(TLookupSheet sheet);
    TTable *TableOf(TLookupSheet sheet) const;
    TMDBGrid *GridOf(TLookupSheet sheet) const;
    void ShowTableOf(TLookupSheet sheet);
    TLookupSheet SheetOfGrid(const QObject *grid) const;
    bool IsOpen(TLookupSheet sheet) const;
    bool HasRows(TLookupSheet sheet) const;
    QString ValueOf(TLookupSheet sheet) const;
    void ReadLookupRow();
    void ClearRecord(TLookupSheet sheet);
    void Prepare(const TFieldState &field);
    void RowChanged(TLookupSheet sheet);
    void Position(const TFieldState &field);
    void FilterColumns(const TFieldState &field);
    void PrepareReferenceGrid(const TFieldState &field);
    void RunEditor(int mode, TLookupSheet sheet);
    bool ConfirmUsedPartner(int mode);
    void DeleteRow(TLookupSheet sheet);
    void AfterEdit(TLookupSheet sheet);

    TZKDB &m_db;
    TEntryTables &m_tables;
    TLookupSheet m_shown = TLookupSheet::Empty;
    // The tag of the field the shown sheet was prepared for; 0 when none.
    int m_preparedTag = 0;
    bool m_attached = false;
    TAkkAdat m_autoCode;
    TFokSzamAdat m_column;
    TPartner m_partner;
    TFolyoAdat m_openItem;
    TAfaAdat m_vatRate;
    std::array<TDataSource, 6> m_sources;
    std::array<QWidget *, 6> m_sheets{};
    std::array<TMDBGrid *, 6> m_grids{};
    QLabel *m_note = nullptr;
};

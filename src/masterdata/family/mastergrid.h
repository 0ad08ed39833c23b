#pragma once

#include "masterdata/family/gridrecord.h"
#include "masterdata/family/pdflist.h"

#include "platform/tableengine/datasource.h"
#include "platform/tableengine/table.h"
#include "platform/tablemodel/tablemodel.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TMDBGrid;

// The list button of a grid: its name and caption, and whether it stays enabled on an empty
// table (the automatic codes list their header alone).
struct TListButton
{
    QString Name = QStringLiteral("bbtnLista");
    QString Caption = QStringLiteral(" &Lista    ");
    bool EnabledWhenEmpty = false;
};

// A column showing a number field through a display mask ("#0.00").
TGridColumn MaskedColumn(const QString &field, const QString &caption, const QString &mask);

// The grid window every master-data member builds on: one table shown read-only, with the
// buttons new, modify, delete and close, the popup menu, the refresh timer and, where the
// member has them, the search edit and the list button. The window keeps a record of the
// grid's current row (IGridRecord) and follows it on every change of row.
//
// Members give their record, open and close their table (OpenGridTable), and say how a row is
// edited (EditRow). What differs between members is set in the constructor: the search edit
// (AddSearch), the list (AddList), and the refresh rules (TRefreshRules).
class TMasterGrid : public QWidget
{
    Q_OBJECT

public:
    ~TMasterGrid() override;

    // The table shown: the window's own, or its caller's (ShowCallerTable).
    TTable &Table() { return *m_shown; }
    TMDBGrid *Grid() const { return m_grid; }
    QTimer *Timer() const { return m_timer; }
    QMenu *PopupMenu() const { return m_popup; }
    bool HasRows() const;
    QSize sizeHint() const override;

    // The shared handler of the double click (mode 0), the buttons and the popup items "Módosítás",
    // "Bővítés" and, where the member has it, "Beszúrás": their Tag is the mode; another Tag
    // stores nothing.
    void EditClicked(int tag);
    void DeleteClicked();
    // Refreshes the table as another user left it, without reading the record again unless
    // the member follows the row on refresh.
    void RefreshTick();
    void ListClicked();

protected:
    struct TRefreshRules
    {
        // The record and the buttons follow the row a refresh lands on.
        bool FollowRow = false;
        // The timer stops while the edit dialog is open.
        bool StopWhileEditing = false;
        // Showing the window re-evaluates the main menu.
        bool EnableMenusOnShow = true;
    };

    TMasterGrid(const QString &name, const QString &caption, int helpContext, QWidget *parent);

    // `global` is the window's global variable: cleared when the window closes.
    template <class TWindow>
    void SetGlobal(QPointer<TWindow> &global)
    {
        m_clearGlobal = [this, &global] {
            if (global.data() == this)
                global = nullptr;
        };
    }
    void SetRecord(std::unique_ptr<IGridRecord> record) { m_record = std::move(record); }
    void SetRefreshRules(TRefreshRules rules) { m_refresh = rules; }
    // The search edit: `find` positions the table nearest to the text, `keyText` is the key of
    // the record the edit shows after a move by key.
    void AddSearch(const QString &label, int maxLength, std::function<void(TTable &, const QString &)> find,
                   std::function<QString()> keyText);
    void AddList(TPdfListDef list, TPdfRowTexts rowTexts, TListButton button = {});
    // The insert action (Tag 2): a new row before the current one, for members whose rows
    // keep the order the user gives them.
    void AddInsert();
    // The member's caption on the close button.
    void SetCloseCaption(const QString &caption);
    // A button of the member, before " &Bezár     ".
    QPushButton *AddMemberButton(const QString &name, const QString &caption);
    // Widgets of the member above the grid.
    QVBoxLayout *TopLayout() const { return m_topLayout; }

    // The open method: opens the table unless it is open, shows the columns and follows it.
    // A table that cannot be opened closes the window: false.
    bool OpenGridTable(const std::function<bool(TTable &)> &open, const QList<TGridColumn> &columns);
    // Shows a table its caller owns and keeps open: the window never opens nor closes it (its
    // CloseTables leaves it), and stops showing it when it closes.
    void ShowCallerTable(TTable &table, const QList<TGridColumn> &columns);
    // Shows the current row (after a filter or a store) and enables the buttons for it.
    void ShowCurrentRow();
    virtual void CloseTables() = 0;
    // Shows the edit dialog of the grid's current row (modify) or a new row.
    virtual void EditRow(TEditMode mode) = 0;
    // Runs the edit dialog with the refresh rules of the window applied.
    void RunEdit(const std::function<void()> &edit);

    bool event(QEvent *event) override;
    // Escape presses the close button; Enter presses the focused button, and on the grid opens
    // the current row as the double click does.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *AddButton(QHBoxLayout *layout, const QString &name, const QString &caption);
    void DataChanged();
    void EnableButtons();
    void RefreshTable();
    void SearchChanged(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    TTable m_table;
    TTable *m_shown = &m_table;
    TDataSource m_source{&m_table};
    std::unique_ptr<IGridRecord> m_record;
    TRefreshRules m_refresh;
    std::function<void()> m_clearGlobal;
    TMDBGrid *m_grid;
    QVBoxLayout *m_topLayout;
    QHBoxLayout *m_buttons;
    QPushButton *bbtnUj;
    QPushButton *bbtnBeszur = nullptr;
    QPushButton *bbtnModosit;
    QPushButton *bbtnTorol;
    QPushButton *bbtnBezar;
    QPushButton *bbtnLista = nullptr;
    QLineEdit *edKeres = nullptr;
    QMenu *m_popup;
    QAction *m_popupDelete;
    QAction *m_popupModify;
    QAction *m_popupSearch = nullptr;
    QAction *m_popupList = nullptr;
    QTimer *m_timer;
    std::function<void(TTable &, const QString &)> m_find;
    std::function<QString()> m_keyText;
    TPdfListDef m_list;
    TPdfRowTexts m_listRowTexts;
    bool m_listWhenEmpty = false;
    bool m_editing = false;
};

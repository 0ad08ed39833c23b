#pragma once

#include "database/records/fokszamadat.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/table.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TMDBGrid;
class TZKDB;

// The year's journal columns beside the fields of a dialog that picks columns (the automatic
// codes, the report definitions): a read-only grid of code and Hungarian name whose selection
// bar is silver on a main column, the panel "Bővitéshez kattintson ide...", and the popup
// that adds, changes and deletes columns through TfrmNFoTo under right 324. Columns are
// dragged from the grid (which ones, the dialog says) and dropped on the fields the dialog
// gives a drop rule. The list keeps its own table of N<yyyy>NAP and reads its current
// column on every move.
class TColumnPickList final : public QWidget
{
public:
    // What a field does with a drop: whether it takes a drag from `source` (while the list
    // has columns), and what the drop does to it; false when the drop is refused (the rule
    // says why).
    struct TDropRule
    {
        std::function<bool(QLineEdit &field, QObject *source)> Accepts;
        std::function<bool(QLineEdit &field)> Apply;
    };

    // canDrag: which of the list's columns a drag may start on.
    TColumnPickList(TZKDB &db, std::function<bool(const TFokSzamAdat &)> canDrag, QWidget *parent);
    ~TColumnPickList() override;

    // Opens the columns of the year; false when they cannot be opened.
    bool Open(int year);

    TTable &Table() { return m_table; }
    TDataSource &Source() { return m_source; }
    TMDBGrid *Grid() const { return m_grid; }
    QMenu *Popup() const { return m_popup; }
    const TFokSzamAdat &Column() const { return m_column; }
    bool HasColumns() const;

    // After every move of the list, the current column read.
    std::function<void()> OnColumnChanged;

    // Reads the current column again.
    void ReadColumn();
    // The first column not below a typed code (the last one past the end), without passing
    // the rows on the way.
    void FindNearest(const QString &code);
    // Down, Up, Page Up and Page Down typed in a field move the list; the key is then taken.
    void MoveByKey(int &key);
    // The table as other users left it.
    void Refresh();

    // The popup's items: right 324 (the chart-of-accounts menu's) and an open year; rows for
    // changing and deleting; an unused column for deleting.
    void UpdatePopup();
    // Changes (tag 0) or adds (tag 1) a column through the column dialog.
    void EditClicked(int tag);
    void DeleteClicked();

    void AcceptDrops(QLineEdit *field, TDropRule rule);
    // A drop from `source` onto a field: false when the field takes none or refused it.
    bool Drop(QLineEdit *field, QObject *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Accepts(QLineEdit *field, QObject *source) const;

    TZKDB &m_db;
    TTable m_table;
    TDataSource m_source{&m_table};
    TFokSzamAdat m_column;
    TMDBGrid *m_grid;
    QLabel *m_panel;
    QMenu *m_popup;
    QAction *m_delete;
    QAction *m_modify;
    QAction *m_new;
    QHash<QLineEdit *, TDropRule> m_drops;
};

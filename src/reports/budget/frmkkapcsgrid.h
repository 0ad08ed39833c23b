#pragma once

#include "database/records/koltskapcsadat.h"

#include "masterdata/family/mastergrid.h"

#include <QPointer>

class TZKDB;

// "Költségvetési kapcsolat paraméterezése": the budget-linkage definitions of the year the
// listing window shows, in key order, added, changed and deleted through the row dialog.
// It shows the listing window's open definition table and never opens nor closes it.
// Every activation refreshes the table and goes to its first row. "Vissza" closes it with
// OK (the listing then rebuilds its boxes), the system menu's close with Cancel.
class TfrmKKapcsGrid : public TMasterGrid
{
    Q_OBJECT

public:
    TfrmKKapcsGrid(TZKDB &db, QWidget *parent = nullptr);

    // Shows the listing window's open definition table.
    void ShowKkaTable(TTable &table);
    // The current row as last read.
    const TKoltsKapcsAdat &Record() const { return m_row; }
    // Wide enough for the name and the four lists' captions.
    QSize sizeHint() const override { return {780, 380}; }

signals:
    // The window is closing; accepted: through "Vissza".
    void Closed(bool accepted);

protected:
    // The table is the listing window's: it stays open.
    void CloseTables() override {}
    void EditRow(TEditMode mode) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TZKDB &m_db;
    TKoltsKapcsAdat m_row;
    bool m_accepted = false;
    bool m_editing = false;
};

// The grid while it exists.
extern QPointer<TfrmKKapcsGrid> frmKKapcsGrid;

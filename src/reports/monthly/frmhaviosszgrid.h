#pragma once

#include "reports/monthly/haviosszrules.h"

#include "masterdata/family/mastergrid.h"

#include <QPointer>

class QLabel;
class TZKDB;

// "Havi összesítő paraméterezése": the year's definitions of the monthly summary in key
// order, added at the end, inserted before the current row, changed and deleted through the
// row editor. The whole lists of the current row stand under the grid.
class TfrmHaviOsszGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmHaviOsszGrid(TZKDB &db, QWidget *parent = nullptr);

    // Opens the definitions of the year; false (and the window closed) when they cannot be.
    bool OpenHooTable(int year);
    // The current row as last read.
    const THaviOsszAdat &Record() const { return m_row; }

    QLabel *lNovFoSor;
    QLabel *lCsokkFoSor;

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    void ShowLists();

    TZKDB &m_db;
    THaviOsszAdat m_row;
};

extern QPointer<TfrmHaviOsszGrid> frmHaviOsszGrid;

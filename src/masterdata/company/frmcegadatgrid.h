#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/cegadat.h"
#include "database/records/dolgozoadat.h"

#include <QPointer>

class QPushButton;
class TDorvinDB;
class TZKDB;

// The company data and its contact persons ("Cégadat - kapcsolattartók"): the company row in
// the upper grid, modified only (TfrmCegAdat); the contacts in the lower grid with their
// search edit, added, modified and deleted (TfrmDolgozo). Closing the window leaves the
// company data just stored in both database objects.
class TfrmCegAdatGrid : public TMasterGrid
{
    Q_OBJECT

public:
    TfrmCegAdatGrid(TDorvinDB &db, TZKDB &zkdb, QWidget *parent = nullptr);

    // The main window calls both; either failure closes the window.
    bool OpenCegadatTable();
    bool OpenDolgozoTable();
    TTable &CompanyTable() { return m_companyTable; }
    const TDolgozoAdat &Record() const { return m_record->Record(); }

    // The upper grid's double click and "&Módosít".
    void ModifyCompany();

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;
    bool event(QEvent *event) override;

private:
    void RefreshCompany();

    TDorvinDB &m_db;
    TZKDB &m_zkdb;
    TTable m_companyTable;
    TCegadat m_company;
    TGridRecord<TDolgozoAdat> *m_record;
    TMDBGrid *dbgridCegAdat;
    QPushButton *BitBtn1;
};

extern QPointer<TfrmCegAdatGrid> frmCegAdatGrid;

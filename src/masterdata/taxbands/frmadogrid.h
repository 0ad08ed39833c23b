#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/adoadat.h"

#include <QPointer>

class QRadioButton;
class TZKDB;

// The tax bands ("Adótáblák"): the bands of the table chosen in rgrValasztas ("I.  ADÓTÁBLA"
// or "II. ADÓTÁBLA"); rows are edited in TfrmAdo.
class TfrmAdoGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmAdoGrid(TZKDB &db, QWidget *parent = nullptr);

    bool OpenAdoTable();
    // 1 or 2: the table shown.
    int TableNumber() const;
    void SelectTable(int tableNumber);
    const TAdoAdat &Record() const { return m_record->Record(); }

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    void ApplyFilter();

    TZKDB &m_db;
    TGridRecord<TAdoAdat> *m_record;
    QRadioButton *m_tableButtons[2];
};

extern QPointer<TfrmAdoGrid> frmAdoGrid;

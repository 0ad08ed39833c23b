#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/keskamatadat.h"

#include <QPointer>

class TDorvinDB;

// The late-payment interest rates ("Késedelmi kamatok"). The grid fills TfrmKesKamat and
// stores the rate itself.
class TfrmKesKamatGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmKesKamatGrid(TDorvinDB &db, QWidget *parent = nullptr);

    bool OpenKkamatTable();

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    TDorvinDB &m_db;
    TGridRecord<TKesedelmiKamatAdat> *m_record;
};

extern QPointer<TfrmKesKamatGrid> frmKesKamatGrid;

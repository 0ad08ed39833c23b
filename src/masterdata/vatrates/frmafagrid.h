#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/afaadat.h"

#include <QPointer>

class TDorvinDB;

// The VAT rates of the open year ("Áfa kulcsok"); rows are edited in TfrmAfaKulcs. The timer
// stops while the dialog is open; a used rate cannot be deleted.
class TfrmAfaGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmAfaGrid(TDorvinDB &db, QWidget *parent = nullptr);

    bool OpenAfaTable();
    const TAfaAdat &Record() const { return m_record->Record(); }

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    TDorvinDB &m_db;
    TGridRecord<TAfaAdat> *m_record;
};

extern QPointer<TfrmAfaGrid> frmAfaGrid;

#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/fokszamadat.h"

#include <QPointer>

class TZKDB;

// The journal columns of the open year ("Könyvelési oszlopok"): the grid of N<yyyy>NAP with
// its search edit and the list "fokszamok.pdf"; columns are edited in TfrmNFoTo. A used column
// cannot be deleted; the selection bar of a main (not bookable) column is silver.
class TfrmNFoToGrid : public TMasterGrid
{
    Q_OBJECT

public:
    enum class TOperation { Idle, Modify, New };

    explicit TfrmNFoToGrid(TZKDB &db, QWidget *parent = nullptr);

    bool OpenNapTable();
    const TFokSzamAdat &Record() const { return m_record->Record(); }
    TOperation Operation() const { return m_operation; }
    // True while the grid's selection bar is painted silver.
    bool SilverSelection() const;

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    TZKDB &m_db;
    TGridRecord<TFokSzamAdat> *m_record;
    TOperation m_operation = TOperation::Idle;
};

extern QPointer<TfrmNFoToGrid> frmNFoToGrid;

#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/munkaszam.h"

#include <QPointer>

class TDorvinDB;

// The work numbers ("Munkaszámok"): the grid of munksz with its search edit and the list
// "munkaszamok.pdf"; rows are edited in TfrmMunkaszam.
class TfrmMunkszGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmMunkszGrid(TDorvinDB &db, QWidget *parent = nullptr);

    bool OpenMunkszTable();
    const TMunkaszam &Record() const { return m_record->Record(); }

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    TDorvinDB &m_db;
    TGridRecord<TMunkaszam> *m_record;
};

extern QPointer<TfrmMunkszGrid> frmMunkszGrid;

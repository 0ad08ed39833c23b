#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/partner.h"

#include <QPointer>

class QPushButton;
class TDorvinDB;

// The partners ("Partnerek"): the grid of partner by name with its search edit, the list
// "partnerek.pdf" and the partner XML file ("Export"); rows are edited in TfrmPart. A partner
// is deleted together with its EU tax number.
class TfrmPartGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmPartGrid(TDorvinDB &db, QWidget *parent = nullptr);

    bool OpenTables();
    const TPartner &Record() const;
    TTable &EuTable() { return m_euTable; }

    // "Export": asks for the file (SaveDialog1) and writes it.
    void BitBtnExpClick();
    // Writes the partner XML file with the window disabled; false when it was not written.
    bool ExportTo(const QString &fileName);

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    class TRecord;

    TDorvinDB &m_db;
    TTable m_euTable;
    TRecord *m_record;
    QPushButton *BitBtnExp;
};

extern QPointer<TfrmPartGrid> frmPartGrid;

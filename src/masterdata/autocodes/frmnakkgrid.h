#pragma once

#include "masterdata/family/mastergrid.h"

#include "database/records/akkadat.h"

#include <QPointer>

class TZKDB;

// The automatic account codes of the open year ("Automata kontírkód"): the grid of N<yyyy>AKK
// with its search edit and the list "autkontkodok.pdf", which can be made of an empty table
// too; codes are edited in TfrmNAkk.
class TfrmNAkkGrid : public TMasterGrid
{
    Q_OBJECT

public:
    explicit TfrmNAkkGrid(TZKDB &db, QWidget *parent = nullptr);

    bool OpenAkkTable();
    const TAkkAdat &Record() const { return m_record->Record(); }

protected:
    void CloseTables() override;
    void EditRow(TEditMode mode) override;

private:
    TZKDB &m_db;
    TGridRecord<TAkkAdat> *m_record;
};

extern QPointer<TfrmNAkkGrid> frmNAkkGrid;

#pragma once

#include "masterdata/family/mastereditdialog.h"
#include "masterdata/worknumbers/munkaszamrules.h"

#include <QPointer>

class QLineEdit;
class TDorvinDB;

// The work-number dialog ("Munkaszamok"). Given the munksz table it reads the caller's row
// and stores the work number itself. Given no table (the split window) it checks the texts
// and hands them back on OK (Input), storing nothing.
class TfrmMunkaszam : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmMunkaszam(TDorvinDB &db, QWidget *parent = nullptr);

    MunkaszamRules::TInput Input() const;
    // Without a table: the texts shown.
    void SetInput(const MunkaszamRules::TInput &input);
    // The row the dialog works on, as it was read when shown.
    const TMunkaszam &Record() const { return m_record; }

protected:
    void ShowRecord() override;
    bool Store() override;

private:
    TDorvinDB &m_db;
    TMunkaszam m_record;
    QLineEdit *edMunkaszam;
    QLineEdit *edMegnevHu;
    QLineEdit *edMegnevId;
};

extern QPointer<TfrmMunkaszam> frmMunkaszam;

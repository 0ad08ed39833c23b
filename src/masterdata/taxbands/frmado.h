#pragma once

#include "masterdata/taxbands/adorules.h"
#include "masterdata/family/mastereditdialog.h"

#include <QPointer>

class TNumEdit;
class TZKDB;

// A tax band ("Adótábla-adatok paraméterezése"): its four values; stores itself into the
// table number the grid gives.
class TfrmAdo : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmAdo(TZKDB &db, QWidget *parent = nullptr);

    void SetTableNumber(int tableNumber) { m_tableNumber = tableNumber; }
    AdoRules::TInput Input() const;
    void SetInput(const AdoRules::TInput &input);

protected:
    void ShowRecord() override;
    bool Store() override;

private:
    TZKDB &m_db;
    int m_tableNumber = 1;
    TAdoAdat m_record;
    TNumEdit *nedSavAlso;
    TNumEdit *nedSavFelso;
    TNumEdit *nedSzaz;
    TNumEdit *nedOsszeg;
};

extern QPointer<TfrmAdo> frmAdo;

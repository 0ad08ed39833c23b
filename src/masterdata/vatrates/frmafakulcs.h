#pragma once

#include "masterdata/vatrates/afarules.h"
#include "masterdata/family/mastereditdialog.h"

#include <QPointer>

class QLineEdit;
class TDorvinDB;
class TNumEdit;

// A VAT rate ("Áfa kulcs"): percent, name and the shop-retail stock values; stores itself. A
// used rate keeps its percent.
class TfrmAfaKulcs : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmAfaKulcs(TDorvinDB &db, QWidget *parent = nullptr);

    AfaRules::TInput Input() const;
    void SetInput(const AfaRules::TInput &input);
    // Leaving the percent: one out of range gives message 144 and the focus back.
    void PercentLeft();

protected:
    void ShowRecord() override;
    bool Store() override;

private:
    TDorvinDB &m_db;
    TAfaAdat m_record;
    TNumEdit *nedAfaSzazalek;
    QLineEdit *nedNev;
    TNumEdit *NH1;
    TNumEdit *NH2;
};

extern QPointer<TfrmAfaKulcs> frmAfaKulcs;

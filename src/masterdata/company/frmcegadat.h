#pragma once

#include "masterdata/company/cegadatrules.h"
#include "masterdata/family/mastereditdialog.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// The company data dialog ("Cégadat"). The grid fills it and stores (OnStore); an empty name
// keeps it open.
class TfrmCegAdat : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmCegAdat(QWidget *parent = nullptr);

    // The grid's store: true when stored, and the dialog closes.
    std::function<bool()> OnStore;

    CegadatRules::TCompanyInput Input() const;
    void SetInput(const CegadatRules::TCompanyInput &input);

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edCegNev;
    QLineEdit *edTelepOrszag;
    QLineEdit *edTelepVaros;
    QLineEdit *edTelepIrsz;
    QLineEdit *edTelepUtca;
    QLineEdit *edLevOrszag;
    QLineEdit *edLevVaros;
    QLineEdit *edLevIrsz;
    QLineEdit *edLevUtca;
    QLineEdit *edBankszam;
    QLineEdit *edAdoszam;
    QLineEdit *edStatisztikaiJel;
    QLineEdit *edCegjegyzekSzam;
    QLineEdit *edTorzsszam;
    QPlainTextEdit *memMegj;
};

extern QPointer<TfrmCegAdat> frmCegAdat;

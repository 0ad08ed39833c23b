#pragma once

#include "masterdata/company/cegadatrules.h"
#include "masterdata/family/mastereditdialog.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// A contact person of the company ("Dolgozó adatai"). The grid fills it and stores (OnStore);
// an empty name keeps it open.
class TfrmDolgozo : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmDolgozo(QWidget *parent = nullptr);

    std::function<bool()> OnStore;

    CegadatRules::TContactInput Input() const;
    void SetInput(const CegadatRules::TContactInput &input);

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edNev;
    QLineEdit *edTelefon;
    QLineEdit *edEmail;
    QPlainTextEdit *memMegjegy;
};

extern QPointer<TfrmDolgozo> frmDolgozo;

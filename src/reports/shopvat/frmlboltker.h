#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class TChEdit;
class TNumEdit;

// "Bolti kiskereskedelem Általános Forgalmi Adója": the retail purchases of a month interval
// with their VAT ratio, or the VAT payable up to a month, on the screen, in HTML or in text.
class TfrmlBoltKer : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlBoltKer(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TRadioGroup *rgrListTip;
    QGroupBox *grbHaviInt;
    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    TChEdit *chedHonap;
    TNumEdit *nedKoeff;
    QGroupBox *grbEgyebek;
    QLineEdit *chedAruBe;
    QLineEdit *chedErt;
    QLineEdit *chedAfaErt;

    const TBoltiKiskerListaParam &Params() const { return m_params; }

public slots:
    void rgrListTipClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void CheckFields() override;
    bool FieldsValid() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    bool Details() const;
    void YearChanged();
    void RunRoute();
    void ShowOnScreen();

    TBoltiKiskerListaParam m_params;
    TTable m_result;
    TTable m_detail;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlBoltKer> frmlBoltKer;

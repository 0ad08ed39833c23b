#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QGroupBox;
class TChEdit;

// "Bank, pénztár analitika": the cash, bank or "Egyéb" book of a month interval, with the
// balance before it, the running balance and the document totals.
class TfrmlPBAnal : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlPBAnal(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    QGroupBox *grbHaviInt;
    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    TRadioGroup *rgrPBE;
    QGroupBox *grbEgyebek;
    TChEdit *chedEgyNov;
    TChEdit *chedEgyCsokk;
    TChEdit *edListaNeve;

    const TPBanalParam &Params() const { return m_params; }

public slots:
    // Fills the list fields from the chosen kind.
    void rgrPBEClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    QWidget *BuildMonths();
    QWidget *BuildLists();
    void YearChanged();
    void RememberOther();
    void RunRoute();
    void ShowOnScreen();

    TPBanalParam m_params;
    TTable m_result;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlPBAnal> frmlPBAnal;

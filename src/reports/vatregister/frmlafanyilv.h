#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class TChEdit;

// "ÁFA nyilvántartás": the payable and reclaimable VAT rows of a month interval with their
// totals and the VAT balance.
class TfrmlAFANyilv : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlAFANyilv(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;

    const TAFANyilvantartasParam &Params() const { return m_params; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    void YearChanged();
    void RunRoute();
    void ShowOnScreen();

    TAFANyilvantartasParam m_params;
    TTable m_result;
    TTable m_detail;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlAFANyilv> frmlAFANyilv;

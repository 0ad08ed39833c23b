#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

// "Karton teljes évre": every journal column of a year with its fifteen period turnovers,
// summary or detailed, with Hungarian or foreign names.
class TfrmlKarton : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlKarton(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TRadioGroup *rgrListaFajta;
    TRadioGroup *rgrNyelv;

    const TKartonParam &Params() const { return m_params; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    void YearChanged();
    void RunRoute();
    void ShowOnScreen();

    TKartonParam m_params;
    TTable m_result;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlKarton> frmlKarton;

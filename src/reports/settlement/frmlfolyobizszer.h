#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

// "Folyószámla bizonylatszám szerint": the settled or the unsettled documents of customers or
// suppliers, each with its rows, running balance, days late and interest. The year list is
// hidden: the year only stands in the titles, and "Lista" runs also when it is empty (the open
// year then names the list).
class TfrmlFolyoBizSzer : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlFolyoBizSzer(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TRadioGroup *rgrVevoSzall;
    TRadioGroup *rgrListaFajta;

    const TFolyoBizszamSzerParam &Params() const { return m_params; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void ReadParams() override;
    TListingSteps Steps() override;
    bool CanList() const override { return true; }

private:
    void YearChanged();
    void RunRoute();
    QString Title() const;

    TFolyoBizszamSzerParam m_params;
    TTable m_result;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlFolyoBizSzer> frmlFolyoBizSzer;

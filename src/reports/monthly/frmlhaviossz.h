#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class TChEdit;

// "Havi összesítő": the lines the year's definitions give, monthly from the journal columns'
// turnovers or daily from the journal rows of a date interval, for an interval or cumulative,
// with or without the sub-columns of the sum lines, with Hungarian or foreign names. The
// definitions are edited from the window's "Havi összesítő paraméterezése".
class TfrmlHaviOssz : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlHaviOssz(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TRadioGroup *rgrLevTip;
    TRadioGroup *rgrIntGongy;
    QGroupBox *grbHaviInt;
    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    QGroupBox *grbDatumInt;
    TChEdit *chedKezdDat;
    TChEdit *chedVegDat;
    TRadioGroup *rgrListaFajta;
    QCheckBox *chbNemNulla;
    TRadioGroup *rgrNyelv;
    QPushButton *btnHaviOsszParam;

    const THaviOsszParameterek &Params() const { return m_params; }

public slots:
    // Opens the definition grid of the listing's year, modally.
    void btnHaviOsszParamClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    QWidget *BuildOptions();
    void UpdateEnabling();
    void RunRoute();
    void ShowOnScreen();

    THaviOsszParameterek m_params;
    TTable m_result;
    TTable m_detail;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlHaviOssz> frmlHaviOssz;

#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class TChEdit;

// "Gazdasági események": the posted journal rows of a month interval, chronological with the
// month totals, or by column with the column totals.
class TfrmlGazdEs : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlGazdEs(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    TRadioGroup *rgrListTip;
    QGroupBox *grbIdorendben;
    QCheckBox *chbHavUjOldal;
    QCheckBox *chbSorszam;
    QGroupBox *grbOszlSzerint;
    QCheckBox *chbOszlUjOldal;
    TRadioGroup *rgrOszlLevTip;
    QGroupBox *grbOszlInt;
    TChEdit *chedOszloptol;
    TChEdit *chedOszlopig;
    QGroupBox *grbOszlopSorolas;
    TChEdit *chedOszlopok;

    const TGazdasagiEsemeny &Params() const { return m_params; }

public slots:
    // The option controls follow the list type and the selection type.
    void UpdateEnabling();

protected:
    void closeEvent(QCloseEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    QWidget *BuildMonths();
    QWidget *BuildChronological();
    QWidget *BuildByColumn();
    void WriteParams();
    void YearChanged();
    void RunRoute();
    void ShowOnScreen();

    TGazdasagiEsemeny m_params;
    TTable m_result;
    TTable m_detail;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlGazdEs> frmlGazdEs;

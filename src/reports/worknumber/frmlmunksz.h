#pragma once

#include "reports/frame/listingwindow.h"
#include "reports/picker/listpicker.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>
#include <functional>

class QDialog;
class QGroupBox;
class TChEdit;

// "Munkaszámos kivonat": how the work-number items of the year's posted vouchers fall on the
// journal columns of a date and a column interval, for every work number or the chosen ones,
// in four list kinds. The date fields are padded to four digits and checked (they only warn);
// the column fields are taken as typed. The company's work numbers stay open and the choice
// tables live as long as the window, so a choice holds from one run to the next.
class TfrmlMunksz : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlMunksz(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);
    // A window destroyed with the main window, never closed, drops its choice tables too.
    ~TfrmlMunksz() override;

    QGroupBox *grbHoNap;
    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    QGroupBox *grbOszlInt;
    TChEdit *chedOszloptol;
    TChEdit *chedOszlopig;
    TRadioGroup *rgrMunksz;
    QPushButton *btnMunkszKij;
    TRadioGroup *rgrListaFajta;

    // Shows the work-number picker modally; tests put their own.
    std::function<void(QDialog &)> ShowModal;

    // The company's work numbers, open shared while the window lives; false when they cannot
    // be opened.
    bool OpenMunkszTable();
    // The two choice tables, every work number not chosen; false on any error.
    bool PrepareWorkNumberTempTables();

    TListPicker &Picker() { return m_picker; }
    const TMunkaszamListaParam &Params() const { return m_params; }

public slots:
    void rgrMunkszClick();
    void btnMunkszKijClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;
    bool CanList() const override;

private:
    QWidget *BuildIntervals();
    void ShowParams();
    void RunRoute();
    void ShowOnScreen();
    void DropChoiceTables();

    TMunkaszamListaParam m_params;
    TTable m_workNumbers;
    TTable m_notChosen;
    TTable m_chosen;
    TTable m_result;
    TTable m_detail;
    TListPicker m_picker;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlMunksz> frmlMunksz;

#pragma once

#include "reports/frame/listingwindow.h"
#include "reports/picker/listpicker.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class TChEdit;
class TMDBGrid;

// "Vevő - Szállító nyilvántartás": the partners whose posted rows touch the listed journal
// columns in a month interval, from the archive or from the VAT analytics, detailed or
// summed, for every partner or the chosen ones. The column list is typed beside a picker of
// the year's columns of the chosen source's kind (non-VAT or VAT columns): the picker follows
// the item being typed, Enter appends the picker's column, Up and Down move the picker. The
// partner work tables live as long as the window, so a choice holds from one run to the next.
class TfrmlVevoSzall : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlVevoSzall(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    QCheckBox *cbPnev;
    TRadioGroup *rgrVevoSzallito;
    TChEdit *chedKezdHo;
    TChEdit *chedVegHo;
    QLabel *Label1;
    TChEdit *chedOszlopok;
    TRadioGroup *rgrListaFajta;
    TRadioGroup *rgrPartner;
    QPushButton *btnPartKij;
    TMDBGrid *MDBGrid1;

    // Shows the partner picker modally; tests put their own.
    std::function<void(QDialog &)> ShowModal;

    // The columns of the selected year in the picker; false when they cannot be opened.
    bool OpenNapTable();
    // The company's partner table; false when it cannot be opened.
    bool OpenPartnerTable();
    // The two partner work tables, every partner not chosen; false on any error.
    bool PreparePartnerTempTables();

    TListPicker &Picker() { return m_picker; }
    TTable &Columns() { return m_nap; }
    const TVevoSzallParam &Params() const { return m_params; }

public slots:
    void rgrVevoSzallitoClick();
    void rgrPartnerClick();
    void btnPartKijClick();
    void chedOszlopokChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void CheckFields() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    bool Archive() const;
    void cbxEvChange();
    bool ReopenColumns();
    void RunRoute();
    void ShowOnScreen();

    TVevoSzallParam m_params;
    TTable m_nap;
    TTable m_partnerTable;
    TTable m_notChosen;
    TTable m_chosen;
    TTable m_result;
    TTable m_detail;
    TListPicker m_picker;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlVevoSzall> frmlVevoSzall;

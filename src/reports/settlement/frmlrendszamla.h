#pragma once

#include "reports/frame/listingwindow.h"
#include "reports/picker/listpicker.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>
#include <functional>

class QDialog;
class QLabel;
class QLineEdit;

// "Rendezett, rendezetlen számlák": the documents settled in an interval, unsettled at a
// state date, or both, of customers or suppliers, or the settlements without invoice, for
// every partner or the chosen ones. It has no year. Its partner work tables live as long as
// the window, so a choice of partners holds from one run to the next. A date field left with
// a text that is no date gives message 54; "Lista" stops on such a date (54) and on an end
// before the start (43, the focus on the end).
class TfrmlRendSzamla : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlRendSzamla(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);
    // A window destroyed with the main window, never closed, drops its partner tables too.
    ~TfrmlRendSzamla() override;

    TRadioGroup *rgrVevoSzallito;
    TRadioGroup *rgrSzamlak;
    QLabel *label1;
    QLineEdit *medKezdDat;
    QLineEdit *medVegDat;
    TRadioGroup *rgrKrit;
    TRadioGroup *rgrPartner;
    QPushButton *btnPartKij;

    // Shows the partner picker modally; tests put their own.
    std::function<void(QDialog &)> ShowModal;

    // The company's partner table, shown to the picker's fill; false when it cannot be opened.
    bool OpenPartnerTable();
    // The two partner work tables, every partner not chosen; false on any error.
    bool PreparePartnerTempTables();
    // The parameters into the controls.
    void ShowParams();

    TListPicker &Picker() { return m_picker; }
    const TVevoSzallitoParam &Params() const { return m_params; }

public slots:
    void rgrSzamlakClick();
    // Leaving either date field: message 54 when its text is no date; the focus goes on.
    void medKezdDatExit(QLineEdit *field);
    void rgrPartnerClick();
    void btnPartKijClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FieldsValid() override;
    void ReadParams() override;
    TListingSteps Steps() override;
    bool CanList() const override { return m_partnerTable.Active(); }

private:
    void RunRoute();
    QWidget *NewDateRow();
    void DropPartnerTables();

    TVevoSzallitoParam m_params;
    TTable m_partnerTable;
    TTable m_notChosen;
    TTable m_chosen;
    TTable m_resultPartners;
    TTable m_items;
    TTable m_vat;
    TListPicker m_picker;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlRendSzamla> frmlRendSzamla;

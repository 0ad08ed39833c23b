#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class TChEdit;
class TMDBGrid;
class TRadioGroup;

// "Analitikus ÁFA nyilvántartás": the VAT items of an MMDD interval for the VAT columns typed
// or picked from the year's VAT columns, of customers (with their deferral days) or suppliers
// (with, when "Szállítói analítika megjelenítése" is ticked, their items unsettled at the VAT
// closing date), detailed or summarised, per VAT key or per VAT column. Each partner kind
// keeps its own column list in the settings.
class TfrmlAfaAnal : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlAfaAnal(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TRadioGroup *rgrVevoSzallito;
    QCheckBox *cbfolyo;
    TChEdit *chedKezdDat;
    TChEdit *chedVegDat;
    QLineEdit *medSzallAnalKezdDat;
    QLineEdit *medZarDat;
    TChEdit *chedOszlopok;
    TChEdit *chedHalaszt;
    TRadioGroup *rgrListaFajta;
    TRadioGroup *rgrSorrend;
    TMDBGrid *MDBGrid1;

    // The VAT columns of the chosen year; false when they cannot be opened or the year list is
    // empty (the opening then closes the window).
    bool OpenNapTable();
    // The company's partner table for the unsettled items; false when it cannot be opened.
    bool OpenPartnerTable();

    TTable &NapTable() { return m_napTable; }
    TTable &PartnerTable() { return m_partnerTable; }
    const TAFAAnalParam &Params() const { return m_params; }

public slots:
    void rgrVevoSzallitoClick();
    void chedOszlopokChange();
    void chedOszlopokExit();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void CheckFields() override;
    bool FieldsValid() override;
    void ReadParams() override;
    TListingSteps Steps() override;

private:
    QWidget *NewIntervalBox();
    QWidget *NewColumnGrid();
    void YearChanged();
    bool ColumnKey(int key);
    void StoreColumns(int kind);
    int Kind() const;
    int RunCompute();
    void RunRoute();
    void ShowOnScreen();

    TAFAAnalParam m_params;
    TVevoSzallitoParam m_folyoParams;
    TTable m_result;
    TTable m_detail;
    TTable m_folyoPartners;
    TTable m_folyoItems;
    TTable m_napTable;
    TTable m_partnerTable;
    int m_shownKind = 0;     // the partner kind whose column list the field shows
    bool m_unsettled = false;  // the unsettled items belong to this run
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlAfaAnal> frmlAfaAnal;

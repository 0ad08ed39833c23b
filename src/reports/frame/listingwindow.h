#pragma once

#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QVBoxLayout;
class TListak;
class TNListak;
class TRadioGroup;
class TZKDB;

// How a listing window shows its year list "Év": shown, or hidden (a listing that only names
// the year in its titles keeps it filled; one without a year leaves it empty).
enum class TYearListUse { Shown, Hidden };

// The frame of every listing window: the year list "Év", the listing's own options, the
// output route " Nyomtatás " and the buttons "Lista" and "Kilép". It borrows the open
// company's database and list objects. "Lista" checks the listing's fields (most only warn,
// some stop it), copies the controls into the listing's parameters and runs the listing
// (RunListing); it is enabled by the listing's own rule, by default while the year list holds
// a year. Enter runs "Lista", Escape closes the window.
class TListingWindow : public QWidget
{
    Q_OBJECT

public:
    TListingWindow(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr,
                   TYearListUse yearList = TYearListUse::Shown);

    QComboBox *cbxEv;
    TRadioGroup *rgrTipus;
    QPushButton *ListaBtn;
    QPushButton *KilepBtn;

    // The dialogs and viewers of the routes; tests put their own.
    TRouteDialogs Dialogs;

    TListingRoute Route() const;

public slots:
    void ListaBtnClick();
    void KilepBtnClick();

protected:
    // The listing's options go between the year list and the route.
    void AddOptions(QWidget *options);
    // The listing's field checks, in its order; none by default.
    virtual void CheckFields() {}
    // The listing's checks that stop "Lista" (they show their own messages); none by default.
    virtual bool FieldsValid() { return true; }
    // The controls into the listing's parameter object.
    virtual void ReadParams() = 0;
    virtual TListingSteps Steps() = 0;
    // Whether "Lista" can run; asked whenever the year list changes.
    virtual bool CanList() const;
    void UpdateListaEnabled();

    void keyPressEvent(QKeyEvent *event) override;

    TZKDB &m_db;
    TListak &m_listak;
    TNListak &m_nlistak;

private:
    QVBoxLayout *m_layout;
};

/*
 * Builds the shared frame of a listing window and drives its "Lista" and "Kilép" actions. The
 * constructor lays out the year combo, the route radio group and the buttons; options a subclass
 * adds go between the combo and the group. It also ties the Lista button's enabled state to the
 * year list's model. A click on Lista, or Enter, runs the subclass's CheckFields, FieldsValid,
 * ReadParams and Steps in that order and hands the steps to RunListing with the database's data
 * folder. Kilép or Escape closes the window.
 */
#include "reports/frame/listingwindow.h"

#include "database/books/zkdb.h"

#include "reports/frame/radiogroup.h"

#include "shell/windowcommands.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TListingWindow::TListingWindow(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent,
                               TYearListUse yearList)
    : QWidget(parent),
      cbxEv(new QComboBox(this)),
      rgrTipus(new TRadioGroup(QStringLiteral(" Nyomtatás "),
                               {QStringLiteral("Képernyőre"), QStringLiteral("HTML fájlba"),
                                QStringLiteral("Text fájlba"), QStringLiteral("PDF fájlba")},
                               2, this)),
      ListaBtn(new QPushButton(QStringLiteral("Lista"), this)),
      KilepBtn(new QPushButton(QStringLiteral("Kilép"), this)),
      Dialogs(ProgramRouteDialogs()),
      m_db(db), m_listak(listak), m_nlistak(nlistak),
      m_layout(new QVBoxLayout(this))
{
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    cbxEv->setObjectName(QStringLiteral("cbxEv"));
    rgrTipus->setObjectName(QStringLiteral("rgrTipus"));
    ListaBtn->setObjectName(QStringLiteral("ListaBtn"));
    KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
    auto *year = new QFormLayout;
    year->addRow(QStringLiteral("Év"), cbxEv);
    m_layout->addLayout(year);
    // The year row stays in the layout even when hidden, so rgrTipus keeps the same layout index
    // either way and AddOptions inserts at the same place.
    year->setRowVisible(cbxEv, yearList == TYearListUse::Shown);
    // The window's first focus goes to the first control that takes it: never a hidden one,
    // or the keys (Escape, Enter) would stay with the frame around the window.
    if (yearList == TYearListUse::Hidden)
        cbxEv->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(rgrTipus);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ListaBtn);
    buttons->addWidget(KilepBtn);
    m_layout->addLayout(buttons);
    // The window is fixed to the layout's size hint and cannot be resized by hand; options added
    // later enlarge it.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    ListaBtn->setDefault(true);
    connect(ListaBtn, &QPushButton::clicked, this, &TListingWindow::ListaBtnClick);
    connect(KilepBtn, &QPushButton::clicked, this, &TListingWindow::KilepBtnClick);
    // Any change to the year list's rows asks CanList again, so a subclass that fills the combo
    // later still gets Lista enabled.
    QAbstractItemModel *years = cbxEv->model();
    connect(years, &QAbstractItemModel::rowsInserted, this, &TListingWindow::UpdateListaEnabled);
    connect(years, &QAbstractItemModel::rowsRemoved, this, &TListingWindow::UpdateListaEnabled);
    connect(years, &QAbstractItemModel::modelReset, this, &TListingWindow::UpdateListaEnabled);
    // Called from the constructor, this uses the base CanList, because a subclass's override is
    // not yet in effect; later model changes use the override.
    UpdateListaEnabled();
}

TListingRoute TListingWindow::Route() const
{
    // The radio index maps straight onto TListingRoute, whose values follow the items' order 0..3.
    return TListingRoute(rgrTipus->ItemIndex());
}

void TListingWindow::AddOptions(QWidget *options)
{
    // Inserting at rgrTipus's current index puts each added widget just above the route group, so
    // several calls keep the order they were made in.
    m_layout->insertWidget(m_layout->indexOf(rgrTipus), options);
}

void TListingWindow::ListaBtnClick()
{
    // Enter reaches this slot even while the button is disabled, so this check stops a run when
    // there is no year.
    if (!ListaBtn->isEnabled())
        return;
    CheckFields();
    if (!FieldsValid())
        return;
    ReadParams();
    // Steps is called after ReadParams, so the steps see the parameters just read.
    RunListing(*this, m_db.DataDir, Steps());
}

void TListingWindow::KilepBtnClick()
{
    CloseChildWindow(*this);
}

void TListingWindow::keyPressEvent(QKeyEvent *event)
{
    // Only Enter and Escape with no modifier, or with only the keypad flag, are taken; every other
    // key goes to QWidget's default handling.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            ListaBtnClick();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            KilepBtnClick();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TListingWindow::CanList() const
{
    return cbxEv->count() > 0;
}

void TListingWindow::UpdateListaEnabled()
{
    ListaBtn->setEnabled(CanList());
}

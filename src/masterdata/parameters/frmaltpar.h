#pragma once

#include "masterdata/parameters/altparrules.h"

#include "shell/paramdialog.h"

#include "platform/tableengine/table.h"

#include <QList>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TChEdit;
class TNumEdit;
class TZKDB;

// The general parameters of the open year ("Általános beállitások") on five pages. Shown
// modally; read-only, after message 93, while other windows are open. Enter moves to the next
// field of the page, from the last field of a page to "Tárol".
class TfrmAltPar : public TParamDialog
{
    Q_OBJECT

public:
    explicit TfrmAltPar(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmAltPar() override;

    // Opens N<yyyy>ALT of the open year unless it is open and shows its row. False when it
    // cannot be opened: the window is then not to be shown.
    bool LoadParameters();
    AltParRules::TInput Input() const;
    void SetInput(const AltParRules::TInput &input);
    void bbtnTarolClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *AddPage(const QString &tab, const QString &title);
    TChEdit *AddList(QWidget *page, int list);
    QWidget *CreateGeneralPage();
    // At the first activation: the year's parameters as stored and, read-only, no changes.
    void Activate();
    void PageChanged(int index);

    TZKDB &m_db;
    TTable m_table;
    QTabWidget *PageControl1;
    QLabel *pFelirat;
    QStringList m_titles;
    QLineEdit *edFigy;
    std::array<TChEdit *, AltParRules::ColumnListCount> m_lists{};
    TNumEdit *nedVevNap;
    QButtonGroup *rgrMunkaszam;
    QButtonGroup *rgrAfaInt;
    QSpinBox *updFrissit;
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;
    QList<QWidget *> m_tabOrder;
    bool m_activated = false;
};

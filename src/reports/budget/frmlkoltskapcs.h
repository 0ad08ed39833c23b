#pragma once

#include "reports/frame/listingwindow.h"

#include "database/context/reportparams.h"
#include "database/records/koltskapcsadat.h"
#include "platform/tableengine/table.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>
#include <vector>

class QCheckBox;
class QScrollArea;
class TChEdit;

// "Költségvetési kapcsolatok": the ticked budget-linkage definitions of a year from the
// opening period to a month, each with its charge month by month, its charge and payment
// totals and what is owed. The window keeps the year's definition table open while it lives
// (closed and opened again when the year changes) and a check box per definition, tagged with
// its key; the definitions are edited from "Költségvetési kapcsolat paraméterezése". "Lista"
// runs while the year list has years and the definition table had rows when the boxes were
// built; a month outside "00".."13" stops it.
class TfrmlKoltsKapcs : public TListingWindow
{
    Q_OBJECT

public:
    TfrmlKoltsKapcs(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent = nullptr);

    TChEdit *chedHo;
    QPushButton *btnKKapcsParam;
    QScrollArea *sboxKKapcs;

    // The opening routine: the definitions of the year the list shows, and their boxes; false
    // when the table cannot be opened.
    bool OpenDefinitions();
    // The check boxes, in table order.
    const QList<QCheckBox *> &CheckBoxes() const { return m_boxes; }

public slots:
    // Runs the definition grid on this window's table, modally; its "Vissza" rebuilds the boxes.
    void btnKKapcsParamClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FieldsValid() override;
    void ReadParams() override;
    TListingSteps Steps() override;
    bool CanList() const override;

private:
    bool OpenKkaTable(int year);
    void BuildKKapcsCheckBoxes();
    void YearChanged();
    int Compute();
    void RunRoute();
    void ShowOnScreen();

    TKKapcsParameterek m_params;
    TTable m_kka;
    QList<QCheckBox *> m_boxes;
    QSet<int> m_ticked;
    std::vector<std::unique_ptr<TKoltsKapcsAdat>> m_definitions;
    bool m_opened = false;
    TTable m_result;
    TTable m_detail;
};

// The window while it exists; cleared when it closes.
extern QPointer<TfrmlKoltsKapcs> frmlKoltsKapcs;

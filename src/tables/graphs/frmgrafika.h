#pragma once

#include "grafikaeditor.h"
#include "graphoutput.h"

#include "tables/formula/kif.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDorvinDB;
class TMDBGrid;
class TZKDB;
class TfrmMain;

// "Grafikus kimutatások": the graphs and the current graph's columns with their properties,
// the period and the output, modal over the main window. Its logic lives in TGrafikaEditor;
// the window maps widgets to it and asks the two dialogs.
class TfrmGrafika : public QDialog
{
    Q_OBJECT

public:
    TfrmGrafika(TDorvinDB &dorvin, TZKDB &zkdb, QWidget *parent = nullptr);
    ~TfrmGrafika() override;

    // Opens grafika, greszlet and the year's chart and connects the formula context; false at
    // the first table that cannot be opened.
    bool OpenTables(int year);

    TGrafikaEditor &Editor() { return m_editor; }
    TGraphOutput &Output() { return m_output; }

    // The buttons and popup items: Bőv(it)/Bővités new, Módosít/Módosítás modify, Töröl/Törlés.
    void bbtnListaClick();

    TMDBGrid *DBGrid1;
    QPushButton *bbtnTorol;
    QPushButton *bbtnModosit;
    QPushButton *bbtnUj;
    QLabel *lnev;
    QPlainTextEdit *memFejlec;
    QLabel *lX;
    QLabel *lY;
    QLabel *lGJell;
    QLabel *lGTip;
    QLabel *lRacs;
    TMDBGrid *dbgOszlop;
    QPushButton *bbtnOszlopDel;
    QPushButton *bbtnOszlopModi;
    QPushButton *bbtnUjOszlop;
    QLabel *lFelirat;
    QPlainTextEdit *memKeplet;
    QSpinBox *nedHonapTol;
    QSpinBox *nedHonapIg;
    QRadioButton *rbKepernyore;
    QRadioButton *rbWmf;
    QPushButton *bbtnLista;
    QPushButton *bbtnBezar;
    QMenu *Popup1;
    QMenu *Popup2;
    // The popups' items: Törlés, Módosítás, Bővités.
    QList<QAction *> Popup1Items;
    QList<QAction *> Popup2Items;

private:
    QWidget *BuildGraphPanel();
    QWidget *BuildColumnPanel();
    QWidget *BuildOutputPanel();
    QPushButton *AddButton(const QString &name, const QString &caption, const QString &hint);
    QMenu *AddPopup(TMDBGrid *grid, QList<QAction *> &items, const std::function<void()> &remove,
                    const std::function<void(bool isNew)> &edit);
    void ShowView();
    bool AskGraph(TGrafika &rec, bool isNew);
    bool AskColumn(TGReszlet &rec, bool isNew);

    TKif m_kif;
    TGrafikaEditor m_editor;
    TGraphOutput m_output;
};

// The window while it is open; nil otherwise.
extern QPointer<TfrmGrafika> frmGrafika;

// "&Grafikus kimutatások": opens the window over the open year of the main window's company;
// a table that cannot be opened closes it again with message 81.
void ShowGrafika(TfrmMain &main);

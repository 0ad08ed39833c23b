#pragma once

#include "journal/posting/worknumbersplit.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TMDBGrid;
class TNumEdit;
class TTypedFields;

// "Munkaszám tételek": the items of one cash/bank entry beside the company's work numbers. The
// logic is TWorkNumberSplit's; the window adds the edit cycle (Bővít / Módosít, Tárol /
// Mégsem), the keys of the work-number field, and the work numbers themselves under right
// 325. The work-number list stands on the field's number when the field is entered and follows
// what is typed into it; an item opened by "Módosít" holds its stored number until the field
// is typed. Its timer refreshes both tables every second, but never while an item or a work
// number is being edited, so a refresh cannot move the row being written.
class TfrmMunkTet : public QDialog
{
    Q_OBJECT

public:
    TfrmMunkTet(TZKDB &db, TTable &items, TTable &workNumbers, const TWorkNumberSplit::TEntry &entry,
                QWidget *parent = nullptr);
    ~TfrmMunkTet() override;

    // Shows the window modally for the entry; one at a time.
    static void ShowFor(TZKDB &db, TTable &items, TTable &workNumbers, const TWorkNumberSplit::TEntry &entry,
                        QWidget *parent);

    TWorkNumberSplit &Split() { return m_split; }

    QLineEdit *edMunksz;
    TNumEdit *nedBrutto;
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;
    QPushButton *bbtnUj;
    QPushButton *bbtnModosit;
    QPushButton *bbtnTorol;
    QPushButton *bbtnVissza;
    TMDBGrid *mdbgMunkTet;
    TMDBGrid *mdbgridMunksz;
    QMenu *gridPop;
    QAction *Torles;
    QAction *Modositas;
    QAction *Bovites;
    QTimer *Timer1;

public slots:
    // tag 0 modifies the current item, 1 adds one.
    void bbtnModositClick(int tag);
    void bbtnTarolClick();
    void bbtnMegseClick();
    void bbtnTorolClick();
    // The work-number check of leaving the field; false after message 27.
    bool CheckWorkNumber();
    // tag 0 modifies the current work number, 1 adds one.
    void ModositasClick(int tag);
    void TorlesClick();
    void gridPopPopup();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void SetEditing(bool on);
    void ShowCurrentItem();
    void UpdateButtons();
    void MoveWorkNumber(int key);
    void ShowNearestWorkNumber();
    bool WorkNumberRight() const;

    TZKDB &m_db;
    TTable &m_items;
    TTable &m_workNumbers;
    TWorkNumberSplit m_split;
    TTypedFields *m_typed;
    bool m_checking = false;
};

extern QPointer<TfrmMunkTet> frmMunkTet;

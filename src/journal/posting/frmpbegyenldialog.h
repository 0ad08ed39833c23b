#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class TChEdit;

// The basis of a balance: the increasing (N) and decreasing (C) column lists of the cash or
// the bank balance, edited for the entry window that opened the dialog only. Digits and
// commas, at most 80 of them per list; "Rendben" ends each list in a comma (an emptied list
// becomes ","), Escape cancels, Enter moves to the next field.
class Tfrmpbegyenldialog : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrmpbegyenldialog(QWidget *parent = nullptr);

    // caption and the two labels of the dialog; the two lists it starts from.
    void Setup(const QString &caption, const QString &increasingLabel, const QString &decreasingLabel,
               const QString &increasing, const QString &decreasing);
    QString Increasing() const;
    QString Decreasing() const;

    TChEdit *N;
    TChEdit *C;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *RendbenBtn;
    QPushButton *MegsemBtn;

public slots:
    void RendbenBtnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The one instance while it is open: a second click of the balance buttons does nothing.
extern QPointer<Tfrmpbegyenldialog> frmpbegyenldialog;

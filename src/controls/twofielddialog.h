#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// A dialog of two labelled text fields above "OK" and "Mégsem": Enter presses OK, Escape and
// "Mégsem" cancel. What OK does, the fields' echo and the border's size are the subclass's.
class TTwoFieldDialog : public QDialog
{
    Q_OBJECT

protected:
    TTwoFieldDialog(const QString &label1, const QString &label2, QWidget *parent);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The backup warning: how many days have passed since the chosen company's last backup.
// Closes itself after four seconds.
class TfrmArchDate : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmArchDate(int days, QWidget *parent = nullptr);

private:
    QLabel *lNapokSzama;
    QTimer *Timer1;
};

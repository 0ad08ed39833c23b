#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The short notice naming the company just opened; borderless, closes itself after four
// seconds.
class TfrmOpenCegInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOpenCegInfo(const QString &companyName, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *lCegNev;
    QTimer *Timer1;
};

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TZKDB;

// The login dialog: user name and password of the company being opened.
class TLoginDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TLoginDlg(QWidget *parent = nullptr);

    QLineEdit *Edit1;      // user name
    QLineEdit *Edit2;      // password
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FitToCaption();
};

// Asks for a name and password until the login check of db accepts them or the user cancels;
// there is no limit on the attempts. On success the name is stored as the last login name.
// True only after a success. parent: the window the dialog is centred on when it first
// opens; each new attempt keeps the place the user gave it.
bool LoginUser(TZKDB &db, QWidget *parent);

#pragma once

#include "controls/twofielddialog.h"

class TZKDB;

// The login dialog: user name and password of the company being opened.
class TLoginDlg : public TTwoFieldDialog
{
    Q_OBJECT

public:
    explicit TLoginDlg(QWidget *parent = nullptr);

    using TTwoFieldDialog::Edit1;  // user name
    using TTwoFieldDialog::Edit2;  // password
    using TTwoFieldDialog::OKBtn;
    using TTwoFieldDialog::CancelBtn;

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

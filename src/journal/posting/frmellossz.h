#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;
class TNumEdit;

// The control total asked before posting: the total of the rows to be posted is shown, the
// user types the total of the vouchers at hand, and "&Ellenőrzés" compares them to the
// fillér. A difference is message 120 and the button's tag 1; Escape closes the dialog
// without a comparison (Confirmed false), so posting does not start either.
class TfrmEllOssz : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEllOssz(QWidget *parent = nullptr);

    void SetTotal(double total);
    // The dialog was closed by "&Ellenőrzés" and the totals match.
    bool Confirmed() const;

    TNumEdit *nedOssz;
    TNumEdit *nedEllOssz;
    QPushButton *bbtnEll;

public slots:
    void bbtnEllClick();
};

// The one instance while it is shown.
extern QPointer<TfrmEllOssz> frmEllOssz;

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TCegRegister;

// The name dialog of the company dialog: registers a new company ("Új cég") or renames the
// register's current one. It closes with OK also when the register refused the name (the
// register has shown why).
class TfrmUjCeg : public QDialog
{
    Q_OBJECT

public:
    // rename: the register's current company gets the name; otherwise a new one is registered.
    TfrmUjCeg(TCegRegister &cegRegister, bool rename, QWidget *parent = nullptr);

    // 0 new company, 1 rename.
    int Tag() const { return m_tag; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Confirm();

    TCegRegister &m_register;
    int m_tag;
    QLineEdit *medCegNev;
    QPushButton *bbtnOk;
    QPushButton *bbtnMegse;
};

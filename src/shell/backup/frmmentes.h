#pragma once

#include "database/context/cegregister.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TCegRegisterList;

// "Adatok mentése / visszatöltése": the start window of backup and restore, on the company
// register as the company dialog lists it. Both buttons first make the selected company
// current and ask its owner to log in.
class TfrmMentes : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmMentes(QWidget *parent = nullptr);

    // Opens the register; false when it cannot be opened.
    bool OpenCegTable();

public slots:
    void Backup();
    void Restore();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void UpdateButtons();
    // The selected company; false when there is none.
    bool SelectCompany();

    TCegRegister m_register;
    QListWidget *dbllbCeg;
    QLineEdit *edCeg;
    QCheckBox *chbLogTorles;
    QPushButton *bbtnMentes;
    QPushButton *bbtnBetoltes;
    QPushButton *bbtnKilep;
    TCegRegisterList *m_list;
};

// The menu command: the start window, when the register opens.
void ShowBackupWindow(QWidget *parent);

#pragma once

#include "database/context/cegregister.h"
#include "platform/tableengine/datetime.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TCegRegisterList;

// Days from `date` to `today` (a day number), to the nearest whole day with halves going to
// the even one; 0 for a date of 0.
int DaysSinceDate(TDateTime date, TDateTime today);

// The company dialog ("Cégnyitás / Cégváltás"): lists the company register, registers,
// renames and deletes companies and warns when the chosen company's last backup is old.
// Ends with ResultOpen when a company was chosen; AktCeg then holds it.
class TfrmCegnyitas : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ResultOpen = 6;
    static constexpr int ResultClose = 2;
    // The backup warning appears from this many days on.
    static constexpr int BackupWarningDays = 5;

    explicit TfrmCegnyitas(QWidget *parent = nullptr);

    // The day the backup age is counted to; today unless replaced.
    std::function<TDateTime()> Today = DateTimeUtil::Today;

    // Closes the register when open and opens it again; false when it cannot be opened.
    bool OpenCegTable();
    // Selects the register's current row in the list and sets the buttons by the list.
    void UpdateListState();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void CreateControls();
    void ConnectControls();
    void UpdateButtons();
    void DeleteCompany();
    void EditName(bool rename);
    void Confirm();

    TCegRegister m_register;
    QListWidget *dbllbCeg;
    QLineEdit *edCeg;
    QPushButton *bbtnOk;
    QPushButton *bbtnUjCeg;
    QPushButton *bbtnModosit;
    QPushButton *bbtnLogTorles;
    QPushButton *bbtnSugo;
    QPushButton *bbtnBezar;
    QCheckBox *chbLogTorles;
    QCheckBox *cbNemkell;
    TCegRegisterList *m_list;
};

#pragma once

#include <QDialog>

class QPushButton;
class TZKDB;

// "Rendezetté vált számlák kipontozása": flags the partner open items that became settled, so
// that a settlement offers only the open ones. Shown modally; closes after one run.
class TfrmFolyokipontoz : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFolyokipontoz(TZKDB &db, QWidget *parent = nullptr);

public slots:
    // Runs the flagging, then closes the dialog, also after a failure.
    void bbtnOkClick();

private:
    TZKDB &m_db;
    QPushButton *bbtnOk;
    QPushButton *bbtnMegse;
};

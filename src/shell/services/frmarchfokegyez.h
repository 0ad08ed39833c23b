#pragma once

#include <QDialog>

class QPushButton;
class TZKDB;

// "Archív és főkönyvi törzs egyeztetése": rebuilds the open year's column turnovers from the
// posted journal rows, when the two disagree. Shown modally; closes after one run.
class TfrmArchFokEgyez : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmArchFokEgyez(TZKDB &db, QWidget *parent = nullptr);

public slots:
    // Runs the rebuild for the open year, then closes the dialog, also after a failure.
    void bbtnOkClick();

private:
    TZKDB &m_db;
    QPushButton *bbtnOk;
    QPushButton *bbtnMegse;
};

#pragma once

#include "companybackup.h"

#include <QDialog>

class QPushButton;
class TZipTargetBox;

// "Adatok mentése": saves the selected company into one ZIP file or an empty directory.
class TfrmZipMentes : public QDialog
{
    Q_OBJECT

public:
    TfrmZipMentes(const TBackupCompany &company, QWidget *parent = nullptr);

    TZipTargetBox *Target() const { return m_target; }

public slots:
    // "Rendben": the name checks, then the backup; the window closes after a successful one.
    void Start();

private:
    TBackupCompany m_company;
    TZipTargetBox *m_target;
    QPushButton *bbtnRendben;
    QPushButton *bbtnBezar;
};

#pragma once

#include "companybackup.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TZipTargetBox;

// "Mentés visszatöltése": loads a backup from one ZIP file or a directory into the selected
// company, with a list of what was wrong with it.
class TfrmZipBetoltes : public QDialog
{
    Q_OBJECT

public:
    // ownerKnown: the company's owner logged in before; otherwise the backup's owner is asked
    // once it is extracted.
    TfrmZipBetoltes(const TBackupCompany &company, bool ownerKnown, QWidget *parent = nullptr);

    static constexpr int ShortHeight = 90;
    static constexpr int TallHeight = 337;

    TZipTargetBox *Target() const { return m_target; }
    QPlainTextEdit *ErrorList() const { return memHibak; }

public slots:
    // "Rendben": the name checks, then the restore; the window closes after a successful one.
    void Start();

private:
    void ShowErrorList(bool shown);
    void AddErrorLine(const QString &line);

    TBackupCompany m_company;
    bool m_ownerKnown;
    TZipTargetBox *m_target;
    QPlainTextEdit *memHibak;
    QPushButton *bbtnRendben;
    QPushButton *bbtnBezar;
};

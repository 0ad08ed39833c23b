#pragma once

#include "companybackup.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The choice between one ZIP file and a directory, with their fields and browse buttons, as
// the backup and the restore windows show it. Only the chosen mode's field is enabled.
class TZipTargetBox : public QWidget
{
    Q_OBJECT

public:
    struct TCaptions
    {
        QString FileMode;
        QString DirectoryMode;
    };
    // browseFile: the file dialog of the window; gets the field's text, returns the chosen
    // name or an empty text.
    TZipTargetBox(const TCaptions &captions, std::function<QString(const QString &)> browseFile,
                  QWidget *parent);

    TBackupMode Mode() const;
    QString Text() const;
    void SetText(const QString &text);
    // The chosen mode's field gets the focus.
    void FocusField();

private:
    void ModeChanged();
    void BrowseFile();
    void BrowseDirectory();

    std::function<QString(const QString &)> m_browseFile;
    QRadioButton *rbFajl;
    QRadioButton *rbKonyvtar;
    QLineEdit *edFajl;
    QPushButton *btnTalloz;
    QLineEdit *edKonyvtar;
    QPushButton *btnKonyvtar;
};

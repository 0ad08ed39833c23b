#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Why a new directory cannot be made in parentDir under name (already trimmed); empty when
// it can: a name is required, one path component only, and no such directory may exist.
QString CheckDirectoryName(const QString &parentDir, const QString &name);

// "Könyvtár nevének bekérése": asks the name of a directory to be made.
class TfrmDirnevbe : public QDialog
{
    Q_OBJECT

public:
    TfrmDirnevbe(const QString &parentDir, QWidget *parent = nullptr);
    QString Name() const;

private:
    void Confirm();

    QString m_parentDir;
    QLineEdit *edNev;
    QPushButton *bbtnOk;
    QPushButton *bbtnMegsem;
};

// Shows the dialog; true with the trimmed name when the user confirmed an acceptable one.
bool AskDirectoryName(const QString &parentDir, QString &name, QWidget *parent);

#pragma once

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// "Útvonal kiválasztása": the directory chooser of the backup and restore windows. The tree
// opens at the field's directory (or its nearest existing parent); "Új könyvtár" makes a
// directory inside the selected one and selects it.
class Tdirdialog : public QDialog
{
    Q_OBJECT

public:
    Tdirdialog(const QString &startDir, QWidget *parent = nullptr);
    // The selected directory, ending in '/'.
    QString SelectedDir() const;
    // Makes the directory name under the selected one and selects it; a warning when it cannot.
    bool CreateDirectory(const QString &name);

private:
    void NewDirectory();
    void Select(const QString &dir);

    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QPushButton *bbtnKivalaszt;
    QPushButton *bbtnMegsem;
    QPushButton *bbtnUjKonyvtar;
};

// Shows the chooser; true with the chosen directory (ending in '/') unless cancelled.
bool ChooseDirectory(QString &dir, QWidget *parent);

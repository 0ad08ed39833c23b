#pragma once

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QPushButton;
class TDorvinDB;
class TZKDB;

// The XML export of the books ("Adatok exportálása"): the scope, master data only or master
// data and journal (the default), and "Export", which asks for the file, writes it and closes
// the window. The window is disabled while the file is written.
class TfrmExport : public QDialog
{
    Q_OBJECT

public:
    TfrmExport(TDorvinDB &db, TZKDB &zkdb, QWidget *parent = nullptr);

    // "Export": the save dialog (SaveDialog1), then the file.
    void ListaBtnClick();
    // Writes the chosen scope to the file; the window is closed once written. False, after a
    // message naming the file and the reason, when it was not.
    bool ExportTo(const QString &fileName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TDorvinDB &m_db;
    TZKDB &m_zkdb;
    QButtonGroup *RadioGroup1;
    QPushButton *ListaBtn;
    QPushButton *KilepBtn;
};

extern QPointer<TfrmExport> frmExport;

// Shows the export window modally unless it is open, and frees it afterwards.
void ShowExportDialog(QWidget *owner, TDorvinDB &db, TZKDB &zkdb);

#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;

// What the "Tallóz" button of an option dialog asks for: a file to create.
struct TSaveFileRequest
{
    QString Title;
    QString Dir;
    QString Filter;         // Qt name filters, ";;" between them
    QString DefaultSuffix;  // added to a name typed without an extension
};

// Asks for the file; empty when the user cancels.
using TSaveFileChooser = std::function<QString(QWidget *parent, const TSaveFileRequest &request)>;

// The frame the three list option dialogs share (caption "Beállítások"): the dialog's own
// options on top, then the output file, which only "Tallóz" fills, and "Rendben" / "Mégsem".
// "Rendben" is enabled only while a file name is there.
class TOptionDialog : public QDialog
{
    Q_OBJECT

public:
    // The rule of "Rendben": the trimmed file name is not empty.
    static bool IsFileNameChosen(const QString &fileName);
    // The save dialog of the desktop.
    static QString AskSaveFileName(QWidget *parent, const TSaveFileRequest &request);

    QString FileName() const;
    // Replaces the save dialog, for tests.
    void SetFileChooser(TSaveFileChooser chooser);

public slots:
    // "Tallóz": asks for the file and hands a chosen one to FileChosen.
    void Browse();

protected:
    TOptionDialog(const TSaveFileRequest &request, QWidget *parent);

    void SetFileName(const QString &fileName);
    // Where the dialog's own options go.
    QBoxLayout *OptionsLayout() const { return m_options; }
    // Puts the chosen file into the field; a dialog that does more overrides it.
    virtual void FileChosen(const QString &fileName);
    // "Rendben": closes with OK; a dialog that checks its fields first overrides it.
    virtual void Confirm();

    QLineEdit *EDFileName;
    QPushButton *BtnTalloz;
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;

private:
    void UpdateRendben();

    TSaveFileRequest m_request;
    TSaveFileChooser m_chooser;
    QBoxLayout *m_options;
};

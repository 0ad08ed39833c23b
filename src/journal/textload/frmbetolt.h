#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Betöltés": the hand-over file to load into drawer 6 and how to read it. "&Betöltés"
// accepts when the named file exists (a missing one gives message 134 and the window stays),
// "&Mégsem" and Escape cancel. The entry window runs the load with the choices.
class TfrmBetolt : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBetolt(QWidget *parent = nullptr);

    QString FileName() const;
    bool AddPartners() const;
    bool FromDos() const;

    QLineEdit *edFNev;
    QPushButton *bbtnFajl;
    QCheckBox *chbPartFelv;
    QCheckBox *chbCharToOem;
    QPushButton *bbtnBetoltes;
    QPushButton *sese;

public slots:
    void bbtnBetoltesClick();
    // The file dialog, starting in the home directory; a chosen file's name goes to edFNev.
    void bbtnFajlClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

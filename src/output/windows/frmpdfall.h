#pragma once

#include "output/windows/optiondialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class THtmlPar;
class TKini;

// What the PDF options dialog was left with.
struct TPdfChoices
{
    QString FileName;
    bool Megjelenit = true;
    qint16 FontFamily = 0;
    qint16 Orientation = 0;
    bool Embed = false;
    bool External = false;  // "Külső programként": the desktop's reader shows the list
};

// What OK of the PDF options dialog does.
class TPdfOptions
{
public:
    // Fills par and remembers the folder of the file, the reader choice and font embedding
    // in the settings, writing them to the settings file.
    static void Accept(const TPdfChoices &choices, THtmlPar &par, TKini &kini);
};

// The options of a PDF list: file, showing it, orientation, font, reader and font embedding.
// Starts from the list's options and the settings; the font always starts at "Arial".
class TfrmpdfAll : public TOptionDialog
{
    Q_OBJECT

public:
    // Asks the PDF options; on OK fills par and remembers the PDF folder, the reader choice
    // and font embedding in the settings. True for OK with a file name.
    static bool Ask(THtmlPar &par);

    TfrmpdfAll(const THtmlPar &par, const TKini &kini, QWidget *parent = nullptr);

    TPdfChoices Choices() const;

private:
    QCheckBox *CBMegjelenit;
    QRadioButton *RBAllo;
    QRadioButton *RBFekvo;
    QComboBox *CBFont;
    QRadioButton *RBKozvetlen;
    QRadioButton *RBKulso;
    QCheckBox *CBEmbed;
};

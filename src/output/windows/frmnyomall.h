#pragma once

#include "output/windows/optiondialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TKini;
class TNListak;

// What the text options dialog remembers until the program ends (not stored).
struct TTextOptionsMemory
{
    qint16 PrinterType = 0;      // the printer type chosen last
    QString LastPickedFile;      // the file picked last with "Tallóz"

    // The program's memory, which every text options dialog started by a list shares.
    static TTextOptionsMemory &Program();
};

// What the text options dialog was left with.
struct TTextChoices
{
    QString Port;
    qint16 PrinterType = 0;
    QString LinesPerPage;
    QString CondensedOn;
    QString CondensedOff;
    QString FileName;
    bool ToDos = false;
    bool Cp852 = false;
    bool Print = false;
    bool FormFeed = false;
};

// The rules of the text options dialog.
class TTextOptions
{
public:
    static constexpr int MinLinesPerPage = 20;
    static constexpr int MaxLinesPerPage = 99;

    // The printer control expressions a printer type starts with: condensed print on and off.
    static QString DefaultCondensedOn(int printerType);
    static QString DefaultCondensedOff(int printerType);
    // A whole number of lines within 20..99.
    static bool IsLinesPerPageValid(const QString &text);
    // The file a printed list goes to: the bare name of the file picked last, or a new
    // "TMPnnnn.TXT" that does not exist yet, in the text folder.
    static QString PrintFileName(const QString &textFolder, const QString &lastPicked);
    // Stores the choices in listak and remembers a new folder in the settings, writing it to
    // the settings file.
    // The printer type is remembered in memory.
    static void Accept(const TTextChoices &choices, TNListak &listak, TKini &kini,
                       TTextOptionsMemory &memory);
};

// The options of a text list: printer queue and type, lines per page, condensed print,
// file, printing it, DOS character set and form feed. Starts in the text folder of the
// settings (which gets a trailing '/') with the printer type chosen last.
class TfrmNyomAll : public TOptionDialog
{
    Q_OBJECT

public:
    // Asks the options of a text list with the program's memory; on OK the list's text
    // options, and the text folder in the settings, are filled. True for OK.
    static bool Ask(TNListak &listak);

    TfrmNyomAll(TKini &kini, TTextOptionsMemory &memory, QWidget *parent = nullptr);

    TTextChoices Choices() const;

protected:
    void FileChosen(const QString &fileName) override;
    // Refuses an invalid control expression, lines per page or, when printing, queue name
    // with a message.
    void Confirm() override;

private:
    void PrinterTypeChosen(int type);
    void PrintClicked(bool checked);
    void ToDosClicked(bool checked);
    // The first field that cannot be taken, after its message; nullptr when all can.
    QWidget *RefusedField() const;

    TTextOptionsMemory &m_memory;
    QString m_textFolder;
    QComboBox *CBPort;
    QComboBox *CBTipus;
    QLineEdit *EDSorok;
    QLineEdit *EDBekapcs;
    QLineEdit *EDKikapcs;
    QCheckBox *CBNyomtatas;
    QCheckBox *CBDos;
    QCheckBox *CB852;
    QCheckBox *CBLapdobas;
};

#pragma once

#include "output/windows/optiondialog.h"

class QCheckBox;
class TKini;
class TNListak;

// What OK of the HTML options dialog does.
class THtmlOptions
{
public:
    // Stores the file (".html" added unless it ends in ".htm" or ".html") and whether to show
    // it; remembers a new folder in the settings, writing it to the settings file.
    static void Accept(const QString &fileName, bool show, TNListak &listak, TKini &kini);
};

// The options of an HTML list: the file and whether to show it after writing.
class TfrmHtmlAll : public TOptionDialog
{
    Q_OBJECT

public:
    // Asks the options of an HTML list; on OK the list's file and showing it, and the list
    // folder in the settings, are filled. True for OK.
    static bool Ask(TNListak &listak);

    explicit TfrmHtmlAll(const TKini &kini, QWidget *parent = nullptr);

    bool Megjelenit() const;

private:
    QCheckBox *CBMegjelenit;
};

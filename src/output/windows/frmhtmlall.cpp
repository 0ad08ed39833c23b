/*
 * Shows the HTML list options dialog and, on OK, writes the chosen file and the show flag into the
 * list and keeps the file's folder in the settings. TfrmHtmlAll adds a show checkbox, ticked at
 * start, to the option dialog base, whose file request starts in the settings' HTML folder. Ask
 * runs the dialog modally and passes its results to THtmlOptions::Accept.
 */
#include "frmhtmlall.h"

#include "output/lists/nlistak.h"

#include "database/context/kini.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>

namespace {

TSaveFileRequest HtmlFileRequest(const TKini &kini)
{
    return {QStringLiteral("Létrehozandó html file"), kini.HTML,
            QStringLiteral("Html file (*.htm *.html);;Minden file (*)"), QStringLiteral("html")};
}

} // namespace

void THtmlOptions::Accept(const QString &fileName, bool show, TNListak &listak, TKini &kini)
{
    listak.FileName = TNListak::HtmlFileName(fileName);
    listak.ShowOrPrint = show;
    const QString folder = QFileInfo(listak.FileName).absolutePath();
    // The settings file is written only when the folder differs, so listing again into the same
    // folder leaves it untouched.
    if (folder != kini.HTML) {
        kini.HTML = folder;
        kini.SaveHtmlDir();
    }
}

bool TfrmHtmlAll::Ask(TNListak &listak)
{
    TfrmHtmlAll dialog(*Kini);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    THtmlOptions::Accept(dialog.FileName(), dialog.Megjelenit(), listak, *Kini);
    return true;
}

TfrmHtmlAll::TfrmHtmlAll(const TKini &kini, QWidget *parent)
    : TOptionDialog(HtmlFileRequest(kini), parent),
      CBMegjelenit(new QCheckBox(QStringLiteral("Megjelenít"), this))
{
    setObjectName(QStringLiteral("frmHtmlAll"));
    CBMegjelenit->setObjectName(QStringLiteral("CBMegjelenit"));
    CBMegjelenit->setChecked(true);
    OptionsLayout()->addWidget(CBMegjelenit);
}

bool TfrmHtmlAll::Megjelenit() const
{
    return CBMegjelenit->isChecked();
}

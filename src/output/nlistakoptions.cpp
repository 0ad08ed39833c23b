/*
 * Asks for the options of HTML or text output; when the dialog is accepted its choices go to
 * THtmlOptions or TTextOptions together with this object and Kini, otherwise false returns and
 * nothing is applied.
 */
#include "nlistak.h"

#include "frmhtmlall.h"
#include "frmnyomall.h"

#include "database/context/kini.h"

bool TNListak::AskHtmlOptions()
{
    TfrmHtmlAll dialog(*Kini);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    THtmlOptions::Accept(dialog.FileName(), dialog.Megjelenit(), *this, *Kini);
    return true;
}

bool TNListak::AskTextOptions()
{
    TTextOptionsMemory &memory = TTextOptionsMemory::Program();
    TfrmNyomAll dialog(*Kini, memory);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TTextOptions::Accept(dialog.Choices(), *this, *Kini, memory);
    return true;
}

/*
 * Runs the PDF list options dialog and, on OK, copies the choices into the list parameters and
 * saves the PDF folder, the reader choice and font embedding to the settings. TfrmpdfAll builds
 * its fields on the option dialog base and starts them from par and the settings. Choices reads
 * them back and TPdfOptions::Accept applies them. Ask reports success only when a file name was
 * chosen.
 */
#include "frmpdfall.h"

#include "output/lists/listak.h"

#include "database/context/kini.h"
#include "database/text/stringhelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

TSaveFileRequest PdfFileRequest(const TKini &kini)
{
    return {QStringLiteral("Létrehozandó html file"), kini.Pdf, QStringLiteral("Adobe pdf fájl (*.pdf)"),
            QStringLiteral("pdf")};
}

// Two exclusive choices in a frame of their own.
QGroupBox *ChoicePair(QWidget *parent, QRadioButton *first, QRadioButton *second)
{
    // Added to the group, the two radio buttons exclude each other; the group is owned by parent
    // and freed with it.
    auto *group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
    auto *box = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

void TPdfOptions::Accept(const TPdfChoices &choices, THtmlPar &par, TKini &kini)
{
    par.FileName = choices.FileName;
    par.Megjelenit = choices.Megjelenit;
    par.FontFamily = choices.FontFamily;
    par.Orientation = choices.Orientation;
    par.Embed = choices.Embed;
    // The folder and the acrobat options are saved on every OK, whether they changed or not.
    kini.Pdf = AddBackslash(QFileInfo(par.FileName).absolutePath());
    kini.SavePdfDir();
    // Kulso holds the reader choice as 0 for direct showing and 1 for the external program.
    kini.Kulso = choices.External ? 1 : 0;
    kini.Embed = par.Embed;
    kini.SaveAcrobatOptions();
}

bool TfrmpdfAll::Ask(THtmlPar &par)
{
    TfrmpdfAll dialog(par, *Kini);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TPdfOptions::Accept(dialog.Choices(), par, *Kini);
    // OK with an empty file name still stores the choices but counts as no list.
    return !par.FileName.isEmpty();
}

TfrmpdfAll::TfrmpdfAll(const THtmlPar &par, const TKini &kini, QWidget *parent)
    : TOptionDialog(PdfFileRequest(kini), parent),
      CBMegjelenit(new QCheckBox(QStringLiteral("Megjelenít"), this)),
      RBAllo(new QRadioButton(QStringLiteral("Álló lista"), this)),
      RBFekvo(new QRadioButton(QStringLiteral("Fekvő lista"), this)),
      CBFont(new QComboBox(this)),
      RBKozvetlen(new QRadioButton(QStringLiteral("Közvetlenül"), this)),
      RBKulso(new QRadioButton(QStringLiteral("Külső programként"), this)),
      CBEmbed(new QCheckBox(QStringLiteral("Fontok befordítása a PDF listákba"), this))
{
    setObjectName(QStringLiteral("frmpdfAll"));
    CBMegjelenit->setObjectName(QStringLiteral("CBMegjelenit"));
    RBAllo->setObjectName(QStringLiteral("RBAllo"));
    RBFekvo->setObjectName(QStringLiteral("RBFekvo"));
    CBFont->setObjectName(QStringLiteral("CBFont"));
    RBKozvetlen->setObjectName(QStringLiteral("RBKozvetlen"));
    RBKulso->setObjectName(QStringLiteral("RBKulso"));
    CBEmbed->setObjectName(QStringLiteral("CBEmbed"));
    CBFont->addItems({QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")});

    auto *font = new QFormLayout;
    font->addRow(QStringLiteral("Lista betűtípusa:"), CBFont);
    OptionsLayout()->addWidget(CBMegjelenit);
    OptionsLayout()->addWidget(ChoicePair(this, RBAllo, RBFekvo));
    OptionsLayout()->addLayout(font);
    OptionsLayout()->addWidget(ChoicePair(this, RBKozvetlen, RBKulso));
    OptionsLayout()->addWidget(CBEmbed);

    CBMegjelenit->setChecked(par.Megjelenit);
    SetFileName(par.FileName);
    // An Orientation or Kulso outside 0 and 1 leaves both buttons of its pair unticked; Choices
    // then reads orientation as 1 and External as true.
    RBFekvo->setChecked(par.Orientation == 1);
    RBAllo->setChecked(par.Orientation == 0);
    RBKozvetlen->setChecked(kini.Kulso == 0);
    RBKulso->setChecked(kini.Kulso == 1);
    CBEmbed->setChecked(kini.Embed);
}

TPdfChoices TfrmpdfAll::Choices() const
{
    TPdfChoices choices;
    choices.FileName = FileName();
    choices.Megjelenit = CBMegjelenit->isChecked();
    // The font is stored as its index in the combo: 0 Arial, 1 Times New Roman, 2 Courier New.
    choices.FontFamily = qint16(CBFont->currentIndex());
    choices.Orientation = RBAllo->isChecked() ? 0 : 1;
    choices.Embed = CBEmbed->isChecked();
    choices.External = !RBKozvetlen->isChecked();
    return choices;
}

/*
 * Builds the load dialog's widgets and layout and handles its three actions. "&Betöltés" accepts
 * only when the trimmed file name points to an existing regular file. "..." fills the name from a
 * file dialog. Enter in the name field opens that dialog instead of pressing the default button.
 * FileName, AddPartners and FromDos read the widgets as they stand when called, with the name
 * trimmed of surrounding blanks.
 */
#include "journal/textload/frmbetolt.h"

#include "database/context/messageservice.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "Adja meg a betöltendő fájl nevét!"
constexpr quint16 MissingFileMessage = 134;

} // namespace

// Every widget is created with the dialog as its parent, so the dialog owns and deletes them; the
// layouts only arrange them.
TfrmBetolt::TfrmBetolt(QWidget *parent)
    : QDialog(parent),
      edFNev(new QLineEdit(this)),
      bbtnFajl(new QPushButton(QStringLiteral("..."), this)),
      chbPartFelv(new QCheckBox(QStringLiteral("Új partnerek automatikus felvétele a törzsbe"), this)),
      chbCharToOem(new QCheckBox(QStringLiteral("Dos karakterek konvertálása windows karakterekre"), this)),
      bbtnBetoltes(new QPushButton(QStringLiteral("&Betöltés"), this)),
      sese(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmBetolt"));
    setWindowTitle(QStringLiteral("Betöltés"));
    setProperty("helpContext", 345);
    edFNev->setObjectName(QStringLiteral("edFNev"));
    edFNev->setMinimumWidth(360);
    bbtnFajl->setObjectName(QStringLiteral("bbtnFajl"));
    bbtnFajl->setToolTip(QStringLiteral("A betöltendő fájl neve"));
    // Neither "..." nor "&Mégsem" becomes the default when focused, so Enter outside the name
    // field presses "&Betöltés" alone.
    bbtnFajl->setAutoDefault(false);
    chbPartFelv->setObjectName(QStringLiteral("chbPartFelv"));
    chbCharToOem->setObjectName(QStringLiteral("chbCharToOem"));
    bbtnBetoltes->setObjectName(QStringLiteral("bbtnBetoltes"));
    bbtnBetoltes->setToolTip(QStringLiteral("Betöltés a kiválasztott fájlból"));
    bbtnBetoltes->setDefault(true);
    sese->setObjectName(QStringLiteral("sese"));
    sese->setAutoDefault(false);
    connect(bbtnFajl, &QPushButton::clicked, this, &TfrmBetolt::bbtnFajlClick);
    connect(bbtnBetoltes, &QPushButton::clicked, this, &TfrmBetolt::bbtnBetoltesClick);
    connect(sese, &QPushButton::clicked, this, &QDialog::reject);

    auto *label = new QLabel(QStringLiteral("Fájlnév:"), this);
    label->setBuddy(edFNev);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(label);
    fileRow->addWidget(edFNev, 1);
    fileRow->addWidget(bbtnFajl);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnBetoltes);
    buttons->addWidget(sese);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(chbPartFelv);
    layout->addWidget(chbCharToOem);
    layout->addLayout(buttons);
}

QString TfrmBetolt::FileName() const
{
    return edFNev->text().trimmed();
}

bool TfrmBetolt::AddPartners() const
{
    return chbPartFelv->isChecked();
}

bool TfrmBetolt::FromDos() const
{
    return chbCharToOem->isChecked();
}

void TfrmBetolt::bbtnBetoltesClick()
{
    // A blank name, one of only spaces included, is ignored without a message and the dialog stays
    // open.
    if (FileName().isEmpty())
        return;
    // isFile is false both for a missing path and for a directory; either gives message 134 and
    // puts the cursor back in the name.
    if (!QFileInfo(FileName()).isFile()) {
        MessageService().ShowMessage(MissingFileMessage);
        edFNev->setFocus();
        return;
    }
    accept();
}

void TfrmBetolt::bbtnFajlClick()
{
    // A cancelled file dialog returns an empty name, so the field keeps what was typed.
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Betöltés"), QDir::homePath(),
                                                        QStringLiteral("Text file (*.txt)"));
    if (!chosen.isEmpty())
        edFNev->setText(chosen);
}

// Enter in the file name opens the file dialog, as the old window did.
void TfrmBetolt::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Any other key, and Enter elsewhere, goes to QDialog, which presses the default button on
    // Enter and rejects on Escape.
    if (enter && focusWidget() == edFNev) {
        bbtnFajlClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

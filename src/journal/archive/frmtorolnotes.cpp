/*
 * Provides the note dialog for deleting a posted entry. AskDeletionNote shows it modally through
 * the frmTorolNotes guard, and only on OK copies Note() into the row's DELNOTES.
 */
#include "journal/archive/frmtorolnotes.h"

#include "database/records/soradat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmTorolNotes> frmTorolNotes;

namespace {

// The page of the maintenance window, where deleting a posted entry is told.
constexpr int HelpContext = 371;

} // namespace

TfrmTorolNotes::TfrmTorolNotes(QWidget *parent)
    : QDialog(parent),
      Edit1(new QLineEdit(this)),
      RendbenBtn(new QPushButton(QStringLiteral("&Rendben    "), this)),
      MegsemBtn(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmTorolNotes"));
    setWindowTitle(QStringLiteral("Megjegyzés hozzáfűzése a törölt könyvelési sorhoz"));
    setProperty("helpContext", HelpContext);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The edit stops typing at NoteLength, and Note() cuts to the same length, so the two limits
    // agree with the label's 200 characters.
    Edit1->setMaxLength(NoteLength);
    Edit1->setMinimumWidth(480);
    RendbenBtn->setObjectName(QStringLiteral("RendbenBtn"));
    MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
    // Enter takes the note, Escape cancels the deletion.
    RendbenBtn->setDefault(true);
    connect(RendbenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *label = new QLabel(QStringLiteral("A törlési naplóban megjelenő megjegyzés (maximum 200 karakter)"), this);
    label->setBuddy(Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegsemBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    // The focus goes to the edit, so the user can type right away and press Enter.
    Edit1->setFocus();
}

QString TfrmTorolNotes::Note() const
{
    return Edit1->text().left(NoteLength);
}

bool AskDeletionNote(TSorAdat &row, QWidget *owner)
{
    // While a note dialog is open, a second call answers false, as if the deletion had been
    // cancelled.
    if (frmTorolNotes)
        return false;
    TfrmTorolNotes dialog(owner);
    frmTorolNotes = &dialog;
    // The guard pointer is cleared before the note is read. The dialog object is still alive here,
    // so Note() remains valid.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    frmTorolNotes = nullptr;
    // On cancel, DELNOTES keeps whatever value it had before.
    if (accepted)
        row.DELNOTES = dialog.Note();
    return accepted;
}

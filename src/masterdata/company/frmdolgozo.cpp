/*
 * Edits one contact person, either new or modified. The grid fills the inputs with SetInput, and
 * Input collects name, phone, e-mail and memo. Store hands them to the grid's OnStore only after
 * CegadatRules::CheckInput accepts them. The tab order follows the AddInput calls, and frmDolgozo
 * points at the dialog while it exists.
 */
#include "masterdata/company/frmdolgozo.h"

#include "masterdata/family/editfields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QPointer<TfrmDolgozo> frmDolgozo;

namespace {

constexpr int HelpContext = 128;

} // namespace

// The phone and e-mail edits take the fields' 50 characters: a shorter edit would cut a
// longer stored text when filled.
TfrmDolgozo::TfrmDolgozo(QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmDolgozo"), QStringLiteral("Dolgozó adatai"), HelpContext, parent),
      edNev(NewTextEdit(this, QStringLiteral("edNev"), 30)),
      edTelefon(NewTextEdit(this, QStringLiteral("edTelefon"), 50)),
      edEmail(NewTextEdit(this, QStringLiteral("edEmail"), 50)),
      memMegjegy(NewNoteEdit(this, QStringLiteral("memMegjegy")))
{
    AddInput(QStringLiteral("Név :"), edNev);
    AddInput(QStringLiteral("Telefon : "), edTelefon);
    AddInput(QStringLiteral("E-mail : "), edEmail);
    AddInput(QStringLiteral("Megjegyzés :"), memMegjegy);
    frmDolgozo = this;
}

CegadatRules::TContactInput TfrmDolgozo::Input() const
{
    return {edNev->text(), edTelefon->text(), edEmail->text(), memMegjegy->toPlainText()};
}

void TfrmDolgozo::SetInput(const CegadatRules::TContactInput &input)
{
    edNev->setText(input.Name);
    edTelefon->setText(input.Phone);
    edEmail->setText(input.Email);
    memMegjegy->setPlainText(input.Memo);
}

void TfrmDolgozo::ShowRecord()
{
    // Tag carries the mode set by the grid; any value other than New gets the modify title.
    setWindowTitle(Tag() == int(TEditMode::New) ? QStringLiteral("Dolgozó adatainak bővítése...")
                                                : QStringLiteral("Dolgozó adatainak módosítása..."));
}

bool TfrmDolgozo::Store()
{
    if (!CegadatRules::CheckInput(Input())) {
        // Only an empty name gets the focus back; other refusals leave it in place.
        if (edNev->text().isEmpty())
            edNev->setFocus();
        return false;
    }
    return OnStore && OnStore();
}

// Enter in the memo starts a new line; only Escape closes the dialog there.
bool TfrmDolgozo::eventFilter(QObject *watched, QEvent *event)
{
    // Going straight to QDialog's filter skips the base class's Enter handling for the memo.
    if (watched == memMegjegy)
        return QDialog::eventFilter(watched, event);
    return TMasterEditDialog::eventFilter(watched, event);
}

/*
 * Edits the company's own record in a modify-only dialog. The grid fills the inputs with SetInput,
 * and Input gathers them back for the grid's OnStore callback. Store runs CegadatRules::CheckInput
 * first and calls OnStore only when the check passes, so a rejected input or a failed store leaves
 * the dialog open with what was typed. The constructor adds the inputs in form and tab order and
 * registers the dialog in frmCegAdat, a QPointer that clears itself when the dialog is destroyed.
 */
#include "masterdata/company/frmcegadat.h"

#include "masterdata/family/addressfields.h"
#include "masterdata/family/editfields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QPointer<TfrmCegAdat> frmCegAdat;

namespace {
constexpr int HelpContext = 128;
}

TfrmCegAdat::TfrmCegAdat(QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmCegAdat"), QStringLiteral("Cégadat"), HelpContext, parent)
{
    using namespace AddressFields;
    // Each AddTextInput appends to the tab order, so this order is also the Enter order, and the
    // name, added first, gets the focus when the dialog is shown.
    edCegNev = AddTextInput(QStringLiteral("edCegNev"), QStringLiteral("Cégnév:"), NameWidth);
    edTelepOrszag = AddTextInput(QStringLiteral("edTelepOrszag"), QStringLiteral("Telephely: ország:"), CountryWidth);
    edTelepVaros = AddTextInput(QStringLiteral("edTelepVaros"), QStringLiteral("Telephely: város:"), TownWidth);
    edTelepIrsz = AddTextInput(QStringLiteral("edTelepIrsz"), QStringLiteral("Telephely: irsz:"), PostCodeWidth);
    edTelepUtca = AddTextInput(QStringLiteral("edTelepUtca"), QStringLiteral("Telephely: utca:"), StreetWidth);
    edLevOrszag = AddTextInput(QStringLiteral("edLevOrszag"), QStringLiteral("Levelezési cím: ország:"), CountryWidth);
    edLevVaros = AddTextInput(QStringLiteral("edLevVaros"), QStringLiteral("Levelezési cím: város:"), TownWidth);
    edLevIrsz = AddTextInput(QStringLiteral("edLevIrsz"), QStringLiteral("Levelezési cím: irsz:"), PostCodeWidth);
    edLevUtca = AddTextInput(QStringLiteral("edLevUtca"), QStringLiteral("Levelezési cím: utca:"), StreetWidth);
    edBankszam = AddTextInput(QStringLiteral("edBankszam"), QStringLiteral("Bankszámlaszám:"), BankWidth);
    edAdoszam = AddTextInput(QStringLiteral("edAdoszam"), QStringLiteral("Adószám:"), TaxNumberWidth);
    edStatisztikaiJel = AddTextInput(QStringLiteral("edStatisztikaiJel"), QStringLiteral("Statisztikai jel:"), 20);
    edCegjegyzekSzam = AddTextInput(QStringLiteral("edCegjegyzekSzam"), QStringLiteral("Cégjegyzékszám:"), 20);
    edTorzsszam = AddTextInput(QStringLiteral("edTorzsszam"), QStringLiteral("Törzsszám:"), 20);
    // NewNoteEdit only creates the memo, so it needs its own AddInput to get a row, a place in the
    // tab order and the dialog's event filter.
    memMegj = NewNoteEdit(this, QStringLiteral("memMegj"));
    memMegj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddInput(QStringLiteral("Megjegyzés:"), memMegj);
    frmCegAdat = this;
}

CegadatRules::TCompanyInput TfrmCegAdat::Input() const
{
    // The braced list is positional, so its order must follow the fields SetInput assigns: name,
    // four site fields, four mailing fields, bank, tax, statistical, register and registration
    // numbers, then the memo.
    return {edCegNev->text(),
            edTelepOrszag->text(), edTelepVaros->text(), edTelepIrsz->text(), edTelepUtca->text(),
            edLevOrszag->text(), edLevVaros->text(), edLevIrsz->text(), edLevUtca->text(),
            edBankszam->text(), edAdoszam->text(), edStatisztikaiJel->text(),
            edCegjegyzekSzam->text(), edTorzsszam->text(),
            memMegj->toPlainText()};
}

void TfrmCegAdat::SetInput(const CegadatRules::TCompanyInput &input)
{
    edCegNev->setText(input.Name);
    edTelepOrszag->setText(input.SiteCountry);
    edTelepVaros->setText(input.SiteTown);
    edTelepIrsz->setText(input.SitePostCode);
    edTelepUtca->setText(input.SiteStreet);
    edLevOrszag->setText(input.MailCountry);
    edLevVaros->setText(input.MailTown);
    edLevIrsz->setText(input.MailPostCode);
    edLevUtca->setText(input.MailStreet);
    edBankszam->setText(input.BankAccount);
    edAdoszam->setText(input.TaxNumber);
    edStatisztikaiJel->setText(input.StatisticalCode);
    edCegjegyzekSzam->setText(input.RegisterNumber);
    edTorzsszam->setText(input.RegistrationNumber);
    memMegj->setPlainText(input.Memo);
}

void TfrmCegAdat::ShowRecord()
{
    // Only the title is set here, because the grid has already filled the inputs with SetInput
    // before exec.
    setWindowTitle(QStringLiteral("Cégadat módosítása..."));
}

bool TfrmCegAdat::Store()
{
    if (!CegadatRules::CheckInput(Input())) {
        // Only an empty name moves the focus; any other refusal leaves it where it was.
        if (edCegNev->text().isEmpty())
            edCegNev->setFocus();
        return false;
    }
    // Without an OnStore set, Tárol never closes the dialog.
    return OnStore && OnStore();
}

// Enter in the memo starts a new line; only Escape closes the dialog there.
bool TfrmCegAdat::eventFilter(QObject *watched, QEvent *event)
{
    // Calling QDialog's filter directly skips TMasterEditDialog's handling of Enter for the memo.
    if (watched == memMegj)
        return QDialog::eventFilter(watched, event);
    return TMasterEditDialog::eventFilter(watched, event);
}

/*
 * The company-data dialog. It builds fourteen single-line edits, each with its own length limit,
 * and a four-line memo. `Input` and `SetInput` copy the texts to and from a `TCompanyInput`, field
 * by field. `Store` first runs `CegadatRules::CheckInput` on the current texts, and only then
 * calls the caller's `OnStore`. The constructor records the instance in the global `frmCegAdat`.
 */
#include "frmcegadat.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// A `QPointer` becomes null by itself when the dialog is destroyed, so callers can test it before
// use.
QPointer<TfrmCegAdat> frmCegAdat;

namespace {
constexpr int HelpContext = 128;
}

TfrmCegAdat::TfrmCegAdat(QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmCegAdat"), QStringLiteral("Cégadat"), HelpContext, parent)
{
    // The third argument caps what can be typed or set. For example, the post-code edits take at
    // most 8 characters and the company name 30.
    edCegNev = AddEdit(QStringLiteral("edCegNev"), QStringLiteral("Cégnév:"), 30);
    edTelepOrszag = AddEdit(QStringLiteral("edTelepOrszag"), QStringLiteral("Telephely: ország:"), 20);
    edTelepVaros = AddEdit(QStringLiteral("edTelepVaros"), QStringLiteral("Telephely: város:"), 30);
    edTelepIrsz = AddEdit(QStringLiteral("edTelepIrsz"), QStringLiteral("Telephely: irsz:"), 8);
    edTelepUtca = AddEdit(QStringLiteral("edTelepUtca"), QStringLiteral("Telephely: utca:"), 30);
    edLevOrszag = AddEdit(QStringLiteral("edLevOrszag"), QStringLiteral("Levelezési cím: ország:"), 20);
    edLevVaros = AddEdit(QStringLiteral("edLevVaros"), QStringLiteral("Levelezési cím: város:"), 30);
    edLevIrsz = AddEdit(QStringLiteral("edLevIrsz"), QStringLiteral("Levelezési cím: irsz:"), 8);
    edLevUtca = AddEdit(QStringLiteral("edLevUtca"), QStringLiteral("Levelezési cím: utca:"), 30);
    edBankszam = AddEdit(QStringLiteral("edBankszam"), QStringLiteral("Bankszámlaszám:"), 24);
    edAdoszam = AddEdit(QStringLiteral("edAdoszam"), QStringLiteral("Adószám:"), 20);
    edStatisztikaiJel = AddEdit(QStringLiteral("edStatisztikaiJel"), QStringLiteral("Statisztikai jel:"), 20);
    edCegjegyzekSzam = AddEdit(QStringLiteral("edCegjegyzekSzam"), QStringLiteral("Cégjegyzékszám:"), 20);
    edTorzsszam = AddEdit(QStringLiteral("edTorzsszam"), QStringLiteral("Törzsszám:"), 20);
    memMegj = new QPlainTextEdit(this);
    memMegj->setObjectName(QStringLiteral("memMegj"));
    // The scroll bar is always shown, and Tab moves the focus instead of inserting a tab, so the
    // memo can be left with the keyboard like the edits.
    memMegj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMegj->setTabChangesFocus(true);
    // The height is four text lines of the current font plus 12 pixels.
    memMegj->setFixedHeight(memMegj->fontMetrics().lineSpacing() * 4 + 12);
    AddInput(QStringLiteral("Megjegyzés:"), memMegj);
    // The global is set only after every input exists.
    frmCegAdat = this;
}

QLineEdit *TfrmCegAdat::AddEdit(const QString &name, const QString &label, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // Every edit is at least 22 'W' widths wide, whatever its length limit. So the 8-character
    // post-code edit is as wide as the 30-character name edit.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 22);
    AddInput(label, edit);
    return edit;
}

CegadatRules::TCompanyInput TfrmCegAdat::Input() const
{
    // The braces fill `TCompanyInput` in its member order: name; site country, town, post code,
    // street; the same four for the mail address; bank account; tax number; statistical code;
    // register number; registration number; memo. Reordering the members would silently mix the
    // fields up.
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
    setWindowTitle(QStringLiteral("Cégadat módosítása..."));
}

bool TfrmCegAdat::Store()
{
    if (!CegadatRules::CheckInput(Input())) {
        // Only an empty name gets the focus. Any other refusal by `CheckInput` leaves the focus
        // where it was.
        if (edCegNev->text().isEmpty())
            edCegNev->setFocus();
        return false;
    }
    // Without an `OnStore` the store fails, and `Store` returns false.
    return OnStore && OnStore();
}

// Enter in the memo starts a new line; only Escape closes the dialog there.
bool TfrmCegAdat::eventFilter(QObject *watched, QEvent *event)
{
    // For the memo, `QDialog`'s filter is called directly, so `TMasterEditDialog`'s own filtering
    // is skipped for that control only.
    if (watched == memMegj)
        return QDialog::eventFilter(watched, event);
    return TMasterEditDialog::eventFilter(watched, event);
}

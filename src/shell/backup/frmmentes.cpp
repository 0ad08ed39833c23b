/*
 * Implements the start window of backup and restore over the company register. The register list
 * fills the list widget and calls UpdateButtons after each fill, so both action buttons are
 * disabled while the list is empty. The register must be opened with OpenCegTable before the
 * window is shown. showEvent fills the list and starts its refresh, and done stops the refresh and
 * closes the register whatever the result. Backup and Restore first make the selected company
 * current, then check its owner's login before opening the ZIP window.
 */
#include "frmmentes.h"

#include "shell/company/cegregisterlist.h"
#include "controls/dialogbuttons.h"
#include "companyaccess.h"
#include "frmzipbetoltes.h"
#include "frmzipmentes.h"
#include "ownerlogin.h"

#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "platform/log/logcategories.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 555;
constexpr int SearchLength = 40;

} // namespace

TfrmMentes::TfrmMentes(QWidget *parent)
    : QDialog(parent),
      dbllbCeg(new QListWidget(this)),
      edCeg(new QLineEdit(this)),
      chbLogTorles(new QCheckBox(QStringLiteral("Megjelenítés: logikai törölt cég"), this)),
      bbtnMentes(CreateButton(this, QStringLiteral("bbtnMentes"), QStringLiteral("Mentés"))),
      bbtnBetoltes(CreateButton(this, QStringLiteral("bbtnBetoltes"), QStringLiteral("Visszatöltés"))),
      bbtnKilep(CreateButton(this, QStringLiteral("bbtnKilep"), QStringLiteral("Kilép")))
{
    setObjectName(QStringLiteral("frmMentes"));
    setWindowTitle(QStringLiteral("Adatok mentése / visszatöltése"));
    setProperty("helpContext", HelpContext);
    dbllbCeg->setObjectName(QStringLiteral("dbllbCeg"));
    edCeg->setObjectName(QStringLiteral("edCeg"));
    edCeg->setMaxLength(SearchLength);
    chbLogTorles->setObjectName(QStringLiteral("chbLogTorles"));
    bbtnMentes->setDefault(true);
    // The list works on m_register's company table and is built after the widgets it drives.
    m_list = new TCegRegisterList(m_register, dbllbCeg, edCeg, chbLogTorles, this);
    m_list->OnFilled = [this] { UpdateButtons(); };
    connect(bbtnMentes, &QPushButton::clicked, this, &TfrmMentes::Backup);
    connect(bbtnBetoltes, &QPushButton::clicked, this, &TfrmMentes::Restore);
    connect(bbtnKilep, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {bbtnMentes, bbtnBetoltes, bbtnKilep})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *list = new QVBoxLayout;
    list->addWidget(edCeg);
    list->addWidget(dbllbCeg, 1);
    list->addWidget(chbLogTorles);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(440, 320);
}

bool TfrmMentes::OpenCegTable()
{
    return m_register.OpenCegTable();
}

void TfrmMentes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list is filled and its refresh started only when the window is shown. By then
    // ShowBackupWindow has opened the register.
    m_list->Show();
    m_list->StartRefresh();
}

void TfrmMentes::done(int result)
{
    // Refresh stops before the register closes, so no refresh runs on a closed table. done runs on
    // accept, reject and closing alike.
    m_list->StopRefresh();
    m_register.CloseCegTable();
    QDialog::done(result);
}

void TfrmMentes::UpdateButtons()
{
    const bool hasRows = m_list->HasRows();
    bbtnMentes->setEnabled(hasRows);
    bbtnBetoltes->setEnabled(hasRows);
}

bool TfrmMentes::SelectCompany()
{
    // CurrentCode is false when no company row is selected; only then is the company left
    // unchanged.
    if (!TCegRegisterList::CurrentCode(m_register.tblCeg()))
        return false;
    SetCurrentCeg(m_register.tblCeg());
    return true;
}

// Only the owner saves a company; one without a readable user table has no owner to ask.
void TfrmMentes::Backup()
{
    if (!SelectCompany())
        return;
    // Current() is read after SetCurrentCeg, so it describes the company just selected.
    const TBackupCompany company = TBackupCompany::Current();
    // A company without a readable user table has no owner to check, so the save is refused
    // outright.
    if (!HasReadableOwner(company.Dir)) {
        MessageService().ShowText(QStringLiteral("A cég felhasználói táblája nem olvasható, ezért a tulajdonos "
                                                 "nem azonosítható: a cég nem menthető."),
                                  TMessageIcon::Warning);
        return;
    }
    if (!LoginOwner(company.Dir, company.Name, this))
        return;
    TfrmZipMentes window(company, this);
    window.exec();
    // The list is refreshed after the save window closes, whatever its outcome.
    m_list->Refresh();
}

// A company whose user table cannot be read gets the backup's owner asked instead, once the
// backup is extracted.
void TfrmMentes::Restore()
{
    if (!SelectCompany())
        return;
    const TBackupCompany company = TBackupCompany::Current();
    const bool ownerKnown = HasReadableOwner(company.Dir);
    // When the owner is unknown, the login is skipped here; the restore window then asks the
    // backup's owner after extraction.
    if (ownerKnown && !LoginOwner(company.Dir, company.Name, this))
        return;
    TfrmZipBetoltes window(company, ownerKnown, this);
    window.exec();
}

void ShowBackupWindow(QWidget *parent)
{
    TfrmMentes window(parent);
    // If the register cannot be opened, no window is shown and the failure only goes to the log.
    if (!window.OpenCegTable()) {
        qCWarning(lcShell) << "company register not opened for the backup window";
        return;
    }
    window.exec();
}

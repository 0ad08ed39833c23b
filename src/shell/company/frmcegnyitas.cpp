/*
 * The company dialog owns the register and hands it to a TCegRegisterList bound to its list,
 * search field and show-deleted box. The list's OnFilled hook enables OK, rename and delete only
 * while companies are listed. Showing the dialog fills the list and starts the refresh timer. done
 * stops the timer, clears CegnyitasAktiv and closes the register, whichever way the dialog ends.
 * Confirm reads the chosen company's backup date, may show the backup warning, makes the company
 * current and ends with ResultOpen.
 */
#include "frmcegnyitas.h"

#include "cegregisterlist.h"
#include "controls/dialogbuttons.h"
#include "frmarchdate.h"
#include "frmujceg.h"
#include "platform/log/logcategories.h"
#include "output/windows/waitcursor.h"

#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

constexpr int SearchLength = 40;
constexpr quint16 DeleteQuestion = 14;

} // namespace

int DaysSinceDate(TDateTime date, TDateTime today)
{
    // A date of 0 means no backup is recorded; it counts as 0 days, so no warning appears.
    if (date == 0)
        return 0;
    // nearbyint uses the current rounding mode, which by default rounds to nearest with halves to
    // even: 4.5 days gives 4, and 5.5 gives 6.
    return int(std::nearbyint(today - date));
}

TfrmCegnyitas::TfrmCegnyitas(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCegnyitas"));
    setWindowTitle(QStringLiteral("Cégnyitás / Cégváltás"));
    CreateControls();
    ConnectControls();
}

void TfrmCegnyitas::CreateControls()
{
    dbllbCeg = new QListWidget(this);
    dbllbCeg->setObjectName(QStringLiteral("dbllbCeg"));
    edCeg = new QLineEdit(this);
    edCeg->setObjectName(QStringLiteral("edCeg"));
    edCeg->setMaxLength(SearchLength);
    bbtnOk = CreateButton(this, QStringLiteral("bbtnOk"), QStringLiteral("OK"));
    bbtnOk->setDefault(true);
    bbtnUjCeg = CreateButton(this, QStringLiteral("bbtnUjCeg"), QStringLiteral("Új &cég"));
    bbtnModosit = CreateButton(this, QStringLiteral("bbtnModosit"), QStringLiteral("&Módosít"));
    bbtnLogTorles = CreateButton(this, QStringLiteral("bbtnLogTorles"), QStringLiteral("&Törlés"));
    bbtnLogTorles->setToolTip(QStringLiteral("Cég törlés"));
    bbtnSugo = CreateButton(this, QStringLiteral("bbtnSugo"), QStringLiteral("&Súgó"));
    bbtnBezar = CreateButton(this, QStringLiteral("bbtnBezar"), QStringLiteral("&Bezár"));
    chbLogTorles = new QCheckBox(QStringLiteral("Megjelenítés: logikai törölt cég"), this);
    chbLogTorles->setObjectName(QStringLiteral("chbLogTorles"));
    cbNemkell = new QCheckBox(QStringLiteral("Nem a programba beépített mentést alkalmazom, ezért "
                                             "annak használatára ne figyelmeztessen"), this);
    cbNemkell->setObjectName(QStringLiteral("cbNemkell"));
    m_list = new TCegRegisterList(m_register, dbllbCeg, edCeg, chbLogTorles, this);
    m_list->OnFilled = [this] { UpdateButtons(); };

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {bbtnOk, bbtnUjCeg, bbtnModosit, bbtnLogTorles, bbtnSugo, bbtnBezar})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *list = new QVBoxLayout;
    list->addWidget(edCeg);
    list->addWidget(dbllbCeg, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(list, 1);
    top->addLayout(buttons);
    auto *backupNote = new QLabel(QStringLiteral("A programba beépített mentést a cég bezárása után "
                                                 "a fájl menüben érheti el."), this);
    backupNote->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(chbLogTorles);
    layout->addWidget(cbNemkell);
    layout->addWidget(backupNote);
    resize(460, 380);
}

void TfrmCegnyitas::ConnectControls()
{
    // The "don't warn" setting is written at every toggle, whether the dialog later ends with OK
    // or with close.
    connect(cbNemkell, &QCheckBox::toggled, this, [](bool checked) { Kini->WARM = checked; });
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmCegnyitas::Confirm);
    connect(bbtnUjCeg, &QPushButton::clicked, this, [this] { EditName(false); });
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { EditName(true); });
    connect(bbtnLogTorles, &QPushButton::clicked, this, &TfrmCegnyitas::DeleteCompany);
    // Closing goes through the overridden done, like OK does, so the timer and the register are
    // shut down the same way.
    connect(bbtnBezar, &QPushButton::clicked, this, [this] { done(ResultClose); });
}

bool TfrmCegnyitas::OpenCegTable()
{
    return m_register.OpenCegTable();
}

// The register is listed from its first row in name order; the timer starts with the dialog.
void TfrmCegnyitas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TWaitCursor wait;
    m_list->Show();
    // Stays true until done clears it.
    CegnyitasAktiv = true;
    {
        // Blocked so that loading the stored setting does not write it straight back through the
        // toggled handler.
        const QSignalBlocker blocker(cbNemkell);
        cbNemkell->setChecked(Kini->WARM);
    }
    m_list->StartRefresh();
}

void TfrmCegnyitas::done(int result)
{
    m_list->StopRefresh();
    CegnyitasAktiv = false;
    // The register is closed here on every ending; OpenCegTable has to open it again before the
    // next showing.
    m_register.CloseCegTable();
    QDialog::done(result);
}

void TfrmCegnyitas::UpdateListState()
{
    m_list->FillAndSelect();
}

// Without a company to act on, OK, rename and delete have nothing to work with.
void TfrmCegnyitas::UpdateButtons()
{
    const bool hasRows = m_list->HasRows();
    bbtnOk->setEnabled(hasRows);
    bbtnModosit->setEnabled(hasRows);
    bbtnLogTorles->setEnabled(hasRows);
}

void TfrmCegnyitas::DeleteCompany()
{
    // Message 14 asks for confirmation; a no leaves the register untouched.
    if (!MessageService().AskDestructive(DeleteQuestion))
        return;
    // Acts on the register's current row, which the list selection moved to; Fill then rebuilds
    // the list and the buttons.
    m_register.FlagDeleted();
    m_list->Fill();
}

void TfrmCegnyitas::EditName(bool rename)
{
    // The name dialog works on the same register object, so the following Fill sees the company it
    // added or renamed.
    TfrmUjCeg dialog(m_register, rename, parentWidget());
    dialog.exec();
    m_list->Fill();
    // With exactly one company, such as the first one just registered, it is also made current,
    // since no click will select it.
    if (dbllbCeg->count() == 1)
        UpdateListState();
}

void TfrmCegnyitas::Confirm()
{
    TTable &table = m_register.tblCeg();
    TDateTime backup = 0;
    try {
        // With no current row CurrentCode is 0, the date stays 0, and the warning is skipped.
        if (TCegRegisterList::CurrentCode(table))
            backup = table.FieldByName(QStringLiteral("Datum"))->AsDateTime();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "Confirm: backup date:" << error.what();
        backup = 0;
    }
    const int days = DaysSinceDate(backup, Today());
    // BackupWarningDays is 5: a backup 5 days old warns and one 4 days old does not. The "don't
    // warn" setting suppresses the warning at any age.
    if (days >= BackupWarningDays && !Kini->WARM) {
        TfrmArchDate warning(days, this);
        warning.exec();
    }
    // Runs after the warning is closed, taking the company from the table's current row.
    SetCurrentCeg(table);
    done(ResultOpen);
}

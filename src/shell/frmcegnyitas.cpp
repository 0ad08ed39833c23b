/*
 * A company open/switch dialog. It lists the companies of m_register by name, and each list item
 * carries its company code under Qt::UserRole. The list and the table's current row are kept in
 * step both ways: a selected row locates its code in the table, and each refill selects the item
 * of the table's current code. While the dialog shows, a timer refreshes the register, and done()
 * stops the timer and closes the table. OK may first warn about an old backup, then makes the
 * table's row the current company and ends with ResultOpen; Bezár ends with ResultClose. Unless
 * OpenCegTable has opened the table, it stays inactive and the list stays empty.
 */
#include "frmcegnyitas.h"

#include "frmarchdate.h"
#include "frmujceg.h"
#include "output/waitcursor.h"

#include "database/kini.h"
#include "database/messageservice.h"
#include "database/programcontext.h"
#include "database/tceg.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// Maximum length of the type-ahead text.
constexpr int SearchLength = 40;
// Message number passed to AskDestructive before a company is flagged deleted.
constexpr quint16 DeleteQuestion = 14;
const QString CodeField = QStringLiteral("Cegkod");
const QString NameField = QStringLiteral("CegNev");

QPushButton *CreateButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off, Enter always goes to OK, the dialog's one default button, whichever
    // button has the focus.
    button->setAutoDefault(false);
    return button;
}

// The code of the register's current row; 0 when it has none.
int CurrentCode(const TTable &table)
{
    // 0 stands for "no row", for example an empty table whose bookmark is invalid. FillList treats
    // 0 the same way when it decides whether to Locate.
    if (!table.Active() || !table.GetBookmark().Valid)
        return 0;
    try {
        // A read failure also gives 0, so callers need no try block of their own.
        return table.FieldByName(CodeField)->AsInteger();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

// A zero date means none is recorded and gives 0 days, so no backup warning follows. Otherwise the
// fractional day difference is rounded: today 100.0 minus date 97.6 gives 2.4, which becomes 2; a
// difference of 2.6 becomes 3.
int DaysSinceDate(TDateTime date, TDateTime today)
{
    if (date == 0)
        return 0;
    return int(std::nearbyint(today - date));
}

TfrmCegnyitas::TfrmCegnyitas(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCegnyitas"));
    setWindowTitle(QStringLiteral("Cégnyitás / Cégváltás"));
    CreateControls();
    ConnectControls();
    // Without a positive RefreshInt the timer keeps its zero interval, and showEvent never starts
    // it.
    if (Kini->RefreshInt > 0)
        Timer1->setInterval(Kini->RefreshInt);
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
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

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
    connect(dbllbCeg, &QListWidget::currentRowChanged, this, &TfrmCegnyitas::MoveToListRow);
    connect(dbllbCeg, &QListWidget::itemClicked, this, &TfrmCegnyitas::ListClicked);
    connect(edCeg, &QLineEdit::textChanged, this, &TfrmCegnyitas::SearchTyped);
    connect(chbLogTorles, &QCheckBox::toggled, this, &TfrmCegnyitas::ShowDeletedToggled);
    // The checkbox writes the setting directly. showEvent loads the stored value under a signal
    // blocker, so loading does not write it back.
    connect(cbNemkell, &QCheckBox::toggled, this, [](bool checked) { Kini->WARM = checked; });
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmCegnyitas::Confirm);
    connect(bbtnUjCeg, &QPushButton::clicked, this, [this] { EditName(false); });
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { EditName(true); });
    connect(bbtnLogTorles, &QPushButton::clicked, this, &TfrmCegnyitas::DeleteCompany);
    connect(bbtnBezar, &QPushButton::clicked, this, [this] { done(ResultClose); });
    connect(Timer1, &QTimer::timeout, this, &TfrmCegnyitas::Refresh);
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
    ApplyDeletedFilter();
    try {
        // Starting at the first row means FillList, which restores the row by its code, opens the
        // list there.
        if (m_register.tblCeg().Active())
            m_register.tblCeg().First();
    } catch (const std::exception &) {
        // An unreadable register shows an empty list.
    }
    UpdateListState();
    // Raised while the dialog shows and lowered again in done().
    CegnyitasAktiv = true;
    {
        const QSignalBlocker blocker(cbNemkell);
        cbNemkell->setChecked(Kini->WARM);
    }
    if (Timer1->interval() > 0)
        Timer1->start();
}

void TfrmCegnyitas::done(int result)
{
    // Every way out, including OK, Bezár and reject through Escape or the close box, comes through
    // here. The timer stops first, so no refresh runs on the table after it is closed.
    Timer1->stop();
    CegnyitasAktiv = false;
    m_register.CloseCegTable();
    QDialog::done(result);
}

void TfrmCegnyitas::UpdateListState()
{
    FillList();
    // Only a non-empty list sets the current company, so an empty register leaves it as it was.
    if (dbllbCeg->count() > 0)
        ListClicked();
}

void TfrmCegnyitas::FillList()
{
    TTable &table = m_register.tblCeg();
    // The code is read before the loop below moves the cursor to the end of the table.
    const int code = CurrentCode(table);
    {
        // Blocked so that clearing and adding items does not fire currentRowChanged, which would
        // move the table's cursor inside the loop through MoveToListRow.
        const QSignalBlocker blocker(dbllbCeg);
        dbllbCeg->clear();
        try {
            for (table.First(); table.Active() && !table.Eof(); table.Next()) {
                auto *item = new QListWidgetItem(table.FieldByName(NameField)->AsString(), dbllbCeg);
                item->setData(Qt::UserRole, table.FieldByName(CodeField)->AsInteger());
            }
            // After the loop the cursor is past the last row. It returns to the remembered
            // company, or to the first row when the code was 0 or Locate no longer finds it, for
            // example after a filter change.
            if (table.Active() && !(code && table.Locate(CodeField, {code})))
                table.First();
        } catch (const std::exception &) {
            // A register that cannot be read now shows what was read; the timer tries again.
        }
    }
    // Runs after the blocker's scope has ended; SelectCurrentRow blocks the signals again itself.
    SelectCurrentRow();
    UpdateButtons();
}

void TfrmCegnyitas::SelectCurrentRow()
{
    const int code = CurrentCode(m_register.tblCeg());
    // Blocked so that setting the selection does not send MoveToListRow to Locate the same row
    // once more.
    const QSignalBlocker blocker(dbllbCeg);
    for (int row = 0; row < dbllbCeg->count(); ++row) {
        // When no item has the code, nothing is selected here.
        if (dbllbCeg->item(row)->data(Qt::UserRole).toInt() == code) {
            dbllbCeg->setCurrentRow(row);
            return;
        }
    }
}

// Without a company to act on, OK, rename and delete have nothing to work with.
void TfrmCegnyitas::UpdateButtons()
{
    const bool hasRows = dbllbCeg->count() > 0;
    bbtnOk->setEnabled(hasRows);
    bbtnModosit->setEnabled(hasRows);
    bbtnLogTorles->setEnabled(hasRows);
}

void TfrmCegnyitas::MoveToListRow(int row)
{
    // item() gives null for a row outside the list, such as -1 when the selection is cleared.
    const QListWidgetItem *item = dbllbCeg->item(row);
    if (!item)
        return;
    try {
        // This only moves the table's cursor. The current company is set by a click (ListClicked)
        // or by Confirm.
        m_register.tblCeg().Locate(CodeField, {item->data(Qt::UserRole)});
    } catch (const std::exception &) {
        // The next refresh shows the register as it is.
    }
}

void TfrmCegnyitas::ListClicked()
{
    SetCurrentCeg(m_register.tblCeg());
    // The tool tip shows the data directory only when the directory exists on disk; otherwise it
    // is cleared.
    const bool dirExists = AktCeg && !AktCeg->DataDir.isEmpty() && QDir(AktCeg->DataDir).exists();
    dbllbCeg->setToolTip(dirExists ? AktCeg->DataDir : QString());
}

// Type-ahead: the first company whose name begins with the text, letter case aside.
void TfrmCegnyitas::SearchTyped(const QString &text)
{
    for (int row = 0; row < dbllbCeg->count(); ++row) {
        // An empty text matches the first row, because every name starts with the empty string.
        if (dbllbCeg->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            dbllbCeg->setCurrentRow(row);
            return;
        }
    }
}

void TfrmCegnyitas::ApplyDeletedFilter()
{
    // An inactive table is left without a filter.
    if (!m_register.tblCeg().Active())
        return;
    try {
        m_register.SetShowDeleted(chbLogTorles->isChecked());
    } catch (const std::exception &) {
        // The list stays as it was filtered.
    }
}

void TfrmCegnyitas::ShowDeletedToggled()
{
    ApplyDeletedFilter();
    // The rows change with the filter, so the list is read again; the previous company stays
    // selected while it is still listed.
    FillList();
}

// Companies registered or deleted by other users come and go.
void TfrmCegnyitas::Refresh()
{
    try {
        // A failed refresh leaves the list as it was, and the next timer tick tries again.
        m_register.Refresh();
    } catch (const std::exception &) {
        return;
    }
    FillList();
}

void TfrmCegnyitas::DeleteCompany()
{
    if (!MessageService().AskDestructive(DeleteQuestion))
        return;
    // The flag is written first, and FillList then reads the register again so the change shows in
    // the list.
    m_register.FlagDeleted();
    FillList();
}

void TfrmCegnyitas::EditName(bool rename)
{
    // The dialog works on the same register, so a new or renamed company appears after the refill.
    TfrmUjCeg dialog(m_register, rename, parentWidget());
    dialog.exec();
    FillList();
    // When the register has exactly one company, it is also made current, as on opening.
    if (dbllbCeg->count() == 1)
        UpdateListState();
}

void TfrmCegnyitas::Confirm()
{
    TTable &table = m_register.tblCeg();
    TDateTime backup = 0;
    try {
        // The date is read only when there is a current row. Any read failure counts as no date,
        // which gives 0 days and no warning.
        if (CurrentCode(table))
            backup = table.FieldByName(QStringLiteral("Datum"))->AsDateTime();
    } catch (const std::exception &) {
        backup = 0;
    }
    const int days = DaysSinceDate(backup, Today());
    // The warning shows once the backup is BackupWarningDays old or older, unless the user ticked
    // that the program's own backup is not used.
    if (days >= BackupWarningDays && !Kini->WARM) {
        TfrmArchDate warning(days, this);
        warning.exec();
    }
    // The current company is set after the warning, from the table's row, which follows the list
    // selection.
    SetCurrentCeg(table);
    done(ResultOpen);
}

/*
 * Keeps a list widget in step with the company register table. Fill copies each row's name into an
 * item that carries the company code in Qt::UserRole, and that code links list rows and table rows
 * in both directions. Choosing a list row moves the table there with Locate. After a refill,
 * SelectCurrentRow selects the item whose code matches the table's current row. The list's signals
 * are blocked while it is rebuilt or reselected, so these moves do not loop back into the table.
 * Table errors are logged and leave the list as far as it got.
 */
#include "cegregisterlist.h"

#include "database/context/cegregister.h"
#include "database/context/kini.h"
#include "database/context/tceg.h"
#include "platform/log/logcategories.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include <exception>

namespace {

const QString CodeField = QStringLiteral("Cegkod");
const QString NameField = QStringLiteral("CegNev");

} // namespace

TCegRegisterList::TCegRegisterList(TCegRegister &cegRegister, QListWidget *list, QLineEdit *search,
                                   QCheckBox *showDeleted, QObject *parent)
    : QObject(parent), m_register(cegRegister), m_list(list), m_showDeleted(showDeleted),
      m_refreshTimer(new QTimer(this))
{
    m_refreshTimer->setObjectName(QStringLiteral("Timer1"));
    // Without a positive RefreshInt the interval stays at the timer's default of 0, and
    // StartRefresh then never starts it.
    if (Kini->RefreshInt > 0)
        m_refreshTimer->setInterval(Kini->RefreshInt);
    connect(m_refreshTimer, &QTimer::timeout, this, &TCegRegisterList::Refresh);
    connect(m_list, &QListWidget::currentRowChanged, this, &TCegRegisterList::MoveToListRow);
    connect(m_list, &QListWidget::itemClicked, this, &TCegRegisterList::ListClicked);
    connect(search, &QLineEdit::textChanged, this, &TCegRegisterList::SearchTyped);
    connect(m_showDeleted, &QCheckBox::toggled, this, &TCegRegisterList::ShowDeletedToggled);
}

int TCegRegisterList::CurrentCode(const TTable &table)
{
    // A closed table, or a row without a valid bookmark, such as in an empty table, has no code; 0
    // stands for no current company.
    if (!table.Active() || !table.GetBookmark().Valid)
        return 0;
    try {
        return table.FieldByName(CodeField)->AsInteger();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "CurrentCode:" << error.what();
        return 0;
    }
}

void TCegRegisterList::StartRefresh()
{
    if (m_refreshTimer->interval() > 0)
        m_refreshTimer->start();
}

void TCegRegisterList::StopRefresh()
{
    m_refreshTimer->stop();
}

void TCegRegisterList::Show()
{
    ApplyDeletedFilter();
    try {
        // Starting at the first row makes Fill remember and reselect the first company.
        if (m_register.tblCeg().Active())
            m_register.tblCeg().First();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "TCegRegisterList::Show:" << error.what();
        // An unreadable register shows an empty list.
    }
    FillAndSelect();
}

void TCegRegisterList::FillAndSelect()
{
    Fill();
    if (HasRows())
        ListClicked();
}

bool TCegRegisterList::HasRows() const
{
    return m_list->count() > 0;
}

void TCegRegisterList::Fill()
{
    TTable &table = m_register.tblCeg();
    // The code is read before the loop moves the table with First and Next, so the row that was
    // current can be found again afterwards.
    const int code = CurrentCode(table);
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        try {
            for (table.First(); table.Active() && !table.Eof(); table.Next()) {
                auto *item = new QListWidgetItem(table.FieldByName(NameField)->AsString(), m_list);
                item->setData(Qt::UserRole, table.FieldByName(CodeField)->AsInteger());
            }
            // Goes back to the remembered company by its code. With code 0, Locate is skipped;
            // with code 0 or a code no longer in the table, the first row becomes current.
            if (table.Active() && !(code && table.Locate(CodeField, {code})))
                table.First();
        } catch (const std::exception &error) {
            qCWarning(lcShell) << "TCegRegisterList::Fill:" << error.what();
            // A register that cannot be read now shows what was read; the timer tries again.
        }
    }
    // Runs after the blocker above is gone but blocks the signals itself, so selecting the row
    // does not call MoveToListRow.
    SelectCurrentRow();
    if (OnFilled)
        OnFilled();
}

void TCegRegisterList::SelectCurrentRow()
{
    const int code = CurrentCode(m_register.tblCeg());
    const QSignalBlocker blocker(m_list);
    for (int row = 0; row < m_list->count(); ++row) {
        // Matches by code, not by position; when no item matches, the list keeps the state that
        // clear left it in.
        if (m_list->item(row)->data(Qt::UserRole).toInt() == code) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

void TCegRegisterList::MoveToListRow(int row)
{
    const QListWidgetItem *item = m_list->item(row);
    // The list reports row -1 when it loses its current row, and item() then returns null.
    if (!item)
        return;
    try {
        // Locate's result is ignored: if the code is gone, the table stays on its row.
        m_register.tblCeg().Locate(CodeField, {item->data(Qt::UserRole)});
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "MoveToListRow:" << row << error.what();
        // The next refresh shows the register as it is.
    }
}

void TCegRegisterList::ListClicked()
{
    // Hands the table's current row, which MoveToListRow set from the selection, to SetCurrentCeg.
    // The tooltip then shows AktCeg's data folder, but only while that folder is set and exists.
    SetCurrentCeg(m_register.tblCeg());
    const bool dirExists = AktCeg && !AktCeg->DataDir.isEmpty() && QDir(AktCeg->DataDir).exists();
    m_list->setToolTip(dirExists ? AktCeg->DataDir : QString());
}

// Type-ahead: the first company whose name begins with the text, letter case aside.
void TCegRegisterList::SearchTyped(const QString &text)
{
    for (int row = 0; row < m_list->count(); ++row) {
        // The first match in list order wins: "ke" selects "Kert Kft." before any later K name,
        // and an empty text selects row 0.
        if (m_list->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

void TCegRegisterList::ApplyDeletedFilter()
{
    if (!m_register.tblCeg().Active())
        return;
    try {
        // Reads the check box at each call, so Show and the toggle both apply its current state.
        m_register.SetShowDeleted(m_showDeleted->isChecked());
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "ApplyDeletedFilter:" << error.what();
        // The list stays as it was filtered.
    }
}

void TCegRegisterList::ShowDeletedToggled()
{
    ApplyDeletedFilter();
    // Fill rather than FillAndSelect, so toggling the filter does not change the current company.
    Fill();
}

// Companies registered or deleted by other users come and go.
void TCegRegisterList::Refresh()
{
    try {
        // When the re-read fails the list is not rebuilt and keeps the last good read.
        m_register.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "TCegRegisterList::Refresh:" << error.what();
        return;
    }
    Fill();
}

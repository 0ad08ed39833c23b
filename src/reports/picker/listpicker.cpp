/*
 * Provides the partner layout and the picker logic behind the two-list dialog. Move runs CopyRows
 * inside one engine transaction over both tables. If anything throws, Move logs the error and
 * reads both tables again. CopyRows appends a copy of every bookmarked row to the target first and
 * deletes the originals from the source afterwards.
 */
#include "reports/picker/listpicker.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <exception>

namespace {

// After a rolled-back move: a row left half-written is given up and the cursor reads the
// rows as they are again.
void ReadAgain(TTable &table) noexcept
{
    try {
        // Cancel gives up a row that was appended or edited but not posted; Refresh then reads the
        // rows as they now are.
        if (table.State() == TDataSetState::dsInsert || table.State() == TDataSetState::dsEdit)
            table.Cancel();
        table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "A picker's table cannot be read again:" << error.what();
    }
}

} // namespace

TPickerLayout PartnerPickerLayout()
{
    // Both lists share the tax number column, and its caption is the field name itself.
    const TGridColumn taxNumber{QStringLiteral("Partner_Adoszam"), QStringLiteral("Partner_Adoszam")};
    return {
        .Title = QStringLiteral("Partnerek kijelölése"),
        .NotChosenColumns = {{QStringLiteral("Partner_Nev"), QStringLiteral("Ki nem választott partnerek")},
                             taxNumber},
        .ChosenColumns = {{QStringLiteral("Partner_Nev"), QStringLiteral("Kiválasztott partnerek")}, taxNumber},
        .CopiedFields = {QStringLiteral("Partner_Nev"), QStringLiteral("Partner_Kod"),
                         QStringLiteral("Partner_Adoszam")},
        .SearchIndex = QString(),
        .NotChosenCaption = QString(),
        .ChosenCaption = QString(),
        .TitleRow = true,
    };
}

TListPicker::TListPicker(TTable &notChosen, TTable &chosen, TPickerLayout layout)
    : m_notChosen(notChosen), m_chosen(chosen), m_layout(std::move(layout))
{
}

void TListPicker::SelectSearchIndex()
{
    m_notChosen.SetIndexName(m_layout.SearchIndex);
    m_chosen.SetIndexName(m_layout.SearchIndex);
}

bool TListPicker::Move(TTable &from, TTable &to, const QList<TBookmark> &rows)
{
    // An empty list returns true without starting a transaction.
    if (rows.isEmpty())
        return true;
    try {
        TTransaction transaction;
        transaction.Add(from);
        transaction.Add(to);
        transaction.Start();
        CopyRows(from, to, rows);
        // An exception from any step skips Commit, and the transaction leaves its scope
        // uncommitted before the tables are read again.
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The chosen rows cannot be moved:" << error.what();
    }
    ReadAgain(from);
    ReadAgain(to);
    return false;
}

void TListPicker::CopyRows(TTable &from, TTable &to, const QList<TBookmark> &rows)
{
    const TDisabledControls quietFrom(from);
    const TDisabledControls quietTo(to);
    for (const TBookmark &row : rows) {
        from.GotoBookmark(row);
        to.Append();
        for (const QString &field : m_layout.CopiedFields)
            to.FieldByName(field)->SetValue(from.FieldByName(field)->Value());
        to.Post();
    }
    // Every row is copied before any is deleted, so each bookmark still points to its row while
    // the copy pass runs.
    for (const TBookmark &row : rows) {
        from.GotoBookmark(row);
        from.Delete();
    }
}

void TListPicker::Search(TTable &table, const QString &text)
{
    // The search looks up the text as the first key value in the table's current index.
    if (!text.isEmpty())
        table.FindNearest({text});
}

/*
 * Implements the field search of the maintenance window. Fields gives a page's caption and field
 * pairs, Matches does the prefix test, and TEntrySearch::Find walks the table in its current
 * order. Between calls Find keeps just one flag, m_continues, which decides whether the next call
 * starts at the first row or after the current hit.
 */
#include "journal/archive/entrysearch.h"

#include "database/context/messageservice.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"

namespace {

// "Sikertelen keresés!"
constexpr quint16 NotFoundMessage = 142;

bool CurrentRowMatches(TTable &table, const QString &fieldName, const QString &text)
{
    return EntrySearch::Matches(table.FieldByName(fieldName)->AsString(), text);
}

} // namespace

namespace EntrySearch {

const QList<TFindField> &Fields(TEntryPage page)
{
    static const QList<TFindField> CashBank{
        {QStringLiteral("Hónap"), QStringLiteral("A02")},       {QStringLiteral("Nap"), QStringLiteral("A04")},
        {QStringLiteral("Tartozik"), QStringLiteral("A08")},    {QStringLiteral("Követel"), QStringLiteral("A10")},
        {QStringLiteral("ÁFA oszlop"), QStringLiteral("A11")},  {QStringLiteral("Biz. szám"), QStringLiteral("A12")},
        {QStringLiteral("Megnevezés"), QStringLiteral("A18")},  {QStringLiteral("Partner"), QStringLiteral("PNEV")},
        {QStringLiteral("Bruttó"), QStringLiteral("A20")},
    };
    static const QList<TFindField> OpenItems{
        {QStringLiteral("Partner"), QStringLiteral("F04")},      {QStringLiteral("Telj. dátuma"), QStringLiteral("F09")},
        {QStringLiteral("Esedékesség"), QStringLiteral("F05")},  {QStringLiteral("Biz. szám"), QStringLiteral("F02")},
        {QStringLiteral("ÁFA oszlop"), QStringLiteral("F08")},   {QStringLiteral("ÁFA %"), QStringLiteral("F07")},
        {QStringLiteral("Könyvelési oszlop"), QStringLiteral("F10")}, {QStringLiteral("Érték"), QStringLiteral("F06")},
    };
    return page == TEntryPage::CashBank ? CashBank : OpenItems;
}

bool Matches(const QString &fieldText, const QString &searchText)
{
    const QString wanted = searchText.trimmed().toUpper();
    // Both sides are trimmed and upper-cased, and the search text's length sets how much of the
    // field is compared. Example: field " abc def" and search "ab " give "AB" against left(2) of
    // "ABC DEF", so it matches. A field shorter than the search text never matches, because left
    // returns the whole shorter string.
    return fieldText.trimmed().toUpper().left(wanted.size()) == wanted;
}

} // namespace EntrySearch

TEntrySearch::TResult TEntrySearch::Find(TTable &table, const QString &fieldName, const QString &text)
{
    if (text.trimmed().isEmpty())
        return TResult::Nothing;
    // The bookmark is taken before the cursor moves, so a miss can go back to the row the user was
    // on.
    const TBookmark start = table.GetBookmark();
    bool found = false;
    {
        // The grid follows the hit once, not every row on the way.
        const TDisabledControls disabled(table);
        // A continued search steps past the current row, which is the last hit, so the same row is
        // not found again.
        if (m_continues)
            table.Next();
        else
            table.First();
        for (; !table.Eof(); table.Next()) {
            if (CurrentRowMatches(table, fieldName, text)) {
                found = true;
                break;
            }
        }
        // Without a valid start bookmark there was no current row, and the cursor stays at the
        // end.
        if (!found && start.Valid)
            table.GotoBookmark(start);
    }
    // A miss clears the flag, so the next Find starts again at First, and Hint falls back to
    // "Keresés".
    m_continues = found;
    if (!found)
        MessageService().ShowMessage(NotFoundMessage);
    return found ? TResult::Found : TResult::NotFound;
}

QString TEntrySearch::Hint() const
{
    return m_continues ? QStringLiteral("Tovább keresés") : QStringLiteral("Keresés");
}

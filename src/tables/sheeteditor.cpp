/*
 * Opens one user-defined table of a year for editing and changes its name, column titles and rows
 * through a TTablazatDB bound to the data directory. Open must succeed first: it opens the year's
 * TBL table and positions it on this table's row, then opens the OSZ table and reads the titles
 * into m_oszlop, then opens the row table; the other methods work on those three TTable members.
 * Opening failures show an error box, and write failures are logged and shown in an information
 * box.
 */
#include "sheeteditor.h"

#include "database/context/kozoswintools.h"
#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/records/rowaccess.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "database/context/textsstorable.h"

#include <exception>

namespace {

namespace Messages {
constexpr quint16 RowNotWritten = 2;      // "A sor nem módosítható!"
constexpr quint16 RowNotDeleted = 5;      // "A sor nem törölhető!"
constexpr quint16 TableUnreadable = 12;   // "Az alábbi tábla nem olvasható: " + the table
constexpr quint16 TitlesUnreadable = 13;  // "Nem tudtam az oszlopok fejlécét beolvasni!"
constexpr quint16 ConfirmRowDelete = 14;  // "Biztosan törölni akarja a sort?"
} // namespace Messages

// Every write failure goes through here as an information box; the opening failures use error
// boxes instead.
void ShowWriteFailure(quint16 message)
{
    MessageService().ShowMessage(message, {}, TMessageIcon::Information);
}

} // namespace

TSheetEditor::TSheetEditor(const QString &dataDir)
    : m_storage(dataDir)
{
}

bool TSheetEditor::Open(int tableNumber, int year)
{
    // Stored before any check, so ShowOpenFailure's log line names the table even when opening
    // fails.
    m_tableNumber = tableNumber;
    m_year = year;
    // If the table cannot be opened, no key is searched; either failure names the TBL table in
    // message 12.
    if (!m_storage.OpenTblTable(m_tblTable, year) || !RowAccess::FindKeyQuietly(m_tblTable, {tableNumber})) {
        ShowOpenFailure(TZKDB::YearTableName(year, QStringLiteral("TBL")));
        return false;
    }
    // The name comes from field B01 of the TBL row just found, as RenameTable reads it back later.
    m_tableName = m_tblTable.FieldByName(QStringLiteral("B01"))->AsString();
    if (!m_storage.OpenOszTable(m_oszTable, year)) {
        ShowOpenFailure(TZKDB::YearTableName(year, QStringLiteral("OSZ")));
        return false;
    }
    // Needs m_oszTable open: the titles are read from it by the table number.
    if (!m_storage.ReadColumnTitles(m_oszTable, m_oszlop, tableNumber)) {
        qCWarning(lcTables) << "no column titles for table" << tableNumber << "of" << year;
        MessageService().ShowMessage(Messages::TitlesUnreadable, {}, TMessageIcon::Error);
        return false;
    }
    if (!m_storage.OpenRowTable(m_rowTable, year, tableNumber)) {
        // The row table's suffix is the number padded to two digits; for example, table 7 gives
        // "T07".
        ShowOpenFailure(TZKDB::YearTableName(year, QStringLiteral("T%1").arg(tableNumber, 2, 10, QLatin1Char('0'))));
        return false;
    }
    return true;
}

void TSheetEditor::ShowOpenFailure(const QString &table) const
{
    qCWarning(lcTables) << "user-defined table" << m_tableNumber << "cannot be opened:" << table;
    MessageService().ShowText(GetMessageText(Messages::TableUnreadable) + table, TMessageIcon::Error);
}

bool TSheetEditor::HasRows()
{
    // Any std::exception from the table engine counts as no rows, so callers get false rather than
    // an exception.
    try {
        return m_rowTable.Active() && !m_rowTable.IsEmpty();
    } catch (const std::exception &error) {
        qCWarning(lcTables) << "the rows of table" << m_tableNumber << "cannot be counted:" << error.what();
        return false;
    }
}

bool TSheetEditor::ReadCurrentRow(TTablazat2SorAdat &row)
{
    // False on a closed table or past the last row, so nothing is read beyond the end.
    return m_rowTable.Active() && !m_rowTable.Eof() && TTablazatDB::ReadRow(m_rowTable, row);
}

bool TSheetEditor::UpdateCurrentRow(const TTablazat2SorAdat &row)
{
    if (m_storage.UpdateRow(m_rowTable, row))
        return true;
    qCWarning(lcTables) << "a row of table" << m_tableNumber << "cannot be changed";
    ShowWriteFailure(Messages::RowNotWritten);
    return false;
}

bool TSheetEditor::AddRow(TTablazat2SorAdat &row, bool before)
{
    // The values are zeroed in the caller's row before storing, so a new row never carries the
    // values of the row it was copied from.
    row.A = row.B = row.C = 0;
    if (m_storage.AddRow(m_rowTable, row, before))
        return true;
    qCWarning(lcTables) << "a row cannot be added to table" << m_tableNumber;
    ShowWriteFailure(Messages::RowNotWritten);
    return false;
}

bool TSheetEditor::DeleteCurrentRow()
{
    // A declined question returns false with no message, unlike a failed delete.
    if (!MessageService().AskDestructive(Messages::ConfirmRowDelete))
        return false;
    if (m_storage.DeleteRow(m_rowTable))
        return true;
    qCWarning(lcTables) << "a row of table" << m_tableNumber << "cannot be deleted";
    ShowWriteFailure(Messages::RowNotDeleted);
    return false;
}

bool TSheetEditor::WriteColumnTitles(TOszlop titles)
{
    // The titles are checked before anything is written, so a refused title leaves the stored ones
    // untouched.
    if (!TextsStorable({titles.SRSZMEGN, titles.MEGNMEGN, titles.AMEGN, titles.BMEGN, titles.CMEGN}))
        return false;
    // The copy is tied to this table whatever SORSZAM the caller passed.
    titles.SORSZAM = m_tableNumber;
    TOszlop stored;
    // Reading back after the write makes m_oszlop hold what storage holds; if either step fails,
    // m_oszlop keeps its old value.
    if (!m_storage.WriteColumnTitles(m_oszTable, titles) || !m_storage.ReadColumnTitles(m_oszTable, stored, m_tableNumber)) {
        qCWarning(lcTables) << "the column titles of table" << m_tableNumber << "cannot be stored";
        ShowWriteFailure(Messages::RowNotWritten);
        return false;
    }
    m_oszlop = stored;
    return true;
}

bool TSheetEditor::RenameTable(const QString &name)
{
    // Cut before the check, so the check sees exactly what is written; a 40-character name keeps
    // its first 30.
    const QString cut = name.left(TableNameWidth);
    if (!TextsStorable({cut}))
        return false;
    // The TBL table is positioned on this table's row again before the write, and a table that was
    // never opened fails here.
    if (!m_tblTable.Active() || !RowAccess::FindKeyQuietly(m_tblTable, {m_tableNumber}) || !m_storage.WriteTableName(m_tblTable, cut)) {
        qCWarning(lcTables) << "table" << m_tableNumber << "cannot be renamed";
        ShowWriteFailure(Messages::RowNotWritten);
        return false;
    }
    m_tableName = m_tblTable.FieldByName(QStringLiteral("B01"))->AsString();
    // Menu items count from 0, so table 1 is item 0.
    KozosWinTools->RenameTablesMenuItem(m_tableNumber - 1, m_tableName);
    return true;
}

#pragma once

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"
#include "database/usertables/tablazatdb.h"

#include "platform/tableengine/table.h"

#include <QString>

// One user-defined table of a year opened for editing, without a window: its name, column
// titles and rows in the storage of the company's tables. Every failure shows its numbered message (opening: an error box; writing: an
// information box) and leaves the stored data as it was.
class TSheetEditor
{
public:
    static constexpr int TableNameWidth = 30;

    // dataDir: the company directory.
    explicit TSheetEditor(const QString &dataDir);

    // Opens the table's row of N<yyyy>TBL, its titles of N<yyyy>OSZ and its rows
    // N<yyyy>T<nn>. Message 12 with the table that cannot be read (or whose TBL row is
    // missing), message 13 when the titles cannot be read; false then.
    bool Open(int tableNumber, int year);

    int TableNumber() const { return m_tableNumber; }
    int Year() const { return m_year; }
    QString DataDir() const { return m_storage.DataDir; }
    QString TableName() const { return m_tableName; }
    const TOszlop &Oszlop() const { return m_oszlop; }
    TTable &RowTable() { return m_rowTable; }

    bool HasRows();
    bool ReadCurrentRow(TTablazat2SorAdat &row);
    // The current row's kind, texts, number, formulas and font; message 2 on failure.
    bool UpdateCurrentRow(const TTablazat2SorAdat &row);
    // A new row before the current one or after the last, its values 0; message 2 on failure.
    bool AddRow(TTablazat2SorAdat &row, bool before);
    // Asks message 14 (No by default) and deletes the current row; message 5 on failure.
    bool DeleteCurrentRow();
    // Stores the titles and shown flags; the editor then holds them as stored. Message 2 on
    // failure, the stored titles kept. A title code page 1250 cannot hold is refused first.
    bool WriteColumnTitles(TOszlop titles);
    // Renames the table (cut to its width); the table's submenu item and the program's list
    // of table names follow. Message 2 on failure, the stored name kept.
    bool RenameTable(const QString &name);

private:
    void ShowOpenFailure(const QString &table) const;

    TTablazatDB m_storage;
    TTable m_tblTable;
    TTable m_oszTable;
    TTable m_rowTable;
    TOszlop m_oszlop;
    QString m_tableName;
    int m_tableNumber = 0;
    int m_year = 0;
};

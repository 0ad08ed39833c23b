#pragma once

#include "platform/tableengine/table.h"

#include <QString>

// The company register "ceg.db" of the data root: one row per company, whose code names the
// company's directory "Ceg" + code. Company names are unique without regard to letter case;
// the operations enforce it, no index does. Rows are never removed: a deleted company only
// gets Torolt = 1 and still holds its name.
class TCegRegister
{
public:
    // The list and its current row: the companies in name order.
    TTable &tblCeg() { return m_tblCeg; }
    // An independent cursor for the name checks; open only inside an operation.
    TTable &tblSegCeg() { return m_tblSegCeg; }

    static bool CegTableExists();
    // Creates "ceg.db" in the data root; throws EDatabaseError when that fails.
    static void CreateCegTable();

    // Closes the list and opens it again, ordered by name; false when it cannot be opened.
    bool OpenCegTable();
    void CloseCegTable();
    // Deleted companies are listed only when asked for; the list must be open.
    void SetShowDeleted(bool show);
    // Re-reads both cursors when they are open, so other users' changes appear.
    void Refresh();

    // Registers a new company, creates its directory and makes it the current company.
    // Refusals are shown as messages 117, 118 and 119; a directory that cannot be created is
    // shown too and leaves no row. True when registered.
    bool AddCeg(const QString &name);
    // Renames the company on the current row of the list; its code and directory stay.
    // Refusals are shown as messages 117, 118 and 119; true when renamed.
    bool RenameCeg(const QString &name);
    // Flags the company on the current row of the list as deleted; its data stay on disk.
    bool FlagDeleted();
    // Records a backup of the company with this code: its Datum becomes `when`. Works through
    // the second cursor, opened and closed here. False when the row is missing or not written.
    bool StampBackup(int code, TDateTime when);

private:
    enum class NameCheck { Free, Empty, Taken, TakenByDeleted, Own };

    static void SetupCursor(TTable &table);
    NameCheck CheckName(const QString &name, int ownCode);
    static void ShowRefusal(NameCheck check);
    bool AppendCeg(const QString &name);
    bool StoreName(const QString &name);

    TTable m_tblCeg;
    TTable m_tblSegCeg;
};

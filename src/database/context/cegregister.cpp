/*
 * Keeps the company register table "ceg" through two cursors on the same table: m_tblCeg is the
 * long-lived list the user browses and edits, and m_tblSegCeg is opened briefly for a name lookup
 * or a backup stamp and closed again, so its position never moves the list. Adding and renaming
 * cut the name to NameSize, classify it with CheckName, show a refusal message for anything not
 * allowed, and only then write. Adding, renaming and opening catch engine exceptions, log them
 * under lcDatabase and return false.
 */
#include "database/context/cegregister.h"

#include "database/context/messageservice.h"
#include "database/context/progdir.h"
#include "database/records/rowaccess.h"
#include "database/context/tceg.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/tablefile.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

const QString CegTableName = QStringLiteral("ceg");
// Case-insensitive index over name, then code; it orders the list but is not unique, so it does
// not stop duplicate names.
const QString NameIndex = QStringLiteral("CegNevNovekvo");
// AddCeg and RenameCeg cut longer names to this width before checking, so a 45-character name is
// checked and stored as its first 40 characters.
constexpr int NameSize = 40;

} // namespace

bool TCegRegister::CegTableExists()
{
    return TableFile::Exists(ProgDir(), CegTableName);
}

void TCegRegister::CreateCegTable()
{
    TTable table;
    SetupCursor(table);
    table.FieldDefs().Add(QStringLiteral("Cegkod"), TFieldType::ftAutoInc);
    table.FieldDefs().Add(QStringLiteral("CegNev"), TFieldType::ftString, NameSize);
    table.FieldDefs().Add(QStringLiteral("Utvonal"), TFieldType::ftString, 30);
    table.FieldDefs().Add(QStringLiteral("Torolt"), TFieldType::ftInteger);
    table.FieldDefs().Add(QStringLiteral("Datum"), TFieldType::ftDateTime);
    table.IndexDefs().Add(QString(), QStringLiteral("Cegkod"), ixPrimary);
    table.IndexDefs().Add(NameIndex, QStringLiteral("cegNev;cegkod"), ixCaseInsensitive);
    table.CreateTable();
}

bool TCegRegister::OpenCegTable()
{
    CloseCegTable();
    try {
        SetupCursor(m_tblCeg);
        m_tblCeg.Open();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "OpenCegTable:" << error.what();
        return false;
    }
    try {
        m_tblCeg.SetIndexName(NameIndex);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "OpenCegTable:" << NameIndex << error.what();
        // A register without the name index is still listed, in code order.
    }
    m_tblCeg.First();
    return true;
}

void TCegRegister::CloseCegTable()
{
    m_tblCeg.Close();
}

void TCegRegister::SetShowDeleted(bool show)
{
    // Only the filtered flag changes what is listed: show = true turns filtering off, and rows
    // with Torolt = 1 appear again.
    m_tblCeg.SetFilter(QStringLiteral("Torolt <> 1"));
    m_tblCeg.SetFiltered(!show);
}

void TCegRegister::Refresh()
{
    // Only cursors in browse state are re-read; a closed cursor, or one in the middle of an edit,
    // is left alone.
    for (TTable *table : {&m_tblCeg, &m_tblSegCeg}) {
        if (table->State() == TDataSetState::dsBrowse)
            table->Refresh();
    }
}

bool TCegRegister::AddCeg(const QString &name)
{
    const QString cegNev = name.left(NameSize);
    try {
        // With own code 0, only a company with code 0 could come back Own, so in practice anything
        // but Free is refused.
        const NameCheck check = CheckName(cegNev, 0);
        if (check != NameCheck::Free) {
            ShowRefusal(check);
            return false;
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "AddCeg:" << cegNev << error.what();
        return false;
    }
    return AppendCeg(cegNev);
}

bool TCegRegister::RenameCeg(const QString &name)
{
    const QString cegNev = name.left(NameSize);
    try {
        // The own code comes from the list's current row. A rename that only changes letter case,
        // e.g. "alfa" to "Alfa", therefore finds the company itself, comes back Own and is
        // accepted.
        const int ownCode = m_tblCeg.FieldByName(QStringLiteral("Cegkod"))->AsInteger();
        const NameCheck check = CheckName(cegNev, ownCode);
        if (check != NameCheck::Free && check != NameCheck::Own) {
            ShowRefusal(check);
            return false;
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RenameCeg:" << cegNev << error.what();
        return false;
    }
    return StoreName(cegNev);
}

bool TCegRegister::FlagDeleted()
{
    // The lambda returns 0 after the post. The flagged row keeps its name, so CheckName later
    // reports that name as TakenByDeleted.
    return RowAccess::Guarded(m_tblCeg, [this] {
        m_tblCeg.Edit();
        m_tblCeg.FieldByName(QStringLiteral("Torolt"))->SetAsInteger(1);
        RowAccess::PostAndRefresh(m_tblCeg);
        return 0;
    }) == 0;
}

bool TCegRegister::StampBackup(int code, TDateTime when)
{
    try {
        SetupCursor(m_tblSegCeg);
        m_tblSegCeg.Open();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "company register not opened:" << error.what();
        return false;
    }
    const int result = RowAccess::Guarded(m_tblSegCeg, [&] {
        if (!m_tblSegCeg.Locate(QStringLiteral("Cegkod"), {code}))
            return 1;
        m_tblSegCeg.Edit();
        m_tblSegCeg.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(when);
        RowAccess::PostAndRefresh(m_tblSegCeg);
        return 0;
    });
    // Closed again whatever the lambda returned, so the second cursor stays shut outside
    // operations.
    m_tblSegCeg.Close();
    return result == 0;
}

void TCegRegister::SetupCursor(TTable &table)
{
    table.SetDatabaseName(ProgDir());
    table.SetTableName(CegTableName);
}

// Reads the register afresh through the second cursor, deleted companies included, and
// closes that cursor again. ownCode is the company a rename is for (0 for none).
TCegRegister::NameCheck TCegRegister::CheckName(const QString &name, int ownCode)
{
    if (name.isEmpty())
        return NameCheck::Empty;
    SetupCursor(m_tblSegCeg);
    // Opened outside the try: a failed open throws straight to AddCeg or RenameCeg, with nothing
    // to close here.
    m_tblSegCeg.Open();
    NameCheck check = NameCheck::Free;
    try {
        if (m_tblSegCeg.Locate(QStringLiteral("CegNev"), {name}, loCaseInsensitive)) {
            // Own is tested before the deleted flag. Example: a deleted company "Beta" and a new
            // name "BETA" gives TakenByDeleted and message 118.
            if (m_tblSegCeg.FieldByName(QStringLiteral("Cegkod"))->AsInteger() == ownCode)
                check = NameCheck::Own;
            else if (m_tblSegCeg.FieldByName(QStringLiteral("Torolt"))->AsInteger() == 1)
                check = NameCheck::TakenByDeleted;
            else
                check = NameCheck::Taken;
        }
    } catch (const std::exception &) {
        // Closed before rethrowing, so a failed lookup never leaves the second cursor open.
        m_tblSegCeg.Close();
        throw;
    }
    m_tblSegCeg.Close();
    return check;
}

void TCegRegister::ShowRefusal(NameCheck check)
{
    switch (check) {
    case NameCheck::Empty:
        MessageService().ShowMessage(119);
        break;
    case NameCheck::Taken:
        MessageService().ShowMessage(117);
        break;
    case NameCheck::TakenByDeleted:
        MessageService().ShowMessage(118);
        break;
    case NameCheck::Free:
    case NameCheck::Own:
        break;
    }
}

// The row is committed only once its directory is there, so that no company is registered
// without a place for its tables. An existing directory is taken: a code whose registration
// was rolled back comes again.
bool TCegRegister::AppendCeg(const QString &name)
{
    if (!m_tblCeg.Active() && !OpenCegTable())
        return false;
    QString companyDir;
    bool registered = false;
    try {
        TTransaction transaction;
        transaction.Add(m_tblCeg);
        transaction.Start();
        m_tblCeg.Append();
        m_tblCeg.FieldByName(QStringLiteral("CegNev"))->SetAsString(name);
        m_tblCeg.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(DateTimeUtil::Today());
        m_tblCeg.Post();
        // Cegkod is auto-incremented and exists only after Post, so the directory name is derived
        // after posting but before the commit.
        companyDir = CompanyDir(m_tblCeg.FieldByName(QStringLiteral("Cegkod"))->AsInteger());
        // mkdir fails on an existing directory, which isDir then accepts. A missing parent or a
        // plain file at that path makes registered false.
        registered = QDir().mkdir(companyDir) || QFileInfo(companyDir).isDir();
        if (registered)
            transaction.Commit();
        else
            transaction.Rollback();
        // Re-read after the commit or rollback, so the list shows the committed row or drops the
        // rolled-back one.
        m_tblCeg.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "registering company" << name << "failed:" << error.what();
        RowAccess::CancelQuietly(m_tblCeg);
        return false;
    }
    if (!registered) {
        qCWarning(lcDatabase) << "company directory" << companyDir << "cannot be created";
        MessageService().ShowText(QStringLiteral("A cég könyvtára nem hozható létre: ") + companyDir,
                                  TMessageIcon::Warning);
        return false;
    }
    SetCurrentCeg(m_tblCeg);
    return true;
}

bool TCegRegister::StoreName(const QString &name)
{
    try {
        // Edits whichever row is current in the list, which is the company RenameCeg checked.
        m_tblCeg.Edit();
        m_tblCeg.FieldByName(QStringLiteral("CegNev"))->SetAsString(name);
        m_tblCeg.Post();
        m_tblCeg.FlushBuffers();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "StoreName:" << name << error.what();
        RowAccess::CancelQuietly(m_tblCeg);
        return false;
    }
    return true;
}

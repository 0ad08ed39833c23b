/*
 * Builds the master grid of automatic account codes over a TZKDB. The constructor installs the
 * record rules, a nearest-code search and a printable list. OpenAkkTable opens the open year's
 * table with five captioned columns, and EditRow runs the TfrmNAkk dialog on the grid's own table.
 * The database reference is held for the window's lifetime, and CloseTables closes the table
 * through it.
 */
#include "masterdata/autocodes/frmnakkgrid.h"

#include "masterdata/autocodes/akkrules.h"
#include "masterdata/autocodes/frmnakk.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "shell/windowcommands.h"

// Set by the constructor through SetGlobal. As a QPointer it reads null once the window is
// destroyed.
QPointer<TfrmNAkkGrid> frmNAkkGrid;

namespace {

constexpr int HelpContext = 329;
constexpr int SearchLength = 13;

} // namespace

TfrmNAkkGrid::TfrmNAkkGrid(TZKDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmNAkkGrid"), QStringLiteral("Automata kontírkód"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmNAkkGrid);
    // SetRecord takes the unique_ptr, so the raw pointer is saved first. Record() dereferences
    // m_record and relies on the grid keeping that object alive.
    auto record = std::make_unique<TGridRecord<TAkkAdat>>(AkkRules::Rules(db));
    m_record = record.get();
    SetRecord(std::move(record));
    // The search finds through db, which is the same object as m_db. The second lambda gives the
    // search the current record's AKK02.
    AddSearch(QStringLiteral("Kontírkód keresés:"), SearchLength,
              [&db](TTable &table, const QString &text) { db.FindNearestAkk(table, text); },
              [this] { return Record().AKK02; });
    // The list layout takes Param->Ev at construction time. Each row is read into a fresh TAkkAdat
    // and formatted by AkkRules::ListRow.
    AddList(AkkRules::List(Param->Ev),
            [&db](TTable &table) {
                TAkkAdat akk;
                db.ReadAkkRow(table, akk);
                return AkkRules::ListRow(akk);
            },
            {QStringLiteral("bbtnListaz"), QStringLiteral(" &Listáz    "), true});
}

bool TfrmNAkkGrid::OpenAkkTable()
{
    // The open callback reads Param->Ev when the table is opened, not when the window is built.
    return OpenGridTable([this](TTable &table) { return m_db.OpenAkkTable(table, Param->Ev); },
                         {{QStringLiteral("AKK02"), QStringLiteral("Automata kontírkód")},
                          {QStringLiteral("AKK04"), QStringLiteral("Tartozik oszlop")},
                          {QStringLiteral("AKK06"), QStringLiteral("Követel oszlop")},
                          {QStringLiteral("AKK08"), QStringLiteral("Megnevezés")},
                          {QStringLiteral("AKK10"), QStringLiteral("Megjegyzés")}});
}

void TfrmNAkkGrid::CloseTables()
{
    m_db.CloseAkkTable(Table());
}

void TfrmNAkkGrid::EditRow(TEditMode mode)
{
    // The dialog lives on the stack inside the RunEdit callback, so it is destroyed when the
    // callback returns. The edit mode travels as its tag.
    RunEdit([this, mode] {
        TfrmNAkk dialog(m_db, this);
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        // If the dialog's table does not open, the failure is reported under the dialog's object
        // name and exec is never reached.
        if (!dialog.OpenNapTable()) {
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
            return;
        }
        dialog.exec();
    });
}

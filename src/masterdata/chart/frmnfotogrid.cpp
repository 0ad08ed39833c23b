/*
 * Builds the journal-column grid window of the open year and runs its edits. The constructor
 * registers the window, gives the grid the column record rules from NapRules, adds the code search
 * and the printed list, and installs a delegate that asks SilverSelection whenever it paints.
 * OpenNapTable opens N<yyyy>NAP for Param->Ev with its column captions, and CloseTables closes it.
 * EditRow sets m_operation for as long as an edit runs, so the bar is not silver while the column
 * dialog is open on the same table.
 */
#include "masterdata/chart/frmnfotogrid.h"

#include "masterdata/chart/frmnfoto.h"
#include "masterdata/chart/naprules.h"
#include "masterdata/family/lastrow.h"
#include "masterdata/family/rowdrag.h"
#include "masterdata/chart/silverselection.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "controls/formfocus.h"
#include "controls/tmdbgrid.h"
#include "shell/windowcommands.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

QPointer<TfrmNFoToGrid> frmNFoToGrid;

namespace {

constexpr int HelpContext = 324;
constexpr int SearchLength = 10;

} // namespace

TfrmNFoToGrid::TfrmNFoToGrid(TZKDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmNFoToGrid"), QStringLiteral("Könyvelési oszlopok"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmNFoToGrid);
    setProperty("tag", 0);
    // The record is created first so that a raw pointer can be kept in m_record before SetRecord
    // takes ownership; Record() reads through that pointer.
    auto record = std::make_unique<TGridRecord<TFokSzamAdat>>(NapRules::Rules(db));
    m_record = record.get();
    SetRecord(std::move(record));
    // The search moves the table to the column code nearest the typed text; the second lambda
    // gives the search the current row's code (N04).
    AddSearch(QStringLiteral("Oszlop keresés:"), SearchLength,
              [&db](TTable &table, const QString &text) { db.FindNearestNapCode(table, text); },
              [this] { return Record().N04; });
    // The edit that AddSearch created is renamed to chedKeres and made to accept digits only.
    auto *search = findChild<QLineEdit *>(QStringLiteral("edKeres"));
    search->setObjectName(QStringLiteral("chedKeres"));
    AcceptDigitsOnly(*search);
    // Entering the search edit searches again for its text; the window getting the focus back
    // enters nothing.
    TFormFocus::Install();
    connect(TFormFocus::Instance(), &TFormFocus::Entered, this, [this, search](QWidget *entered) {
        // A search runs only on entering this edit, with rows in the grid and some text typed;
        // StayOnLastRow follows the move.
        if (entered == search && HasRows() && !search->text().isEmpty()) {
            m_db.FindNearestNapCode(Table(), search->text());
            StayOnLastRow(Table());
        }
    });
    // The list title carries the year of Param->Ev; each printed row is read from the table and
    // turned into cells by NapRules::ListRow.
    AddList(NapRules::List(Param->Ev), [&db](TTable &table) {
        TFokSzamAdat column;
        db.ReadNapRow(table, column);
        return NapRules::ListRow(column);
    });
    // The delegate calls SilverSelection each time it paints a selected cell, so the colour
    // follows the current row and the running operation.
    Grid()->setItemDelegate(new TSilverSelection([this] { return SilverSelection(); }, Grid()));
}

bool TfrmNFoToGrid::SilverSelection() const
{
    // Silver only with no edit running, rows present and a current column that is not bookable; a
    // row with N15 = 1, or any row while EditRow runs, keeps the normal bar.
    return m_operation == TOperation::Idle && HasRows() && Record().N15 == 0;
}

bool TfrmNFoToGrid::OpenNapTable()
{
    // The mask shows the VAT percent with two decimals, so a value of 5 shows as 5.00.
    const QString percent = QStringLiteral("#0.00");
    const bool opened =
        OpenGridTable([this](TTable &table) { return m_db.OpenNapTable(table, Param->Ev); },
                      {{QStringLiteral("N04"), QStringLiteral("Oszl.")},
                       {QStringLiteral("N06"), QStringLiteral("Megnevezés(magyar)")},
                       {QStringLiteral("IDEGEN"), QStringLiteral("Megnevezés(idegen)")},
                       {QStringLiteral("N15"), QStringLiteral("Könyv.")},
                       {QStringLiteral("N08"), QStringLiteral("T")},
                       {QStringLiteral("N10"), QStringLiteral("K")},
                       {QStringLiteral("N12"), QStringLiteral("ÁFA tartalom")},
                       {QStringLiteral("N22"), QStringLiteral("ÁFA főoszl.")},
                       {QStringLiteral("N18"), QStringLiteral("ÁFA oszl.")},
                       MaskedColumn(QStringLiteral("N20"), QStringLiteral("ÁFA%"), percent)});
    // The columns change only through this window and the postings: no refresh timer.
    Timer()->stop();
    return opened;
}

void TfrmNFoToGrid::CloseTables()
{
    m_db.CloseNapTable(Table());
}

void TfrmNFoToGrid::EditRow(TEditMode mode)
{
    // QScopedValueRollback puts the previous value back when EditRow returns, also when the edit
    // throws, so the silver bar returns once the dialog is closed.
    const QScopedValueRollback<TOperation> operation(
        m_operation, mode == TEditMode::New ? TOperation::New : TOperation::Modify);
    RunEdit([this, mode] {
        // The dialog lives on the stack for this one edit and works on the grid's own table, with
        // the edit mode as its tag.
        TfrmNFoTo dialog(m_db, this);
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        // When the dialog cannot open its tables, the failure is reported under the dialog's
        // object name and exec is skipped.
        if (!dialog.OpenTables()) {
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
            return;
        }
        dialog.exec();
    });
}

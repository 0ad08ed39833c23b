/*
 * Runs the budget-linkage definition grid on a table the listing window already holds open. The
 * row object reads the current row into m_row. EditRow snapshots that row, fills a TfrmKKapcs
 * dialog from it and hands what the dialog returns to KoltsKapcsRules::Store. The constructor
 * rewires the close button so that only its click sets m_accepted, and closeEvent reports that
 * flag through Closed. Each activation outside an edit moves the table to its first row and shows
 * it; m_editing stays set for the length of an edit, so the dialog's own activations leave the row
 * alone.
 */
#include "reports/budget/frmkkapcsgrid.h"

#include "reports/budget/frmkkapcs.h"
#include "reports/budget/koltskapcsrules.h"
#include "reports/frame/namecolumn.h"

#include "controls/cellwidth.h"
#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>

QPointer<TfrmKKapcsGrid> frmKKapcsGrid;

namespace {

constexpr int HelpContext = 356;
constexpr int NameColumn = 0;

// The grid's record of its current row; definitions are never protected as used.
class TKkaRecord final : public IGridRecord
{
public:
    // The rules are fetched once per record; Read fills the grid's m_row through the reference, so
    // Record() returns each row as it is read.
    TKkaRecord(TZKDB &db, TKoltsKapcsAdat &row) : m_rules(KoltsKapcsRules::Rules(db)), m_row(row) {}

    void Read(TTable &table) override { m_rules.Read(table, m_row); }
    bool Used() const override { return false; }
    TMessageRef UsedMessage() const override { return m_rules.UsedMessage; }
    TDeleteResult Delete(TTable &table) override { return DeleteRow(table, m_rules, m_row); }

private:
    TRecordRules<TKoltsKapcsAdat> m_rules;
    TKoltsKapcsAdat &m_row;
};

// A button not found under that object name is left as it is, so a wrong name only loses the hint.
void SetHint(QWidget &window, const char *name, const QString &hint)
{
    if (auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name)))
        button->setToolTip(hint);
}

} // namespace

TfrmKKapcsGrid::TfrmKKapcsGrid(TZKDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmKKapcsGrid"), QStringLiteral("Költségvetési kapcsolat paraméterezése"),
                  HelpContext, parent),
      m_db(db)
{
    // SetGlobal is handed frmKKapcsGrid, the pointer btnKKapcsParamClick tests before creating
    // another grid.
    SetGlobal(frmKKapcsGrid);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    // The record keeps a reference to m_row, a member of this window, so the row lives as long as
    // the grid does.
    SetRecord(std::make_unique<TKkaRecord>(db, m_row));
    // Alt+V stays with "Bővít", as in every master-data grid.
    SetCloseCaption(QStringLiteral("Viss&za"));
    SetHint(*this, "bbtnUj", QStringLiteral("Új tétel"));
    SetHint(*this, "bbtnTorol", QStringLiteral("Tétel törlése"));
    SetHint(*this, "bbtnModosit", QStringLiteral("Tétel módosítása"));
    SetHint(*this, "bbtnBezar", QStringLiteral("Ablak bezárása"));
    // "Vissza" answers OK: its click closes the window through this handler alone.
    QPushButton *back = findChild<QPushButton *>(QStringLiteral("bbtnBezar"));
    // The stock close connection is cut so that a click closes the window only through the lambda
    // below, after m_accepted is set; closeEvent then emits Closed(true).
    disconnect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(back, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        close();
    });
    // The popup's actions are renamed in order to Töröl, Módosít, Bővít; with fewer than three
    // actions the loop stops at the last one.
    const QList<QAction *> items = PopupMenu()->actions();
    const QStringList captions{QStringLiteral("Töröl"), QStringLiteral("Módosít"), QStringLiteral("Bővít")};
    for (qsizetype i = 0; i < items.size() && i < captions.size(); ++i)
        items[i]->setText(captions[i]);
    items.first()->setToolTip(QStringLiteral("A kijelölt tétel törlése"));
}

void TfrmKKapcsGrid::ShowKkaTable(TTable &table)
{
    ShowCallerTable(table, {{QStringLiteral("KK02"), QStringLiteral("Megnevezés")},
                            {QStringLiteral("KK04"), QStringLiteral("Terhelés oszl. nővelő")},
                            {QStringLiteral("KK06"), QStringLiteral("Terhelés oszl. csökk.")},
                            {QStringLiteral("KK08"), QStringLiteral("Befizetés oszl. növelő")},
                            {QStringLiteral("KK10"), QStringLiteral("Befizetés oszl. csökk.")}});
    // A name as long as its field shows whole, whatever the rows read so far hold.
    const int nameChars = table.FieldByName(QStringLiteral("KK02"))->Size();
    // For example, a KK02 of size 40 gets a name column as wide as 40 characters of the grid's
    // font, even when every row read so far is shorter.
    FitWindowToGrid(*this, *Grid(), NameColumn, TextCellWidth(*Grid(), nameChars));
}

void TfrmKKapcsGrid::EditRow(TEditMode mode)
{
    // m_editing is restored when EditRow returns, even by an exception, so activations while the
    // dialog runs never jump the table to its first row.
    const QScopedValueRollback<bool> editing(m_editing, true);
    RunEdit([this, mode] {
        // The snapshot is read before the dialog opens, so Store gets the row as it was when
        // editing began; on an empty table it stays default-constructed.
        TKoltsKapcsAdat snapshot;
        if (HasRows())
            KoltsKapcsRules::Rules(m_db).Read(Table(), snapshot);
        TfrmKKapcs dialog(m_db, this);
        const bool modify = mode == TEditMode::Modify;
        dialog.setWindowTitle(modify ? QStringLiteral("Kapcsolatsorok  módosítása...")
                                     : QStringLiteral("Kapcsolatsorok bővítése..."));
        dialog.SetTag(int(mode));
        // Adding starts from an empty input, and modifying starts from the snapshot's values.
        dialog.SetInput(modify ? KoltsKapcsRules::InputOf(snapshot) : KoltsKapcsRules::TInput{});
        // A chart that cannot be opened closes the dialog; nothing is said.
        if (!dialog.OpenNapTable() || dialog.exec() != QDialog::Accepted)
            return;
        // Only an accepted dialog reaches Store, with the mode, the snapshot and the dialog's
        // input.
        KoltsKapcsRules::Store(m_db, Table(), mode, snapshot, dialog.Input());
    });
}

bool TfrmKKapcsGrid::event(QEvent *event)
{
    // The base handles the event first, and its answer is returned unchanged whatever the refresh
    // below does.
    const bool handled = TMasterGrid::event(event);
    // Skipped while an edit runs and while the table is closed, so returning from the row dialog
    // keeps the current row.
    if (event->type() == QEvent::WindowActivate && !m_editing && Table().Active()) {
        try {
            Table().First();
        } catch (const std::exception &error) {
            // A failed move is only logged; the current row is still shown.
            qCWarning(lcReports) << "definitions not on their first row:" << error.what();
        }
        ShowCurrentRow();
    }
    return handled;
}

void TfrmKKapcsGrid::closeEvent(QCloseEvent *event)
{
    TMasterGrid::closeEvent(event);
    // Emitted after the base close handling; accepted is true only when the close came through
    // "Vissza".
    emit Closed(m_accepted);
}

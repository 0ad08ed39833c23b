/*
 * Shows the year's monthly summary definitions in a grid. The grid's record reads each current row
 * into m_row and prints that row's increasing and decreasing lists in two labels under the grid.
 * Deletion goes through DeleteRow with the same rules. OpenHooTable opens the year's table with
 * five captioned columns. EditRow runs TfrmHaviOssz modally on a snapshot of the current row and
 * hands the editor's input to HaviOsszRules::Store.
 */
#include "reports/monthly/frmhaviosszgrid.h"

#include "reports/frame/namecolumn.h"
#include "reports/monthly/frmhaviossz.h"

#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "shell/windowcommands.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

QPointer<TfrmHaviOsszGrid> frmHaviOsszGrid;

namespace {

constexpr int HelpContext = 351;
constexpr int NameColumn = 1;

QString ListText(const QString &list)
{
    // A blank or whitespace-only list shows as " - ", the labels' starting text.
    return list.trimmed().isEmpty() ? QStringLiteral(" - ") : list;
}

// The grid's record of its current row, which also shows the row's lists.
class THooRecord final : public IGridRecord
{
public:
    THooRecord(TZKDB &db, THaviOsszAdat &row, std::function<void()> shown)
        : m_rules(HaviOsszRules::Rules(db, false)), m_row(row), m_shown(std::move(shown))
    {
    }

    void Read(TTable &table) override
    {
        // Every read of a current row also refreshes the list labels through the callback.
        m_rules.Read(table, m_row);
        m_shown();
    }
    // The record never reports itself as used.
    bool Used() const override { return false; }
    TMessageRef UsedMessage() const override { return m_rules.UsedMessage; }
    TDeleteResult Delete(TTable &table) override { return DeleteRow(table, m_rules, m_row); }

private:
    TRecordRules<THaviOsszAdat> m_rules;
    THaviOsszAdat &m_row;
    std::function<void()> m_shown;
};

} // namespace

TfrmHaviOsszGrid::TfrmHaviOsszGrid(TZKDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmHaviOsszGrid"), QStringLiteral("Havi összesítő paraméterezése"), HelpContext,
                  parent),
      lNovFoSor(new QLabel(QStringLiteral(" - "), this)),
      lCsokkFoSor(new QLabel(QStringLiteral(" - "), this)),
      m_db(db)
{
    SetGlobal(frmHaviOsszGrid);
    // The grid opens as a dialog that stays above other windows.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    SetRecord(std::make_unique<THooRecord>(db, m_row, [this] { ShowLists(); }));
    AddInsert();
    // Alt+V stays with "Bővít", as in every master-data grid.
    SetCloseCaption(QStringLiteral("Viss&za"));
    lNovFoSor->setObjectName(QStringLiteral("lNovFoSor"));
    lCsokkFoSor->setObjectName(QStringLiteral("lCsokkFoSor"));
    auto *lists = new QFormLayout;
    lists->addRow(QStringLiteral("Növelő oszlopok:"), lNovFoSor);
    lists->addRow(QStringLiteral("Csökkentő oszlopok:"), lCsokkFoSor);
    static_cast<QVBoxLayout *>(layout())->insertLayout(2, lists);
}

// The window opens wide enough for every column as measured; the name takes what is left.
bool TfrmHaviOsszGrid::OpenHooTable(int year)
{
    // The window is fitted to the grid only on the first open, so a reopen for another year keeps
    // its size.
    const bool wasOpen = Table().Active();
    if (!OpenGridTable([this, year](TTable &table) { return m_db.OpenHooTable(table, year); },
                       {{QStringLiteral("H02"), QStringLiteral("T")},
                        {QStringLiteral("H04"), QStringLiteral("Megnevezés")},
                        {QStringLiteral("H06"), QStringLiteral("Főoszl.")},
                        {QStringLiteral("H08"), QStringLiteral("Növelő oszl.")},
                        {QStringLiteral("H10"), QStringLiteral("Csökkentő oszl.")}}))
        return false;
    if (!wasOpen)
        FitWindowToGrid(*this, *Grid(), NameColumn);
    return true;
}

void TfrmHaviOsszGrid::CloseTables()
{
    m_db.CloseHooTable(Table());
}

void TfrmHaviOsszGrid::ShowLists()
{
    lNovFoSor->setText(ListText(m_row.H08));
    lCsokkFoSor->setText(ListText(m_row.H10));
}

void TfrmHaviOsszGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        THaviOsszAdat snapshot;
        // Without rows the snapshot stays default-constructed.
        if (HasRows())
            HaviOsszRules::Rules(m_db, false).Read(Table(), snapshot);
        TfrmHaviOssz editor(m_db, this);
        const bool modify = mode == TEditMode::Modify;
        editor.setWindowTitle(modify ? QStringLiteral("Havi összesítő módosítása...")
                                     : QStringLiteral("Havi összesítő bővítése..."));
        // The editor receives the mode as its tag.
        editor.SetTag(modify ? int(TEditMode::Modify) : int(TEditMode::New));
        // When the columns cannot be opened, the failure is reported and no edit takes place.
        if (!editor.OpenNapTable()) {
            WindowCommands::ReportFailure(editor.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
            return;
        }
        // A new row starts with type "U" and every other field empty.
        editor.SetInput(modify ? HaviOsszRules::InputOf(snapshot) : HaviOsszRules::TInput{QStringLiteral("U"), {}, {}, {}, {}});
        // A cancelled editor stores nothing. Otherwise Store gets the mode, the snapshot of the
        // row before editing and the edited input.
        if (editor.exec() != QDialog::Accepted)
            return;
        HaviOsszRules::Store(m_db, Table(), mode, snapshot, editor.Input());
    });
}

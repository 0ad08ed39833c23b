/*
 * Shows the tax bands of one of two tables in the year's file, chosen by two radio buttons that
 * filter on SORSZAM. A button click calls ApplyFilter, which sets the filter, moves to the first
 * row and refreshes the shown row. EditRow opens TfrmAdo on the grid's table with the chosen table
 * number, so new bands go into the table being shown.
 */
#include "masterdata/taxbands/frmadogrid.h"

#include "masterdata/taxbands/adorules.h"
#include "masterdata/taxbands/frmado.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TfrmAdoGrid> frmAdoGrid;

namespace {

constexpr int HelpContext = 330;

} // namespace

TfrmAdoGrid::TfrmAdoGrid(TZKDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmAdoGrid"), QStringLiteral("Adótáblák"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmAdoGrid);
    // The grid record is owned by the base; m_record keeps a raw pointer for Record().
    auto record = std::make_unique<TGridRecord<TAdoAdat>>(AdoRules::Rules(db));
    m_record = record.get();
    SetRecord(std::move(record));

    auto *choice = new QGroupBox(this);
    choice->setObjectName(QStringLiteral("rgrValasztas"));
    choice->setToolTip(QStringLiteral("Valasszon lökettérfogatot"));
    auto *choiceLayout = new QHBoxLayout(choice);
    auto *group = new QButtonGroup(choice);
    const QString captions[2] = {QStringLiteral("I.  ADÓTÁBLA"), QStringLiteral("II. ADÓTÁBLA")};
    for (int index = 0; index < 2; ++index) {
        m_tableButtons[index] = new QRadioButton(captions[index], choice);
        m_tableButtons[index]->setObjectName(QStringLiteral("rbTabla%1").arg(index + 1));
        // The button ids 1 and 2 are the table numbers.
        group->addButton(m_tableButtons[index], index + 1);
        choiceLayout->addWidget(m_tableButtons[index]);
    }
    // Table 1 is the default choice.
    m_tableButtons[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this] { ApplyFilter(); });
    TopLayout()->addWidget(choice);
}

bool TfrmAdoGrid::OpenAdoTable()
{
    const QString amount = QStringLiteral(",#0");
    const QString value = QStringLiteral("#0.00");
    const bool opened = OpenGridTable([this](TTable &table) { return m_db.OpenAdoTable(table, Param->Ev); },
                                      {MaskedColumn(QStringLiteral("H02"), QStringLiteral("Sáv alsóért."), value),
                                       MaskedColumn(QStringLiteral("H04"), QStringLiteral("Sáv felsőért."), value),
                                       MaskedColumn(QStringLiteral("H06"), QStringLiteral("%"), value),
                                       MaskedColumn(QStringLiteral("H08"), QStringLiteral("Összeg"), amount)});
    // Applies the filter only when the opened table has none yet, so the grid never starts showing
    // both tables mixed.
    if (opened && Table().Filter().isEmpty())
        ApplyFilter();
    return opened;
}

int TfrmAdoGrid::TableNumber() const
{
    // Anything but the second button checked counts as table 1.
    return m_tableButtons[1]->isChecked() ? 2 : 1;
}

void TfrmAdoGrid::SelectTable(int tableNumber)
{
    // Any number other than 2 selects table 1; click() emits the group's idClicked, so the filter
    // is applied as for a user click.
    m_tableButtons[tableNumber == 2 ? 1 : 0]->click();
}

void TfrmAdoGrid::ApplyFilter()
{
    // Before the table is open there is nothing to filter.
    if (!Table().Active())
        return;
    try {
        Table().SetFilter(AdoRules::TableFilter(TableNumber()));
        Table().SetFiltered(true);
        Table().First();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "tax table filter failed:" << error.what();
    }
    // Runs even after a filter failure, so the shown row matches the table's position.
    ShowCurrentRow();
}

void TfrmAdoGrid::CloseTables()
{
    m_db.CloseAdoTable(Table());
}

void TfrmAdoGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        TfrmAdo dialog(m_db, this);
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        // Passed so a new row is stored into the table currently shown.
        dialog.SetTableNumber(TableNumber());
        dialog.exec();
    });
}

/*
 * Grid of the open year's VAT rates. The constructor hands the base a grid record built from
 * AfaRules::Rules and sets refresh rules that follow the current row and stop while editing;
 * EditRow opens TfrmAfaKulcs on the grid's table with the edit mode.
 */
#include "masterdata/vatrates/frmafagrid.h"

#include "masterdata/vatrates/afarules.h"
#include "masterdata/vatrates/frmafakulcs.h"

#include "database/company/dorvindb.h"
#include "database/context/param.h"

QPointer<TfrmAfaGrid> frmAfaGrid;

namespace {
constexpr int HelpContext = 123;
}

TfrmAfaGrid::TfrmAfaGrid(TDorvinDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmAfaGrid"), QStringLiteral("Áfa kulcsok"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmAfaGrid);
    auto record = std::make_unique<TGridRecord<TAfaAdat>>(AfaRules::Rules(db));
    m_record = record.get();
    SetRecord(std::move(record));
    // Menus are not re-enabled when the grid is shown.
    SetRefreshRules({.FollowRow = true, .StopWhileEditing = true, .EnableMenusOnShow = false});
}

bool TfrmAfaGrid::OpenAfaTable()
{
    return OpenGridTable([this](TTable &table) { return m_db.OpenAfaTable(table, Param->Ev); },
                         {MaskedColumn(QStringLiteral("Afaszazalek"), QStringLiteral("Áfa százalék"),
                                       QStringLiteral("#0.00")),
                          {QStringLiteral("AFAKEY"), QStringLiteral("ÁFA id")},
                          {QStringLiteral("NEV"), QStringLiteral("Név")}});
}

void TfrmAfaGrid::CloseTables()
{
    m_db.CloseAfaTable(Table());
}

void TfrmAfaGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        TfrmAfaKulcs dialog(m_db, this);
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        dialog.exec();
    });
}

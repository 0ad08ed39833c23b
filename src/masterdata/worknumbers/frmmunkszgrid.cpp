/*
 * Builds the work-number grid window. The constructor registers it as the global frmMunkszGrid,
 * gives it a record that is read and written through MunkaszamRules, a search on the code and the
 * PDF list. OpenMunkszTable opens munksz through the database with two visible columns, and
 * CloseTables closes that table again. EditRow runs a modal TfrmMunkaszam on the grid's own table
 * and passes the edit mode as the dialog's tag.
 */
#include "masterdata/worknumbers/frmmunkszgrid.h"

#include "masterdata/worknumbers/frmmunkaszam.h"
#include "masterdata/worknumbers/munkaszamrules.h"

#include "database/company/dorvindb.h"

QPointer<TfrmMunkszGrid> frmMunkszGrid;

namespace {
constexpr int HelpContext = 125;
}

TfrmMunkszGrid::TfrmMunkszGrid(TDorvinDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmMunkszGrid"), QStringLiteral("Munkaszámok"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmMunkszGrid);
    auto record = std::make_unique<TGridRecord<TMunkaszam>>(MunkaszamRules::Rules(db));
    // The pointer is taken before the record is moved into SetRecord, so Record() can reach the
    // row without owning it.
    m_record = record.get();
    SetRecord(std::move(record));
    // 13 is the same width that Apply cuts a code to.
    AddSearch(QStringLiteral("Munkaszám keresés:"), 13,
              [&db](TTable &table, const QString &text) { db.FindNearestMunkaszam(table, text); },
              [this] { return Record().M01; });
    AddList(MunkaszamRules::List(), [&db](TTable &table) { return MunkaszamRules::ListRow(db, table); });
}

bool TfrmMunkszGrid::OpenMunkszTable()
{
    return OpenGridTable([this](TTable &table) { return m_db.OpenMunkszTable(table); },
                         {{QStringLiteral("M01"), QStringLiteral("Munkaszám")},
                          {QStringLiteral("M02"), QStringLiteral("Megnevezés (magyar)")}});
}

void TfrmMunkszGrid::CloseTables()
{
    m_db.CloseMunkszTable(Table());
}

void TfrmMunkszGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        TfrmMunkaszam dialog(m_db, this);
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        dialog.exec();
    });
}

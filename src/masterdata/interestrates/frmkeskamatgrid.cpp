/*
 * The grid of the kkamat rates, with a start-date column and a rate column shown with the `#0.00`
 * mask. `EditRow` reads the current row into the grid record, fills a `TfrmKesKamat` with its
 * texts and runs the dialog modally. The dialog's `OnStore` hands the mode, the snapshot and the
 * dialog's texts to `KesKamatRules::Store`.
 */
#include "masterdata/interestrates/frmkeskamatgrid.h"

#include "masterdata/interestrates/frmkeskamat.h"
#include "masterdata/interestrates/keskamatrules.h"

#include "database/company/dorvindb.h"
#include "platform/tableengine/formatfloat.h"

QPointer<TfrmKesKamatGrid> frmKesKamatGrid;

namespace {
constexpr int HelpContext = 122;
}

TfrmKesKamatGrid::TfrmKesKamatGrid(TDorvinDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmKesKamatGrid"), QStringLiteral("Késedelmi kamatok"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmKesKamatGrid);
    auto record = std::make_unique<TGridRecord<TKesedelmiKamatAdat>>(KesKamatRules::Rules(db));
    // The raw pointer is kept before ownership moves to `SetRecord`, so the typed record can be
    // read later without a cast.
    m_record = record.get();
    SetRecord(std::move(record));
    SetRefreshRules({.FollowRow = true});
}

bool TfrmKesKamatGrid::OpenKkamatTable()
{
    return OpenGridTable([this](TTable &table) { return m_db.OpenKkamatTable(table); },
                         {{QStringLiteral("ERVKEZD"), QStringLiteral("Érv. kezd.")},
                          MaskedColumn(QStringLiteral("KesKamat"), QStringLiteral("Kés. kamat"),
                                       QStringLiteral("#0.00"))});
}

void TfrmKesKamatGrid::CloseTables()
{
    m_db.CloseKkamatTable(Table());
}

// The snapshot and its key are taken now: a refresh while the dialog is open changes neither.
void TfrmKesKamatGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        // On an empty table nothing is read, and the snapshot keeps whatever the record held
        // before.
        if (HasRows())
            m_record->Read(Table());
        const TKesedelmiKamatAdat snapshot = m_record->Record();
        TfrmKesKamat dialog(m_db, this);
        dialog.SetTag(int(mode));
        dialog.SetTable(&Table());
        if (mode == TEditMode::New)
            dialog.SetInput({QString(), FormatFloat(QStringLiteral("0.0"), 0)});
        else
            dialog.SetInput({KesKamatRules::DateText(snapshot.ERVKEZD),
                             FormatFloat(QString(), snapshot.KesKamat)});
        // The snapshot is captured by value, so the key given to `Store` is the one read before
        // the dialog opened. The dialog is captured by reference so that its current texts are
        // read.
        dialog.OnStore = [this, &dialog, mode, snapshot] {
            return KesKamatRules::Store(m_db, Table(), mode, snapshot, dialog.Input());
        };
        dialog.exec();
    });
}

/*
 * Edits one tax band: ShowRecord reads the table's current row into m_record and fills the four
 * number edits; Store hands m_record as the snapshot, the edits and m_tableNumber to
 * AdoRules::Store. The grid sets the table, the edit mode tag and the table number before exec.
 */
#include "masterdata/taxbands/frmado.h"

#include "database/books/zkdb.h"
#include "masterdata/family/editfields.h"

#include "controls/tnumedit.h"

QPointer<TfrmAdo> frmAdo;

namespace {

// Same help context as the tax-band grid.
constexpr int HelpContext = 330;

} // namespace

TfrmAdo::TfrmAdo(TZKDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmAdo"), QStringLiteral("Adótábla-adatok paraméterezése"), HelpContext,
                        parent),
      m_db(db),
      nedSavAlso(NewNumberEdit(this, QStringLiteral("nedSavAlso"), QStringLiteral(",#0.00"))),
      nedSavFelso(NewNumberEdit(this, QStringLiteral("nedSavFelso"), QStringLiteral(",#0.00"))),
      nedSzaz(NewNumberEdit(this, QStringLiteral("nedSzaz"), QStringLiteral(",#0.00"))),
      nedOsszeg(NewNumberEdit(this, QStringLiteral("nedOsszeg"), QStringLiteral(",#0")))
{
    AddInput(QStringLiteral("Adósáv alsó értéke:"), nedSavAlso);
    AddInput(QStringLiteral("Adósáv felső értéke:"), nedSavFelso);
    AddInput(QStringLiteral("Százalék (%):"), nedSzaz);
    AddInput(QStringLiteral("Összeg:"), nedOsszeg);
    frmAdo = this;
}

AdoRules::TInput TfrmAdo::Input() const
{
    // Field order follows TInput: lower bound, upper bound, percent, amount.
    return {nedSavAlso->Value(), nedSavFelso->Value(), nedSzaz->Value(), nedOsszeg->Value()};
}

void TfrmAdo::SetInput(const AdoRules::TInput &input)
{
    nedSavAlso->SetValue(input.H02);
    nedSavFelso->SetValue(input.H04);
    nedSzaz->SetValue(input.H06);
    nedOsszeg->SetValue(input.H08);
}

void TfrmAdo::ShowRecord()
{
    // Cleared first so a dialog without a table shows and stores an empty record.
    m_record = {};
    if (Table())
        m_db.ReadAdoRow(*Table(), m_record);
    // A new band starts from zeros even though the current row was read.
    SetInput(Tag() == int(TEditMode::New) ? AdoRules::TInput{}
                                          : AdoRules::TInput{m_record.H02, m_record.H04, m_record.H06, m_record.H08});
}

bool TfrmAdo::Store()
{
    // An unknown tag or a missing table refuses the store.
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    return mode && Table() && AdoRules::Store(m_db, *Table(), *mode, m_tableNumber, m_record, Input());
}

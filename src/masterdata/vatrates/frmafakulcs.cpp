/*
 * Edits one VAT rate: ShowRecord reads the current row into m_record and fills the edits,
 * disabling the percent of a used rate; Store passes m_record as the snapshot with the edits to
 * AfaRules::Store and returns focus to the percent when it is out of range. The percent is also
 * checked each time its edit is left.
 */
#include "masterdata/vatrates/frmafakulcs.h"

#include "database/company/dorvindb.h"
#include "masterdata/family/editfields.h"

#include "controls/tnumedit.h"

#include <QLineEdit>

QPointer<TfrmAfaKulcs> frmAfaKulcs;

namespace {

constexpr int HelpContext = 123;

} // namespace

TfrmAfaKulcs::TfrmAfaKulcs(TDorvinDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmAfaKulcs"), QStringLiteral("Áfa kulcs"), HelpContext, parent),
      m_db(db),
      nedAfaSzazalek(NewNumberEdit(this, QStringLiteral("nedAfaSzazalek"), QStringLiteral(",#0.00"))),
      nedNev(new QLineEdit(this)),
      NH1(NewNumberEdit(this, QStringLiteral("NH1"), QStringLiteral(",#0"))),
      NH2(NewNumberEdit(this, QStringLiteral("NH2"), QStringLiteral(",#0")))
{
    nedNev->setObjectName(QStringLiteral("nedNev"));
    // 20 matches the width the rules cut the name to.
    nedNev->setMaxLength(20);
    AddInput(QStringLiteral("Áfa százalék (%) :"), nedAfaSzazalek);
    AddInput(QStringLiteral("Név :"), nedNev);
    AddInput(QStringLiteral("Bolti kisker nyitó árukészlet:"), NH1);
    AddInput(QStringLiteral("Bolti kisker záró árukészlet:"), NH2);
    // Checked as it is left: a refused percent keeps the focus, and the click that left it does
    // nothing.
    nedAfaSzazalek->OnExit = [this] { PercentLeft(); };
    frmAfaKulcs = this;
}

AfaRules::TInput TfrmAfaKulcs::Input() const
{
    return {nedAfaSzazalek->Value(), nedNev->text(), NH1->Value(), NH2->Value()};
}

void TfrmAfaKulcs::SetInput(const AfaRules::TInput &input)
{
    nedAfaSzazalek->SetValue(input.Percent);
    nedNev->setText(input.Name);
    NH1->SetValue(input.OpeningStock);
    NH2->SetValue(input.ClosingStock);
}

void TfrmAfaKulcs::PercentLeft()
{
    // The visibility check keeps the message from showing when the edit loses focus while the
    // dialog is hidden.
    if (isVisible() && !AfaRules::CheckPercent(nedAfaSzazalek->Value()))
        nedAfaSzazalek->setFocus();
}

void TfrmAfaKulcs::ShowRecord()
{
    const bool isNew = Tag() == int(TEditMode::New);
    setWindowTitle(isNew ? QStringLiteral("Áfa kulcs bővítés...") : QStringLiteral("Áfa kulcs módosítás..."));
    m_record = {};
    if (Table())
        m_db.ReadAfa(*Table(), m_record);
    // Stock values are whole numbers in the record and shown as doubles in the edits.
    SetInput(isNew ? AfaRules::TInput{}
                   : AfaRules::TInput{m_record.Afaszazalek, m_record.NEV, double(m_record.NH1), double(m_record.NH2)});
    // A new rate or an unused one has an editable percent; Hasznalt equal to 1 locks it.
    nedAfaSzazalek->setEnabled(isNew || m_record.Hasznalt != 1);
}

bool TfrmAfaKulcs::Store()
{
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (!mode || !Table())
        return false;
    if (AfaRules::Store(m_db, *Table(), *mode, m_record, Input()))
        return true;
    // Focus goes back to the percent only when the percent was the reason; other refusals leave
    // the focus where it is.
    if (!AfaRules::PercentValid(Input().Percent))
        nedAfaSzazalek->setFocus();
    return false;
}

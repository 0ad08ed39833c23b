/*
 * Edits one work number (code, Hungarian and foreign name): ShowRecord reads the current row into
 * m_record and fills the three edits, and Store passes m_record as the snapshot with the edits to
 * MunkaszamRules::Store. A used work number keeps its code, as its edit is disabled.
 */
#include "masterdata/worknumbers/frmmunkaszam.h"

#include "masterdata/family/editfields.h"

#include "database/company/dorvindb.h"

#include <QLineEdit>

QPointer<TfrmMunkaszam> frmMunkaszam;

namespace {

constexpr int HelpContext = 125;

} // namespace

TfrmMunkaszam::TfrmMunkaszam(TDorvinDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmMunkaszam"), QStringLiteral("Munkaszamok"), HelpContext, parent),
      m_db(db),
      edMunkaszam(NewTextEdit(this, QStringLiteral("edMunkaszam"), 13)),
      edMegnevHu(NewTextEdit(this, QStringLiteral("edMegnevHu"), 30)),
      edMegnevId(NewTextEdit(this, QStringLiteral("edMegnevId"), 30))
{
    AddInput(QStringLiteral("Munkaszám egyedi kódja:"), edMunkaszam);
    AddInput(QStringLiteral("Megnevezés (magyar): "), edMegnevHu);
    AddInput(QStringLiteral("Megnevezés (idegen): "), edMegnevId);
    frmMunkaszam = this;
}

MunkaszamRules::TInput TfrmMunkaszam::Input() const
{
    return {edMunkaszam->text(), edMegnevHu->text(), edMegnevId->text()};
}

void TfrmMunkaszam::SetInput(const MunkaszamRules::TInput &input)
{
    edMunkaszam->setText(input.Code);
    edMegnevHu->setText(input.NameHu);
    edMegnevId->setText(input.NameForeign);
}

void TfrmMunkaszam::ShowRecord()
{
    const bool isNew = Tag() == int(TEditMode::New);
    setWindowTitle(isNew ? QStringLiteral("Munkaszámok bővítése") : QStringLiteral("Munkaszámok módosítása"));
    // Without a table the edits and m_record are left as they were.
    if (!Table())
        return;
    m_record = {};
    m_db.ReadMunkaszam(*Table(), m_record);
    SetInput(isNew ? MunkaszamRules::TInput{} : MunkaszamRules::TInput{m_record.M01, m_record.M02, m_record.M03});
    // A new row or one whose Munkaszam_Hasznalt is not 1 may change its code.
    edMunkaszam->setEnabled(isNew || m_record.Munkaszam_Hasznalt != 1);
}

bool TfrmMunkaszam::Store()
{
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (!mode)
        return false;
    // Without a table only the input is checked; true means it passed and nothing is written here.
    if (!Table()) {
        if (MunkaszamRules::CheckInput(Input()))
            return true;
        edMunkaszam->setFocus();
        return false;
    }
    if (MunkaszamRules::Store(m_db, *Table(), *mode, m_record, Input()))
        return true;
    // Focus returns to the code only when it is blank; other refusals leave the focus as it is.
    if (Input().Code.trimmed().isEmpty())
        edMunkaszam->setFocus();
    return false;
}

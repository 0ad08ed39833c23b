/*
 * The dialog of one late-payment interest rate: a masked start-date edit and a number edit for the
 * rate. `SetInput` also remembers the date as displayed. The event filter runs `DateLeft` when the
 * date edit is left. `DateLeft` opens the dialog's own kkamat table only when it needs it, and the
 * destructor closes that table. `Store` itself refuses only an empty date; everything else is left
 * to `OnStore`.
 */
#include "masterdata/interestrates/frmkeskamat.h"

#include "database/company/dorvindb.h"
#include "controls/formfocus.h"
#include "controls/tnumedit.h"

#include <QLineEdit>

QPointer<TfrmKesKamat> frmKesKamat;

namespace {
constexpr int HelpContext = 122;
}

TfrmKesKamat::TfrmKesKamat(TDorvinDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmKesKamat"), QStringLiteral("Késedelmi kamat"), HelpContext, parent),
      m_db(db),
      medErvKezd(new QLineEdit(this)),
      nedKesKamat(new TNumEdit(this))
{
    medErvKezd->setObjectName(QStringLiteral("medErvKezd"));
    // `0` asks for a digit at each place, and the blank after `;` shows untyped places as spaces.
    // So an untouched edit displays dots among blanks, which `DateTextEmpty` counts as empty.
    medErvKezd->setInputMask(QStringLiteral("0000.00.00; "));
    nedKesKamat->setObjectName(QStringLiteral("nedKesKamat"));
    nedKesKamat->SetMask(QStringLiteral(",#0.00"));
    nedKesKamat->setMaxLength(12);
    AddInput(QStringLiteral("Érvényesség kezdete :"), medErvKezd);
    AddInput(QStringLiteral("Késedelmi kamat :"), nedKesKamat);
    frmKesKamat = this;
}

TfrmKesKamat::~TfrmKesKamat()
{
    // Closes the table that `DateLeft` may have opened; the call is made even if the table was
    // never opened.
    m_db.CloseKkamatTable(m_table);
}

KesKamatRules::TInput TfrmKesKamat::Input() const
{
    return {medErvKezd->displayText(), nedKesKamat->text()};
}

void TfrmKesKamat::SetInput(const KesKamatRules::TInput &input)
{
    medErvKezd->setText(input.DateText);
    nedKesKamat->setText(input.RateText);
    // `displayText`, not the raw text, is kept, so `DateLeft` compares like with like.
    m_shownDate = medErvKezd->displayText();
}

void TfrmKesKamat::ShowRecord()
{
    setWindowTitle(Tag() == int(TEditMode::New) ? QStringLiteral("Késedelmi kamatok bővítése...")
                                                : QStringLiteral("Késedelmi kamatok módosítása..."));
}

void TfrmKesKamat::DateLeft()
{
    const QString text = medErvKezd->displayText();
    // A hidden dialog, or an empty date, is not checked here. `Store` refuses an empty date later.
    if (!isVisible() || KesKamatRules::DateTextEmpty(text))
        return;
    const std::optional<TDateTime> date = KesKamatRules::ParseDate(text);
    if (!date) {
        ShowMessage(KesKamatRules::BadDate);
        medErvKezd->setFocus();
        return;
    }
    // In modify mode an unchanged date is the row's own start, and would otherwise be found as
    // taken.
    if (Tag() == int(TEditMode::Modify) && text == m_shownDate)
        return;
    // If the table cannot be opened, the taken-date check is skipped without a message.
    if (!m_table.Active() && !m_db.OpenKkamatTable(m_table))
        return;
    if (KesKamatRules::StartTaken(m_db, m_table, *date)) {
        ShowMessage(KesKamatRules::DateTaken);
        medErvKezd->setFocus();
    }
}

bool TfrmKesKamat::Store()
{
    if (KesKamatRules::DateTextEmpty(medErvKezd->displayText())) {
        ShowMessage(KesKamatRules::DateMissing);
        medErvKezd->setFocus();
        return false;
    }
    // `OnStore` gives its own messages.
    if (OnStore && OnStore())
        return true;
    // Afterwards the focus returns to the date only when it is no date; a refused rate leaves the
    // focus alone.
    if (!KesKamatRules::ParseDate(medErvKezd->displayText()))
        medErvKezd->setFocus();
    return false;
}

// Checked as it is left for another control of the dialog: a refused date keeps the focus, and
// the click that left it does nothing.
bool TfrmKesKamat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == medErvKezd && TFormFocus::IsLeave(*event))
        DateLeft();
    return TMasterEditDialog::eventFilter(watched, event);
}

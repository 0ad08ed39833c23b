/*
 * Builds the partner dialog from TMasterEditDialog's input rows and points the global frmPart at
 * it. ShowRecord reads the table's current row into m_record. For a change it fills the fields
 * through PartnerRules::InputOf; for a new partner it fills only the site country. Store passes
 * the fields, the edit mode taken from Tag and m_record to PartnerRules::Store; when there is no
 * table it only checks them. m_typed and the event filter watch the four site fields, and leaving
 * one rewrites the mailing field of the same kind.
 */
#include "masterdata/partners/frmpart.h"

#include "masterdata/family/addressfields.h"
#include "masterdata/family/editfields.h"

#include "database/company/dorvindb.h"
#include "controls/formfocus.h"
#include "controls/typedfields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

QPointer<TfrmPart> frmPart;

namespace {

constexpr int HelpContext = 127;
const QString HomeCountry = QStringLiteral("Magyarország");

} // namespace

TfrmPart::TfrmPart(TDorvinDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmPart"), QStringLiteral("Partner adatok"), HelpContext, parent),
      m_db(db), m_typed(new TTypedFields(this))
{
    using namespace AddressFields;
    edPartNev = AddTextInput(QStringLiteral("edPartNev"), QStringLiteral("Partner név"), NameWidth);
    // m_site and m_mailing share the order country, town, post code, street. SetInput and SiteLeft
    // pair them by that index.
    m_site = {AddTextInput(QStringLiteral("edTelepOrszag"), QStringLiteral("Telephely: ország"), CountryWidth),
              AddTextInput(QStringLiteral("edTelepVaros"), QStringLiteral("Telephely: város"), TownWidth),
              AddTextInput(QStringLiteral("edTelepIrsz"), QStringLiteral("Telephely: irsz"), PostCodeWidth),
              AddTextInput(QStringLiteral("edTelepUtca"), QStringLiteral("Telephely: utca"), StreetWidth)};
    m_mailing = {AddTextInput(QStringLiteral("edLevOrszag"), QStringLiteral("Levelezési cím: ország"), CountryWidth),
                 AddTextInput(QStringLiteral("edLevVaros"), QStringLiteral("Levelezési cím: város"), TownWidth),
                 AddTextInput(QStringLiteral("edLevIrsz"), QStringLiteral("Levelezési cím: irsz"), PostCodeWidth),
                 AddTextInput(QStringLiteral("edLevUtca"), QStringLiteral("Levelezési cím: utca"), StreetWidth)};
    edBankszam = AddTextInput(QStringLiteral("edBankszam"), QStringLiteral("Bankszámlaszám"), BankWidth);
    edAdoszam = AddTextInput(QStringLiteral("edAdoszam"), QStringLiteral("Adószám"), TaxNumberWidth);
    memMegj = NewNoteEdit(this, QStringLiteral("memMegj"));
    memMegj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddInput(QStringLiteral("Megjegyzés"), memMegj);
    // Kept hidden: the EU tax number is never entered here.
    edEUAdoszam = new QLineEdit(this);
    edEUAdoszam->setObjectName(QStringLiteral("edEUAdoszam"));
    edEUAdoszam->hide();
    for (QLineEdit *site : m_site) {
        site->installEventFilter(this);
        m_typed->Watch(site);
    }
    // The global points at the most recently constructed partner dialog.
    frmPart = this;
}

PartnerRules::TInput TfrmPart::Input() const
{
    return {edPartNev->text(),
            m_site[0]->text(), m_site[1]->text(), m_site[2]->text(), m_site[3]->text(),
            m_mailing[0]->text(), m_mailing[1]->text(), m_mailing[2]->text(), m_mailing[3]->text(),
            edBankszam->text(),
            edAdoszam->text(),
            memMegj->toPlainText()};
}

void TfrmPart::SetInput(const PartnerRules::TInput &input)
{
    edPartNev->setText(input.Name);
    const std::array<QString, 4> site{input.SiteCountry, input.SiteTown, input.SitePostCode, input.SiteStreet};
    const std::array<QString, 4> mailing{input.MailCountry, input.MailTown, input.MailPostCode, input.MailStreet};
    for (size_t kind = 0; kind < m_site.size(); ++kind) {
        m_site[kind]->setText(site[kind]);
        m_mailing[kind]->setText(mailing[kind]);
    }
    edBankszam->setText(input.BankAccount);
    edAdoszam->setText(input.TaxNumber);
    memMegj->setPlainText(input.Memo);
}

void TfrmPart::ShowRecord()
{
    // Tag holds the TEditMode value that the caller sets before exec.
    const bool isNew = Tag() == int(TEditMode::New);
    setWindowTitle(isNew ? QStringLiteral("Partner adatok bővítése...") : QStringLiteral("Partner adatok módosítása..."));
    edEUAdoszam->hide();
    // Without a table nothing is read, and only the title changes.
    if (!Table())
        return;
    // m_record is read for a new partner too, because Store passes it to PartnerRules::Store with
    // the mode.
    m_record = {};
    m_db.ReadPartner(*Table(), m_record);
    PartnerRules::TInput input;
    if (isNew)
        input.SiteCountry = HomeCountry;
    else
        input = PartnerRules::InputOf(m_record);
    SetInput(input);
    // For a new partner every site field counts as typed, so leaving one fills its mailing field.
    // For a change, HoldStored keeps the fields marked as stored until typed in, so SiteLeft skips
    // them.
    if (isNew)
        m_typed->TypeAll();
    else
        m_typed->HoldStored();
}

bool TfrmPart::Store()
{
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    // A Tag that names no edit mode stores nothing and reports failure.
    if (!mode)
        return false;
    const PartnerRules::TInput input = Input();
    const bool stored = Table() ? PartnerRules::Store(m_db, *Table(), *mode, m_record, input)
                                : PartnerRules::CheckInput(input);
    // After a new partner is written, the row is read again so Record() returns the partner as
    // stored.
    if (stored && Table() && *mode == TEditMode::New)
        m_db.ReadPartner(*Table(), m_record);
    // When storing fails and the name is empty, focus goes to the name.
    if (!stored && input.Name.isEmpty())
        edPartNev->setFocus();
    return stored;
}

void TfrmPart::SiteLeft(int kind)
{
    QLineEdit *site = m_site[size_t(kind)];
    if (m_typed->HoldsStored(site))
        return;
    QLineEdit *mailing = m_mailing[size_t(kind)];
    // The new mailing text comes from PartnerRules::MailingAfterSite, given both the site text and
    // the current mailing text.
    mailing->setText(PartnerRules::MailingAfterSite(site->text(), mailing->text()));
}

// Enter in the memo starts a new line; only Escape closes the dialog there.
bool TfrmPart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == memMegj)
        return QDialog::eventFilter(watched, event);
    // Only leave events of the four site fields trigger SiteLeft; every event then goes on to
    // TMasterEditDialog.
    if (TFormFocus::IsLeave(*event)) {
        for (size_t kind = 0; kind < m_site.size(); ++kind) {
            if (watched == m_site[kind])
                SiteLeft(int(kind));
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

// The entry window's dependent fields, which switch on and off as the user types: the VAT
// fields after the VAT column, the VAT column after the debit and credit columns, the reference
// and the description after the partner, the partner after the description.
//
// While the user types in a field its dependent fields turn on and off with its text, but what
// turning them off clears (the VAT column, its date, percent and split; the reference; the
// description or the partner) is cleared only once the field is left with a text that still
// turns them off: the texts passed on the way ("46" on the way to "4651", "9" on the way to
// "911") clear nothing. A text a check or the program puts into a field is no typing: its
// dependents follow it at once.
#include "journal/entry/frmnrogzito.h"

#include "journal/checks/fieldchecks.h"

#include "database/context/param.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"

#include <QLineEdit>

namespace {

unsigned SourceBit(int source)
{
    return 1u << unsigned(source);
}

} // namespace

// The dependent fields follow every change of these texts while an entry is edited; a record
// put on screen before editing starts changes nothing (ApplyFieldStates sets its states).
void TfrmNRogzito::ConnectFieldStates(QWidget *sheet)
{
    const auto follow = [this](QLineEdit *field, TFieldStateSource source) {
        connect(field, &QLineEdit::textChanged, this, [this, field, source] { FieldStateChanged(source, field); });
    };
    if (sheet == TabSheet1) {
        const TCashBankFields &f = CashBankFields;
        follow(f.VatColumn, TFieldStateSource::VatColumn);
        follow(f.Debit, TFieldStateSource::Columns);
        follow(f.Credit, TFieldStateSource::Columns);
        follow(f.Partner, TFieldStateSource::Partner);
        follow(f.Description, TFieldStateSource::Description);
    } else if (sheet == TabSheet3 || sheet == TabSheet4) {
        follow((sheet == TabSheet3 ? CustomerFields : SupplierFields).VatColumn, TFieldStateSource::VatColumn);
    }
}

bool TfrmNRogzito::FieldStatesFollow() const
{
    return m_fieldStatesLive && m_editMode != TEntryEditMode::Browse && m_tag != TEntryTag::Archive;
}

void TfrmNRogzito::FieldStateChanged(TFieldStateSource source, const QWidget *field)
{
    if (!FieldStatesFollow())
        return;
    const bool typing = m_programFills == 0 && focusWidget() == field;
    if (typing)
        m_statesToSettle |= SourceBit(int(source));
    RunStateHandler(source, typing);
}

// The field left: what its typing turned off is cleared now.
void TfrmNRogzito::SettleFieldStates()
{
    const unsigned pending = std::exchange(m_statesToSettle, 0u);
    for (const TFieldStateSource source : {TFieldStateSource::Columns, TFieldStateSource::VatColumn,
                                           TFieldStateSource::Partner, TFieldStateSource::Description}) {
        if ((pending & SourceBit(int(source))) != 0 && FieldStatesFollow())
            RunStateHandler(source, false);
    }
}

void TfrmNRogzito::RunStateHandler(TFieldStateSource source, bool typing)
{
    Guarded("field states", [this, source, typing] {
        switch (source) {
        case TFieldStateSource::VatColumn: VatColumnStateChanged(typing); return;
        case TFieldStateSource::Columns: ColumnsStateChanged(typing); return;
        case TFieldStateSource::Partner: PartnerStateChanged(typing); return;
        case TFieldStateSource::Description: DescriptionStateChanged(typing); return;
        }
    });
}

QList<QWidget *> TfrmNRogzito::VatFields() const
{
    const TCashBankFields &f = CashBankFields;
    return {f.VatDate, f.VatPercent, f.VatBase, f.VatAmount};
}

// chedPBAfaOszlChange: the VAT fields on, or off and cleared.
void TfrmNRogzito::VatColumnStateChanged(bool typing)
{
    if (Page() != TEntryPage::CashBank) {
        const TInvoiceFields &fields = PageInvoiceFields();
        TSorAdatFolyo scratch = m_curFolyoRow;
        const bool on = FieldChecks::VatColumnChanged(FieldCheckContext(), fields.VatColumn->text(),
                                                      typing ? scratch : m_curFolyoRow).On;
        fields.VatPercent->setEnabled(on);
        if (!on && !typing)
            fields.VatPercent->SetValue(0);
        return;
    }
    const TCashBankFields &f = CashBankFields;
    TSorAdat scratch = m_curRow;
    const bool on = FieldChecks::VatColumnChanged(FieldCheckContext(), f.VatColumn->text(), typing ? scratch : m_curRow).On;
    for (QWidget *field : VatFields())
        field->setEnabled(on);
    if (on || typing)
        return;
    f.VatDate->SetDate(0);
    f.VatPercent->SetValue(0);
    f.VatBase->SetValue(0);
    f.VatAmount->SetValue(0);
}

// chedPBTartOszlChange: an opening value has one side; elsewhere the VAT column follows the pair.
void TfrmNRogzito::ColumnsStateChanged(bool typing)
{
    if (Page() != TEntryPage::CashBank)
        return;
    const TCashBankFields &f = CashBankFields;
    TSorAdat scratch = m_curRow;
    const FieldChecks::TColumnFields fields = FieldChecks::ColumnsChanged(
        FieldCheckContext(), {f.Debit->text(), f.Credit->text(), f.VatColumn->text()}, typing ? scratch : m_curRow);
    if (m_tag == TEntryTag::Opening) {
        f.Debit->setEnabled(fields.DebitOn);
        f.Credit->setEnabled(fields.CreditOn);
        return;
    }
    f.VatColumn->setEnabled(fields.VatColumnOn);
    if (fields.VatColumnOn) {
        ApplyVatFieldStates();
        return;
    }
    if (typing) {
        for (QWidget *field : VatFields())
            field->setEnabled(false);
        return;
    }
    f.VatColumn->clear();
    f.VatDate->setEnabled(false);
}

// edPBPartChange: a partner of a bank or a cash entry may name the invoice it settles; with a
// partner the description is the partner's.
void TfrmNRogzito::PartnerStateChanged(bool typing)
{
    if (Page() != TEntryPage::CashBank)
        return;
    const TCashBankFields &f = CashBankFields;
    TakeCashBankFlags(ColumnPair::CashBankFlagsOf(*Param, m_curRow.A08, m_curRow.A10));
    TSorAdat scratch = m_curRow;
    const FieldChecks::TPartnerFields fields =
        FieldChecks::PartnerChanged(FieldCheckContext(), f.Partner->text(), typing ? scratch : m_curRow);
    SetReferenceOn(fields.ReferenceOn && m_tag == TEntryTag::Entry, typing);
    f.Description->setEnabled(fields.DescriptionOn);
    if (!fields.DescriptionOn && !typing)
        f.Description->clear();
}

// edPBMegnevChange: a described entry has no partner.
void TfrmNRogzito::DescriptionStateChanged(bool typing)
{
    if (Page() != TEntryPage::CashBank)
        return;
    const TCashBankFields &f = CashBankFields;
    TSorAdat scratch = m_curRow;
    const std::optional<bool> partnerOn =
        FieldChecks::PartnerOnAfterDescription(FieldCheckContext(), f.Description->text(), typing ? scratch : m_curRow);
    if (!partnerOn)
        return;
    f.Partner->setEnabled(*partnerOn);
    if (!*partnerOn && !typing)
        f.Partner->clear();
}

// The columns of a cash/bank entry changed by a check: the reference may be given only on an
// entry of a bank or a cash column; turned off, it is emptied.
void TfrmNRogzito::ReferenceFollowsColumns()
{
    if (!FieldStatesFollow() || Page() != TEntryPage::CashBank || m_tag != TEntryTag::Entry)
        return;
    SetReferenceOn(FieldChecks::ReferenceOn(FieldCheckContext(), CashBankFields.Partner->text(), m_curRow), false);
}

// The reference on, or off and emptied with the entry's A14, unless its partner is being typed.
void TfrmNRogzito::SetReferenceOn(bool on, bool typing)
{
    QLineEdit *reference = CashBankFields.Reference;
    reference->setEnabled(on);
    if (on || typing)
        return;
    reference->clear();
    m_curRow.A14.clear();
}

// The states of the dependent fields for the entry on screen when editing starts: what the
// handlers would make of its texts, without clearing anything of it.
void TfrmNRogzito::ApplyFieldStates(bool editing)
{
    m_fieldStatesLive = false;
    m_statesToSettle = 0;
    if (!editing || m_tag == TEntryTag::Archive)
        return;
    Guarded("field states", [this] {
        if (Page() == TEntryPage::CashBank)
            ApplyCashBankStates();
        else
            ApplyInvoiceStates();
    });
    m_fieldStatesLive = true;
}

// A code taken from the sheet goes in without the field's change handler, yet the fields that
// depend on the field take the states of the code; nothing typed is cleared.
void TfrmNRogzito::ApplyStatesAfterQuietPut(int field)
{
    if (!FieldStatesFollow())
        return;
    switch (field) {
    case EntryField::InvoiceVatColumn: ApplyInvoiceStates(); return;
    case EntryField::CashVatColumn: ApplyVatFieldStates(); return;
    default: ApplyColumnStates(); return;
    }
}

void TfrmNRogzito::ApplyCashBankStates()
{
    ApplyColumnStates();
    ApplyVatFieldStates();
    if (m_tag != TEntryTag::Entry)
        return;
    const TCashBankFields &f = CashBankFields;
    TSorAdat scratch = m_curRow;
    const FieldChecks::TPartnerFields partner = FieldChecks::PartnerChanged(FieldCheckContext(), f.Partner->text(), scratch);
    f.Reference->setEnabled(partner.ReferenceOn);
    f.Description->setEnabled(partner.DescriptionOn);
    // An old entry with both a partner and a description keeps its partner editable.
    f.Partner->setEnabled(f.Description->text().isEmpty() || !f.Partner->text().isEmpty());
}

// A VAT column that holds text stays editable, so that it can be emptied.
void TfrmNRogzito::ApplyColumnStates()
{
    const TCashBankFields &f = CashBankFields;
    TSorAdat scratch = m_curRow;
    const FieldChecks::TColumnFields columns =
        FieldChecks::ColumnsChanged(FieldCheckContext(), {f.Debit->text(), f.Credit->text(), f.VatColumn->text()}, scratch);
    if (m_tag == TEntryTag::Opening) {
        f.Debit->setEnabled(columns.DebitOn);
        f.Credit->setEnabled(columns.CreditOn);
        return;
    }
    f.VatColumn->setEnabled(columns.VatColumnOn || !f.VatColumn->text().trimmed().isEmpty());
}

void TfrmNRogzito::ApplyVatFieldStates()
{
    TSorAdat scratch = m_curRow;
    const bool on = FieldChecks::VatColumnChanged(FieldCheckContext(), CashBankFields.VatColumn->text(), scratch).On;
    for (QWidget *field : VatFields())
        field->setEnabled(on);
}

void TfrmNRogzito::ApplyInvoiceStates()
{
    const TInvoiceFields &fields = PageInvoiceFields();
    TSorAdatFolyo scratch = m_curFolyoRow;
    fields.VatPercent->setEnabled(FieldChecks::VatColumnChanged(FieldCheckContext(), fields.VatColumn->text(), scratch).On);
}

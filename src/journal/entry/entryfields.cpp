/*
 * Puts a record's fields into a page's controls and switches those controls between editing and
 * browsing. Each field struct's All() lists its controls so that SetEditing can enable or lock
 * them in one pass and then apply the page's exceptions on top. The cash/bank SetEditing reads the
 * VAT column's current text, so Show must run before it for the enabled state to match the record
 * shown. Every control pointer of a struct must be set, as the lists are dereferenced without
 * checks.
 */
#include "journal/entry/entryfields.h"

#include "database/records/folyoadat.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"

#include <QLineEdit>

QList<QWidget *> TCashBankFields::All() const
{
    return {Month, Day, AutoCode, Debit, Credit, VatColumn, VatDate, DocNumber, CashDocNumber,
            Partner, Reference, Description, Note, Gross, VatPercent, VatBase, VatAmount};
}

QList<QWidget *> TArchiveFields::All() const
{
    return {Date, Debit, Credit, DocNumber, CashDocNumber, Partner, Reference, Description, Note, Gross,
            VatColumn, VatDate};
}

QList<QWidget *> TArchiveFields::Editable() const
{
    // Editable() is a subset of All(), so SetEditing can lock everything first and unlock these
    // four afterwards.
    return {DocNumber, CashDocNumber, Note, Reference};
}

QList<QWidget *> TInvoiceFields::All() const
{
    return {Partner, PerformanceDate, DueDate, DocNumber, VatColumn, VatPercent, BookingColumn, Gross};
}

namespace EntryFields {

namespace {

void SetEnabled(const QList<QWidget *> &widgets, bool enabled)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

} // namespace

void Show(const TCashBankFields &fields, const TSorAdat &row)
{
    fields.Month->setText(row.A02);
    fields.Day->setText(row.A04);
    fields.AutoCode->setText(row.Akk);
    fields.Debit->setText(row.A08);
    fields.Credit->setText(row.A10);
    fields.VatColumn->setText(row.A11);
    fields.VatDate->SetDate(row.AFADAT);
    fields.DocNumber->setText(row.A12);
    fields.CashDocNumber->setText(row.PBIZ);
    fields.Partner->setText(row.PNEV);
    fields.Reference->setText(row.A14);
    fields.Description->setText(row.A18);
    fields.Note->setText(row.A16);
    fields.Gross->SetValue(row.A20);
    fields.VatPercent->SetValue(row.A22);
    fields.VatBase->SetValue(row.A24);
    fields.VatAmount->SetValue(row.A26);
}

void Show(const TArchiveFields &fields, const TSorAdat &row)
{
    // The archive date is month and day joined, e.g. A02 "03" and A04 "15" show as "0315".
    fields.Date->setText(row.A02 + row.A04);
    fields.Debit->setText(row.A08);
    fields.Credit->setText(row.A10);
    fields.DocNumber->setText(row.A12);
    fields.CashDocNumber->setText(row.PBIZ);
    fields.Partner->setText(row.PNEV);
    fields.Reference->setText(row.A14);
    fields.Description->setText(row.A18);
    fields.Note->setText(row.A16);
    fields.Gross->SetValue(row.A20);
    fields.VatColumn->setText(row.A11);
    fields.VatDate->SetDate(row.AFADAT);
}

void Show(const TInvoiceFields &fields, const TSorAdatFolyo &row)
{
    fields.Partner->setText(row.S04);
    fields.PerformanceDate->SetDate(row.S10);
    fields.DueDate->SetDate(row.S05);
    fields.DocNumber->setText(row.S06);
    fields.VatColumn->setText(row.S11);
    fields.VatPercent->SetValue(row.S08);
    fields.BookingColumn->setText(row.S09);
    fields.Gross->SetValue(row.S07);
}

void Show(const TInvoiceFields &fields, const TFolyoAdat &row)
{
    fields.Partner->setText(row.F04);
    fields.PerformanceDate->SetDate(row.F09);
    fields.DueDate->SetDate(row.F05);
    fields.DocNumber->setText(row.F02);
    fields.VatColumn->setText(row.F08);
    fields.VatPercent->SetValue(row.F07);
    fields.BookingColumn->setText(row.F10);
    fields.Gross->SetValue(row.F06);
}

void SetEditing(const TCashBankFields &fields, TEntryTag tag, bool on)
{
    SetEnabled(fields.All(), on);
    if (!on)
        return;
    // The opening exceptions come after the blanket enable; swapping the two calls would enable
    // them again.
    if (tag == TEntryTag::Opening)
        SetEnabled({fields.AutoCode, fields.Partner, fields.Reference}, false);
    const bool vat = !fields.VatColumn->text().trimmed().isEmpty();
    // VatColumn is in its own group, so when it is blank after trimming it is locked along with
    // the VAT date and amounts.
    SetEnabled({fields.VatColumn, fields.VatDate, fields.VatPercent, fields.VatBase, fields.VatAmount}, vat);
}

void SetEditing(const TArchiveFields &fields, bool on)
{
    // Locking all first means that switching editing off leaves every archive control disabled,
    // and switching it on opens only the editable ones.
    SetEnabled(fields.All(), false);
    SetEnabled(fields.Editable(), on);
}

void SetEditing(const TInvoiceFields &fields, TEntryTag tag, bool on)
{
    SetEnabled(fields.All(), on);
    // Any tag but Entry, that is Archive or Opening, locks the performance date and the gross
    // amount.
    if (on && tag != TEntryTag::Entry)
        SetEnabled({fields.PerformanceDate, fields.Gross}, false);
}

} // namespace EntryFields

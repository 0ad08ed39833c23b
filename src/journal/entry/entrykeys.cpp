/*
 * Maps a field's tag to the value F2 copies into it from the previous stored row, for either a
 * cash/bank row or an invoice row. Each overload switches on the tag and returns none for tags its
 * page does not repeat. The helpers turn empty text, zero numbers and zero dates into none, and
 * everything else into display text.
 */
#include "journal/entry/entrykeys.h"

#include "journal/checks/entrycheckdispatcher.h"

#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/field.h"

namespace EntryKeys {

namespace {

std::optional<QString> NonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> NonZero(double value)
{
    return value == 0 ? std::nullopt : std::optional<QString>(FloatToStr(value));
}

std::optional<QString> NonZeroDate(TDateTime date)
{
    return date == 0 ? std::nullopt : std::optional<QString>(DateTimeUtil::DateToStr(date));
}

} // namespace

std::optional<QString> RepeatedText(int tag, const TSorAdat &p)
{
    switch (tag) {
    case EntryField::Month: return NonEmpty(p.A02);
    case EntryField::Day: return NonEmpty(p.A04);
    // The remaining text fields are returned even when empty, so only month and day are filtered.
    case EntryField::AutoCode: return p.Akk;
    case EntryField::DocNumber: return p.A12;
    case EntryField::CashDocNumber: return p.PBIZ;
    case EntryField::Partner: return p.PNEV;
    case EntryField::Reference: return p.A14;
    case EntryField::Description: return p.A18;
    case EntryField::Note: return p.A16;
    case EntryField::Gross: return NonZero(p.A20);
    case EntryField::VatPercent: return NonZero(p.A22);
    case EntryField::VatBase: return NonZero(p.A24);
    case EntryField::VatAmount: return NonZero(p.A26);
    // On the cash/bank page PerformanceDate repeats the VAT date AFADAT.
    case EntryField::PerformanceDate: return NonZeroDate(p.AFADAT);
    case EntryField::Debit: return p.A08;
    case EntryField::Credit: return p.A10;
    case EntryField::CashVatColumn: return p.A11;
    // Invoice-only tags such as DueDate and BookingColumn fall here and give none.
    default: return std::nullopt;
    }
}

std::optional<QString> RepeatedText(int tag, const TSorAdatFolyo &p)
{
    switch (tag) {
    case EntryField::DocNumber: return p.S06;
    case EntryField::Partner: return p.S04;
    case EntryField::Gross: return NonZero(p.S07);
    case EntryField::VatPercent: return NonZero(p.S08);
    case EntryField::PerformanceDate: return NonZeroDate(p.S10);
    case EntryField::DueDate: return NonZeroDate(p.S05);
    case EntryField::InvoiceVatColumn: return p.S11;
    case EntryField::BookingColumn: return p.S09;
    // Cash/bank-only tags such as Month, Note or Debit give none on the invoice pages.
    default: return std::nullopt;
    }
}

} // namespace EntryKeys

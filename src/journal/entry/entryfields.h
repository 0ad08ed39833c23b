#pragma once

#include "journal/entry/entrymode.h"

#include <QList>

class QLineEdit;
class QWidget;
class TChEdit;
class TDateEdit;
class TFolyoAdat;
class TNumEdit;
class TSorAdat;
class TSorAdatFolyo;

// The field model of the entry window: which control of a page shows which field of the
// page's record, how a record is put into them, and which of them may be edited.

// The cash/bank page (monthly and opening windows), in tab order.
struct TCashBankFields
{
    QLineEdit *Month = nullptr;         // medPBHonap, A02
    QLineEdit *Day = nullptr;           // medPBNap, A04
    QLineEdit *AutoCode = nullptr;      // edPBAkk, Akk
    TChEdit *Debit = nullptr;           // chedPBTartOszl, A08
    TChEdit *Credit = nullptr;          // chedPBKovOszl, A10
    TChEdit *VatColumn = nullptr;       // chedPBAfaOszl, A11
    TDateEdit *VatDate = nullptr;       // medPBTeljDatum, AFADAT
    QLineEdit *DocNumber = nullptr;     // edPBBizSzam, A12
    QLineEdit *CashDocNumber = nullptr; // edPenztarBankBizSzam, PBIZ
    QLineEdit *Partner = nullptr;       // edPBPart, PNEV
    QLineEdit *Reference = nullptr;     // edPBHivSzam, A14
    QLineEdit *Description = nullptr;   // edPBMegnev, A18
    QLineEdit *Note = nullptr;          // edPBMegjegy, A16
    TNumEdit *Gross = nullptr;          // nedPBBrutto, A20
    TNumEdit *VatPercent = nullptr;     // nedPBAfaSzaz, A22
    TNumEdit *VatBase = nullptr;        // nedPBAfaAlap, A24
    TNumEdit *VatAmount = nullptr;      // nedPBAfaErt, A26

    QList<QWidget *> All() const;
};

// The archive page (maintenance): a posted row.
struct TArchiveFields
{
    QLineEdit *Date = nullptr;          // medArcDatum, A02 + A04 as "MMDD"
    TChEdit *Debit = nullptr;           // chedArcTartOszl, A08
    TChEdit *Credit = nullptr;          // chedArcKovOszl, A10
    QLineEdit *DocNumber = nullptr;     // edArcBizSzam, A12
    QLineEdit *CashDocNumber = nullptr; // edArcPBBizSzam, PBIZ
    QLineEdit *Partner = nullptr;       // edArcPart, PNEV
    QLineEdit *Reference = nullptr;     // edArcHivSzam, A14
    QLineEdit *Description = nullptr;   // edArcMegnev, A18
    QLineEdit *Note = nullptr;          // edArcMegj, A16
    TNumEdit *Gross = nullptr;          // nedArcErt, A20
    TChEdit *VatColumn = nullptr;       // cha11tools, A11
    TDateEdit *VatDate = nullptr;       // meafadattools, AFADAT

    QList<QWidget *> All() const;
    // Maintenance corrects the document numbers, the note and the reference, nothing else.
    QList<QWidget *> Editable() const;
};

// A customer or supplier page: an input invoice, or in maintenance an open item.
struct TInvoiceFields
{
    QLineEdit *Partner = nullptr;       // edVPart / edSzPart
    TDateEdit *PerformanceDate = nullptr; // medVTeljDatum
    TDateEdit *DueDate = nullptr;       // medVEsedKelte
    QLineEdit *DocNumber = nullptr;     // edVBizSzam
    TChEdit *VatColumn = nullptr;       // chedVAfaOszl
    TNumEdit *VatPercent = nullptr;     // nedVAfaSzaz
    TChEdit *BookingColumn = nullptr;   // chedVKonyvOszl
    TNumEdit *Gross = nullptr;          // nedVBrutto

    QList<QWidget *> All() const;
};

namespace EntryFields {

void Show(const TCashBankFields &fields, const TSorAdat &row);
void Show(const TArchiveFields &fields, const TSorAdat &row);
void Show(const TInvoiceFields &fields, const TSorAdatFolyo &row);
// An open item: nfolyo keeps the VAT column in F08 and the booking column in F10.
void Show(const TInvoiceFields &fields, const TFolyoAdat &row);

// Enables the page's controls for editing or locks them for browsing, with the page's
// exceptions: in the opening window the automatic code, the partner and the reference are
// never edited; the VAT fields only while the VAT column holds text.
void SetEditing(const TCashBankFields &fields, TEntryTag tag, bool on);
void SetEditing(const TArchiveFields &fields, bool on);
// The performance date and the gross amount are edited only in the monthly window.
void SetEditing(const TInvoiceFields &fields, TEntryTag tag, bool on);

} // namespace EntryFields

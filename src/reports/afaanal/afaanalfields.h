#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// What the analytical VAT register's window does with its fields, apart from the widgets.

// The item being typed in the column list: the trimmed text after its last comma.
QString TypedColumnItem(const QString &text);

// The fields "Lista" reads, as they stand (the interval already padded by its check).
struct TAfaAnalInput
{
    int Year = 0;
    bool Customers = true;
    bool Unsettled = false;  // suppliers with the unsettled items
    QString From;
    QString To;
    QString Deferral;
    QString SupplierStart;
    QString ClosingDate;
};

enum class TAfaAnalField { None, From, To, Deferral, SupplierStart, ClosingDate };

// Why "Lista" does not run: the message (numbered, or a plain Text), its arguments and the
// field that gets the focus.
struct TAfaAnalRefusal
{
    TAfaAnalField Field = TAfaAnalField::None;
    quint16 Message = 0;
    QVariantList Args;
    QString Text;
};

// The checks before anything runs: the customers' bounds and, with the unsettled items, the
// end must be days of the year and the two dates dates (54 "Hibás dátum!"); the customers'
// deferral days must be filled in (166 naming "Halasztás napjainak száma"); the deferral days
// of either kind must be days the general parameters' customer-debt days may be, as the
// screen's heading prints them. A refusal without a Field lets the run go on.
TAfaAnalRefusal CheckAfaAnalRun(const TAfaAnalInput &input);

// The deferral days of the field: an empty field (suppliers) counts 0; days the general
// parameters' customer-debt days may not be (fewer than 0, more than 32767, no integer) are
// none, never some other days.
std::optional<qint16> DeferralDays(const QString &text);
// The characters of the deferral field: as many as the general parameters' customer-debt
// days may have, sign and all, so that the days filled in from them are shown whole, even
// those the run refuses.
int DeferralDigits();

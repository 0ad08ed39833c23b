/*
 * Checks a debit, credit and VAT column pair against the NAP column table. CheckSide checks the
 * debit side and then the credit side, records each side's VAT flag and may supply the VAT column.
 * CheckColumnPair then picks one result code by a fixed priority. pair.Work is reused for every
 * read, so after a call it holds the last column read.
 */
#include "journal/checks/columnpair.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"

namespace ColumnPair {

TColumnStatus GetColumnStatus(TZKDB &db, TTable &columns, const QString &code, TFokSzamAdat &work)
{
    if (!db.NapRowExists(columns, code))
        return NoSuchColumn;
    db.ReadNapRow(columns, work);
    // A column with a NAP row but N15 of zero exists and cannot be booked to.
    return work.N15 == 0 ? NotBookable : Usable;
}

namespace {

// One side of the pair: the status result, or Ok with the side's VAT flag set.
int CheckSide(TZKDB &db, TTable &columns, const QString &code, bool creditSide, TPair &pair, int &result)
{
    // An unknown or unbookable column ends the check. A column on the wrong side only sets result
    // to WrongSide, and the check goes on.
    const TColumnStatus status = GetColumnStatus(db, columns, code, pair.Work);
    if (status == NoSuchColumn)
        return creditSide ? UnknownCredit : UnknownDebit;
    if (status == NotBookable)
        return creditSide ? CreditNotBookable : DebitNotBookable;
    // N10 of 1 marks a credit column, so a credit column given as the debit produces WrongSide.
    const bool creditColumn = pair.Work.N10 == 1;
    if (creditColumn != creditSide)
        result = WrongSide;
    const bool vat = pair.Work.N12 == 1;
    (creditSide ? pair.VatOnCreditSide : pair.VatOnDebitSide) = vat;
    const bool otherSide = creditSide ? pair.VatOnDebitSide : pair.VatOnCreditSide;
    // The side's VAT column N22 is taken only when this side has VAT, the other side has none, and
    // the caller gave no VAT column.
    if (vat && !otherSide && pair.Vat.isEmpty())
        pair.Vat = pair.Work.N22;
    return Ok;
}

} // namespace

TPair CheckColumnPair(TZKDB &db, TTable &columns, const QString &debit, const QString &credit,
                      const QString &vat, bool checkVat)
{
    TPair pair;
    pair.Vat = vat;
    int result = Ok;
    // The debit side is checked before the credit side, so an error on the debit side is reported
    // even when the credit side also fails.
    if (!debit.isEmpty()) {
        if (const int side = CheckSide(db, columns, debit, false, pair, result); side != Ok)
            return pair.Result = side, pair;
    }
    if (!credit.isEmpty()) {
        if (const int side = CheckSide(db, columns, credit, true, pair, result); side != Ok)
            return pair.Result = side, pair;
    }
    // The VAT column is checked only on request, and this read overwrites pair.Work.
    if (checkVat && !pair.Vat.isEmpty()) {
        const TColumnStatus status = GetColumnStatus(db, columns, pair.Vat, pair.Work);
        if (status != Usable)
            return pair.Result = status == NoSuchColumn ? UnknownVat : VatNotBookable, pair;
    }
    // The priority is fixed: VAT on both sides, then a missing column, then repeated columns, and
    // only then WrongSide or Ok from the sides.
    if (pair.VatOnDebitSide && pair.VatOnCreditSide)
        pair.Result = VatOnBothSides;
    else if (debit.isEmpty() || credit.isEmpty())
        pair.Result = ColumnMissing;
    else if (debit == credit || debit == pair.Vat || credit == pair.Vat)
        pair.Result = SameColumns;
    else
        pair.Result = result;
    return pair;
}

qint16 VatSideOf(const TPair &pair)
{
    // The codes are 1 for the credit side, 0 for the debit side and 2 for neither. When both flags
    // are set, the credit side wins.
    return pair.VatOnCreditSide ? 1 : pair.VatOnDebitSide ? 0 : 2;
}

bool IsVatColumnOfSide(TZKDB &db, TTable &columns, const QString &code, qint16 side)
{
    TFokSzamAdat column;
    // Only sides 0 and 1 can have a VAT column, and the code is trimmed before the lookup.
    if (side > 1 || code.trimmed().isEmpty() || GetColumnStatus(db, columns, code.trimmed(), column) != Usable)
        return false;
    // The column counts only when its N18 is 1 and its N10 equals the side.
    return column.N18 == 1 && column.N10 == side;
}

TCashBankFlags CashBankFlagsOf(const TParam &params, const QString &debit, const QString &credit)
{
    // The four flags are, in order: debit bank, credit bank, debit cash, credit cash, tested
    // against the "B" and "P" kinds.
    const QString bank = QStringLiteral("B");
    const QString cash = QStringLiteral("P");
    return {params.IsCashBankColumn(debit, bank), params.IsCashBankColumn(credit, bank),
            params.IsCashBankColumn(debit, cash), params.IsCashBankColumn(credit, cash)};
}

} // namespace ColumnPair

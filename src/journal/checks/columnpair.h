#pragma once

#include "database/records/fokszamadat.h"

#include <QString>

class TParam;
class TTable;
class TZKDB;

// The checks of an entry's journal columns: one column's status and the debit/credit/VAT
// column pair, shared by the field checks, storing and posting.
namespace ColumnPair {

// A column's status.
enum TColumnStatus { Usable = 0, NoSuchColumn = 1, NotBookable = 2 };

// Results of the pair check, by the field they concern.
enum TPairResult {
    Ok = 0,
    UnknownDebit = 1,
    DebitNotBookable = 2,
    UnknownCredit = 3,
    CreditNotBookable = 4,
    UnknownVat = 5,
    VatNotBookable = 6,
    VatOnBothSides = 7,  // both columns may carry VAT
    ColumnMissing = 8,   // the debit or the credit column is not given
    SameColumns = 9,
    WrongSide = 10,      // a credit column on the debit side or a debit column on the credit side
};

struct TPair
{
    int Result = Ok;
    bool VatOnDebitSide = false;
    bool VatOnCreditSide = false;
    // The VAT column given, or the VAT main column of the column that may carry VAT.
    QString Vat;
    // The column read last.
    TFokSzamAdat Work;
};

// Reads the column of columns (the window's second column table) into work when it exists.
TColumnStatus GetColumnStatus(TZKDB &db, TTable &columns, const QString &code, TFokSzamAdat &work);

// The entry's VAT side (AFATIP) the pair gives: 1 the credit side, 0 the debit side, 2 neither.
qint16 VatSideOf(const TPair &pair);

// A VAT column of the entry's side (side as VatSideOf gives it: 0 debit, 1 credit), as the VAT
// column's sheet offers them: a column a changed pair may keep.
bool IsVatColumnOfSide(TZKDB &db, TTable &columns, const QString &code, qint16 side);

// debit, credit, vat: the codes, empty when not given. checkVat: whether a given VAT column is
// checked too (leaving the VAT column field, storing and posting). An empty VAT column is never
// looked up. Engine errors reach the caller.
TPair CheckColumnPair(TZKDB &db, TTable &columns, const QString &debit, const QString &credit,
                      const QString &vat, bool checkVat);

// The cash and bank columns of an entry by the general parameters' lists.
struct TCashBankFlags
{
    bool DebitIsBank = false;
    bool CreditIsBank = false;
    bool DebitIsCash = false;
    bool CreditIsCash = false;

    bool BankColumnInvolved() const { return DebitIsBank || CreditIsBank; }
    bool CashColumnInvolved() const { return DebitIsCash || CreditIsCash; }
};
TCashBankFlags CashBankFlagsOf(const TParam &params, const QString &debit, const QString &credit);

} // namespace ColumnPair

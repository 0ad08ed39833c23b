/*
 * Computes the cash and bank balances. Column lists are comma-separated prefixes. The base of a
 * list is the sum of its NAP group totals. The pending amount is the signed sum of A20 over the
 * rows the input table's filter shows. ComputeBases and ComputePending each fill their half of
 * TValues and return false on the first failure.
 */
#include "balances.h"

#include "database/fokszamadat.h"
#include "database/zkdb.h"

#include "log/logcategories.h"
#include "platform/tableengine/table.h"

namespace Balances {

namespace {

constexpr int MaxListLength = 80;

// A20 of a pending row in one list: + for an increasing list, - for a decreasing one, per
// column (a row whose two columns are both in the list counts twice).
double Signed(const QString &debit, const QString &credit, const QString &list, double amount)
{
    // Example: with list "38,", a row with debit "381", credit "384" and amount 1000 gives 2000,
    // and a row with neither column in the list gives 0.
    return (InList(list, debit) ? amount : 0) + (InList(list, credit) ? amount : 0);
}

} // namespace

QStringList Items(const QString &list)
{
    // Empty items are dropped, so "38,,45," gives just "38" and "45".
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool InList(const QString &list, const QString &column)
{
    // An item matches as a prefix, so "38" covers "381". An empty list matches no column.
    for (const QString &item : Items(list)) {
        if (column.startsWith(item))
            return true;
    }
    return false;
}

bool ListBase(TZKDB &db, TTable &napTable, const QString &list, double &sum)
{
    sum = 0;
    for (const QString &item : Items(list)) {
        // An item with no NAP row adds nothing, and the sum keeps going. A failed group sum stops
        // it with false.
        if (!db.NapRowExists(napTable, item))
            continue;
        TFokSzamAdat column;
        column.N04 = item;
        if (!db.SumNapGroup(napTable, column)) {
            qCWarning(lcJournal) << "balance base not summed:" << item;
            return false;
        }
        sum += column.Total;
    }
    return true;
}

bool ComputeBases(TZKDB &db, TTable &napTable, const TLists &lists, TValues &values)
{
    double cashIn = 0, cashOut = 0, bankIn = 0, bankOut = 0;
    if (!ListBase(db, napTable, lists.CashIn, cashIn) || !ListBase(db, napTable, lists.CashOut, cashOut)
        || !ListBase(db, napTable, lists.BankIn, bankIn) || !ListBase(db, napTable, lists.BankOut, bankOut))
        return false;
    // Each base is increases minus decreases. Example: CashIn 5000 and CashOut 1200 give a
    // CashBase of 3800.
    values.CashBase = cashIn - cashOut;
    values.BankBase = bankIn - bankOut;
    return true;
}

bool ComputePending(const TTable &inputTable, const TLists &lists, TValues &values)
{
    values.CashPending = 0;
    values.BankPending = 0;
    try {
        // A separate reader with the same table and filter sums the rows without moving the cursor
        // of the input table.
        TTable reader;
        reader.SetDatabaseName(inputTable.DatabaseName());
        reader.SetTableName(inputTable.TableName());
        reader.SetFilter(inputTable.Filter());
        reader.SetFiltered(inputTable.Filtered());
        reader.Open();
        const TField *debitField = reader.FieldByName(QStringLiteral("A08"));
        const TField *creditField = reader.FieldByName(QStringLiteral("A10"));
        const TField *amountField = reader.FieldByName(QStringLiteral("A20"));
        for (reader.First(); !reader.Eof(); reader.Next()) {
            const QString debit = debitField->AsString();
            const QString credit = creditField->AsString();
            const double amount = amountField->AsFloat();
            // Example: amount 1000 with the debit column in CashIn and the credit column in no
            // list adds 1000 to CashPending and leaves BankPending unchanged.
            values.CashPending += Signed(debit, credit, lists.CashIn, amount)
                - Signed(debit, credit, lists.CashOut, amount);
            values.BankPending += Signed(debit, credit, lists.BankIn, amount)
                - Signed(debit, credit, lists.BankOut, amount);
        }
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "pending balances not read:" << inputTable.TableName() << error.what();
        // On failure both pending values read as zero, never as a partial sum.
        values.CashPending = 0;
        values.BankPending = 0;
        return false;
    }
}

QString BasisListText(const QString &typed)
{
    // A comma is appended when missing: "38,45" becomes "38,45,". Text already 80 characters long
    // without a trailing comma comes back as its first 80 characters, with no comma.
    QString text = typed.left(MaxListLength);
    if (!text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    return text.left(MaxListLength);
}

} // namespace Balances

/*
 * Computes the cash and bank balances from comma-separated column lists. The base sums the posted
 * turnovers of the listed columns through TZKDB group sums. The pending part asks the engine for
 * sums of A20 over the input table's rows whose A08 or A10 begins with a list item. Items drops
 * empty items, so an empty list adds 0 to both parts. Each Compute function fills its own TValues
 * fields and returns false on an engine failure.
 */
#include "journal/posting/balances.h"

#include "database/records/fokszamadat.h"
#include "database/books/zkdb.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

namespace Balances {

namespace {

// This is the stored length limit of one list in the basis dialog.
constexpr int MaxListLength = 80;

// The filter-language condition: the column begins with an item of the list.
QString BeginsWithItem(const QString &column, const QStringList &items)
{
    QStringList parts;
    for (QString item : items) {
        // A doubled apostrophe keeps the item inside the quoted literal of the condition.
        item.replace(QLatin1Char('\''), QStringLiteral("''"));
        parts << QStringLiteral("CAST(%1 AS CHAR(%2)) = '%3'").arg(column).arg(item.size()).arg(item);
    }
    // The items are joined with "or", so a row matches when its column begins with any item of the
    // list.
    return parts.join(QStringLiteral(" or "));
}

// A20 of the pending rows in one list, once for each of their two columns in it.
double ListPending(TTable &inputTable, const QString &list)
{
    const QStringList items = Items(list);
    // An empty list runs no query and adds 0.
    if (items.isEmpty())
        return 0;
    const QString amount = QStringLiteral("A20");
    // The two sums are separate queries. A row whose A08 and A10 both match the list counts twice:
    // with A20 = 100 and both columns beginning with "38", the row adds 200.
    return inputTable.Sum(amount, BeginsWithItem(QStringLiteral("A08"), items))
        + inputTable.Sum(amount, BeginsWithItem(QStringLiteral("A10"), items));
}

} // namespace

QStringList Items(const QString &list)
{
    // Empty parts are skipped, so ",38,,381," gives the two items "38" and "381", and "," gives
    // none.
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool InList(const QString &list, const QString &column)
{
    // This is a prefix match: item "38" accepts both "38" and "381".
    for (const QString &item : Items(list)) {
        if (column.startsWith(item))
            return true;
    }
    return false;
}

bool ListBase(TZKDB &db, TTable &napTable, const QString &list, double &sum)
{
    // The sum is reset first so it never carries the caller's value. On false it holds only the
    // items summed before the failure.
    sum = 0;
    for (const QString &item : Items(list)) {
        // An item that is not a row of napTable adds nothing and is not an error.
        if (!db.NapRowExists(napTable, item))
            continue;
        TFokSzamAdat column;
        column.N04 = item;
        if (!db.SumNapGroup(napTable, column)) {
            qCWarning(lcJournal) << "balance base not summed:" << item;
            return false;
        }
        // Each existing item adds the group Total that SumNapGroup left in the record built for
        // it.
        sum += column.Total;
    }
    return true;
}

bool ComputeBases(TZKDB &db, TTable &napTable, const TLists &lists, TValues &values)
{
    double cashIn = 0, cashOut = 0, bankIn = 0, bankOut = 0;
    // The lists are summed in order, and the first failure stops the rest. On false, values is
    // left untouched.
    if (!ListBase(db, napTable, lists.CashIn, cashIn) || !ListBase(db, napTable, lists.CashOut, cashOut)
        || !ListBase(db, napTable, lists.BankIn, bankIn) || !ListBase(db, napTable, lists.BankOut, bankOut))
        return false;
    // For example, cash in 500 and cash out 200 give CashBase = 300.
    values.CashBase = cashIn - cashOut;
    values.BankBase = bankIn - bankOut;
    return true;
}

bool ComputePending(TTable &inputTable, const TLists &lists, TValues &values)
{
    // Zeroed first, so the fields never keep an earlier run's amounts.
    values.CashPending = 0;
    values.BankPending = 0;
    try {
        values.CashPending = ListPending(inputTable, lists.CashIn) - ListPending(inputTable, lists.CashOut);
        values.BankPending = ListPending(inputTable, lists.BankIn) - ListPending(inputTable, lists.BankOut);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "pending balances not read:" << inputTable.TableName() << error.what();
        // After an engine error both pending values are reset to 0, so a cash value computed
        // before a bank failure is not shown half-done.
        values.CashPending = 0;
        values.BankPending = 0;
        return false;
    }
}

QString BasisListText(const QString &typed)
{
    // The text is cut before the comma is added and again after it, so the stored text stays
    // within 80 characters. For example, "38,381" becomes "38,381," and an empty text becomes ",".
    QString text = typed.left(MaxListLength);
    if (!text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    return text.left(MaxListLength);
}

} // namespace Balances

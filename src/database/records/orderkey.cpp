#include "database/records/orderkey.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// A proposed key and the keys of the neighbours it must fall strictly between.
struct Gap
{
    double Lower;
    double Upper;
    double Key;

    bool Fits() const { return Lower < Key && Key < Upper; }
};

double KeyOf(const TTable &table, const QString &keyField)
{
    return table.FieldByName(keyField)->AsFloat();
}

bool HasCurrentRow(const TTable &table)
{
    return table.GetBookmark().Valid;
}

Gap GapAfterLast(TTable &table, const QString &keyField)
{
    table.Last();
    if (!HasCurrentRow(table))
        return {-Unbounded, Unbounded, OrderKey::Step};
    const double last = KeyOf(table, keyField);
    return {last, Unbounded, last + OrderKey::Step};
}

// Prior stays on the first row and sets Bof: then there is no row before the current one.
Gap GapBefore(TTable &table, const QString &keyField)
{
    const double current = KeyOf(table, keyField);
    table.Prior();
    if (table.Bof())
        return {-Unbounded, current, current / 2};
    const double prior = KeyOf(table, keyField);
    return {prior, current, (prior + current) / 2};
}

std::vector<double> AllKeys(TTable &table, const QString &keyField)
{
    std::vector<double> keys;
    for (table.First(); !table.Eof(); table.Next())
        keys.push_back(KeyOf(table, keyField));
    return keys;
}

void MoveRow(TTable &table, const QString &keyField, double from, double to)
{
    if (!table.FindKey({from}))
        throw EDatabaseError(QStringLiteral("A sor közben eltűnt: %1").arg(table.TableName()));
    table.Edit();
    table.FieldByName(keyField)->SetAsFloat(to);
    table.Post();
}

// Gives the rows the keys Step, 2 * Step, ... in their order and leaves the table on the row
// that had keepKey. The keys are the primary key, so every row first moves above both the old
// and the new keys, where no two keys can meet; one transaction makes it all or nothing.
void Renumber(TTable &table, const QString &keyField, double keepKey)
{
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    const std::vector<double> keys = AllKeys(table, keyField);
    const double parking = std::max(keys.back(), double(keys.size()) * OrderKey::Step);
    for (size_t i = 0; i < keys.size(); ++i)
        MoveRow(table, keyField, keys[i], parking + double(i + 1) * OrderKey::Step);
    for (size_t i = 0; i < keys.size(); ++i)
        MoveRow(table, keyField, parking + double(i + 1) * OrderKey::Step, double(i + 1) * OrderKey::Step);
    transaction.Commit();
    const auto kept = std::lower_bound(keys.cbegin(), keys.cend(), keepKey);
    table.FindKey({double(kept - keys.cbegin() + 1) * OrderKey::Step});
}

} // namespace

namespace OrderKey {

double KeyAfterLast(TTable &table, const QString &keyField)
{
    const Gap gap = GapAfterLast(table, keyField);
    if (gap.Fits())
        return gap.Key;
    Renumber(table, keyField, gap.Lower);
    return GapAfterLast(table, keyField).Key;
}

double KeyBefore(TTable &table, const QString &keyField)
{
    if (!HasCurrentRow(table))
        return KeyAfterLast(table, keyField);
    const double current = KeyOf(table, keyField);
    const Gap gap = GapBefore(table, keyField);
    if (gap.Fits())
        return gap.Key;
    Renumber(table, keyField, current);
    return GapBefore(table, keyField).Key;
}

} // namespace OrderKey

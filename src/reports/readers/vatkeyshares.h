#pragma once

#include "database/records/folyoadat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

// A receipt or payment booked without a VAT column: a settlement row that names no VAT key.
inline bool IsUnkeyedSettlement(const TFolyoAdat &row)
{
    return row.F03 == QLatin1String("Z") && row.AFAKEY == 0;
}

// What a document still owes under each VAT key, counted in whole fillér so that rows which
// cancel out in the books cancel out here. A settlement booked under a key pays that key. The
// settlements booked without one are summed, and the sum pays every key in proportion to the
// gross of the key's invoice rows, whatever order they were posted in and however many
// instalments it came in: each share is the exact one rounded toward zero, and the fillérs that
// leaves over go one each to the shares that lost most by it, the first in Key's order on a tie,
// so every share is its exact one rounded down or up and the shares add up to the sum. When the
// settlements together pay a gross total that is not 0, no key owes anything, whatever the
// signs: those without a key pay each key its gross less what was paid under it. A document
// whose rows net to 0, a correction that moves an amount between rates, is not settled by
// nothing being paid: each key owes what its own rows leave. Key is what the listing groups VAT
// by, ordered by percent and then key.
template <typename Key>
class TVatKeyShares
{
public:
    void AddInvoice(const Key &key, double gross)
    {
        const qint64 filler = Filler(gross);
        m_gross[key] += filler;
        m_grossTotal += filler;
    }

    void AddSettlementUnder(const Key &key, double amount)
    {
        const qint64 filler = Filler(amount);
        m_keyedPaid[key] += filler;
        m_paidTotal += filler;
    }

    void AddSettlementWithoutKey(double amount)
    {
        const qint64 filler = Filler(amount);
        m_unkeyedPaid += filler;
        m_paidTotal += filler;
    }

    // A proportion needs a total, and every key's gross on the total's side: a key running
    // against it would take a share of the other sign and leave the others' shares larger than
    // the settlement, so a part payment without a key pays no key of such a document. A key
    // that nets to nothing takes no share.
    bool Splits() const
    {
        if (m_grossTotal == 0)
            return false;
        for (const auto &[key, gross] : m_gross) {
            if (gross != 0 && (gross < 0) != (m_grossTotal < 0))
                return false;
        }
        return true;
    }

    // Every key of an invoice or a keyed settlement with what it still owes.
    std::map<Key, double> Owed() const
    {
        std::map<Key, qint64> owed = m_gross;
        for (const auto &[key, paid] : m_keyedPaid)
            owed[key] -= paid;
        const bool paidInFull = m_grossTotal != 0 && m_paidTotal == m_grossTotal;
        if (!paidInFull) {
            for (const auto &[key, share] : UnkeyedShares())
                owed[key] -= share;
        }
        std::map<Key, double> amounts;
        for (const auto &[key, filler] : owed)
            amounts[key] = paidInFull ? 0 : double(filler) / 100;
        return amounts;
    }

private:
    static qint64 Filler(double amount) { return std::llround(amount * 100); }

    // The part of the unkeyed sum that pays each key; none when the document does not split.
    // Splitting guarantees every exact share the sign of the sum, so rounding toward zero leaves
    // fewer fillér over than there are keys.
    std::map<Key, qint64> UnkeyedShares() const
    {
        std::map<Key, qint64> shares;
        if (!Splits())
            return shares;
        std::vector<std::pair<__int128, Key>> lost;  // by each share's rounding, in Key's order
        qint64 given = 0;
        for (const auto &[key, gross] : m_gross) {
            if (gross == 0)
                continue;
            const __int128 product = static_cast<__int128>(gross) * m_unkeyedPaid;
            const qint64 share = qint64(product / m_grossTotal);  // toward zero
            const __int128 remainder = product % m_grossTotal;
            shares[key] = share;
            given += share;
            lost.emplace_back(remainder < 0 ? -remainder : remainder, key);
        }
        std::stable_sort(lost.begin(), lost.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        const qint64 left = std::llabs(m_unkeyedPaid - given);
        const qint64 step = m_unkeyedPaid < 0 ? -1 : 1;
        for (std::size_t i = 0; i < lost.size() && qint64(i) < left; ++i)
            shares[lost[i].second] += step;
        return shares;
    }

    std::map<Key, qint64> m_gross;      // of each key's invoice rows
    std::map<Key, qint64> m_keyedPaid;  // under each key
    qint64 m_grossTotal = 0;
    qint64 m_unkeyedPaid = 0;
    qint64 m_paidTotal = 0;  // keyed and unkeyed
};

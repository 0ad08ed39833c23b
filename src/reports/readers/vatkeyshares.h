#pragma once

#include "database/records/folyoadat.h"

#include <cmath>
#include <cstdlib>
#include <map>

// A receipt or payment booked without a VAT column: a settlement row that names no VAT key.
inline bool IsUnkeyedSettlement(const TFolyoAdat &row)
{
    return row.F03 == QLatin1String("Z") && row.AFAKEY == 0;
}

// What an unkeyed settlement pays of each VAT key of its document: naming none, it pays every
// key in proportion to the gross of the key's invoice rows, whatever order they were posted
// in. The grosses and shares are counted in whole fillér, so invoice rows that cancel out in
// the books also cancel out here, and the shares add up to the settlement exactly: the fillér
// the rounding leaves over goes to the share largest in absolute value, the first in the key's
// order on a tie. Key is what the listing groups VAT by: the key alone, or the percent with
// the key.
template <typename Key>
class TVatKeyShares
{
public:
    void AddInvoice(const Key &key, double gross)
    {
        const qint64 filler = Filler(gross);
        m_gross[key] += filler;
        m_total += filler;
    }

    // A proportion needs a total, and every key's gross on the total's side: a key running
    // against it would take a share of the other sign and leave the others' shares larger than
    // the settlement, so such a document's settlement pays no key. A key that nets to nothing
    // takes no share.
    bool Splits() const
    {
        if (m_total == 0)
            return false;
        for (const auto &[key, gross] : m_gross) {
            if (gross != 0 && (gross < 0) != (m_total < 0))
                return false;
        }
        return true;
    }

    // The part of the settled amount that pays the invoices of key.
    double ShareOf(const Key &key, double amount) const
    {
        const std::map<Key, double> shares = Split(amount);
        const auto share = shares.find(key);
        return share == shares.end() ? 0 : share->second;
    }

    // The keys that take a share, each with the part of the settled amount that pays it;
    // none when the document does not split.
    std::map<Key, double> Split(double amount) const
    {
        std::map<Key, double> shares;
        if (!Splits())
            return shares;
        const qint64 settled = Filler(amount);
        std::map<Key, qint64> fillers;
        qint64 given = 0;
        for (const auto &[key, gross] : m_gross) {
            if (gross == 0)
                continue;
            const qint64 share = RoundedQuotient(static_cast<__int128>(gross) * settled, m_total);
            fillers[key] = share;
            given += share;
        }
        auto largest = fillers.begin();
        for (auto share = fillers.begin(); share != fillers.end(); ++share) {
            if (std::llabs(share->second) > std::llabs(largest->second))
                largest = share;
        }
        largest->second += settled - given;
        for (const auto &[key, share] : fillers)
            shares[key] = double(share) / 100;
        return shares;
    }

private:
    static qint64 Filler(double amount) { return std::llround(amount * 100); }

    // numerator / denominator rounded half away from zero.
    static qint64 RoundedQuotient(__int128 numerator, qint64 denominator)
    {
        const bool negative = (numerator < 0) != (denominator < 0);
        const __int128 n = numerator < 0 ? -numerator : numerator;
        const __int128 d = denominator < 0 ? -__int128(denominator) : __int128(denominator);
        const qint64 magnitude = qint64((n + d / 2) / d);
        return negative ? -magnitude : magnitude;
    }

    std::map<Key, qint64> m_gross;
    qint64 m_total = 0;
};

#pragma once

// The floors' split of a document's settlements without a VAT key over its keys, as the
// program splits them: in whole fillér, by largest remainders. A floor may not call the
// program's code, so the floors keep their own copy of the rule, in the program's steps.
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

inline qint64 Filler(double amount)
{
    return std::llround(amount * 100);
}

// A key of a document: its percent, its key and its gross in fillér.
using TFloorKey = std::tuple<double, int, qint64>;

// The keys' grosses give a proportion: a total, and no key's gross against its sign.
inline bool KeysSplit(const std::vector<TFloorKey> &keys, qint64 total)
{
    return total != 0 && std::none_of(keys.begin(), keys.end(), [&](const TFloorKey &k) {
               return std::get<2>(k) != 0 && (std::get<2>(k) < 0) != (total < 0);
           });
}

// The parts of the unkeyed settlements' sum that pay each of keys, as the program rounds them:
// each key's share of the whole fillér by its gross rounded toward zero, the fillér left over
// one each to the shares that lost most by it (the first in percent and key order on a tie);
// none when the keys' grosses give no proportion. keys holds each key of the document once, in
// percent and key order; total is the sum of their grosses.
inline std::vector<qint64> UnkeyedShares(const std::vector<TFloorKey> &keys, qint64 total, qint64 settled)
{
    std::vector<qint64> shares(keys.size(), 0);
    if (!KeysSplit(keys, total))
        return shares;
    std::vector<std::pair<__int128, std::size_t>> lost;  // by each share's rounding, in keys' order
    qint64 given = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const qint64 gross = std::get<2>(keys[i]);
        if (gross == 0)
            continue;
        const __int128 product = static_cast<__int128>(gross) * settled;
        shares[i] = qint64(product / total);  // toward zero
        given += shares[i];
        const __int128 remainder = product % total;
        lost.emplace_back(remainder < 0 ? -remainder : remainder, i);
    }
    std::stable_sort(lost.begin(), lost.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    const qint64 left = std::llabs(settled - given);
    for (std::size_t i = 0; i < lost.size() && qint64(i) < left; ++i)
        shares[lost[i].second] += settled < 0 ? -1 : 1;
    return shares;
}

#pragma once

// The floors' split of a document's settlements without a VAT key over its keys, as the
// program splits them: in whole fillér, by largest remainders.
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <tuple>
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

// The part of the unkeyed settlements' sum that pays keys[index], as the program rounds it:
// each key's share of the whole fillér by its gross rounded toward zero, the fillér left over
// one each to the shares that lost most by it (the first in percent and key order on a tie);
// nothing when the keys' grosses give no proportion. keys holds each key of the document once,
// in percent and key order; total is the sum of their grosses.
inline qint64 UnkeyedShare(const std::vector<TFloorKey> &keys, qint64 total, qint64 settled, std::size_t index)
{
    if (!KeysSplit(keys, total) || std::get<2>(keys[index]) == 0)
        return 0;
    qint64 given = 0, own = 0;
    __int128 ownLost = 0;
    std::vector<std::pair<__int128, std::size_t>> lost;  // of the other keys, with their place
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const qint64 gross = std::get<2>(keys[i]);
        if (gross == 0)
            continue;
        const __int128 product = static_cast<__int128>(gross) * settled;
        given += qint64(product / total);
        const __int128 remainder = product % total < 0 ? -(product % total) : product % total;
        if (i == index) {
            own = qint64(product / total);
            ownLost = remainder;
        } else {
            lost.emplace_back(remainder, i);
        }
    }
    const auto before = std::count_if(lost.begin(), lost.end(), [&](const auto &other) {
        return other.first > ownLost || (other.first == ownLost && other.second < index);
    });
    return before < std::llabs(settled - given) ? own + (settled < 0 ? -1 : 1) : own;
}

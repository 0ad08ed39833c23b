#pragma once

#include <QString>

#include <span>
#include <vector>

// A chart's account codes in code order with the positions their owner keeps them at, so the
// codes that begin with a prefix are found by two binary searches instead of a test of every
// code: a user table asks for hundreds of such sums over one chart.
class TAccountPrefixIndex
{
public:
    struct TEntry
    {
        QString Code;
        size_t Position;
    };

    // Equal codes keep the order they were added in.
    void Add(const QString &code, size_t position);
    void Clear();
    void Reserve(size_t count);
    // The entries whose code begins with prefix, in code order; an empty prefix gives all.
    std::span<const TEntry> Matching(const QString &prefix) const;

private:
    std::vector<TEntry> m_entries;
};

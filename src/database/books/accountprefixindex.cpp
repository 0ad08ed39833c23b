#include "database/books/accountprefixindex.h"

#include <algorithm>

void TAccountPrefixIndex::Add(const QString &code, size_t position)
{
    // A chart is read in key order, so the place is nearly always the end.
    if (m_entries.empty() || !(code < m_entries.back().Code)) {
        m_entries.push_back(TEntry{code, position});
        return;
    }
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), code,
                                        [](const QString &value, const TEntry &entry) { return value < entry.Code; });
    m_entries.insert(place, TEntry{code, position});
}

void TAccountPrefixIndex::Clear()
{
    m_entries.clear();
}

void TAccountPrefixIndex::Reserve(size_t count)
{
    m_entries.reserve(count);
}

// The codes beginning with prefix follow one another from the first code not below it.
std::span<const TAccountPrefixIndex::TEntry> TAccountPrefixIndex::Matching(const QString &prefix) const
{
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), prefix,
                                        [](const TEntry &entry, const QString &value) { return entry.Code < value; });
    const auto last = std::partition_point(first, m_entries.end(),
                                           [&prefix](const TEntry &entry) { return entry.Code.startsWith(prefix); });
    return {first, last};
}

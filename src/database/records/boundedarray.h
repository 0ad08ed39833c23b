#pragma once

#include <array>
#include <cstddef>

// A fixed array indexed from First to Last, as the tables number the things it holds (rights
// 301 to 400, user-defined tables 1 to 19). An index outside throws std::out_of_range.
template<typename T, int First, int Last>
class TBoundedArray
{
    static_assert(First <= Last);

public:
    static constexpr int Low = First;
    static constexpr int High = Last;

    T &operator[](int index) { return m_items.at(Offset(index)); }
    const T &operator[](int index) const { return m_items.at(Offset(index)); }
    void Fill(const T &value) { m_items.fill(value); }

private:
    static std::size_t Offset(int index)
    {
        return index < First ? std::size_t(-1) : std::size_t(index - First);
    }

    std::array<T, std::size_t(Last - First + 1)> m_items{};
};

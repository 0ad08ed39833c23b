#pragma once

#include <QtGlobal>
#include <array>

// The control record of a year (the one row of its TIL table).
class TVezerlo
{
public:
    // Period 0 is the opening, 1..12 the months; not 0 = open for posting, 0 = closed.
    std::array<qint16, 13> PeriodFlags{};
};

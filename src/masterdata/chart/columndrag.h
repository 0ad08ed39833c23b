#pragma once

#include "database/records/fokszamadat.h"

// What may be dragged from the column and VAT-rate lists of the column dialogs, and where it
// may be dropped, without a window.
namespace ColumnDrag {

enum class TSide { Debit, Credit };

// Where a drop comes from: a grid (other than the target), or anything else.
struct TSource
{
    bool IsGrid = false;
    bool IsTarget = false;
};

// A column is dragged from a list with rows, and only a bookable one.
bool CanStart(bool listHasRows, const TFokSzamAdat &column);
// A column field takes a column of its own side dragged from another grid.
bool Accepts(TSide field, const TFokSzamAdat &column, TSource source);
// The VAT percent field takes a rate dragged from any other grid.
bool AcceptsRate(TSource source);

} // namespace ColumnDrag

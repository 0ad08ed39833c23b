/*
 * Pure drag-and-drop predicates over a column record and a drop source, holding no widget state.
 */
#include "masterdata/chart/columndrag.h"

namespace ColumnDrag {

bool CanStart(bool listHasRows, const TFokSzamAdat &column)
{
    return listHasRows && column.N15 == 1;
}

bool Accepts(TSide field, const TFokSzamAdat &column, TSource source)
{
    // A credit field needs N10 equal to 1 and a debit field N10 equal to 0; any other N10 matches
    // neither side.
    const bool side = field == TSide::Credit ? column.N10 == 1 : column.N10 == 0;
    return side && column.N15 == 1 && AcceptsRate(source);
}

bool AcceptsRate(TSource source)
{
    return source.IsGrid && !source.IsTarget;
}

} // namespace ColumnDrag

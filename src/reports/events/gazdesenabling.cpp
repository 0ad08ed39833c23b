/*
 * Derives the enabled controls: month options chronologically, else column options with interval
 * or list.
 */
#include "reports/events/gazdesenabling.h"

TGazdEsEnabling GazdEsEnabling(bool chronological, bool byInterval)
{
    const bool byColumn = !chronological;
    return {chronological, byColumn, byColumn && byInterval, byColumn && !byInterval};
}

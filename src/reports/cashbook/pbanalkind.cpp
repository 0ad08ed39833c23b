/*
 * Turns a chosen kind into the window's list fields. Cash and bank take fixed general-parameter
 * fields with a read-only caption; the other kind takes the lists remembered for the program's
 * run.
 */
#include "reports/cashbook/pbanalkind.h"

#include "database/records/naploaltparadat.h"

TPBanalOtherLists &RememberedOtherLists()
{
    // This is a function-local static, created on first call and shared by every caller, so what
    // one window stores there is seen by the next.
    static TPBanalOtherLists lists;
    return lists;
}

TPBanalKindFields PBanalKindFields(TPBanalKind kind, const TNaploAltParAdat &generalParams)
{
    switch (kind) {
    case TPBanalKind::Cash:
        return {generalParams.AP08, generalParams.AP10, QStringLiteral("PÉNZTÁR ANALITIKA"), true};
    case TPBanalKind::Bank:
        return {generalParams.AP12, generalParams.AP14, QStringLiteral("BANK ANALITIKA"), true};
    // Falls out of the switch, so Other, and any value outside the enum, gets the remembered
    // lists.
    case TPBanalKind::Other:
        break;
    }
    const TPBanalOtherLists &other = RememberedOtherLists();
    return {other.Increasing, other.Decreasing, other.Name, false};
}

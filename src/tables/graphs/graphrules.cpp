/*
 * Small functions over the stored kind and type strings, used to enable buttons, refuse storing
 * and map the dialog's type list.
 */
#include "graphrules.h"

#include "database/records/grafika.h"

namespace GraphRules {

bool NewColumnAllowed(const TGrafika &graph, bool graphExists, int columnCount)
{
    if (!graphExists)
        return false;
    if (graph.tipus != Bar)
        return true;
    // Example: a monthly bar graph with 4 columns gives 4 < 4, false; an unknown kind has limit 0,
    // so it is never allowed.
    const int limit = graph.jellege == Monthly ? MonthlyBarColumns : graph.jellege == Yearly ? YearlyBarColumns : 0;
    return columnCount < limit;
}

bool TooManyBarColumns(const TGrafika &graph, int columnCount)
{
    // Strictly greater: exactly four columns may still be stored.
    return graph.jellege == Monthly && graph.tipus == Bar && columnCount > MonthlyBarColumns;
}

int TypeItem(const QString &jellege, const QString &tipus)
{
    // The yearly list holds only bar and pie, so a pie sits at item 1 there.
    if (jellege == Yearly && tipus == Pie)
        return 1;
    // Otherwise the stored type minus one: "1" gives 0 and "3" gives 2; an empty type gives 0.
    return tipus.isEmpty() ? 0 : tipus.toInt() - 1;
}

QString TipusOfItem(const QString &jellege, int item)
{
    // The reverse of TypeItem: item 1 is a pie in the yearly list and a line in the monthly one.
    if (item == 1)
        return jellege == Yearly ? Pie : Line;
    return item == 2 ? Pie : Bar;
}

QString KindText(const QString &jellege)
{
    if (jellege == Monthly)
        return QStringLiteral("Havi");
    return jellege == Yearly ? QStringLiteral("Éves") : QStringLiteral("-");
}

QString TypeText(const QString &tipus)
{
    if (tipus == Bar)
        return QStringLiteral("Oszlopdiagram");
    if (tipus == Line)
        return QStringLiteral("VonalDiagram");
    return tipus == Pie ? QStringLiteral("Kördiagram") : QStringLiteral("-");
}

QString GridText(int racs)
{
    if (racs == 0)
        return QStringLiteral("Nem");
    return racs == 1 ? QStringLiteral("Igen") : QStringLiteral("-");
}

} // namespace GraphRules

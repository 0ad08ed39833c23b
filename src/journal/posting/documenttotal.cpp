#include "journal/posting/documenttotal.h"

#include "database/records/soradat.h"
#include "platform/tableengine/table.h"

namespace DocumentTotal {

namespace {

// A text as a literal of the filter language.
QString Literal(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

double Sum(TTable &documents, const TSorAdat &row)
{
    return documents.Sum(QStringLiteral("A20"), QStringLiteral("A12 = %1 and A02 = %2 and A04 = %3")
                                                    .arg(Literal(row.A12), Literal(row.A02), Literal(row.A04)));
}

} // namespace DocumentTotal

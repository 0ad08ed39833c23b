#include "journal/posting/documenttotal.h"

#include "database/records/soradat.h"
#include "database/text/stringhelpers.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/query.h"

namespace DocumentTotal {

double Sum(const QString &dataDir, int year, int user, const TSorAdat &row)
{
    const QString table = TZKDB::YearTableName(year, TwoDigits(user) + QLatin1Char('A'));
    TQuery query;
    query.SetDatabaseName(dataDir);
    query.SQL() = {QStringLiteral("select SUM(A20) as O from \"") + table + QLatin1Char('"'),
                   QStringLiteral("where A02=? and A04=? and A12=?")};
    query.Params() = {row.A02, row.A04, row.A12};
    query.Open();
    const double sum = query.FieldByName(QStringLiteral("O"))->AsFloat();
    query.Close();
    return sum;
}

} // namespace DocumentTotal

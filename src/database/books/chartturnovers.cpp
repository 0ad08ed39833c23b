#include "database/books/chartturnovers.h"

#include "database/records/rowaccess.h"

#include "platform/tableengine/table.h"

#include <QStringList>

namespace {

constexpr int CodeWidth = 4;
constexpr int NameWidth = 30;

bool IsPeriod(int month)
{
    return month >= 0 && month < TFokSzamAdat::MonthCount;
}

} // namespace

void TChartTurnovers::Read(TTable &nap)
{
    m_columns.clear();
    m_byCode.clear();
    for (nap.First(); !nap.Eof(); nap.Next()) {
        TColumn column;
        column.Code = RowAccess::Text(nap, QStringLiteral("N04"), CodeWidth);
        column.Name = RowAccess::Text(nap, QStringLiteral("N06"), NameWidth);
        column.Credit = nap.FieldByName(QStringLiteral("N10"))->AsString() == QLatin1String("I");
        for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
            column.GY[size_t(period)] = nap.FieldByName(TurnoverField(period))->AsFloat();
        m_byCode.insert(column.Code, m_columns.size());
        m_columns.push_back(column);
    }
}

double TChartTurnovers::Sum(const QString &prefix, int monthTo, int monthFrom) const
{
    if (!IsPeriod(monthFrom) || !IsPeriod(monthTo))
        return 0;
    double sum = 0;
    for (const TColumn &column : m_columns) {
        if (!column.Code.startsWith(prefix))
            continue;
        for (int month = monthFrom; month <= monthTo; ++month)
            sum += column.GY[size_t(month)];
    }
    return sum;
}

double TChartTurnovers::SumList(const QString &list, int monthTo, int monthFrom) const
{
    QStringList pieces = list.split(QLatin1Char(','));
    if (pieces.constLast().isEmpty())
        pieces.removeLast();
    double sum = 0;
    for (const QString &piece : std::as_const(pieces))
        sum += Sum(piece, monthTo, monthFrom);
    return sum;
}

const TChartTurnovers::TColumn *TChartTurnovers::Find(const QString &code) const
{
    const auto found = m_byCode.constFind(code);
    return found == m_byCode.cend() ? nullptr : &m_columns[*found];
}

bool TChartTurnovers::AnyTurnover(int period) const
{
    for (const TColumn &column : m_columns) {
        if (column.GY[size_t(period)] != 0)
            return true;
    }
    return false;
}

#include "database/books/chartturnovers.h"

#include "platform/tableengine/table.h"

#include <QStringList>

#include <limits>

namespace {

constexpr int CodeWidth = 4;
constexpr int NameWidth = 30;
// The places of the fields Read asks for in its request.
constexpr int CodeField = 0;
constexpr int NameField = 1;
constexpr int SideField = 2;
constexpr int FirstTurnoverField = 3;

bool IsPeriod(int month)
{
    return month >= 0 && month < TFokSzamAdat::MonthCount;
}

} // namespace

void TChartTurnovers::Read(TTable &nap)
{
    m_columns.clear();
    m_byPrefix.Clear();
    m_sums.clear();
    // An unknown field throws the engine's error.
    const auto field = [&nap](const QString &name) { return nap.FieldByName(name)->Index(); };
    TTable::TPageRequest all;
    all.Count = std::numeric_limits<int>::max();
    all.Fields = {field(QStringLiteral("N04")), field(QStringLiteral("N06")), field(QStringLiteral("N10"))};
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
        all.Fields.push_back(field(TurnoverField(period)));
    // The chart of a year, a few hundred rows, as one page: each row is taken over as it comes,
    // its turnovers read straight as numbers, with no buffer of the page's rows between the
    // table and the columns, into room made once (growing it row by row would copy the
    // columns and take fresh memory at each step).
    // The count and the page are one read of the file.
    const TTableReadScope read(nap);
    const int count = nap.RecordCount();
    m_columns.reserve(size_t(count));
    m_byPrefix.Reserve(size_t(count));
    nap.VisitPageValues(all, [this](qint64, const TTable::TPageValues &values) {
        TColumn column;
        column.Code = values.String(CodeField).left(CodeWidth);
        column.Name = values.String(NameField).left(NameWidth);
        column.Credit = values.String(SideField) == QLatin1String("I");
        for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
            column.GY[size_t(period)] = values.Double(FirstTurnoverField + period);
        m_byPrefix.Add(column.Code, m_columns.size());
        m_columns.push_back(std::move(column));
    });
}

// The columns add up in code order: for codes of digits the chart's own order, so the sum is
// the one a walk of the chart gives.
double TChartTurnovers::Sum(const QString &prefix, int monthTo, int monthFrom) const
{
    if (!IsPeriod(monthFrom) || !IsPeriod(monthTo))
        return 0;
    TSumKey key{prefix, monthTo, monthFrom};
    if (const auto known = m_sums.constFind(key); known != m_sums.cend())
        return *known;
    double sum = 0;
    for (const TAccountPrefixIndex::TEntry &entry : m_byPrefix.Matching(prefix)) {
        const TColumn &column = m_columns[entry.Position];
        for (int month = monthFrom; month <= monthTo; ++month)
            sum += column.GY[size_t(month)];
    }
    m_sums.insert(std::move(key), sum);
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
    // The codes equal to it come first among those it begins; of equal codes the last one read.
    const TColumn *found = nullptr;
    for (const TAccountPrefixIndex::TEntry &entry : m_byPrefix.Matching(code)) {
        if (entry.Code.size() != code.size())
            break;
        found = &m_columns[entry.Position];
    }
    return found;
}

bool TChartTurnovers::AnyTurnover(int period) const
{
    for (const TColumn &column : m_columns) {
        if (column.GY[size_t(period)] != 0)
            return true;
    }
    return false;
}

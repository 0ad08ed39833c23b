#include "reports/vevoszall/vevoszallitems.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// A seek reads a partner's first items (a partner has a few hundred at most); a walk in code
// order grows its pages to a few thousand rows a statement.
constexpr int FirstBatch = 64;
constexpr int MaxBatch = 4096;

// The values' order in a page: the index fields, then the shown ones.
enum Value { Code, Key, Date, Document, Base, Percent, Vat, Gross };

int FieldOf(TTable &table, const char *name)
{
    const int field = table.FieldDefs().IndexOf(QLatin1String(name));
    if (field < 0)
        throw std::runtime_error(std::string("the register's items have no field ") + name);
    return field;
}

} // namespace

TVevoSzallItems::TVevoSzallItems(TTable &detail, bool archive) : m_detail(detail), m_archive(archive)
{
    for (const char *name : {"PID", "Kulcs", "TDat", "Bszam", "AFAalap"})
        m_fields.push_back(FieldOf(detail, name));
    if (!archive)
        for (const char *name : {"AFA", "AFAert", "Brutto"})
            m_fields.push_back(FieldOf(detail, name));
}

void TVevoSzallItems::Visit(int code, const std::function<void(const TVevoSzallItem &item)> &visit)
{
    // The position shows the partner's first item when all before it are of lower codes and
    // it is not of a lower code itself: the walk in code order goes on where it stands.
    if (!m_positioned || m_maxBefore >= code || PositionCode() < code)
        Seek(code);
    while (PositionCode() == code) {
        visit(m_page[m_at].Item);
        ++m_at;
    }
    m_maxBefore = code;
}

// A year has a few hundred days and the list tens of thousands of items: each day's text is
// made once.
const QString &TVevoSzallItems::DateText(double date)
{
    const auto found = m_dates.constFind(date);
    if (found != m_dates.cend())
        return *found;
    return *m_dates.insert(date, DateTimeUtil::DateToStr(date));
}

int TVevoSzallItems::PositionCode()
{
    if (m_at == m_page.size() && m_more) {
        const TRow &last = m_page.back();
        ReadPage(last.RowId, {last.Code, last.Key}, false);
    }
    return m_at < m_page.size() ? m_page[m_at].Code : std::numeric_limits<int>::max();
}

// Row ids start at 1: from (code, 0) on is from the partner's first item on.
void TVevoSzallItems::Seek(int code)
{
    m_batch = FirstBatch;
    ReadPage(0, {code}, true);
    m_maxBefore = code - 1;
    m_positioned = true;
}

void TVevoSzallItems::ReadPage(qint64 from, const QVariantList &fromKeys, bool inclusive)
{
    TTable::TPageRequest request;
    request.From = from;
    request.FromKeys = fromKeys;
    request.Inclusive = inclusive;
    request.Count = m_batch;
    request.Fields = m_fields;
    m_page.clear();
    m_at = 0;
    m_detail.VisitPage(request, [this](qint64 rowId, std::span<QVariant> values) {
        TRow row{rowId, values[Code].toInt(), values[Key].toLongLong(), {}};
        TVevoSzallItem &item = row.Item;
        // As the date field's text: none for an empty date.
        if (!values[Date].isNull())
            item.Date = DateText(values[Date].toDouble());
        item.Document = values[Document].toString();
        item.Base = values[Base].toDouble();
        if (!m_archive) {
            item.Percent = values[Percent].toDouble();
            item.Vat = values[Vat].toDouble();
            item.Gross = values[Gross].toDouble();
        }
        m_page.push_back(std::move(row));
    });
    m_more = int(m_page.size()) == m_batch;
    m_batch = std::min(m_batch * 4, MaxBatch);
}

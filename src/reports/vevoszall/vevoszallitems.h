#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class TTable;

// An item of the register's detail table as the routes show it: the date as text (empty when
// it makes no date), the document, and the amounts (percent, VAT and gross from the VAT
// analytics only).
struct TVevoSzallItem
{
    QString Date;
    QString Document;
    double Base = 0, Percent = 0, Vat = 0, Gross = 0;
};

// The items of one partner after another, read from the detail table a page at a time in
// its "PID;Kulcs" order with only the fields shown: partners walked in code order read each
// page once, in one statement, and any other order (by name) seeks each partner's first item.
// The table's cursor and range are left as they are.
class TVevoSzallItems
{
public:
    TVevoSzallItems(TTable &detail, bool archive);

    // Each item of partner `code` in key order.
    void Visit(int code, const std::function<void(const TVevoSzallItem &item)> &visit);

private:
    struct TRow
    {
        qint64 RowId = 0;
        int Code = 0;
        qint64 Key = 0;
        TVevoSzallItem Item;
    };

    // The code of the item at the reading position, reading the next page when the page is
    // used up; past the last item a code above every partner's.
    int PositionCode();
    void Seek(int code);
    const QString &DateText(double date);
    void ReadPage(qint64 from, const QVariantList &fromKeys, bool inclusive);

    TTable &m_detail;
    bool m_archive;
    std::vector<int> m_fields;
    std::vector<TRow> m_page;
    size_t m_at = 0;
    bool m_more = false;    // the page was full: more items may follow it
    int m_batch = 0;        // the next page's size: small after a seek, growing as the walk goes on
    int m_maxBefore = 0;    // every item before the reading position belongs to a partner up to this code
    bool m_positioned = false;
    QHash<double, QString> m_dates;
};

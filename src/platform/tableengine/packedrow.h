#pragma once

#include <QByteArray>
#include <QVarLengthArray>
#include <QVariant>
#include <span>

// The values of a row as read, packed in one buffer: a window of rows held for a grid costs
// one allocation a row instead of one a text, and a value becomes a QVariant only when a row
// is shown.
class TPackedRow
{
public:
    TPackedRow() = default;

    // Appends null, qint64, double or text (UTF-8) values one after the other, on the stack
    // while they fit: the row is allocated once, at its size.
    class TWriter
    {
    public:
        void AddNull();
        void AddInt(qint64 value);
        void AddDouble(double value);
        void AddText(const char *utf8, int bytes);
        TPackedRow Take();

    private:
        QVarLengthArray<char, 1024> m_bytes;
        int m_count = 0;
    };

    int Count() const { return m_count; }
    // The values in their order, null, qint64, double or QString as they were added; `values`
    // holds Count() of them.
    void Unpack(std::span<QVariant> values) const;

private:
    TPackedRow(QByteArray bytes, int count) : m_bytes(std::move(bytes)), m_count(count) {}

    QByteArray m_bytes;
    int m_count = 0;
};

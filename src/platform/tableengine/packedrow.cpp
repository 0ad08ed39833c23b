/*
 * Packs a row's values into one byte buffer as TWriter's Add calls arrive, each as a kind byte
 * followed by its payload. Take hands the bytes to a new row and resets the writer for the next
 * one. Unpack walks the buffer with a cursor in the same order.
 */
#include "packedrow.h"

#include <QString>
#include <cstring>

namespace {

// Each value is its kind's byte, then 8 bytes of a number or a text's length and its bytes.
enum class TKind : char { Null, Int, Double, Text };

template <typename Bytes, typename T>
void Append(Bytes &bytes, const T &value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename T>
T Read(const char *&at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

void TPackedRow::TWriter::AddNull()
{
    m_bytes.append(char(TKind::Null));
    ++m_count;
}

void TPackedRow::TWriter::AddInt(qint64 value)
{
    m_bytes.append(char(TKind::Int));
    Append(m_bytes, value);
    ++m_count;
}

void TPackedRow::TWriter::AddDouble(double value)
{
    m_bytes.append(char(TKind::Double));
    Append(m_bytes, value);
    ++m_count;
}

void TPackedRow::TWriter::AddText(const char *utf8, int bytes)
{
    m_bytes.append(char(TKind::Text));
    Append(m_bytes, qint32(bytes));
    m_bytes.append(utf8, bytes);
    ++m_count;
}

TPackedRow TPackedRow::TWriter::Take()
{
    // Copying into a new QByteArray allocates the row once, at its final size. Clearing afterwards
    // lets the same writer and its stack buffer serve the next row.
    TPackedRow row(QByteArray(m_bytes.constData(), m_bytes.size()), m_count);
    m_bytes.clear();
    m_count = 0;
    return row;
}

void TPackedRow::Unpack(std::span<QVariant> values) const
{
    const char *at = m_bytes.constData();
    // Stops at the smaller of the row's count and the span's size, so a short span takes only the
    // leading values.
    for (int i = 0; i < m_count && size_t(i) < values.size(); ++i) {
        switch (TKind(*at++)) {
        case TKind::Null: values[i] = QVariant(); break;
        case TKind::Int: values[i] = QVariant(Read<qint64>(at)); break;
        case TKind::Double: values[i] = QVariant(Read<double>(at)); break;
        case TKind::Text: {
            // A text takes 1 + 4 + n bytes: for "abc" the cursor moves 1 for the kind, 4 for this
            // qint32 length, then 3 past the bytes.
            const qint32 bytes = Read<qint32>(at);
            values[i] = QVariant(QString::fromUtf8(at, bytes));
            at += bytes;
            break;
        }
        }
    }
}

/*
 * Reads and writes one column of the dataset's current row through the dataset's m_values at this
 * field's index. The getters treat null or empty text as null and return 0, false or an empty
 * string for it. They parse text values, and a failed parse throws EDatabaseError naming the
 * field. The setters need edit or insert state, and they store the value as RowStore::Normalize
 * converts it for the column's definition.
 */
#include "field.h"

#include "dataset.h"
#include "dberror.h"
#include "rowstore.h"

#include <cmath>

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Uses 15 significant digits, then swaps in the program's symbols. For example, 1234.5 gives
    // "1234,5", 1e20 gives "1e+20" and then "1E20", and 1e-7 gives "1e-07" and then "1E-07".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QStringLiteral("e+"), QStringLiteral("E"));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

bool TField::IsNull() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    // Empty text counts as null, so the numeric getters return 0 for '' instead of failing to
    // parse it.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariant TField::Value() const
{
    return m_dataSet->m_values[m_index];
}

QString TField::AsString() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    if (value.isNull())
        return QString();
    switch (m_def.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return value.toString();
    case TFieldType::ftFloat:
        return FloatToStr(value.toDouble());
    case TFieldType::ftDate:
        return DateTimeUtil::DateToStr(value.toDouble());
    case TFieldType::ftDateTime: {
        const double stamp = value.toDouble();
        // A whole day number prints as a date only. For example, 45000.0 gives just the date,
        // while 45000.5 adds " 12:00:00".
        return stamp == std::floor(stamp) ? DateTimeUtil::DateToStr(stamp) : DateTimeUtil::DateTimeToStr(stamp);
    }
    case TFieldType::ftBoolean:
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // The integer types land here, including AutoInc and Smallint.
        return QString::number(value.toLongLong());
    }
}

int TField::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    if (IsNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            Fail(QStringLiteral("'%1' nem egész szám").arg(value.toString()));
        return number;
    }
    if (value.typeId() == QMetaType::Double)
        return std::llround(value.toDouble());
    return value.toLongLong();
}

double TField::AsFloat() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    if (IsNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // A decimal comma is accepted, so " 3,75 " reads as 3.75.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("'%1' nem szám").arg(value.toString()));
        return number;
    }
    return value.toDouble();
}

TDateTime TField::AsDateTime() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    if (IsNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        TDateTime date = 0;
        // The text must be in one of the date forms TryStrToDate takes, and any time part makes it
        // fail.
        if (!DateTimeUtil::TryStrToDate(value.toString().trimmed(), date))
            Fail(QStringLiteral("'%1' nem dátum").arg(value.toString()));
        return date;
    }
    return value.toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant &value = m_dataSet->m_values[m_index];
    if (IsNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // Only "true" in any case, or "1", counts as true. Any other text, such as "yes", gives
        // false. A non-text value is true when it is a nonzero number.
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("1");
    }
    return value.toDouble() != 0;
}

void TField::SetValue(const QVariant &value)
{
    const TDataSetState state = m_dataSet->State();
    // The state is checked before anything is stored, so a failed set leaves the row unchanged.
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        Fail(QStringLiteral("a tábla nincs szerkesztő vagy bővítő állapotban"));
    m_dataSet->m_values[m_index] = RowStore::Normalize(m_def, value);
}

void TField::SetAsString(const QString &value)
{
    SetValue(QVariant(value));
}

void TField::SetAsInteger(qint64 value)
{
    SetValue(QVariant(value));
}

void TField::SetAsFloat(double value)
{
    SetValue(QVariant(value));
}

void TField::SetAsDateTime(TDateTime value)
{
    SetValue(QVariant(value));
}

void TField::SetAsBoolean(bool value)
{
    SetValue(QVariant(value));
}

void TField::Clear()
{
    SetValue(QVariant());
}

void TField::Fail(const QString &what) const
{
    throw EDatabaseError(QStringLiteral("%1 mező: %2").arg(m_def.Name, what));
}

/*
 * Holds a table's column and index definitions. It names the column types, tells which types are
 * stored as numbers, and keeps lists of field and index definitions. Both lists are looked up by
 * name without regard to case, and an empty index name stands for the primary index. Each lookup
 * scans in order and stops at the first match, so with duplicate names the earlier entry wins.
 */
#include "fielddefs.h"

QString FieldTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString: return QStringLiteral("Char");
    case TFieldType::ftSmallint: return QStringLiteral("Smallint");
    case TFieldType::ftInteger: return QStringLiteral("Integer");
    case TFieldType::ftAutoInc: return QStringLiteral("AutoInc");
    case TFieldType::ftFloat: return QStringLiteral("Numeric");
    case TFieldType::ftDate: return QStringLiteral("Date");
    case TFieldType::ftDateTime: return QStringLiteral("Timestamp");
    case TFieldType::ftBoolean: return QStringLiteral("Boolean");
    case TFieldType::ftMemo: return QStringLiteral("Blob");
    }
    // A value outside the listed enumerators gets an empty name.
    return QString();
}

bool IsNumericType(TFieldType type)
{
    // Boolean, date and timestamp columns count as numeric as well.
    return type != TFieldType::ftString && type != TFieldType::ftMemo;
}

void TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    // Only Char columns keep a size, so Add("Code", ftInteger, 10) stores 0.
    m_defs.append(TFieldDef{name, type, type == TFieldType::ftString ? size : 0, required});
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[i];
}

QStringList TIndexDef::FieldList() const
{
    QStringList result;
    // "Name; Date;" gives Name and Date. Empty pieces are dropped before trimming.
    for (const QString &part : Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.append(part.trimmed());
    return result;
}

void TIndexDefs::Add(const QString &name, const QString &fields, TIndexOptions options)
{
    m_defs.append(TIndexDef{name, fields, options});
}

int TIndexDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_defs.size(); ++i) {
        const TIndexDef &def = m_defs[i];
        // An empty name matches the first index flagged ixPrimary, whatever that index's own Name
        // is.
        if (name.isEmpty() ? def.IsPrimary() : def.Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TIndexDef *TIndexDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[i];
}

const TIndexDef *TIndexDefs::Primary() const
{
    return Find(QString());
}

void TIndexDefs::Remove(const QString &name)
{
    const int i = IndexOf(name);
    // Only the first index with that name, or the primary index for an empty name, is removed.
    if (i >= 0)
        m_defs.removeAt(i);
}

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Column types of the tables, as the old table files declared them.
enum class TFieldType {
    ftString,   // Char(n): at most n characters, blank stored as ''
    ftSmallint, // 16-bit signed
    ftInteger,  // 32-bit signed
    ftAutoInc,  // numbered by the engine, never reused
    ftFloat,    // Numeric: a double
    ftDate,     // day number
    ftDateTime, // timestamp: day number with fraction
    ftBoolean,
    ftMemo      // Blob(n,1): text of any length
};

QString FieldTypeName(TFieldType type);
bool IsNumericType(TFieldType type);  // stored as a number (every type but Char and memo)

struct TFieldDef
{
    QString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;  // characters of a Char column; 0 otherwise
    bool Required = false;
};

class TFieldDefs
{
public:
    void Clear() { m_defs.clear(); }
    void Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    int Count() const { return m_defs.size(); }
    const TFieldDef &operator[](int i) const { return m_defs[i]; }
    // Case-insensitive; -1 when absent.
    int IndexOf(const QString &name) const;
    const TFieldDef *Find(const QString &name) const;
    const QVector<TFieldDef> &Items() const { return m_defs; }

private:
    QVector<TFieldDef> m_defs;
};

enum TIndexOption {
    ixPrimary = 1,
    ixUnique = 2,
    ixCaseInsensitive = 4,
};
using TIndexOptions = int;

struct TIndexDef
{
    QString Name;     // empty for the primary index
    QString Fields;   // field names separated by ';'
    TIndexOptions Options = 0;

    QStringList FieldList() const;
    bool IsPrimary() const { return Options & ixPrimary; }
    bool IsCaseInsensitive() const { return Options & ixCaseInsensitive; }
};

class TIndexDefs
{
public:
    void Clear() { m_defs.clear(); }
    void Add(const QString &name, const QString &fields, TIndexOptions options);
    int Count() const { return m_defs.size(); }
    const TIndexDef &operator[](int i) const { return m_defs[i]; }
    // Case-insensitive; an empty name finds the primary index. -1 when absent.
    int IndexOf(const QString &name) const;
    const TIndexDef *Find(const QString &name) const;
    const TIndexDef *Primary() const;
    void Remove(const QString &name);
    const QVector<TIndexDef> &Items() const { return m_defs; }

private:
    QVector<TIndexDef> m_defs;
};

/*
 * Manages a dataset's field objects and their lookup. BuildFields makes one TField per definition
 * and sizes the row values to match, and ClearFields empties both. Lookups by index or name return
 * the TField pointers the dataset owns, and Fields and FieldByName throw EDatabaseError when
 * nothing matches. A name lookup first tries an exact, case-sensitive match among first-of-name
 * fields, then falls back to the definitions' case-insensitive IndexOf.
 */
#include "dataset.h"

#include "dberror.h"

TField *TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Nincs %1. mező").arg(index));
    return m_fields[size_t(index)].get();
}

template <class Name>
TField *TDataSet::FindExactly(const Name &name) const
{
    const int count = FieldCount();
    for (int step = 1; step <= count; ++step) {
        // The scan starts after the field found last and wraps around. With 4 fields and
        // m_lastFound 2, it tests 3, 0, 1, 2. With no fields the loop never runs, so there is no
        // modulo by zero.
        const int i = (m_lastFound + step) % count;
        // Only first-of-name fields qualify, so a later field whose name repeats an earlier one is
        // never returned, which matches what IndexOf would answer.
        if (m_firstOfName[size_t(i)] && m_fieldDefs[i].Name == name) {
            m_lastFound = i;
            return m_fields[size_t(i)].get();
        }
    }
    return nullptr;
}

TField *TDataSet::FindField(const QString &name) const
{
    if (TField *field = FindExactly(name))
        return field;
    // Reached for spellings that differ in case, or for names not present at all.
    const int i = m_fieldDefs.IndexOf(name);
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

TField *TDataSet::FindField(QLatin1String name) const
{
    if (TField *field = FindExactly(name))
        return field;
    const int i = m_fieldDefs.IndexOf(QString(name));
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        FailUnknown(name);
    return field;
}

TField *TDataSet::FieldByName(QLatin1String name) const
{
    TField *field = FindField(name);
    if (!field)
        FailUnknown(QString(name));
    return field;
}

void TDataSet::FailUnknown(const QString &name)
{
    throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(name));
}

void TDataSet::BuildFields(const TFieldDefs &defs)
{
    m_fieldDefs = defs;
    m_fields.clear();
    m_firstOfName.clear();
    m_lastFound = -1;
    for (int i = 0; i < defs.Count(); ++i) {
        m_fields.push_back(std::make_unique<TField>(this, i, defs[i]));
        // True only where no earlier definition has the same name, ignoring case.
        m_firstOfName.push_back(defs.IndexOf(defs[i].Name) == i);
    }
    // One null value per field, in field order.
    m_values = QVector<QVariant>(defs.Count());
}

void TDataSet::ClearFields()
{
    m_fields.clear();
    m_firstOfName.clear();
    m_lastFound = -1;
    m_fieldDefs.Clear();
    m_values.clear();
}

#pragma once

#include "field.h"
#include "fielddefs.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What tables and query results share: the fields of the current row and the state.
class TDataSet
{
public:
    TDataSet() = default;
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;
    virtual ~TDataSet() = default;

    TDataSetState State() const { return m_state; }
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const;
    // Throws EDatabaseError when there is no such field.
    TField *FieldByName(const QString &name) const;
    TField *FindField(const QString &name) const;
    // The same for a name given as Latin-1 text, compared without making a QString of it.
    TField *FieldByName(QLatin1String name) const;
    TField *FindField(QLatin1String name) const;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    virtual int RecordCount() = 0;
    bool IsEmpty() { return RecordCount() == 0; }

protected:
    friend class TField;
    void BuildFields(const TFieldDefs &defs);
    void ClearFields();
    void SetState(TDataSetState state) { m_state = state; }
    // The values of the current row, in field order; null when there is no current row.
    QVector<QVariant> m_values;

private:
    template <class Name>
    TField *FindExactly(const Name &name) const;
    [[noreturn]] static void FailUnknown(const QString &name);

    TFieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    // The fields that are the first to answer to their own name. A name spelt exactly as one of
    // them is found by comparing from the field after the one found last, as the lookups of a
    // row mostly come in field order; any other spelling is looked up without regard to case.
    std::vector<bool> m_firstOfName;
    mutable int m_lastFound = -1;
    TDataSetState m_state = TDataSetState::dsInactive;
};

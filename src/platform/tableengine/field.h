#pragma once

#include "datetime.h"
#include "fielddefs.h"

#include <QString>
#include <QVariant>

class TDataSet;

// One column of a dataset's current row.
class TField
{
public:
    TField(TDataSet *dataSet, int index, const TFieldDef &def)
        : m_dataSet(dataSet), m_index(index), m_def(def) {}

    QString FieldName() const { return m_def.Name; }
    TFieldType DataType() const { return m_def.DataType; }
    int Size() const { return m_def.Size; }
    int Index() const { return m_index; }
    const TFieldDef &Def() const { return m_def; }

    // Blank text, or no value.
    bool IsNull() const;
    QVariant Value() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Setting needs the dataset in edit or insert state; the value is checked and converted
    // to the column's type at once.
    void SetValue(const QVariant &value);
    void SetAsString(const QString &value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);
    void Clear();

private:
    [[noreturn]] void Fail(const QString &what) const;

    TDataSet *m_dataSet;
    int m_index;
    TFieldDef m_def;
};

// The program's number text: up to 15 significant digits, decimal comma.
QString FloatToStr(double value);

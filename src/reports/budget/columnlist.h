#pragma once

#include <QString>
#include <QStringList>

// A column list split once into its items, for a run that matches every column of a chart
// against it: Contains answers exactly as TParam::IsInColumnList(list, code) - a code matches
// an item it begins with, an empty item (a leading or doubled comma) matches every code, and
// the trailing comma a drop leaves adds no item - without taking the text apart per code.
class TColumnList
{
public:
    explicit TColumnList(const QString &list);

    bool Contains(const QString &code) const;

private:
    QStringList m_items;
};

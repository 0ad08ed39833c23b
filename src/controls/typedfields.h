#pragma once

#include <QObject>
#include <QSet>

class QLineEdit;

// Which fields of a form still hold the value of the stored record they were filled from. A
// form that opens a stored record for a change (an entry, a posted row, a master-data row)
// fills its fields and calls HoldStored; from then on a field counts as typed once anything
// puts another text into it: the user's keys, F2, an arrow key onto a row of its list, a drop, a
// pick, or a check that fills it for the user. A field still holding its stored value is left
// as it stands: Enter takes no row of its list, and nothing the field's check would fill
// elsewhere is filled, so that a record walked with Enter and stored again is unchanged.
//
// A new record holds nothing stored: every field counts as typed (TypeAll).
class TTypedFields final : public QObject
{
public:
    explicit TTypedFields(QObject *parent = nullptr) : QObject(parent) {}

    // Follows the field's text from now on; a field is watched once.
    void Watch(QLineEdit *field);
    // Every watched field holds the stored value it shows.
    void HoldStored();
    // No field holds a stored value.
    void TypeAll();
    // A value put in for the user that may be the text the field already held (F2, an arrow
    // key onto the row the list stood on, a drop of the same code).
    void Typed(const QObject *field);
    // The field is watched and still holds its stored value.
    bool HoldsStored(const QObject *field) const;

private:
    QSet<const QObject *> m_watched;
    QSet<const QObject *> m_holding;
};

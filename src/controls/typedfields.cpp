#include "typedfields.h"

#include <QLineEdit>

void TTypedFields::Watch(QLineEdit *field)
{
    if (!field || m_watched.contains(field))
        return;
    m_watched.insert(field);
    const auto typed = [this, field] { Typed(field); };
    // textEdited also comes with a text that did not change: the user's key, the edit's F2.
    connect(field, &QLineEdit::textChanged, this, typed);
    connect(field, &QLineEdit::textEdited, this, typed);
    connect(field, &QObject::destroyed, this, [this, field] {
        m_watched.remove(field);
        m_holding.remove(field);
    });
}

void TTypedFields::HoldStored()
{
    m_holding = m_watched;
}

void TTypedFields::TypeAll()
{
    m_holding.clear();
}

void TTypedFields::Typed(const QObject *field)
{
    m_holding.remove(field);
}

bool TTypedFields::HoldsStored(const QObject *field) const
{
    return field && m_holding.contains(field);
}

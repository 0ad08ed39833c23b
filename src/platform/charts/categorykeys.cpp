#include "categorykeys.h"

#include <QHash>

QStringList UniqueCategoryKeys(const QStringList &labels)
{
    constexpr QChar ZeroWidthSpace(0x200B);
    QHash<QString, int> repeats;
    QStringList keys;
    keys.reserve(labels.size());
    for (const QString &label : labels) {
        QString key = label;
        // A typed label may end in zero-width spaces already: loop until the key is new.
        while (repeats.contains(key))
            key = label + QString(++repeats[label], ZeroWidthSpace);
        repeats.insert(key, 0);
        keys.append(key);
    }
    return keys;
}

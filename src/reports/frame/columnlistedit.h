#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Typing and dropping the column lists of the listing definitions ("51,52,"): what the
// monthly summary's and the budget linkage's editors check alike.
namespace ColumnListEdit {

// A list with an empty item other than the trailing one a drop leaves ("51,,52", ",51"):
// such an item would sum every column into the line.
bool HasEmptyItem(const QString &list);

// True, with a warning shown, when one of the lists has an empty item.
bool RefuseEmptyItems(const QStringList &lists);

// A column dropped on a list: the list with the code and a comma added; nothing (with a
// message) when the list would pass its width in characters.
std::optional<QString> DropOnList(const QString &list, const QString &code, int width);

} // namespace ColumnListEdit

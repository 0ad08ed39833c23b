#pragma once

#include <QString>

// How a listing's column list is typed beside its column picker.

// The item being typed: what follows the last comma, trimmed.
QString LastColumnItem(const QString &text);

// The text with a picked column code appended: after a comma unless the trimmed text is empty
// or already ends with one.
QString AppendColumnCode(const QString &text, const QString &code);

#pragma once

#include <QString>

// The one rule for the names of archive entries that are written to disk: a plain base name.
namespace ZipNames {
// One path component only: not empty, no "/" or "\", no "..", no drive prefix (":"), no
// control characters. Such a name written under a directory stays inside it.
bool IsPlainBaseName(const QString &name);
} // namespace ZipNames

#pragma once

#include <QStringList>

// True when every text can be stored in the tables' code page (1250); otherwise names the
// first character that cannot in a warning and gives false. Every window that stores typed
// texts asks this before it writes.
bool TextsStorable(const QStringList &texts);

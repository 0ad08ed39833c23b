#pragma once

#include <QApplication>
#include <QCursor>

// Shows the hourglass for its lifetime. Guards nest: the cursor comes back when the outermost
// one ends.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

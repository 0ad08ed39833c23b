#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QKeyEvent;
class QWidget;
class TTable;

// Keyboard handling shared by the edit windows.

// The focusable controls inside container, in tab order, each followed by the focusable
// controls nested in it: the flat list RemoveNestedTabStops prepares for FocusNextControl.
QList<QWidget *> GetTabOrderList(QWidget *container);

// After each control of the list, deletes right behind it as many entries as the control has
// in its own tab-order list, so that only the outermost tab stops remain and a control's
// index is its tab order.
void RemoveNestedTabStops(QList<QWidget *> &tabList);

// Focuses the first enabled and visible control after control in tabList; false when control
// is the last one, is not in the list, or no later control can take the focus.
bool FocusNextControl(QWidget *control, const QList<QWidget *> &tabList);

// kind 'H': the trimmed text is a month number, a whole number from 0 to 12; kind 'D': the
// text is a date ("yyyy.mm.dd"), optionally followed by a time ("hh:nn" or "hh:nn:ss"); any
// other kind: true.
bool IsValidTypedText(const QString &text, QChar kind);

// Down, Up, Page Up and Page Down: the keys that move a table's row.
bool IsTableMoveKey(int key);

// Down: next row, Up: previous row, Page Up: first row, Page Down: last row; other keys
// nothing. The table must be browsing.
void NavigateTableByKey(TTable &table, int key);

// The character a key press types, as the edits' key filters see it: Enter 13, Backspace 8,
// Escape 27, Ctrl+letter its control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), otherwise the
// printable character typed; a null character for keys that type nothing (arrows, function
// keys, Delete).
QChar KeyChar(const QKeyEvent &event);

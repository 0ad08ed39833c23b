/*
 * Helpers for the edit windows' keyboard work. They build and prune tab-order lists so the focus
 * can move to the next control, check typed month and date texts, map the four row-moving keys
 * onto table navigation, and turn a key event into the one character the edits' key filters
 * expect. GetTabOrderList and then RemoveNestedTabStops prepare the list that FocusNextControl
 * takes.
 */
#include "keyboard.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

#include <QKeyEvent>
#include <QTime>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int MaxMonth = 12;

bool IsTimeText(const QString &text)
{
    // Hours and minutes, with seconds optional, each may be one digit: "9:5" passes and "25:00"
    // does not.
    for (const QString &format : {QStringLiteral("h:m:s"), QStringLiteral("h:m")}) {
        if (QTime::fromString(text, format).isValid())
            return true;
    }
    return false;
}

bool IsDateTimeText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The text splits at its first space, and any extra spaces before the time are trimmed off.
    const int space = trimmed.indexOf(u' ');
    // Only whether the date parses counts; the parsed value is thrown away.
    TDateTime date = 0;
    if (space < 0)
        return DateTimeUtil::TryStrToDate(trimmed, date);
    return DateTimeUtil::TryStrToDate(trimmed.left(space), date) && IsTimeText(trimmed.mid(space + 1).trimmed());
}

bool IsMonthText(const QString &text)
{
    bool ok = false;
    // An empty or non-numeric text leaves ok false; "13" and "-1" fail the range.
    const int month = text.trimmed().toInt(&ok);
    return ok && month >= 0 && month <= MaxMonth;
}

// The entry of the list that stands for control: the control itself or the tab stop it is
// nested in.
int TabOrderOf(QWidget *control, const QList<QWidget *> &tabList)
{
    // Walking up through the parents maps a child of a composite tab stop onto that stop's entry.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        const int index = tabList.indexOf(w);
        if (index >= 0)
            return index;
    }
    return -1;
}

} // namespace

QList<QWidget *> GetTabOrderList(QWidget *container)
{
    QList<QWidget *> list;
    // The focus chain is circular, so the walk ends on coming back to container or on a null link.
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            list.append(w);
    }
    return list;
}

void RemoveNestedTabStops(QList<QWidget *> &tabList)
{
    for (int i = 0; i < tabList.size(); ++i) {
        // Nested controls follow their container in the list. With [A, A1, A2, B] and A owning two
        // stops, i=0 removes min(2, 3)=2 entries, which leaves [A, B].
        const qsizetype nested = std::min(GetTabOrderList(tabList[i]).size(), tabList.size() - i - 1);
        tabList.remove(i + 1, nested);
    }
}

bool FocusNextControl(QWidget *control, const QList<QWidget *> &tabList)
{
    const int index = TabOrderOf(control, tabList);
    // The last entry has no successor, and the search does not wrap around to the first control.
    if (index < 0 || index >= tabList.size() - 1)
        return false;
    for (int i = index + 1; i < tabList.size(); ++i) {
        QWidget *next = tabList[i];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool IsValidTypedText(const QString &text, QChar kind)
{
    if (kind == u'H')
        return IsMonthText(text);
    if (kind == u'D')
        return IsDateTimeText(text);
    return true;
}

bool IsTableMoveKey(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

void NavigateTableByKey(TTable &table, int key)
{
    switch (key) {
    case Qt::Key_Down: table.Next(); break;
    case Qt::Key_Up: table.Prior(); break;
    case Qt::Key_PageUp: table.First(); break;
    case Qt::Key_PageDown: table.Last(); break;
    default: break;
    }
}

QChar KeyChar(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Requiring no Alt lets Ctrl+Alt characters (AltGr) fall through to their typed text. Ctrl+C
    // gives Key_C - Key_A + 1 = 3.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event.key() >= Qt::Key_A
        && event.key() <= Qt::Key_Z)
        return QChar(event.key() - Qt::Key_A + 1);
    const QString text = event.text();
    // A non-printable text such as Tab gives a null character, so the edit hands the key to
    // QLineEdit.
    return text.isEmpty() || !text.front().isPrint() ? QChar() : text.front();
}

/*
 * Starts a drag of a grid's current row, and limits edits to digits. The filter on the grid's
 * viewport remembers where a left press happened. A release clears that, and so does a move past
 * the drag distance. Such a move starts a copy drag carrying the callback's text, but only if
 * `canStart` allows it. The digit rule is a regular-expression validator, and code edits also get
 * a character set and a fixed width.
 */
#include "masterdata/family/rowdrag.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

TRowDrag::TRowDrag(TMDBGrid *grid, std::function<bool()> canStart, std::function<QString()> text)
    : QObject(grid), m_grid(grid), m_canStart(std::move(canStart)), m_text(std::move(text))
{
    // An item view receives its mouse events on its viewport, so the filter goes there. It is
    // parented to the grid and lives as long as the grid does.
    grid->viewport()->installEventFilter(this);
}

bool TRowDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press of any other button clears the flag, so only a left press can lead to a drag.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressedAt = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The distance is measured in steps along the axes. For example, a press at (10,10) and a
        // move to (13,12) gives 3+2 = 5.
        if ((mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            // The flag is cleared before `canStart` is asked, so a refused drag is not asked again
            // on every later move until the next press.
            m_pressed = false;
            if (m_canStart()) {
                auto *drag = new QDrag(m_grid);
                auto *data = new QMimeData;
                data->setText(m_text());
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
                // Consuming the move keeps the grid from also treating it as a selection drag.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void AcceptDigitsOnly(QLineEdit &edit)
{
    // `*` also allows empty text. The validator is owned by the edit and rejects pasted non-digits
    // as well as typed ones.
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

TChEdit *NewCodeEdit(const QString &name, int maxLength, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->SetCharSet(QStringLiteral("0123456789"));
    AcceptDigitsOnly(*edit);
    // The width is ten zero-digits whatever `maxLength` is.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    return edit;
}

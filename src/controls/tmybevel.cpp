/*
 * Paints a two-colour bevel in one of seven shapes on a plain widget. The setters store a colour,
 * shape or style and schedule a repaint. paintEvent takes the style to choose which colour goes on
 * the top and left edges, then draws the shape with the two helpers above it. Every line is one
 * pixel wide and stops one pixel short of its end point.
 */
#include "tmybevel.h"

#include <QPainter>

namespace {

constexpr int DefaultSize = 50;

// A line from `from` up to, but not including, `to`, as the old canvas drew lines: one pixel
// wide, horizontal or vertical.
void DrawLine(QPainter &painter, const QColor &color, QPoint from, QPoint to)
{
    if (from == to)
        return;
    // The step is the sign of each direction: from (0,0) to (50,0) gives (1,0), so the pen stops
    // at (49,0). Without the early return, equal points would still paint one pixel.
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    painter.setPen(QPen(color, 1));
    painter.drawLine(from, to - step);
}

// The left and top edges of the rectangle with the corners (left, top) and (right, bottom) in
// the first colour, the right and bottom edges in the second.
void DrawBevelRect(QPainter &painter, QRect corners, const QColor &first, const QColor &second)
{
    const QPoint topLeft(corners.left(), corners.top());
    const QPoint topRight(corners.right(), corners.top());
    const QPoint bottomLeft(corners.left(), corners.bottom());
    const QPoint bottomRight(corners.right(), corners.bottom());
    // Each edge leaves out its end corner, which is where the next edge starts, so every corner
    // pixel is painted exactly once.
    DrawLine(painter, first, bottomLeft, topLeft);
    DrawLine(painter, first, topLeft, topRight);
    DrawLine(painter, second, topRight, bottomRight);
    DrawLine(painter, second, bottomRight, bottomLeft);
}

} // namespace

TMyBevel::TMyBevel(QWidget *parent)
    : QWidget(parent),
      m_loveredColor(203, 210, 221),
      m_highLineColor(86, 106, 136)
{
    resize(DefaultSize, DefaultSize);
}

void TMyBevel::SetLoveredColor(const QColor &color)
{
    m_loveredColor = color;
    update();
}

void TMyBevel::SetHighLineColor(const QColor &color)
{
    m_highLineColor = color;
    update();
}

void TMyBevel::SetShape(TBevelShape shape)
{
    // Shape and style skip the repaint when the value is unchanged; the colour setters always
    // repaint.
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void TMyBevel::SetStyle(TBevelStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void TMyBevel::paintEvent(QPaintEvent *)
{
    const bool lowered = m_style == TBevelStyle::bsLowered;
    const QColor first = lowered ? m_loveredColor : m_highLineColor;
    const QColor second = lowered ? m_highLineColor : m_loveredColor;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    switch (m_shape) {
    case TBevelShape::bsBox:
        DrawBevelRect(painter, QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), first, second);
        break;
    case TBevelShape::bsFrame:
        // The second-colour rectangle sits one pixel right and down, and the first-colour one is
        // drawn over it, so the first colour wins where the two cross.
        DrawBevelRect(painter, QRect(QPoint(1, 1), QPoint(w - 1, h - 1)), second, second);
        DrawBevelRect(painter, QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), first, first);
        break;
    case TBevelShape::bsTopLine:
        // Because the end point is excluded, an end of w covers columns 0..w-1, the full width.
        // The bottom and right lines use the last two rows or columns.
        DrawLine(painter, first, {0, 0}, {w, 0});
        DrawLine(painter, second, {0, 1}, {w, 1});
        break;
    case TBevelShape::bsBottomLine:
        DrawLine(painter, first, {0, h - 2}, {w, h - 2});
        DrawLine(painter, second, {0, h - 1}, {w, h - 1});
        break;
    case TBevelShape::bsLeftLine:
        DrawLine(painter, first, {0, 0}, {0, h});
        DrawLine(painter, second, {1, 0}, {1, h});
        break;
    case TBevelShape::bsRightLine:
        DrawLine(painter, first, {w - 2, 0}, {w - 2, h});
        DrawLine(painter, second, {w - 1, 0}, {w - 1, h});
        break;
    case TBevelShape::bsSpacer:
        break;
    }
}

/*
 * Paints the main window's background: a white fill, the logo centred on the main window's client
 * area, a version line and, for an open company, its name. Positions come from the frame size, not
 * from the repainted area, so every partial repaint puts the logo at the same place. The static
 * helpers make the texts and the rounding testable on their own.
 */
#include "backgroundpainter.h"

#include <QFont>
#include <QPainter>

namespace {

// Both offsets are measured from the logo's top-left corner.
constexpr int StatusBarAllowance = 25;
constexpr QPoint VersionOffset(6, 210);
constexpr QPoint CompanyOffset(0, 255);
constexpr int VersionPointSize = 8;
constexpr int CompanyPointSize = 12;

void DrawTextAt(QPainter &painter, const QPoint &topLeft, const QFont &font, int pointSize,
                const QString &text)
{
    QFont sized = font;
    sized.setPointSize(pointSize);
    painter.setFont(sized);
    // A 1×1 rectangle with TextDontClip pins the text's top-left corner and lets the text run at
    // its full width.
    painter.drawText(QRect(topLeft, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     text);
}

} // namespace

TBackgroundPainter::TBackgroundPainter(const QImage &logo)
    : m_logo(logo)
{
}

void TBackgroundPainter::Paint(QPainter &painter, const QRect &area, const QSize &frameClient,
                               const QFont &windowFont, const QString &companyName) const
{
    painter.fillRect(area, Qt::white);
    const QPoint logoAt = LogoPosition(frameClient, m_logo.size());
    painter.drawImage(logoAt, m_logo);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);
    DrawTextAt(painter, logoAt + VersionOffset, windowFont, VersionPointSize, VersionLine());
    const QString companyLine = CompanyLine(companyName);
    if (!companyLine.isEmpty())
        DrawTextAt(painter, logoAt + CompanyOffset, windowFont, CompanyPointSize, companyLine);
}

QString TBackgroundPainter::VersionLine()
{
    return QStringLiteral("Kelvar Win32 2.14.1.15");
}

QString TBackgroundPainter::CompanyLine(const QString &companyName)
{
    const QString name = companyName.trimmed();
    if (name.isEmpty())
        return QString();
    return QStringLiteral("A megnyitott cég neve: ") + name;
}

QPoint TBackgroundPainter::LogoPosition(const QSize &frameClient, const QSize &logo)
{
    // Example: an 800×600 client with a 400×300 logo gives x = 400/2 = 200, and y from 600−300−25
    // = 275 gives 137.5, rounded to the even 138.
    return QPoint(HalfToEven(frameClient.width() - logo.width()),
                  HalfToEven(frameClient.height() - logo.height() - StatusBarAllowance));
}

int TBackgroundPainter::HalfToEven(int value)
{
    // Also holds for negative values, as when the logo is larger than the window: −3 & 1 is 1, so
    // floorHalf = −4/2 = −2, which is even, so −1.5 becomes −2.
    const int floorHalf = (value - (value & 1)) / 2;
    if ((value & 1) == 0)
        return floorHalf;
    // Exactly between floorHalf and floorHalf + 1: take the even one.
    return (floorHalf & 1) == 0 ? floorHalf : floorHalf + 1;
}

#include "captionwidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {

// The window icon and the minimise, maximise and close buttons, each about a title bar high.
constexpr int FrameButtonCount = 4;
constexpr int TitleMargins = 24;

} // namespace

int CaptionWidth(const QString &caption)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int buttonSize = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + FrameButtonCount * buttonSize
           + TitleMargins;
}

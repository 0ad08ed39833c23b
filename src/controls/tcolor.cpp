#include "tcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr quint32 SystemColorFlag = 0x80000000u;

struct SystemColor
{
    int Number;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The system colours of the old desktop and the palette roles that play their parts.
constexpr SystemColor SystemColors[] = {
    {2, QPalette::Active, QPalette::Highlight},          // active caption
    {3, QPalette::Inactive, QPalette::Highlight},        // inactive caption
    {4, QPalette::Active, QPalette::Window},             // menu
    {5, QPalette::Active, QPalette::Base},               // window
    {7, QPalette::Active, QPalette::WindowText},         // menu text
    {8, QPalette::Active, QPalette::Text},               // window text
    {9, QPalette::Active, QPalette::HighlightedText},    // caption text
    {12, QPalette::Active, QPalette::Dark},              // application workspace
    {13, QPalette::Active, QPalette::Highlight},         // highlight
    {14, QPalette::Active, QPalette::HighlightedText},   // highlighted text
    {15, QPalette::Active, QPalette::Button},            // button face
    {16, QPalette::Active, QPalette::Dark},              // button shadow
    {17, QPalette::Disabled, QPalette::Text},            // grey text
    {18, QPalette::Active, QPalette::ButtonText},        // button text
    {20, QPalette::Active, QPalette::Light},             // button highlight
    {21, QPalette::Active, QPalette::Shadow},            // dark shadow
    {22, QPalette::Active, QPalette::Midlight},          // light
    {23, QPalette::Active, QPalette::ToolTipText},       // info text
    {24, QPalette::Active, QPalette::ToolTipBase},       // info background
};

} // namespace

QColor ColorFromTColor(int color)
{
    const quint32 value = quint32(color);
    if (!(value & SystemColorFlag))
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    const int number = int(value & 0xFF);
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColor &system : SystemColors) {
        if (system.Number == number)
            return palette.color(system.Group, system.Role);
    }
    return palette.color(QPalette::Active, QPalette::Window);
}

int TColorFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

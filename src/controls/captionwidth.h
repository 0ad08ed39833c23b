#pragma once

class QString;

// The width a window needs so that the window manager shows `caption` whole in its title bar:
// the text in a bold title font, and room for the window icon and the frame's buttons.
int CaptionWidth(const QString &caption);

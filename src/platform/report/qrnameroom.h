#pragma once

#include "platform/report/qrspacedtext.h"
#include "platform/report/qrsurfacefonts.h"

namespace QRTextSpacing {

// A name too close to a figure of its line goes to the room the figures leave it, nearest its
// glyphs' middle, and never over a name whose glyphs it stood clear of; within that room it goes
// where it runs into no name at all, if its first letter fits there. Moved first, then drawn
// smaller, then cut, the least gap taken at the size it is drawn; cut to nothing when the room
// holds not even its first letter at the smallest size.
void ClearOfFigures(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts);

// A name that lost letters takes back as many as fit where it may stand, the least gap at the
// size it is drawn clear of every other text of its line as they now stand: whatever was given
// away to names that later yielded themselves comes back. Returns whether it took any back.
bool TakeBackLetters(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts);

} // namespace QRTextSpacing

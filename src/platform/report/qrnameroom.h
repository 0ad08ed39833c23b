#pragma once

#include "platform/report/qrspacedtext.h"
#include "platform/report/qrsurfacefonts.h"

namespace QRTextSpacing {

// A name too close to a figure of its line goes to the room the figures leave it, and within
// that room where it runs into no name it stood clear of: moving it makes room for it, not a
// new clash (names already too close share later). Moved first, then drawn smaller, then cut;
// cut to nothing when the figures leave its box no room for its first character.
void ClearOfFigures(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts);

} // namespace QRTextSpacing

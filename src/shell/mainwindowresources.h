#pragma once

#include <QtGlobal>

// The logo and the tool-button glyphs live in a static library: register them before the
// first use, or the linker may leave them out. Registering again is harmless.
inline void InitMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

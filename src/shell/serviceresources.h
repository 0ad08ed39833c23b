#pragma once

#include <QtGlobal>

// The about picture and the help pages live in a static library: register them before the
// first use, or the linker may leave them out. Registering again is harmless.
inline void InitServiceResources()
{
    Q_INIT_RESOURCE(services);
}

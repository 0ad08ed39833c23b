#pragma once

// Sets up the table engine's session from the settings (Kini): net directory, private
// directory and the Paradox driver's language driver, with the session closed and reopened
// around it. Run once per program start, before the company register is opened. A private
// directory the engine refuses is replaced in Kini->Tmp by the one the session already has,
// silently; any other engine error (EDatabaseError) reaches the caller.
void ConfigureBde();

#pragma once

// Sets up the table engine's session from the settings (Kini): net directory, private
// directory and the Paradox driver's language driver, with the session closed and reopened
// around it. Run once per program start, before the company register is opened. A private
// directory the engine refuses, or one that is not private to the user, is replaced in
// Kini->Tmp by the one the session already has, or by a fresh private one when the session has
// none: the session never goes on without one. Nothing is shown; any other engine error
// (EDatabaseError) reaches the caller.
void ConfigureBde();

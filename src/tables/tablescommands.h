#pragma once

#include "sheetrun.h"

class TfrmMain;

// Gives the "&Táblázatok" submenu its command: each item opens the table window on its table
// of the open year. output writes an evaluated table (by default the preview window's
// outputs); an empty one leaves "&Lista" disabled. "&Grafikus kimutatások" gets its command
// too: the graph window over the open year.
void RegisterTablesCommands(TfrmMain &window);
void RegisterTablesCommands(TfrmMain &window, TSheetWriter output);

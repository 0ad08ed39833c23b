#pragma once

#include "sheetrun.h"

class TfrmMain;

// Gives the "&Táblázatok" submenu its command: each item opens the table window on its table
// of the open year. output writes an evaluated table; without it "&Lista" stays disabled.
void RegisterTablesCommands(TfrmMain &window, TSheetOutput output = {});

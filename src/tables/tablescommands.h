#pragma once

class TfrmMain;

// Gives the "&Táblázatok" submenu its command: each item opens the table window on its table
// of the open year.
void RegisterTablesCommands(TfrmMain &window);

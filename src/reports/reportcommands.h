#pragma once

class TfrmMain;

// Gives the main menu's "Listák" items the commands of the listing windows, which the shell
// cannot include.
void RegisterReportCommands(TfrmMain &window);

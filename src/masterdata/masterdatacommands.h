#pragma once

class TfrmMain;

// Gives the main menu the commands of the master-data windows, which the shell cannot include.
void RegisterMasterDataCommands(TfrmMain &window);

#pragma once

class TfrmMain;

// Gives the main menu the commands of the journal entry windows: "Könyvelés", "Nyitó értékek
// könyvelése" and "Archív adatok karbantartása".
void RegisterJournalCommands(TfrmMain &window);

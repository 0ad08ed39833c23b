#pragma once

// The program-wide objects: ProgDir, AktCeg, Param, Kini and KozosWinTools, and the two flags
// below.

// A company is open: set after a successful login, cleared when the company is closed.
extern bool CegNyitva;
// The company dialog is showing; the company command stays disabled meanwhile.
extern bool CegnyitasAktiv;

// Sets ProgDir from the environment, creates the data root and the configuration directory,
// and creates AktCeg, Param, Kini and KozosWinTools afresh (Kini is not loaded; no window is
// set). Called once at start-up, before the main window; calling it again starts from a clean
// context. False when one of the directories cannot be created; the objects exist even then.
bool InitProgramContext();
// Frees the objects and clears ProgDir and the flags.
void FinalizeProgramContext();

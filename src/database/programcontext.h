#pragma once

// The program-wide objects: ProgDir, AktCeg, Param and Kini, and the two flags below.

// A company is open: set after a successful login, cleared when the company is closed.
extern bool CegNyitva;
// The company dialog is showing; the company command stays disabled meanwhile.
extern bool CegnyitasAktiv;

// Sets ProgDir from the environment, creates the data root and the configuration directory,
// and creates AktCeg, Param and Kini afresh (Kini is not loaded). Called once at start-up,
// before the main window; calling it again starts from a clean context. False when one of
// the directories cannot be created; the objects exist even then.
bool InitProgramContext();
// Frees the objects and clears ProgDir and the flags.
void FinalizeProgramContext();

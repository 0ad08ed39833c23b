#pragma once

class TTable;

// A nearest search past the last key leaves a table on no row. The column and code lists stay
// on their last row instead: a list on no row would disable everything that needs one, the
// field being typed in too.
void StayOnLastRow(TTable &table);

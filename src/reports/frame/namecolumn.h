#pragma once

class QTableView;
class QWidget;

// Sizes a grid's columns to their captions and the rows read so far, the name column to at
// least nameWidth, then lets its name column take the width the other columns leave, when the
// window opens and whenever it is resized (the last column no longer takes it). Returns the
// width the grid needs to show every column whole, the name too. Called again once the grid's
// columns are set anew: they come back in their default mode.
int StretchNameColumn(QTableView &grid, int column, int nameWidth = 0);

// Stretches the grid's name column as above and resizes the window, whose grid spans its
// layout, wide enough to show every column whole: never narrower than the window's size hint,
// at the height of its size hint.
void FitWindowToGrid(QWidget &window, QTableView &grid, int column, int nameWidth = 0);

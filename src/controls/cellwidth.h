#pragma once

class QTableView;

// The width of a cell of `grid` that shows a text of `chars` characters whole: each character
// as wide as a digit, as a column is sized by its field's length, and the cell's margins.
int TextCellWidth(const QTableView &grid, int chars);

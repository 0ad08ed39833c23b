#pragma once

class QComboBox;
struct TYearList;

// Shows a year list in a combo box in place of its items, with the list's current year
// chosen (none when the list has none). False when the list holds no year.
bool FillYearCombo(QComboBox &combo, const TYearList &list);

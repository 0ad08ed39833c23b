#pragma once

// The number of days of `month` in `year`: February follows the Gregorian leap years, and a
// month number outside 1 to 12 counts as a 30-day month.
int DaysInMonth(int year, int month);

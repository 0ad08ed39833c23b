#pragma once

class TUserAdat;
class TZKDB;

// The logged-in user's open year (Param->Ev) as the main window shows it.

// Status panel 1 := the login name + " Év: " + the open year.
void ShowUserYearText();

// Status panel 1 names the user and the year; an open year's parameters are loaded and the
// user tables' menu is built from them. The login ends with it.
void ShowUserYear(TZKDB &db);

// A user who has no open year yet (a new company's owner) gets year, which exists, as his:
// it is stored in his npass row and in Param, shown and loaded as the login does, and the
// menus follow at once. A user with a year keeps it; without a login nothing changes.
void AdoptFirstYear(TZKDB &db, int year);

// The logged-in user's row as just stored: his name, full name, options, colours and year
// take effect at once, the open year's parameters, the user tables' menu and the menus follow.
// The login lock (held by user number) and the rights loaded at login stay.
void AdoptStoredUser(TZKDB &db, const TUserAdat &user);

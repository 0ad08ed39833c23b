#pragma once

class QWidget;
class TZKDB;

// Checks (restamp false) or rewrites (restamp true) the record check characters of the year's
// posted rows under the busy cursor, shows the problems found in the error-list window owned
// by parent and reports the result in a message box.
void RunRecordCheck(TZKDB &db, int year, bool restamp, QWidget *parent);

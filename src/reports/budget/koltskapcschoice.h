#pragma once

#include "database/records/koltskapcsadat.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class QLineEdit;
class TTable;
class TZKDB;

// What the budget-linkage window takes from its controls for a run, without a window.
namespace KoltsKapcsChoice {

// The month field: padded to two digits with leading zeros ("" → "00", "5" → "05"); true
// from "00" to "13", compared as strings.
bool CheckMonthText(QString &text);

// The same on the window's field: the padded text goes back into it; outside "00".."13"
// message 25 ("Hibás hónap!") as a warning and the focus returns to it. True when valid.
bool CheckMonthField(QLineEdit &field);

// Every definition of the open table from its first row on, in key order, each chosen when
// its key KK00 is among the ticked ones: a check box pairs with its definition by key, so a
// definition another user added after the boxes were built is not chosen, and a box whose
// definition is gone chooses nothing.
std::vector<std::unique_ptr<TKoltsKapcsAdat>> ReadDefinitions(TZKDB &db, TTable &definitions,
                                                              const QSet<int> &ticked);

} // namespace KoltsKapcsChoice

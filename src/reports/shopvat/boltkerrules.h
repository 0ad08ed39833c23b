#pragma once

#include <QString>

// What the shop retail VAT window checks before a run, and the coefficient it keeps.

// The month of the VAT computation: padded with leading zeros to two digits, then valid from
// "00" to "12". 0 when valid, otherwise message 25 "Hibás hónap!".
quint16 CheckBoltKerMonth(QString &text);

// True for an interval of 2006 that mixes the months up to August with those from September on.
bool MixesHalvesOf2006(int year, int from, int to);

// The coefficient last typed into any shop retail VAT window of this run of the program (0 at
// the start), which the next window shows.
double RememberedBoltKerKoef();
void RememberBoltKerKoef(double koef);

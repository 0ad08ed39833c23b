#pragma once

#include <functional>
#include <vector>

class TFolyoAdat;
class TZKDB;

// The open items of nfolyo read once in the order of "hivszamidx" (partner code, document
// number, row kind), one document at a time: visit gets the rows of one partner's document,
// the invoices before the settlements. The progress bar steps per row. Throws
// std::runtime_error when nfolyo does not open.
void VisitFolyoDocuments(TZKDB &db, const std::function<void(const std::vector<TFolyoAdat> &rows)> &visit);

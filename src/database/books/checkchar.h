#pragma once

#include <QString>

class TDataSet;

// The row kinds of the record check character: each selects the columns a row's text is
// built from.
constexpr int ArcRowKind = 1;     // a posted journal row (ARC)
constexpr int NfolyoRowKind = 2;  // a partner open item (nfolyo)
constexpr int AnaRowKind = 3;     // a VAT analytics row (ANA)

// The number of 1 bits in b.
quint8 CountOneBits(quint8 b);
// One character from A (65) to y (121) made of the one bits of the text's code page 1250 bytes.
QString ComputeCheckChar(const QString &text);
// The check character of the dataset's current row, the pending edit included. Empty for an
// unknown kind or when a column cannot be read; never raises.
QString ComputeBizKod(const TDataSet &dataset, int kind);
// Sets BIZKOD of the dataset's pending row to its check character: the last step before Post,
// once every other column holds its value.
void StampBizKod(TDataSet &dataset, int kind);

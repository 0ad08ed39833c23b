#pragma once

// The VAT listings' split of a gross amount at a VAT percent: the VAT is gross × percent /
// (percent + 100) formed in extended precision and rounded to whole forints, halves to the
// even neighbour; the base is the rest of the gross and keeps its fraction. A percent of -100
// or below has no VAT share: the whole gross is base.
struct TGrossVatSplit
{
    double Vat = 0;
    double Base = 0;
};

TGrossVatSplit SplitGross(double gross, double percent);

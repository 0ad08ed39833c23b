#pragma once

// Which option controls of the economic events' window are enabled, by the list type and
// the selection type: the month options only for "Időrendben", the column options only for
// "Oszlop szerint", and of these the interval fields only with "Intervallumra", the list field
// only with "Megadott oszlopokat".
struct TGazdEsEnabling
{
    bool MonthOptions = false;   // "Havonta új oldal", "Sorszám nyomtatása"
    bool ColumnOptions = false;  // "Oszloponként új oldal", "Leválogatás típusa"
    bool Interval = false;       // " Oszlop intervallum "
    bool List = false;           // the column list

    bool operator==(const TGazdEsEnabling &) const = default;
};

TGazdEsEnabling GazdEsEnabling(bool chronological, bool byInterval);

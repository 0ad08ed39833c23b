#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/keskamatadat.h"

#include <optional>

class TDorvinDB;

// The late-payment interest rates of the company (kkamat), each valid from its start date.
namespace KesKamatRules {

inline constexpr TMessageRef DateTaken{22, TMessageIcon::Warning};    // "Erre a dátumra már van bejegyzett adat!"
inline constexpr TMessageRef BadDate{54, TMessageIcon::Warning};      // "Hibás dátum!"
inline constexpr TMessageRef DateMissing{70, TMessageIcon::Warning};  // "Dátum hiány!"

// The dialog's two texts: the start date as typed into its mask, the rate.
struct TInput
{
    QString DateText;
    QString RateText;
};

// True when nothing but the mask's blanks and dots was typed.
bool DateTextEmpty(const QString &text);
// "yyyy.mm.dd" with the mask's blanks; empty when it is no date.
std::optional<TDateTime> ParseDate(const QString &text);
// A decimal comma or point; empty when the text is no number.
std::optional<double> ParseRate(const QString &text);
// The text a start date is shown with.
QString DateText(TDateTime date);

TRecordRules<TKesedelmiKamatAdat> Rules(TDorvinDB &db);

// True when a rate starts on that date; reads the table afresh.
bool StartTaken(TDorvinDB &db, TTable &table, TDateTime date);

// Converts and stores; a text that is no date (54), an empty date (70) or a rate that is no
// number is refused with its message. A start date already taken fails the write: message 4.
bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TKesedelmiKamatAdat &snapshot, const TInput &input);

} // namespace KesKamatRules

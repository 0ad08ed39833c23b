#pragma once

#include <QString>
#include <optional>

class TSorAdat;
class TSorAdatFolyo;

// The keys of the entry window, without the window: what F2 repeats of the last stored entry.
namespace EntryKeys {

// F2 in the field with the tag: the text it takes from the last stored cash/bank entry; none
// when the field repeats nothing (or the value is one the table leaves out: an empty month or
// day, a 0 amount, percent or date). Amounts as their shortest decimal text.
std::optional<QString> RepeatedText(int tag, const TSorAdat &previous);
// The same on the invoice pages, from the last stored invoice.
std::optional<QString> RepeatedText(int tag, const TSorAdatFolyo &previous);

} // namespace EntryKeys

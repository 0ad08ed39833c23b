#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;
class QWidget;
class TChEdit;

// The month and date intervals of the listing windows. An interval is a pair of digit fields:
// the start field has tag 1, the end field tag 2.
enum class TIntervalKind {
    Month, // two digits, "00" to "13"
    Date   // "MMDD" inside the year, "0000" to "1331", never compared with the calendar
};

namespace IntervalTag {
inline constexpr int Start = 1;
inline constexpr int End = 2;
} // namespace IntervalTag

// Checks one field of an interval: its text is padded with leading zeros to the kind's width
// ("5" becomes "05", an empty field "00"), then it must lie within the kind's bounds and the
// start must not be above the end, all in plain string order. 0 when valid, otherwise the
// message of the field's tag: 42 "Hibás időintervallum kezdet!" for the start, 43 "Hibás
// időintervallum befejezés!" for the end. `other` is the pair's other field, as it stands.
quint16 CheckIntervalText(TIntervalKind kind, int tag, QString &text, const QString &other);

// The same on the fields of a window: the tested field gets its padded text; when it is not
// valid the message is shown as a warning and the focus goes back to the field. The check
// only warns; true when valid.
bool CheckIntervalField(TIntervalKind kind, QLineEdit &field, const QLineEdit &other);

// A digits-only field of an interval with its tag (a text pasted in with other characters
// is emptied when the field is left).
TChEdit *CreateIntervalEdit(TIntervalKind kind, int tag, QWidget *parent);

// Checks both fields of an interval, the start's first; each only warns.
void CheckInterval(TIntervalKind kind, QLineEdit &start, QLineEdit &end);

// The month interval's pair of fields of a window: named "chedKezdHo" and "chedVegHo"; the end
// field is checked when it is left.
void SetUpMonthFields(TChEdit &start, TChEdit &end);

// The months from and to in the month interval's fields, in two digits.
void ShowMonths(TChEdit &start, TChEdit &end, int from, int to);

// The "Kezdő hónap" and "Végső hónap" rows of the month interval's fields.
void AddMonthRows(QFormLayout &form, TChEdit *start, TChEdit *end);

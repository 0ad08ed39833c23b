#pragma once

#include <QString>
#include <QVariantList>

// The numbered messages every window reports its checks and database errors with.
inline constexpr quint16 MessageCount = 214;

// The text of message `number`; empty for 0, above MessageCount and for unused numbers.
QString GetMessageText(quint16 number);

// Fills the %s and %d placeholders of `text` with `args` in order: %s as text, %d as a whole
// number. A placeholder left without an argument is dropped. Any other '%' is plain text, and
// the arguments are never scanned for placeholders, so user text cannot change the message.
// Amounts go in as text already formatted the program's way.
QString FormatMessageText(const QString &text, const QVariantList &args);

// The text of message `number` with its placeholders filled from `args`.
QString FormatMessage(quint16 number, const QVariantList &args);

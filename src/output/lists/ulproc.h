#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The string routines of the text lists and the list forms.

// Evaluates a printer control expression of the formula language. An empty expression is
// valid and gives empty bytes. True on success; `result` then holds the value's bytes (code
// page 1250) when it is a string, and stays empty for any other kind of value. False on a
// parse or evaluation error.
bool EvalStringExpression(const QString &expr, QByteArray &result);

// n blanks; empty for n <= 0.
QString Spaces(int n);
// n copies of ch; empty for n <= 0.
QString ReplicateChar(QChar ch, int n);
// The trimmed text with "0" in front up to width; a text as long or longer stays as it is.
QString LeadingZeros(const QString &text, int width);
// Blanks up to width, in front when padLeft, behind otherwise; a longer text is kept whole.
QString PadText(const QString &text, int width, bool padLeft);
// The text centred in width columns (an odd remainder puts the extra blank behind, halves
// of the split rounding to even); a longer text is cut to its first width characters.
QString CenterText(const QString &text, int width);

// The text in the DOS code page 852, one byte per character, by a fixed table: characters
// 852 lacks become a look-alike character ("–" -> "-", "„" -> "\"") or "?". Never fails.
QByteArray ConvertToOem(const QString &text);
// The bytes of a text list line: code page 1250 when toDos is false (unrepresentable
// characters become "?"); otherwise ConvertToOem, and unless keep852 the eight 852 letters
// that code page 437 lacks become their nearest 437 letters (Ő -> Ö, Á -> A, ...).
QByteArray ConvertPrintText(const QString &text, bool toDos, bool keep852);
// ConvertPrintText onto the end of bytes.
void AppendPrintText(QByteArray &bytes, QStringView text, bool toDos, bool keep852);

#pragma once

#include <QString>

// The indentation of an XML element line at `level`: always empty, so the export files are
// written without indentation.
QString XmlIndent(int level);

// `text` followed by blanks up to `width` characters; a longer text is kept whole.
QString PadRight(const QString &text, int width);

// `path` with the directory separator ('/') appended unless it already ends in one. An empty
// path stays empty, so that it never turns into the root directory.
QString AddBackslash(const QString &path);

// `text` with ", &, ', < and > written as XML character references; everything else,
// letters beyond ASCII included, is kept as it is.
QString EscapeXmlText(const QString &text);

// Whether an item of the comma-separated `list` is a prefix of `column` (case-sensitive). An
// empty list holds nothing; an empty item (a leading comma, two commas in a row) matches every
// column; a trailing comma adds no item; blanks are not trimmed.
bool IsInColumnList(const QString &list, const QString &column);

// `text` with its first occurrence of `token` replaced by `value`: `value` goes in front of
// that occurrence, then the first occurrence of `token` in the result is removed. Unchanged
// when `token` is empty or does not occur.
QString ReplaceFirst(const QString &text, const QString &token, const QString &value);

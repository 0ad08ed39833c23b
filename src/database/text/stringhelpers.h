#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The indentation of an XML element line at `level`: always empty, so the export files are
// written without indentation.
QString XmlIndent(int level);

// `text` followed by blanks up to `width` characters; a longer text is kept whole.
QString PadRight(const QString &text, int width);

// A month, day or period number as two digits ("03"), as the tables keep them.
QString TwoDigits(int value);
// "MMDD", the form the journal and the VAT analytics keep a date inside the year in.
QString MonthDay(int month, int day);

// `path` with the directory separator ('/') appended unless it already ends in one. An empty
// path stays empty, so that it never turns into the root directory.
QString AddBackslash(const QString &path);

// `text` with ", &, ', < and > written as XML character references; everything else,
// letters beyond ASCII included, is kept as it is.
QString EscapeXmlText(const QString &text);


// `text` in ISO-8859-2, the character set of the HTML lists and the XML files. A character
// the set lacks, and the controls U+007F..U+009F, become numeric character references
// ("„" as "&#8222;"), so escape markup before. Other characters below U+0080 pass as they are.
QByteArray EncodeLatin2(const QString &text);

// EscapeXmlText and EncodeLatin2 in one pass, appended to `bytes`: an XML element's text.
// Stops at the first character XML 1.0 cannot carry, not even as a reference (below U+0020
// but tab, LF and CR) and answers its index; -1 when the whole text went in.
qsizetype AppendXmlLatin2(QByteArray &bytes, QStringView text);

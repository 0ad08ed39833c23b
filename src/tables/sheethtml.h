#pragma once

#include "sheetoutput.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

// The HTML page of an evaluated table: a head, one block of lines per row by its kind (F a
// bordered header row, T a bordered table row, A and L a rule, B, J, K an aligned text, any
// other kind an empty nested table) and an end. User texts, font names and the title are
// escaped (&, <, >, "); the markup is written as it always was.

struct TSheetHtmlOptions
{
    QString Title;        // the file name last chosen in the save dialog; empty when none
    int TextHeight = 0;   // height of "Wy" in the preview's default font: B, J and K row height
};

using TSheetHtmlLineSink = std::function<void(const QString &line)>;

// The page's lines in order, without line ends (the file's lines as text).
void ComposeSheetHtml(const TSheetOutput &sheet, const TSheetHtmlOptions &options, const TSheetHtmlLineSink &sink);
QStringList SheetHtmlLines(const TSheetOutput &sheet, const TSheetHtmlOptions &options);

// The line's bytes in windows-1250, as the page's head declares, ended by CR LF; a character
// the code page lacks becomes a numeric character reference.
void AppendWindows1250Line(QByteArray &bytes, const QString &line);

// Creates (replaces) the file and writes the page, its bytes encoded as they are composed (the
// same lines as ComposeSheetHtml's, each ended by CR LF). False when the file cannot be created
// or written; what was written stays.
bool WriteSheetHtmlFile(const QString &fileName, const TSheetOutput &sheet, const TSheetHtmlOptions &options);

#pragma once

#include "database/usertables/tablazat2.h"
#include "output/lists/listak.h"

#include <QString>
#include <functional>
#include <memory>

// What the evaluation dialog hands to the table's outputs after a successful evaluation: the
// evaluated table and every choice the outputs need, so that they read nothing from the
// dialog or the table window.

// The outputs of "Eredmény", in the order of its items.
enum class TSheetOutputKind { Printer = 0, Html = 1, Pdf = 2 };

// Page margins in millimetres, each 0..1000.
struct TSheetMargins
{
    static constexpr int Default = 25;
    static constexpr int Max = 1000;

    int Top = Default;
    int Bottom = Default;
    int Left = Default;
    int Right = Default;
};

struct TSheetRun
{
    // The loaded table with its placeholders filled and its T and N rows evaluated (in
    // thousands when asked). The output may keep it; otherwise it is freed after the output.
    std::unique_ptr<TTablazat2> Tablazat;
    // " (Az értékek ezer forintban értendők)" in thousands display, else empty: printed in the
    // name column of header rows.
    QString TitleSuffix;
    TSheetOutputKind Output = TSheetOutputKind::Printer;
    // The table window's language: 0 prints the Hungarian texts (K2), 1 the foreign ones (K25).
    int Language = 0;
    TSheetMargins Margins;
    // HTML output: the full file name (directory and ".htm"/".html" already added) and whether
    // the page is opened afterwards.
    QString HtmlFileName;
    bool ShowHtml = false;
    // PDF output: the options the user accepted (file name, font, embedding, showing).
    THtmlPar Par;
};

// Writes the run's output; false when the output failed (it has shown its own message).
using TSheetWriter = std::function<bool(TSheetRun &run)>;

#pragma once

#include "sheetoutput.h"

#include <QList>
#include <array>

class TPDFReport;

// The PDF of an evaluated table through the PDF list writer: row definition 1 carries header
// and table rows in five columns (6, 46, 16, 16, 16 percent, values right-aligned), row
// definition 2 the texts in one column. The rows become a list of steps, plain data, which
// the writer then performs; the rows' own font names and colours are not used, every text is
// black in the chosen family.

inline constexpr int SheetPdfTableDef = 1;
inline constexpr int SheetPdfTextDef = 2;

struct TSheetPdfStep
{
    enum TKind {
        Space,      // move down Mm
        Rule,       // a rule over the full width
        NewPage,
        HeaderRow,  // Texts are the captions of definition 1, its data texts emptied, printed with captions
        TableRow,   // Texts are the data texts of definition 1
        TextRow     // Texts[0] is the data text of definition 2, aligned by Align
    };

    TKind Kind = Space;
    double Mm = 0;
    std::array<QString, 5> Texts;
    qint16 Size = 0;        // the font of the texts the step sets
    qint16 Style = 0;       // the writer's style: 0 normal, 1 italic, 2 bold, 3 bold italic
    qint16 Align = 0;       // 0 left, 1 centred, 2 right
    bool WithCaptions = false;
};

// The writer's style of a row's style bits (1 bold, 2 italic; underline and strike-out do not
// show in the PDF).
qint16 SheetPdfStyle(int fontStyle);

QList<TSheetPdfStep> SheetPdfSteps(const TSheetOutput &sheet);

// Sets up the two row definitions, then performs the steps.
void DefineSheetPdfRows(TPDFReport &report);
void PrintSheetPdfStep(TPDFReport &report, const TSheetPdfStep &step);

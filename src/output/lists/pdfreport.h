#pragma once

#include "database/records/boundedarray.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class TPdfDocument;

// A font of the PDF list writer.
class TMFont
{
public:
    QString Name = QStringLiteral("Times New Roman");   // at most 51 characters
    qint16 Size = 10;                                    // points
    qint16 Style = 0;                                    // 0 regular, 1 italic, 2 bold, 3 bold italic
    quint32 Color = 0;                                   // red in the low byte, then green, then blue
};

// The texts of the main header block of a PDF list.
class TFoFejlecDef
{
public:
    // Datum: today; CegNev: the display name of the current company.
    TFoFejlecDef();

    // One line of the listing conditions.
    void AddCondition(const QString &text);

    QString Datum;
    QString CegNev;
    QStringList Feltetelek;
    QString Alap;   // the basis of the list, as a rule the source tables
    QString Cim;    // the title
};

// One row layout of a PDF list: up to 20 wrapped columns. Texts[1..20] are the column captions,
// Texts[20 + i] the data text of column i. Mind the names: the Header* fields set the data
// texts and the Data* fields the captions; every list relies on these roles.
class TPdfRowDef
{
public:
    TPdfRowDef();

    TBoundedArray<double, 1, 20> ColWidth;   // mm, computed by PrintRow
    TBoundedArray<double, 1, 20> TextIndent; // mm from a column's left edge to its texts, computed by PrintRow
    double RowWidth = 0;                     // mm, computed by PrintRow
    qint16 ColCount = 0;
    double WidthScale = 100;                 // percent of the usable page width the row spans
    bool RepeatHeaders = true;               // captions again at the top of a new page
    bool RuleUnder = true;                   // a rule under the captions
    double Indent = 0;                       // mm
    TBoundedArray<qint16, 1, 20> Align;      // 0 left, 1 centred, 2 right
    TBoundedArray<double, 1, 20> WidthPct;   // percent of RowWidth
    TBoundedArray<QString, 1, 40> Texts;
    TBoundedArray<qint16, 1, 20> HeaderSizeOv;    // data size of a column; 0: HeaderSize
    TBoundedArray<qint16, 1, 20> HeaderStyleOv;   // data style of a column when 0..3, else HeaderStyle
    qint16 HeaderSize = 8;                        // size of the data texts
    qint16 HeaderStyle = 0;                       // style of the data texts
    qint16 DataSize = 8;                          // size of the captions
    qint16 DataStyle = 0;                         // style of the captions
    TBoundedArray<qint16, 1, 20> DataSizeOv;      // caption size of a column; 0: DataSize
    TBoundedArray<qint16, 1, 20> DataStyleOv;     // caption style of a column when 0..3, else DataStyle
};

// Writes a PDF list: A4 pages in millimetres, a main header block, rows of wrapped cells with
// captions repeated on each new page, page numbers "n/N oldal" and a continuation or end line
// at the foot of every page. One object makes one file: create, set up, print the header and
// the rows, FinishPages, SavePdf. Callers fill the fields directly.
class TPDFReport
{
public:
    TPDFReport();
    ~TPDFReport();
    TPDFReport(const TPDFReport &) = delete;
    TPDFReport &operator=(const TPDFReport &) = delete;

    // 0 portrait A4 (margins 15 mm top and bottom, 10 mm at the sides), 1 landscape (10 and
    // 13.5 mm); above 1 counts as 0. Called before anything is printed.
    void SetOrientation(int orientation);
    // 0 "Arial", 1 "Times New Roman", 2 "Courier New", 3 "Symbol"; above 3 counts as 0.
    void SetFontFamily(int family);
    void SetPageNumbering(bool on);
    // Moves down by mm (1.5 when 0 or less); past the bottom margin a new page starts instead,
    // and the next row printed there without captions gets those of the block it continues.
    void MoveDown(double mm);
    // Also ends the block of rows before it: no captions are repeated for it afterwards.
    void PrintMainHeader();
    // Prints the data texts of row definition n (0: HeaderRowDef), with its captions above
    // them when withHeaders; a row definition 1..10 printed with captions begins a block. A row
    // that does not fit starts a new page: above a row printed with captions they stand
    // there; above any other row stand the captions of the block it continues, when that
    // block's row definition asks for it. A row taller than a page continues on the following
    // pages, below those captions again. The texts of every column but the first keep the
    // widest blank of theirs and their left neighbour's fonts clear of the column's left edge,
    // so two neighbouring cells always stand a blank and the column gap apart. A text no wider
    // than its whole column stays on one line, caption or data, drawn smaller where the blank
    // leaves too little room; so does a figure however wide: an amount (a right-aligned data
    // text of digits, blanks, a decimal comma and a sign), a tax number or a date (digits in
    // groups joined by hyphens, dots or slashes, perhaps after a two-letter country code).
    // Only other texts wider than their column wrap.
    void PrintRow(int n, bool withHeaders);
    // The height in mm the data texts of row definition n take as they stand, without
    // captions: for lines a list keeps together on one page.
    double RowDataHeight(int n);
    // A thin horizontal rule just under the current position, pct percent of the usable width
    // long from the indent on.
    void DrawRule(double pct, double indent);
    // A page the caller starts: it gets captions only with a row that does not fit above it.
    void AddPage();
    // Page numbers and foot lines on every page; once, after the last row.
    void FinishPages();
    // Writes FileName; when that fails, says so and tries once more.
    bool SavePdf();

    quint16 Orientation = 0;
    quint16 FontFamily = 0;
    bool PageNumbering = false;
    bool FooterLines = true;
    std::unique_ptr<TPdfDocument> Pdf;
    double TopMargin = 0;
    double BottomMargin = 0;
    double LeftMargin = 0;
    double RightMargin = 0;
    double CurrentY = 0;   // the top edge of the next thing printed; y grows upwards
    double PrintableWidth = 0;
    double PrintableHeight = 0;
    int NextPageNumber = 1;
    TMFont Font;
    TPdfRowDef HeaderRowDef;
    int PageCount = 1;
    QString FileName;
    qint16 PageNumberPos = 0;   // 0..2 above the top margin, 3..5 at the bottom; left, right, centred
    TBoundedArray<TPdfRowDef, 1, 10> RowDefs;
    TFoFejlecDef Header;
    qint16 OutlineRow = 0;      // the data texts of this row definition's OutlineColumn become
    qint16 OutlineColumn = 0;   // the document's outline; 0: no outline

private:
    void ApplyFont(const TMFont &font);
    const QString &LibraryName(const TMFont &font);
    bool SelectExistingFont(const QString &name);
    struct TCellFont
    {
        qint16 size;
        qint16 style;
    };
    void SelectCellFont(const TPdfRowDef &rd, int column, bool isCaption);
    static TCellFont CellFont(const TPdfRowDef &rd, int column, bool isCaption);
    void PrintPageNumber();
    void PrintFootLine(bool lastPage);
    TPdfRowDef &RowDef(int n);
    void LayOutColumns(TPdfRowDef &rd);
    double BlankWidth(const TPdfRowDef &rd, int column);
    double BlankPerPoint(qint16 style);
    double ColumnLeft(const TPdfRowDef &rd, int column) const;
    double TextLeft(const TPdfRowDef &rd, int column) const;
    static double TextWidth(const TPdfRowDef &rd, int column);
    double CaptionHeight(const TPdfRowDef &rd);
    double DataHeight(const TPdfRowDef &rd);
    static bool IsFigureCell(const TPdfRowDef &rd, int column);
    QStringList CellLines(const TPdfRowDef &rd, int column, bool isCaption) const;
    bool FitsOnOneLine(const QString &text, double width) const;
    void PrintCaptions(const TPdfRowDef &rd, double hCap);
    const TPdfRowDef *ContinuedCaptions();
    double StartRowOnNewPage(const TPdfRowDef *captions);
    void PrintData(int n, const TPdfRowDef &rd, double y, double hData);
    void DrawCellLines(const TPdfRowDef &rd, int column, double top, const QStringList &lines);
    void PrintDataAcrossPages(const TPdfRowDef &rd, double y);
    void AddOutline(int n, const TPdfRowDef &rd, double position);
    bool PageIsEmpty() const;
    double TopLine() const;

    // Every cell applies its font: the library name of the last font and the first font of
    // the document that answers to it are kept (fonts are only ever added).
    QString m_namedFont;
    qint16 m_namedStyle = -1;
    QString m_libraryName;
    QString m_foundName;
    int m_foundFont = 0;

    QString m_blankFamily;                        // the family m_blankPerPoint was measured in
    std::array<double, 4> m_blankPerPoint{};     // mm per point, by style; below 0: not yet

    int m_captionRow = 0;          // the row definition of the block being printed; 0: none
    bool m_captionsDue = false;    // a move began this page and no row has been printed on it
};

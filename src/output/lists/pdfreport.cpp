#include "pdfreport.h"

#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "database/context/progdir.h"
#include "database/context/tceg.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/datetime.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr double ColumnGap = 0.5;
constexpr double RuleWidth = 0.05;
constexpr std::array<QLatin1StringView, 4> FamilyNames = {
    QLatin1StringView("Arial"), QLatin1StringView("Times New Roman"), QLatin1StringView("Courier New"),
    QLatin1StringView("Symbol")};

QString GetFontStyleSuffix(int style)
{
    switch (style) {
    case 1:
        return QStringLiteral("[Italic]");
    case 2:
        return QStringLiteral("[Bold]");
    case 3:
        return QStringLiteral("[BoldItalic]");
    default:
        return QString();
    }
}

// The name the document knows a font by; " {1250}" selects code page 1250, that of every text.
QString LibraryFontName(const TMFont &font)
{
    const QString name = font.Name.trimmed();
    if (font.Style == 0)
        return name + QStringLiteral(" {1250}");
    return name + QLatin1Char(' ') + GetFontStyleSuffix(font.Style) + QStringLiteral(" {1250}");
}

QString Today()
{
    return DateTimeUtil::DateToStr(DateTimeUtil::Today());
}

QString CompanyName()
{
    return AktCeg ? AktCeg->DisplayName : QString();
}

bool IsStyle(qint16 style)
{
    return style >= 0 && style <= 3;
}

// Digits with blanks between the thousands, a decimal comma and a sign in front: a reader
// takes the parts of such a text on two lines for two numbers.
bool IsAmount(const QString &text)
{
    const QString amount = text.trimmed();
    qsizetype i = amount.startsWith(u'-') || amount.startsWith(u'+') ? 1 : 0;
    bool digits = false;
    bool comma = false;
    for (; i < amount.size(); ++i) {
        const QChar c = amount[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u',' && !comma)
            comma = true;
        else if (c != u' ' && c != QChar(0xA0))
            return false;
    }
    return digits;
}

bool IsAsciiUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits in groups joined by hyphens, dots or slashes, perhaps after a two-letter country
// code: a tax number (12345678-1-42, HU12345678) or a date (2024.03.10). Cut where its column
// ends, its groups would read as two numbers.
bool IsCodeOrDate(const QString &text)
{
    const QString figure = text.trimmed();
    qsizetype i = figure.size() > 2 && IsAsciiUpper(figure[0]) && IsAsciiUpper(figure[1]) ? 2 : 0;
    bool afterDigit = false;
    for (; i < figure.size(); ++i) {
        const QChar c = figure[i];
        if (IsDigit(c))
            afterDigit = true;
        else if (afterDigit && (c == u'-' || c == u'.' || c == u'/'))
            afterDigit = false;
        else
            return false;
    }
    return afterDigit || figure.endsWith(u'.');
}

// The wrapped lines of one data cell and how far they have been printed.
struct WrappedCell
{
    QStringList lines;
    qsizetype next = 0;
    double lineHeight = 0;
};

} // namespace

TFoFejlecDef::TFoFejlecDef() : Datum(Today()), CegNev(CompanyName())
{
}

void TFoFejlecDef::AddCondition(const QString &text)
{
    Feltetelek.append(text);
}

TPdfRowDef::TPdfRowDef()
{
    HeaderStyleOv.Fill(-1);
    DataStyleOv.Fill(-1);
}

TPDFReport::TPDFReport() : Pdf(std::make_unique<TPdfDocument>()), FileName(ProgDir() + QStringLiteral("report.pdf"))
{
    Pdf->CompressFonts(true);
    SetFontFamily(1);
}

TPDFReport::~TPDFReport() = default;

void TPDFReport::SetOrientation(int orientation)
{
    Orientation = orientation == 1 ? 1 : 0;
    if (Orientation == 1) {
        Pdf->SetPageSize(297, 210);
        TopMargin = BottomMargin = 10;
        LeftMargin = RightMargin = 13.5;
    } else {
        Pdf->SetPageSize(210, 297);
        TopMargin = BottomMargin = 15;
        LeftMargin = RightMargin = 10;
    }
    PrintableWidth = Pdf->PageWidth() - LeftMargin - RightMargin;
    PrintableHeight = Pdf->PageHeight() - TopMargin - BottomMargin;
    CurrentY = TopLine();
}

void TPDFReport::SetFontFamily(int family)
{
    FontFamily = family >= 0 && family <= 3 ? quint16(family) : 0;
    Font.Name = FamilyNames[FontFamily];
    Font.Size = 8;
    Font.Style = 0;
    Font.Color = 0;
    ApplyFont(Font);
}

void TPDFReport::SetPageNumbering(bool on)
{
    PageNumbering = on;
}

void TPDFReport::MoveDown(double mm)
{
    const double y = CurrentY - (mm > 0 ? mm : 1.5);
    if (y < BottomMargin) {
        AddPage();
        m_captionsDue = true;
    } else {
        CurrentY = y;
    }
}

void TPDFReport::PrintMainHeader()
{
    m_captionRow = 0;
    m_captionsDue = false;
    CurrentY -= 1;
    Header.Datum = Today();
    Header.CegNev = CompanyName();
    DrawRule(100, 0);
    CurrentY -= 1;

    TPdfRowDef &rd = HeaderRowDef;
    rd.DataSize = 8;
    rd.DataStyle = 1;
    rd.WidthScale = 100;
    rd.Indent = 0;
    rd.RuleUnder = false;
    rd.ColCount = 3;
    for (int i = 1; i <= 3; ++i) {
        rd.WidthPct[i] = 33.3;
        rd.Align[i] = qint16(i - 1);
    }
    rd.Texts[1] = QStringLiteral("Kigyűjtés alapja :") + Header.Alap;
    rd.Texts[2] = QStringLiteral("Listakészítés dátuma :") + Header.Datum;
    rd.Texts[3] = QStringLiteral("Program: Kelvar Win32");
    PrintRow(0, true);

    rd.ColCount = 2;
    rd.WidthPct[1] = 50;
    rd.WidthPct[2] = 50;
    rd.Align[2] = 2;
    rd.Texts[1] = QStringLiteral("Cég :") + Header.CegNev;
    rd.Texts[2].clear();
    PrintRow(0, true);

    CurrentY -= 2;
    rd.DataSize = 14;
    rd.DataStyle = 2;
    rd.ColCount = 1;
    rd.WidthPct[1] = 100;
    rd.Align[1] = 1;
    rd.Texts[1] = Header.Cim;
    PrintRow(0, true);

    rd.DataSize = 9;
    rd.DataStyle = 0;
    rd.Texts[1] = QStringLiteral("Listázási feltételek");
    if (!Header.Feltetelek.isEmpty()) {
        rd.DataStyle = 1;
        PrintRow(0, true);
        rd.DataStyle = 0;
    }
    for (const QString &condition : std::as_const(Header.Feltetelek)) {
        rd.Texts[1] = condition;
        PrintRow(0, true);
    }

    CurrentY -= 1;
    DrawRule(100, 0);
    CurrentY -= 2;
}

void TPDFReport::PrintRow(int n, bool withHeaders)
{
    TPdfRowDef &rd = RowDef(n);
    LayOutColumns(rd);
    if (withHeaders && n > 0)
        m_captionRow = n;
    const TPdfRowDef *captions = withHeaders ? &rd : nullptr;
    if (m_captionsDue && !withHeaders)
        captions = ContinuedCaptions();
    m_captionsDue = false;
    const double hCap = captions ? CaptionHeight(*captions) : 0;
    const double hData = DataHeight(rd);
    double y = CurrentY;
    if (y - hData - hCap >= BottomMargin) {
        if (captions) {
            PrintCaptions(*captions, hCap);
            y = CurrentY;
        }
    } else {
        y = StartRowOnNewPage(withHeaders ? &rd : ContinuedCaptions());
    }
    PrintData(n, rd, y, hData);
}

double TPDFReport::RowDataHeight(int n)
{
    TPdfRowDef &rd = RowDef(n);
    LayOutColumns(rd);
    return DataHeight(rd);
}

void TPDFReport::DrawRule(double pct, double indent)
{
    double y = CurrentY + Pdf->GetTextHeight() - Pdf->GetTextBound(2) / 3.5;
    if (y > TopLine())
        y = TopLine() + 3;
    const double left = LeftMargin + indent;
    const double length = (Pdf->PageWidth() - LeftMargin - RightMargin - indent) * pct / 100;
    Pdf->SetLineColor(0, 0, 0);
    Pdf->SetLineWidth(RuleWidth);
    Pdf->DrawLine(left, y, left + length, y);
}

void TPDFReport::AddPage()
{
    m_captionsDue = false;
    Pdf->NewPage();
    CurrentY = TopLine();
    ++PageCount;
}

void TPDFReport::FinishPages()
{
    const int pages = Pdf->PageCount();
    for (int page = 1; page <= pages; ++page) {
        Pdf->SelectPage(page);
        PrintPageNumber();
        if (page > 1) {
            CurrentY = TopLine();
            DrawRule(100, 0);
        }
        if (FooterLines)
            PrintFootLine(page == pages);
    }
}

bool TPDFReport::SavePdf()
{
    if (Pdf->SaveToFile(FileName))
        return true;
    MessageService().ShowText(QStringLiteral("A pdf fájlt nem lehet menteni, mert nyitva van! Zárja be aza Acrobat Readert"));
    return Pdf->SaveToFile(FileName);
}

void TPDFReport::ApplyFont(const TMFont &font)
{
    const QString &name = LibraryName(font);
    if (Pdf->FontCount() < 2 || !SelectExistingFont(name))
        Pdf->AddTrueTypeFont(name, Kini && Kini->Embed);
    Pdf->SetTextSize(font.Size);
    Pdf->SetTextColor((font.Color & 0xFF) / 255.0, ((font.Color >> 8) & 0xFF) / 255.0,
                      ((font.Color >> 16) & 0xFF) / 255.0);
}

const QString &TPDFReport::LibraryName(const TMFont &font)
{
    if (font.Name != m_namedFont || font.Style != m_namedStyle) {
        m_namedFont = font.Name;
        m_namedStyle = font.Style;
        m_libraryName = LibraryFontName(font);
    }
    return m_libraryName;
}

bool TPDFReport::SelectExistingFont(const QString &name)
{
    if (m_foundFont > 0 && name == m_foundName)
        return Pdf->SelectFont(m_foundFont);
    for (int font = 1; font <= Pdf->FontCount(); ++font) {
        if (Pdf->FontName(font).compare(name, Qt::CaseInsensitive) == 0) {
            m_foundName = name;
            m_foundFont = font;
            return Pdf->SelectFont(font);
        }
    }
    return false;
}

void TPDFReport::SelectCellFont(const TPdfRowDef &rd, int column, bool isCaption)
{
    Font.Size = isCaption ? rd.DataSize : rd.HeaderSize;
    Font.Style = isCaption ? rd.DataStyle : rd.HeaderStyle;
    ApplyFont(Font);
    const TCellFont cell = CellFont(rd, column, isCaption);
    if (cell.size == Font.Size && cell.style == Font.Style)
        return;
    Font.Size = cell.size;
    Font.Style = cell.style;
    ApplyFont(Font);
}

// The row's caption or data font with the column's overrides.
TPDFReport::TCellFont TPDFReport::CellFont(const TPdfRowDef &rd, int column, bool isCaption)
{
    const qint16 size = isCaption ? rd.DataSizeOv[column] : rd.HeaderSizeOv[column];
    const qint16 style = isCaption ? rd.DataStyleOv[column] : rd.HeaderStyleOv[column];
    return {size != 0 ? size : (isCaption ? rd.DataSize : rd.HeaderSize),
            IsStyle(style) ? style : (isCaption ? rd.DataStyle : rd.HeaderStyle)};
}

void TPDFReport::PrintPageNumber()
{
    TMFont pageFont;
    pageFont.Size = 8;
    ApplyFont(pageFont);
    if (!PageNumbering)
        return;
    const QString text = QStringLiteral("%1/%2 oldal").arg(NextPageNumber).arg(Pdf->PageCount());
    ++NextPageNumber;
    const double y = PageNumberPos > 2 ? BottomMargin : TopLine() + Pdf->GetTextHeight();
    switch (PageNumberPos % 3) {
    case 0:
        Pdf->SetTextAlign(TPdfDocument::AlignLeft);
        Pdf->DrawText(LeftMargin, y, text);
        break;
    case 1:
        Pdf->SetTextAlign(TPdfDocument::AlignRight);
        Pdf->DrawText(LeftMargin + PrintableWidth, y, text);
        break;
    default:
        Pdf->SetTextAlign(TPdfDocument::AlignCenter);
        Pdf->DrawText(LeftMargin + PrintableWidth / 2, y, text);
        break;
    }
}

void TPDFReport::PrintFootLine(bool lastPage)
{
    CurrentY = BottomMargin;
    DrawRule(100, 0);
    Pdf->SetTextAlign(PageNumberPos == 5 ? TPdfDocument::AlignLeft : TPdfDocument::AlignCenter);
    Pdf->DrawWrappedText(LeftMargin, BottomMargin, Pdf->PageWidth() - LeftMargin - RightMargin,
                         lastPage ? QStringLiteral("Lista vége") : QStringLiteral("Folytatás a következő oldalon"));
}

TPdfRowDef &TPDFReport::RowDef(int n)
{
    return n == 0 ? HeaderRowDef : RowDefs[n];
}

// The gap alone is narrower than a blank: a text that reaches its column's right edge would
// read as one with the next column's, so every column's texts but the first's begin a blank
// (the wider of its own fonts' and its left neighbour's) after its left edge.
void TPDFReport::LayOutColumns(TPdfRowDef &rd)
{
    rd.RowWidth = (Pdf->PageWidth() - LeftMargin - RightMargin - rd.Indent) * rd.WidthScale / 100;
    double blankBefore = 0;
    for (int i = 1; i <= rd.ColCount; ++i) {
        rd.ColWidth[i] = rd.RowWidth * rd.WidthPct[i] / 100 - (i < rd.ColCount ? ColumnGap : 0);
        const double blank = BlankWidth(rd, i);
        rd.TextIndent[i] = i > 1 ? std::max(blank, blankBefore) : 0;
        blankBefore = blank;
    }
}

// The wider blank of a column's caption and data fonts.
double TPDFReport::BlankWidth(const TPdfRowDef &rd, int column)
{
    double width = 0;
    for (const bool isCaption : {true, false}) {
        const TCellFont cell = CellFont(rd, column, isCaption);
        width = std::max(width, cell.size * BlankPerPoint(cell.style));
    }
    return width;
}

// Every row lays out its columns: the width of a blank at one point is measured once per
// style of the family.
double TPDFReport::BlankPerPoint(qint16 style)
{
    if (Font.Name != m_blankFamily) {
        m_blankFamily = Font.Name;
        m_blankPerPoint.fill(-1);
    }
    const std::size_t index = IsStyle(style) ? std::size_t(style) : 0;
    if (m_blankPerPoint[index] < 0) {
        TMFont font = Font;
        font.Style = qint16(index);
        font.Size = 1;
        ApplyFont(font);
        m_blankPerPoint[index] = Pdf->GetTextWidth(QStringLiteral(" "));
    }
    return m_blankPerPoint[index];
}

double TPDFReport::ColumnLeft(const TPdfRowDef &rd, int column) const
{
    double x = LeftMargin + rd.Indent;
    for (int i = 1; i < column; ++i)
        x += rd.ColWidth[i] + ColumnGap;
    return x;
}

double TPDFReport::TextLeft(const TPdfRowDef &rd, int column) const
{
    return ColumnLeft(rd, column) + rd.TextIndent[column];
}

double TPDFReport::TextWidth(const TPdfRowDef &rd, int column)
{
    return rd.ColWidth[column] - rd.TextIndent[column];
}

double TPDFReport::CaptionHeight(const TPdfRowDef &rd)
{
    double height = 0;
    for (int i = 1; i <= rd.ColCount; ++i) {
        SelectCellFont(rd, i, true);
        height = std::max(height, double(CellLines(rd, i, true).size()) * Pdf->GetLineHeight());
    }
    return height;
}

double TPDFReport::DataHeight(const TPdfRowDef &rd)
{
    double height = 0;
    for (int i = 1; i <= rd.ColCount; ++i) {
        SelectCellFont(rd, i, false);
        height = std::max(height, double(CellLines(rd, i, false).size()) * Pdf->GetLineHeight());
    }
    return height;
}

bool TPDFReport::IsFigureCell(const TPdfRowDef &rd, int column)
{
    const QString &text = rd.Texts[20 + column];
    return (rd.Align[column] == TPdfDocument::AlignRight && IsAmount(text)) || IsCodeOrDate(text);
}

// The lines of a cell in its font. A text its whole column holds stays on one line: wrapped
// into the room the blank before it leaves, its last letters would stand on a line of their
// own. A figure is one line however wide; only other texts wider than the column wrap.
QStringList TPDFReport::CellLines(const TPdfRowDef &rd, int column, bool isCaption) const
{
    const QString &text = rd.Texts[isCaption ? column : 20 + column];
    if ((!isCaption && IsFigureCell(rd, column)) || FitsOnOneLine(text, rd.ColWidth[column]))
        return {text};
    return Pdf->WrapText(TextWidth(rd, column), text);
}

bool TPDFReport::FitsOnOneLine(const QString &text, double width) const
{
    return !text.contains(u'\n') && !text.contains(u'\r') && Pdf->GetTextWidth(text) <= width;
}

// Captions with their top edge at CurrentY, which then moves below them.
void TPDFReport::PrintCaptions(const TPdfRowDef &rd, double hCap)
{
    for (int i = 1; i <= rd.ColCount; ++i) {
        SelectCellFont(rd, i, true);
        Pdf->SetTextAlign(rd.Align[i]);
        DrawCellLines(rd, i, CurrentY, CellLines(rd, i, true));
    }
    CurrentY -= hCap;
    if (rd.RuleUnder)
        DrawRule(rd.WidthScale, rd.Indent);
}

// The captions of the block being printed, when its row definition repeats them on new pages.
const TPdfRowDef *TPDFReport::ContinuedCaptions()
{
    if (m_captionRow == 0)
        return nullptr;
    TPdfRowDef &rd = RowDef(m_captionRow);
    if (!rd.RepeatHeaders)
        return nullptr;
    LayOutColumns(rd);
    return &rd;
}

// A row that does not fit goes to a new page, unless the page holds nothing yet: then it is
// taller than a page and a new page would only be left empty. The top of its data line.
double TPDFReport::StartRowOnNewPage(const TPdfRowDef *captions)
{
    if (!PageIsEmpty())
        AddPage();
    ApplyFont(Font);
    if (captions)
        PrintCaptions(*captions, CaptionHeight(*captions));
    return CurrentY;
}

void TPDFReport::PrintData(int n, const TPdfRowDef &rd, double y, double hData)
{
    AddOutline(n, rd, y + hData);
    if (y - hData < BottomMargin) {
        PrintDataAcrossPages(rd, y);
        return;
    }
    for (int i = 1; i <= rd.ColCount; ++i) {
        SelectCellFont(rd, i, false);
        Pdf->SetTextAlign(rd.Align[i]);
        DrawCellLines(rd, i, y, CellLines(rd, i, false));
    }
    CurrentY = y - hData;
}

// Lines of a cell, its font and alignment set. A cell's one line is drawn at the size that fits
// the room after the blank; lines wrapped into that room fit it already.
void TPDFReport::DrawCellLines(const TPdfRowDef &rd, int column, double top, const QStringList &lines)
{
    if (lines.size() == 1)
        Pdf->DrawFittedText(TextLeft(rd, column), top, TextWidth(rd, column), lines.front());
    else
        Pdf->DrawTextLines(TextLeft(rd, column), top, TextWidth(rd, column), lines);
}

// A row taller than a page: each column prints the lines that fit above the bottom margin and
// goes on with the rest on the next page, below the repeated captions. A page takes at least
// one line of every unfinished column, so even a line taller than a page cannot stall it.
void TPDFReport::PrintDataAcrossPages(const TPdfRowDef &rd, double y)
{
    std::vector<WrappedCell> cells(std::size_t(rd.ColCount));
    for (int i = 1; i <= rd.ColCount; ++i) {
        SelectCellFont(rd, i, false);
        WrappedCell &cell = cells[std::size_t(i - 1)];
        cell.lines = CellLines(rd, i, false);
        cell.lineHeight = Pdf->GetLineHeight();
    }
    for (;;) {
        double used = 0;
        bool unfinished = false;
        for (int i = 1; i <= rd.ColCount; ++i) {
            WrappedCell &cell = cells[std::size_t(i - 1)];
            const qsizetype left = cell.lines.size() - cell.next;
            if (left == 0)
                continue;
            const auto fitting = cell.lineHeight > 0 ? qsizetype((y - BottomMargin) / cell.lineHeight + 1e-9) : left;
            const qsizetype take = std::clamp<qsizetype>(fitting, 1, left);
            SelectCellFont(rd, i, false);
            Pdf->SetTextAlign(rd.Align[i]);
            DrawCellLines(rd, i, y, cell.lines.mid(cell.next, take));
            cell.next += take;
            used = std::max(used, double(take) * cell.lineHeight);
            unfinished = unfinished || cell.next < cell.lines.size();
        }
        if (!unfinished) {
            CurrentY = y - used;
            return;
        }
        AddPage();
        ApplyFont(Font);
        if (const TPdfRowDef *captions = ContinuedCaptions())
            PrintCaptions(*captions, CaptionHeight(*captions));
        y = CurrentY;
    }
}

void TPDFReport::AddOutline(int n, const TPdfRowDef &rd, double position)
{
    if (n != OutlineRow || OutlineColumn < 1 || OutlineColumn > rd.ColCount)
        return;
    const QString &text = rd.Texts[20 + OutlineColumn];
    if (!text.trimmed().isEmpty())
        Pdf->NewOutline(0, text, PageCount, position);
}

bool TPDFReport::PageIsEmpty() const
{
    return CurrentY >= TopLine();
}

double TPDFReport::TopLine() const
{
    return Pdf->PageHeight() - TopMargin;
}

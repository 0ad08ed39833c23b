#pragma once

// The PDF routes' floors: the cells drawn straight on a bare PDF document at the places of the
// report's row definition.
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"

#include <QString>
#include <QStringList>

#include <vector>

// The left edges of the row's columns from the 10 mm side margin, as the report lays them out.
inline std::vector<double> FloorColumnLefts(const TPdfRowDef &row)
{
    std::vector<double> lefts;
    double x = 10;
    for (int column = 1; column <= row.ColCount; ++column) {
        lefts.push_back(x);
        x += row.RowWidth * row.WidthPct[column] / 100;
    }
    return lefts;
}

// A line of a listing: its cells, and whether it stands between two rules a millimetre away.
struct TPdfFloorLine
{
    QStringList Cells;
    bool Ruled = false;
};

// The lines one line high in the row's columns at the lefts; moveDown(height) moves y down,
// starting a new page where the height does not fit.
template <typename MoveDown>
void DrawFloorLines(TPdfDocument &pdf, const TPdfRowDef &row, const std::vector<double> &lefts,
                    const std::vector<TPdfFloorLine> &lines, double lineHeight, const double &y, MoveDown moveDown)
{
    const auto rule = [&] { pdf.DrawLine(10, y, 200, y); };
    for (const TPdfFloorLine &line : lines) {
        if (line.Ruled) {
            rule();
            moveDown(1);
        }
        moveDown(lineHeight);
        for (int column = 1; column <= row.ColCount; ++column) {
            pdf.SetTextAlign(row.Align[column]);
            pdf.DrawWrappedText(lefts[size_t(column - 1)], y + lineHeight, row.ColWidth[column],
                                line.Cells.value(column - 1));
        }
        if (line.Ruled) {
            moveDown(1);
            rule();
        }
    }
}

// Portrait A4 in the cells' font at 8 points, 15 mm top and bottom margins, one line a row in
// the row's columns; the captions with a rule under them at the top of each page and where asked.
class TPdfFloorPage
{
public:
    TPdfFloorPage(const TPdfRowDef &row, const QString &fontName) : m_row(row), m_lefts(FloorColumnLefts(row))
    {
        Pdf.SetPageSize(210, 297);
        Pdf.AddTrueTypeFont(fontName, false);
        Pdf.SetTextSize(8);
        m_lineHeight = Pdf.GetLineHeight();
    }

    void Line(const QStringList &cells, bool captions)
    {
        if (Y - m_lineHeight < 15) {
            if (Pdf.PageCount() > 0 || Y != 0)
                Pdf.NewPage();
            Y = 297 - 15;
            captions = true;
        }
        if (captions) {
            for (int column = 1; column <= m_row.ColCount; ++column)
                Pdf.DrawWrappedText(m_lefts[size_t(column - 1)], Y, m_row.ColWidth[column], m_row.Texts[column]);
            Y -= m_lineHeight;
            Pdf.DrawLine(10, Y, 200, Y);
        }
        for (int column = 1; column <= int(cells.size()); ++column) {
            Pdf.SetTextAlign(m_row.Align[column]);
            Pdf.DrawWrappedText(m_lefts[size_t(column - 1)], Y, m_row.ColWidth[column], cells[column - 1]);
        }
        Y -= m_lineHeight;
    }

    TPdfDocument Pdf;
    double Y = 0;

private:
    const TPdfRowDef &m_row;
    std::vector<double> m_lefts;
    double m_lineHeight = 0;
};

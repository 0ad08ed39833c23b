#include "output/lists/nlistak.h"

#include "database/context/tceg.h"
#include "output/lists/textprinter.h"
#include "output/lists/ulproc.h"

#include <QIODevice>
#include <QStringList>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace {

struct TTextColumn
{
    int Width;    // 0 ends the kind's columns
    char Align;   // 'b' left, 'j' right, 'k' centred
};

struct TTextLayout
{
    int Margin;
    TTextColumn Columns[10];
};

// The column layouts of the text lists, indexed by list kind - 1.
constexpr TTextLayout TextLayouts[] = {
    {0, {{60, 'b'}, {27, 'j'}}},
    {9, {{37, 'b'}, {20, 'j'}, {20, 'j'}}},
    {9, {{34, 'b'}, {18, 'j'}, {18, 'j'}, {18, 'j'}, {18, 'j'}, {18, 'j'}}},
    {0, {{6, 'b'}, {5, 'b'}, {5, 'b'}, {32, 'b'}, {23, 'b'}, {26, 'b'}, {15, 'j'}, {16, 'j'}}},
    {0, {{6, 'b'}, {6, 'b'}, {15, 'b'}, {16, 'b'}, {28, 'b'}, {15, 'j'}, {15, 'j'}, {16, 'j'},
         {14, 'j'}}},
    {0, {{41, 'j'}, {23, 'j'}, {41, 'j'}, {23, 'j'}}},
    {2, {{5, 'b'}, {6, 'b'}, {15, 'b'}, {26, 'b'}, {16, 'b'}, {14, 'j'}}},
    {0, {{11, 'b'}, {6, 'b'}, {5, 'b'}, {5, 'b'}, {30, 'b'}, {21, 'b'}, {24, 'b'}, {15, 'j'},
         {16, 'j'}}},
    {0, {{71, 'b'}, {26, 'b'}, {15, 'j'}}},
    {2, {{68, 'b'}, {14, 'j'}}},
    // The days late right-aligned: up to five digits keep a blank after the balance.
    {2, {{15, 'b'}, {11, 'b'}, {11, 'b'}, {32, 'b'}, {17, 'j'}, {17, 'j'}, {6, 'j'}, {16, 'j'}}},
    {2, {{37, 'b'}, {71, 'b'}, {16, 'j'}}},
    {20, {{26, 'b'}, {17, 'b'}, {11, 'b'}, {15, 'b'}, {17, 'j'}}},
    {0, {{30, 'b'}, {17, 'b'}, {11, 'k'}, {15, 'b'}, {18, 'j'}, {6, 'j'}, {18, 'k'}, {17, 'j'}}},
    {0, {{15, 'b'}, {11, 'k'}, {11, 'k'}, {32, 'b'}, {17, 'j'}, {6, 'j'}, {17, 'j'}, {17, 'j'},
         {6, 'k'}, {12, 'j'}}},
    {0, {{31, 'b'}, {15, 'j'}, {15, 'j'}, {15, 'j'}, {15, 'j'}, {15, 'j'}, {6, 'j'}, {15, 'j'}}},
    {0, {{5, 'b'}, {11, 'b'}, {15, 'b'}, {31, 'b'}, {17, 'j'}, {6, 'j'}, {17, 'j'}, {18, 'j'}}},
    {0, {{57, 'b'}, {17, 'j'}, {6, 'j'}, {17, 'j'}, {18, 'j'}}},
    {0, {{13, 'b'}, {4, 'b'}, {4, 'b'}, {5, 'b'}, {5, 'b'}, {16, 'b'}, {31, 'b'}, {15, 'b'},
         {18, 'j'}}},
};

constexpr int KindCount = int(std::size(TextLayouts));
// Kinds outside the table have no columns and no margin.
constexpr TTextLayout NoLayout = {0, {}};

const TTextLayout &Layout(int kind)
{
    return kind >= 1 && kind <= KindCount ? TextLayouts[kind - 1] : NoLayout;
}

int Margin(int kind)
{
    return Layout(kind).Margin;
}

// The full line width: the columns and the margin.
int FullWidth(int kind)
{
    return TNListak::TextLineWidth(kind) + Margin(kind);
}

QByteArray Blanks(int count)
{
    return count > 0 ? QByteArray(count, ' ') : QByteArray();
}

void WriteBytes(QIODevice &f, const QByteArray &bytes)
{
    if (f.write(bytes.constData(), bytes.size()) != bytes.size())
        throw std::runtime_error(
            QStringLiteral("A lista nem írható: %1").arg(f.errorString()).toStdString());
}

void WriteLine(QIODevice &f, const QByteArray &line)
{
    static const QByteArray lineEnd = QByteArrayLiteral("\r\n");
    WriteBytes(f, line);
    WriteBytes(f, lineEnd);
}

QByteArray Converted(const TNListak &options, const QString &text)
{
    return ConvertPrintText(text, options.ToDos, options.Cp852);
}

// A right-aligned column that opens a run of them (no right-aligned column since the last
// left-aligned one) gets dashes over its full width, every other column one less.
int RuleLength(const TTextColumn &column, bool opensRightRun)
{
    return column.Align == 'j' && opensRightRun ? column.Width : column.Width - 1;
}

void AppendBlanks(QByteArray &line, qsizetype count)
{
    if (count <= 0)
        return;
    const qsizetype at = line.size();
    line.resize(at + count);
    std::memset(line.data() + at, ' ', size_t(count));
}

// The cell padded to its column's width ('j' right-aligned, 'k' centred, otherwise left) and
// converted, straight onto the line's bytes: every row of a list passes here.
void AppendCell(const TNListak &options, QByteArray &line, const QString &cell, const TTextColumn &column)
{
    if (column.Align == 'k') {
        AppendPrintText(line, CenterText(cell, column.Width), options.ToDos, options.Cp852);
        return;
    }
    const qsizetype blanks = column.Width - cell.size();
    if (column.Align == 'j')
        AppendBlanks(line, blanks);
    AppendPrintText(line, cell, options.ToDos, options.Cp852);
    if (column.Align != 'j')
        AppendBlanks(line, blanks);
}

// The first character the column writes of the cell: a blank of its padding, or its text's.
QChar FirstWritten(const QString &cell, const TTextColumn &column)
{
    if (column.Align == 'j' && cell.size() < column.Width)
        return u' ';
    const QString written = column.Align == 'k' ? CenterText(cell, column.Width) : cell;
    return written.isEmpty() ? QChar(u' ') : written.front();
}

bool EndsWithText(const QByteArray &line)
{
    return !line.isEmpty() && line.back() != ' ';
}

void WriteCells(const TNListak &options, QIODevice &f, const QStringList &cells, int kind)
{
    static const QString missing;
    const TTextLayout &layout = Layout(kind);
    const int columns = TNListak::TextColumnCount(kind);
    // One buffer for every line, so that a line costs no allocation.
    thread_local QByteArray line;
    line.resize(0);
    line.reserve(FullWidth(kind) + 2);
    AppendBlanks(line, layout.Margin);
    for (int i = 0; i < columns; ++i) {
        const QString &cell = i < cells.size() ? cells.at(i) : missing;
        // A cell that fills its column, or is written whole past it, would run into its
        // neighbour: one blank keeps them apart, and the rest of the line moves right.
        if (EndsWithText(line) && FirstWritten(cell, layout.Columns[i]) != u' ')
            line.append(' ');
        AppendCell(options, line, cell, layout.Columns[i]);
    }
    line.append("\r\n");
    WriteBytes(f, line);
}

// Two empty lines and `text` centred over the full line.
void WriteClosingLines(const TNListak &options, QIODevice &f, const QString &text, int kind)
{
    WriteLine(f, {});
    WriteLine(f, {});
    WriteLine(f, Converted(options, CenterText(text, FullWidth(kind))));
}

void WriteFormFeed(QIODevice &f)
{
    WriteLine(f, QByteArray(1, '\f'));
}

} // namespace

int TNListak::TextColumnCount(int kind)
{
    const TTextLayout &layout = Layout(kind);
    int count = 0;
    while (count < 10 && layout.Columns[count].Width != 0)
        ++count;
    return count;
}

int TNListak::TextLineWidth(int kind)
{
    const int columns = TextColumnCount(kind);
    int width = 0;
    for (int i = 0; i < columns; ++i)
        width += Layout(kind).Columns[i].Width;
    return width;
}

void TNListak::WritePrinterControl(QIODevice &f, bool on) const
{
    QByteArray control;
    // A failing expression leaves the bytes empty: the dialog has refused it already.
    EvalStringExpression(on ? CondensedOn : CondensedOff, control);
    WriteLine(f, control);
}

void TNListak::WriteTextPageHeader(QIODevice &f, const QString &programName, int kind,
                                   int pageNumber, const QString &taxNumber, const QString &date,
                                   const QString &subtitle, const QString &title,
                                   const QString &databases) const
{
    const int width = FullWidth(kind);
    const QString company = AktCeg ? AktCeg->DisplayName : QString();
    WriteLine(f, {});
    WriteLine(f, Converted(*this, QStringLiteral("Program: ") + programName));
    WriteLine(f, Converted(*this, QStringLiteral("Adatbázisok: ") + databases));
    WriteLine(f, Converted(*this, QStringLiteral("Lista készítés dátuma: ") + date));
    WriteLine(f, {});
    WriteLine(f, PadText(QString::number(pageNumber) + QStringLiteral(".oldal"), width, true)
                     .toLatin1());
    WriteLine(f, Converted(*this, CenterText(title, width)));
    WriteLine(f, Converted(*this, CenterText(subtitle, width)));
    for (int i = 0; i < 3; ++i)
        WriteLine(f, {});
    // A third of the width, rounded to the nearest: a third never ends in a half.
    WriteLine(f, Converted(*this, QStringLiteral("Könyvelt cég neve: ") + company)
                     + Blanks((width + 1) / 3)
                     + Converted(*this, QStringLiteral("Adónyilvántartási szám: ") + taxNumber));
    WriteLine(f, {});
    WriteLine(f, {});
}

void TNListak::WriteTextRuleLine(QIODevice &f, int kind) const
{
    const TTextLayout &layout = Layout(kind);
    const int columns = TextColumnCount(kind);
    QByteArray line;
    line.reserve(FullWidth(kind) + columns);
    line.append(layout.Margin, ' ');
    bool opensRightRun = true;
    for (int i = 0; i < columns; ++i) {
        const TTextColumn &column = layout.Columns[i];
        line.append(qMax(RuleLength(column, opensRightRun), 0), '-').append(' ');
        if (column.Align == 'j')
            opensRightRun = false;
        else if (column.Align == 'b')
            opensRightRun = true;
    }
    WriteLine(f, line);
}

void TNListak::WriteTextColumnHeaders(QIODevice &f, const QStringList &captions, int kind) const
{
    WriteCells(*this, f, captions, kind);
}

void TNListak::WriteTextDataRow(QIODevice &f, const QStringList &cells, int kind) const
{
    WriteCells(*this, f, cells, kind);
}

void TNListak::WriteTextBlankLine(QIODevice &f, int kind) const
{
    WriteLine(f, Blanks(TextLineWidth(kind)));
}

void TNListak::WriteTextDoubleRuleLine(QIODevice &f, int kind) const
{
    WriteLine(f, Blanks(Margin(kind)) + QByteArray(TextLineWidth(kind), '='));
}

void TNListak::WriteTextLeftLine(QIODevice &f, const QString &text, int kind) const
{
    WriteLine(f, Blanks(Margin(kind))
                     + Converted(*this, PadText(text, TextLineWidth(kind), false)));
}

void TNListak::WriteTextRightLine(QIODevice &f, const QString &text, int kind) const
{
    WriteLine(f, Converted(*this, PadText(text, FullWidth(kind), true)));
}

void TNListak::WriteTextCenterLine(QIODevice &f, const QString &text, int kind) const
{
    WriteLine(f, Converted(*this, CenterText(text, FullWidth(kind))));
}

void TNListak::WriteTextPageBreak(QIODevice &f, int kind) const
{
    WriteClosingLines(*this, f, QStringLiteral("*** Folytatás a következő oldalon ***"), kind);
    WriteFormFeed(f);
}

void TNListak::WriteTextEnd(QIODevice &f, int kind) const
{
    WriteClosingLines(*this, f, QStringLiteral("*************** Lista vége *************"),
                      kind);
    if (FormFeed)
        WriteFormFeed(f);
}

bool TNListak::PrintTextFile() const
{
    return TTextPrinter().Print(FileName, Port);
}

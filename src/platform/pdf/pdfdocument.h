#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// A PDF document being drawn, over libharu. Sizes and positions are millimetres, with the
// origin in the bottom-left corner of the page and y growing upwards; font sizes are points.
// Text is written in code page 1250 (a character it lacks prints as '?'). Every page stays
// open for drawing until the document is saved, so page numbers can go onto earlier pages;
// what is drawn on a page is deflated once another page is started or selected, so a long
// document is held compressed, and saving writes straight to the file.
//
// Text metrics: GetTextHeight is the height of the current font's glyph box (ascender to
// descender) at the current size; a wrapped line advances by that plus 20 % of the size, half
// of it above the ascender and half below the descender. GetTextBound(1) and (2) are the
// width and the height of the font's bounding box at the current size, in points.
class TPdfDocument
{
public:
    enum Align { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    // One A4 portrait page, compressed page contents.
    TPdfDocument();
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument &) = delete;
    TPdfDocument &operator=(const TPdfDocument &) = delete;

    // Compresses the data of the fonts added afterwards.
    void CompressFonts(bool on);

    // The size of the current page and of the pages added after it.
    void SetPageSize(double width, double height);
    double PageWidth() const;
    double PageHeight() const;
    // Appends a page and makes it current; its number.
    int NewPage();
    int PageCount() const;
    // Makes page `page` (1-based) current; false when there is no such page.
    bool SelectPage(int page);

    // Fonts are numbered from 1 in the order they were added.
    int FontCount() const;
    QString FontName(int font) const;
    bool SelectFont(int font);
    // Adds the font named as in TPdfFontSpec and makes it current; embedding puts the font file
    // into the PDF (the first request of a font file decides). Its number, 0 when the name is
    // not understood or the font file is missing (LastError says why).
    int AddTrueTypeFont(const QString &name, bool embed);

    void SetTextSize(double points);
    // Each component 0..1.
    void SetTextColor(double red, double green, double blue);
    // AlignLeft, AlignCenter or AlignRight; anything else counts as left.
    void SetTextAlign(int align);
    double GetTextHeight() const;
    double GetTextBound(int edge) const;
    double GetLineHeight() const;
    double GetTextWidth(const QString &text) const;

    // One line with its baseline at y, aligned at x by the current alignment.
    void DrawText(double x, double y, const QString &text);
    QStringList WrapText(double width, const QString &text) const;
    double GetWrappedTextHeight(double width, const QString &text) const;
    // The text wrapped into a column `width` wide with its top edge at `top`, each line aligned
    // in the column.
    void DrawWrappedText(double left, double top, double width, const QString &text);
    // Lines already wrapped (WrapText), drawn as DrawWrappedText draws them.
    void DrawTextLines(double left, double top, double width, const QStringList &lines);
    // One line in a column `width` wide, never wrapped: its baseline lies where DrawWrappedText
    // puts a first line's, and a line wider than the column is drawn at the size that just fits
    // it. The text size set stays.
    void DrawFittedText(double left, double top, double width, const QString &text);

    void SetLineColor(double red, double green, double blue);
    void SetLineWidth(double width);
    void DrawLine(double x1, double y1, double x2, double y2);
    // The outline of a rectangle whose top-left corner is at (left, top).
    void DrawBox(double left, double top, double width, double height);

    // An outline entry under `parent` (0: top level) that shows page `page` at 100 % from the
    // height `position` (kept within the page) down. Its number, 0 for a parent or page that
    // does not exist.
    int NewOutline(int parent, const QString &title, int page, double position);

    // Writes the document to a temporary file beside `fileName` and renames it over the old
    // file, so a failure leaves the old file, or none, but never part of a PDF. False on
    // failure, with the reason in LastError.
    bool SaveToFile(const QString &fileName);
    QString LastError() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

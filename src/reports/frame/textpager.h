#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <functional>

class QIODevice;
class TNListak;

// The pages of a text listing. Every page starts with the page header (15 lines) and the
// listing's column-header block; after them the line counter stands at blockLines. Before
// each line, when the page has no room for it (LinesPerPage < counter + 4), the continuation
// line and a form feed close the page and the next page's header follows; the line is then
// written whatever room is left, so with very short pages every line gets a page of its own.
class TTextPager
{
public:
    TTextPager(const TNListak &lists, QIODevice &file, int layout, const TListingHead &head,
               int blockLines, std::function<void()> writeColumnBlock);

    // The header of page 1.
    void Start();
    // The header of page 1 under the lineCount lines another listing (in text layout
    // previousLayout) left on its last page: there when the header, the column-header block and
    // one line fit below them, the counter going on over them; otherwise after that listing's
    // continuation line and a form feed, on a page of its own.
    void StartAfter(int lineCount, int previousLayout);
    void WriteDataRow(const QStringList &cells);
    // Any one line the caller writes.
    void WriteLine(const std::function<void()> &write);
    // Before lines that belong together: when the next lineCount lines would not all fit on
    // this page but would on a new one, the page closes and the next one is headed.
    void KeepTogether(int lineCount);
    // Closes the page and heads the next one whatever room is left: a new page forced by the
    // listing (a new month, a new column).
    void BreakPage();

    int PageNumber() const { return m_pageNumber; }
    int LineCount() const { return m_lineCount; }

private:
    void WritePageHeader();
    bool FitFrom(int lineCount, int linesNeeded) const;

    const TNListak &m_lists;
    QIODevice &m_file;
    int m_layout;
    TListingHead m_head;
    int m_blockLines;
    std::function<void()> m_writeColumnBlock;
    int m_pageNumber = 1;
    int m_lineCount = 0;
};

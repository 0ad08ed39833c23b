/*
 * Paginates a text listing. Each page opens with the listing head and the caller's column block,
 * and before every line a line counter decides whether the page still has room. WriteLine,
 * BreakPage and KeepTogether all move to a new page the same way: a page break, the next page
 * number and a fresh header. StartAfter lets the listing go on from another listing's last page.
 */
#include "reports/frame/textpager.h"

#include "output/lists/nlistak.h"

namespace {

// A page keeps room for the continuation line and the form feed below its last line.
constexpr int ReservedLines = 4;

} // namespace

TTextPager::TTextPager(const TNListak &lists, QIODevice &file, int layout, const TListingHead &head,
                       int blockLines, std::function<void()> writeColumnBlock)
    : m_lists(lists), m_file(file), m_layout(layout), m_head(head), m_blockLines(blockLines),
      m_writeColumnBlock(std::move(writeColumnBlock))
{
}

void TTextPager::Start()
{
    m_pageNumber = 1;
    WritePageHeader();
}

void TTextPager::StartAfter(int lineCount, int previousLayout)
{
    m_pageNumber = 1;
    // With 60 lines per page, 30 lines left behind and 18 block lines, 30 + 18 + 4 = 52 fits, so
    // the header follows on the same page.
    if (m_lists.LinesPerPage < lineCount + m_blockLines + ReservedLines) {
        m_lists.WriteTextPageBreak(m_file, previousLayout);
        lineCount = 0;
    }
    WritePageHeader();
    // The header sets the counter to blockLines; the lines already on the page are added to it
    // here.
    m_lineCount += lineCount;
}

void TTextPager::WriteDataRow(const QStringList &cells)
{
    WriteLine([&] { m_lists.WriteTextDataRow(m_file, cells, m_layout); });
}

void TTextPager::KeepTogether(int lineCount)
{
    // A group too long for any page gets no early break; it simply runs across pages.
    if (!FitFrom(m_lineCount, lineCount) && FitFrom(m_blockLines, lineCount))
        BreakPage();
}

void TTextPager::WriteLine(const std::function<void()> &write)
{
    if (!FitFrom(m_lineCount, 1)) {
        ++m_pageNumber;
        m_lists.WriteTextPageBreak(m_file, m_layout);
        WritePageHeader();
    }
    write();
    ++m_lineCount;
}

void TTextPager::BreakPage()
{
    ++m_pageNumber;
    m_lists.WriteTextPageBreak(m_file, m_layout);
    WritePageHeader();
}

void TTextPager::WritePageHeader()
{
    m_lists.WriteTextPageHeader(m_file, ListingProgramName(), m_layout, m_pageNumber, m_head.TaxNumber,
                                m_head.Date, m_head.Title, m_head.MainTitle, m_head.Databases);
    if (m_writeColumnBlock)
        m_writeColumnBlock();
    // Each header resets the counter to the block height, which is where the first data line
    // stands.
    m_lineCount = m_blockLines;
}

// Whether linesNeeded lines written from the line counter lineCount on stay on one page.
bool TTextPager::FitFrom(int lineCount, int linesNeeded) const
{
    // With 60 lines per page and 4 reserved, a single line fits while the counter is at most 56.
    return lineCount + linesNeeded - 1 + ReservedLines <= m_lists.LinesPerPage;
}

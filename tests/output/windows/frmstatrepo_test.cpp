/*
 * Checks the layout of the two statistics reports by reading back their prepared pages: band names
 * and order, text rows, positions and totals. StatReportTest adds three users with program and
 * posting visits and builds the session temporary tables once in SetUp; Prepare then selects data
 * for a chosen set of options and lays out the per-user report. Trace, Rows, FindBand and
 * ExpectBandsFollowEachOther turn a page into band names, text rows, one named band, or a check
 * that bands stack without gaps. JournalReportTest uses the journal count fixture and checks the
 * per-journal month grid.
 */
#include "support/fixtures/statfixture.h"
#include "support/readers/preparedbandtexts.h"

#include "output/windows/frmstatrepo.h"
#include "output/windows/frmstatrepo2.h"
#include "platform/report/qrmetrics.h"

#include <gtest/gtest.h>

namespace {

// Runs of 48 and 40 copies of the same dash character, as the reports draw their separator lines.
const QString Rule48(48, QChar(0x2014));
const QString Rule40(40, QChar(0x2014));

// Band names in the order they were laid on the page.
QStringList Trace(const TQRPreparedPage &page)
{
    QStringList trace;
    for (const TQRPreparedBand &band : page.Bands)
        trace << band.Name;
    return trace;
}

// The band's texts row by row, top to bottom, each row's texts left to right joined by " | ".
QStringList Rows(const TQRPreparedBand &band)
{
    // A copy is sorted so the page stays untouched; stable_sort keeps the original order of texts
    // with equal top and left.
    QList<TQRTextOp> texts = band.Texts;
    std::stable_sort(texts.begin(), texts.end(), [](const TQRTextOp &a, const TQRTextOp &b) {
        return qFuzzyCompare(a.Rect.top(), b.Rect.top()) ? a.Rect.left() < b.Rect.left() : a.Rect.top() < b.Rect.top();
    });
    QStringList rows;
    // Start value only: the isEmpty check makes the first text open a row whatever its top.
    double top = -1;
    for (const TQRTextOp &text : texts) {
        // Example: "A:" at top 10, left 0 and "5" at top 10, left 100 join as "A: | 5"; a text at
        // top 20 opens a new row.
        if (!rows.isEmpty() && qFuzzyCompare(text.Rect.top(), top))
            rows.last() += " | " + text.Text;
        else
            rows << text.Text;
        top = text.Rect.top();
    }
    return rows;
}

const TQRPreparedBand *FindBand(const TQRPreparedPage &page, const QString &name, int nth = 0)
{
    for (const TQRPreparedBand &band : page.Bands) {
        // `nth` counts down only on name matches, since && skips the decrement otherwise: nth 1
        // returns the second band of that name, and fewer matches give nullptr.
        if (band.Name == name && nth-- == 0)
            return &band;
    }
    return nullptr;
}

// Each band starts where the one before it ended; the page footer stands apart.
void ExpectBandsFollowEachOther(const TQRPreparedPage &page, double top)
{
    for (const TQRPreparedBand &band : page.Bands) {
        // The footer sits at the page bottom, not after the last band.
        if (band.BandType == TQRBandType::rbPageFooter)
            continue;
        EXPECT_DOUBLE_EQ(band.Top, top) << band.Name.toStdString();
        // Example: a band at 10 with height 26 makes the next one expected at 36.
        top = band.Top + band.Height;
    }
}

class StatReportTest : public StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        anna = AddUser("anna", "Alma Anna");
        bela = AddUser("bela", "Bodor Béla");
        cili = AddUser("cili", "Cseh Cili");
        // Anna's kind 0 visits last 4 and 2 hours, 6 in all; her kind 1 visits last 1 and 0.5
        // hours with counts 7 and 3, so 1:30 and 10 stored.
        AddVisit(anna, 0, Day(3, 4, 8), Day(3, 4, 12));
        AddVisit(anna, 0, Day(3, 5, 23), Day(3, 6, 1));
        AddVisit(anna, 1, Day(3, 4, 9), Day(3, 4, 10), 7);
        AddVisit(anna, 1, Day(3, 5, 9), Day(3, 5, 9.5), 3);
        // Cili gets 60 one-hour kind 1 visits on March days 1 to 28 (1 + day % 28): 60 hours, or 2
        // days 12 hours, and more visit bands than one page holds. Bela gets no visits.
        for (int day = 1; day <= 60; ++day)
            AddVisit(cili, 1, Day(3, 1 + day % 28, 8), Day(3, 1 + day % 28, 9));
        // Built once per test and dropped in TearDown.
        ASSERT_TRUE(stat.CreateSessionTempTables(users, visits));
    }

    void TearDown() override
    {
        TStat::DropTempTables(users, visits);
        StatFixture::TearDown();
    }

    TQRPrinter Prepare(std::initializer_list<int> options)
    {
        // The selection lists cili first, yet the pages come out anna, bela, cili.
        params = Selection({cili, bela, anna}, options);
        TTable sta;
        TTable npass;
        EXPECT_TRUE(db->OpenStatisztikaTable(sta, Year));
        EXPECT_TRUE(db->OpenUserTable(npass));
        // SelectSessionData returns 0 here after filling the session tables from the statistics
        // and user tables.
        EXPECT_EQ(stat.SelectSessionData(users, visits, params, sta, npass), 0);
        db->CloseStatisztikaTable(sta);
        db->CloseUserTable(npass);
        TfrmStatRepo report(*db, users, visits, params);
        report.Prepare();
        return report.qrStat.QRPrinter();
    }

    int anna = 0;
    int bela = 0;
    int cili = 0;
    TTable users;
    TTable visits;
    TStatParameterek params;
};

TEST_F(StatReportTest, EachUserHasPagesOfTheirOwnWithVisitsAndResults)
{
    const TQRPrinter pages = Prepare({1, 2, 3, 4, 5, 6});

    ASSERT_EQ(pages.AvailablePages(), 4);
    QList<int> numbers;
    for (int page = 0; page < pages.AvailablePages(); ++page)
        numbers << pages.Page(page).PageNumber;
    // Numbering restarts for each user: anna 1, bela 1, cili 1 and 2.
    EXPECT_EQ(numbers, QList<int>({1, 1, 1, 2}));

    const TQRPreparedPage &first = pages.Page(0);
    EXPECT_EQ(Trace(first), QStringList({"PageHeader", "UserBand", "VisitHeader", "VisitBand", "VisitBand",
                                         "VisitBand", "VisitBand", "ResultBand", "PageFooter"}));
    EXPECT_EQ(Texts(first.Bands[0]), QStringList({"Adatrögzítési statisztika", DateTimeUtil::DateToStr(DateTimeUtil::Today()),
                                                  "1.oldal", "Cég:", "Próba Kft.", "Könyvelés éve:", "2024",
                                                  "Időintervallum:", "2024.03.01 - 2024.03.31"}));
    EXPECT_EQ(Texts(first.Bands[1]), QStringList({"Felhasználó neve:", "Alma Anna"}));
    // Program visits come first; the first of each kind is labelled.
    EXPECT_EQ(Texts(first.Bands[3]), QStringList({"Program:", "2024.03.04 08:00:00", "2024.03.04 12:00:00"}));
    EXPECT_EQ(Texts(first.Bands[4]), QStringList({"2024.03.05 23:00:00", "2024.03.06 01:00:00"}));
    EXPECT_EQ(Texts(first.Bands[5]).first(), "Könyvelés:");
    EXPECT_EQ(Texts(first.Bands[6]).size(), 2);
    // Worked totals: program 4 + 2 hours gives 06:00:00, posting 1 + 0.5 hours gives 01:30:00, two
    // entries and two exits, and 7 + 3 gives 10 stored.
    EXPECT_EQ(Rows(first.Bands[7]),
              QStringList({"A programban eltöltött össz idő: | 0 nap 06:00:00",
                           "A könyvelésben eltöltött össz idő: | 0 nap 01:30:00",
                           "A könyvelésbe hányszor lépett be: | 2", "A könyvelésből hányszor lépett ki: | 2",
                           "Tárolt adatok száma: | 10"}));
    // The visit columns stand under their captions.
    EXPECT_EQ(first.Bands[2].Texts[0].Rect.left(), first.Bands[3].Texts[1].Rect.left());
    EXPECT_EQ(first.Bands[2].Texts[1].Rect.left(), first.Bands[3].Texts[2].Rect.left());
    // The first band starts at 10 and the user band at 36, so the page header is 26 high.
    ExpectBandsFollowEachOther(first, 10);
    EXPECT_DOUBLE_EQ(first.Bands[1].Top, 10 + 26);

    const TQRPreparedPage &withoutVisits = pages.Page(1);
    // Bela has no visits, so there is no visit header or visit band, and every result shows "-"
    // under the 40-dash line.
    EXPECT_EQ(Trace(withoutVisits), QStringList({"PageHeader", "UserBand", "ResultBand", "PageFooter"}));
    EXPECT_EQ(Rows(withoutVisits.Bands[2]),
              QStringList({Rule40, "A programban eltöltött össz idő: | -", "A könyvelésben eltöltött össz idő: | -",
                           "A könyvelésbe hányszor lépett be: | -", "A könyvelésből hányszor lépett ki: | -",
                           "Tárolt adatok száma: | -"}));
}

TEST_F(StatReportTest, ALaterPageOfAUserRepeatsTheCaptionsAndOnlyTheLastFooterIsEmpty)
{
    // Only the posting time and the detailed list are asked.
    const TQRPrinter pages = Prepare({2, 6});

    // Page 3 is Cili's second page.
    ASSERT_EQ(pages.AvailablePages(), 4);
    const TQRPreparedPage &continued = pages.Page(3);
    const QStringList header = Rows(continued.Bands[0]);
    EXPECT_TRUE(Texts(continued.Bands[0]).contains("2.oldal"));
    EXPECT_EQ(header.mid(header.size() - 3),
              QStringList({Rule48, "Belépés dátuma és időpontja | Kilépés dátuma és időpontja", Rule48}));
    // The repeated captions stand over the visit columns.
    const QList<TQRTextOp> &headerTexts = continued.Bands[0].Texts;
    const TQRTextOp &entryCaption = headerTexts[headerTexts.size() - 2];
    const TQRTextOp &exitCaption = headerTexts[headerTexts.size() - 1];
    EXPECT_EQ(entryCaption.Text, "Belépés dátuma és időpontja");
    EXPECT_EQ(entryCaption.Rect.left(), continued.Bands[1].Texts[0].Rect.left());
    EXPECT_EQ(exitCaption.Rect.left(), continued.Bands[1].Texts[1].Rect.left());
    EXPECT_EQ(Trace(continued).first(2), QStringList({"PageHeader", "VisitBand"}));
    const double line = QRMetrics::LineHeight(QFont(QStringLiteral("Arial"), 10));
    // The first visit band sits below the header's 24 plus three lines of the 10-point font: rule,
    // captions, rule.
    EXPECT_DOUBLE_EQ(continued.Bands[1].Top, 10 + 24 + 3 * line);
    ExpectBandsFollowEachOther(continued, 10);
    // Cili's 60 hours of posting show as 2 days 12 hours.
    EXPECT_EQ(Rows(*FindBand(continued, "ResultBand")), QStringList({"A könyvelésben eltöltött össz idő: | 2 nap 12:00:00"}));
    EXPECT_EQ(Trace(continued).last(2), QStringList({"SummaryBand", "PageFooter"}));
    EXPECT_EQ(Texts(*FindBand(continued, "SummaryBand")), QStringList({"*************** Lista vége *************"}));

    // Only the last page ends with an empty footer and repeats the captions under a 48-dash rule;
    // earlier pages are each a user's first page, with a continuation text in the footer.
    for (int page = 0; page < 4; ++page) {
        const bool last = page == 3;
        EXPECT_EQ(Texts(pages.Page(page).Bands.last()).isEmpty(), last) << page;
        EXPECT_EQ(Texts(pages.Page(page).Bands[0]).contains(Rule48), last) << page;
    }
    EXPECT_EQ(Texts(pages.Page(0).Bands.last()),
              QStringList({"*************** Folytatás a következő oldalon ************"}));
    // Anna's program visits are not asked about; her posting time counts alone.
    EXPECT_EQ(Rows(*FindBand(pages.Page(0), "ResultBand")),
              QStringList({"A könyvelésben eltöltött össz idő: | 0 nap 01:30:00"}));
}

TEST_F(StatReportTest, WithoutTheDetailedListOnlyTheResultsArePrinted)
{
    // Without option 6 no visit bands are laid out, so Cili fits on one page and there are three
    // pages.
    TQRPrinter pages = Prepare({5});

    ASSERT_EQ(pages.AvailablePages(), 3);
    EXPECT_EQ(Trace(pages.Page(0)), QStringList({"PageHeader", "UserBand", "ResultBand", "PageFooter"}));
    EXPECT_EQ(Rows(pages.Page(0).Bands[2]), QStringList({"Tárolt adatok száma: | 10"}));
    // Cili's visits were added without a count, and she shows 0 stored.
    EXPECT_EQ(Rows(pages.Page(2).Bands[2]), QStringList({"Tárolt adatok száma: | 0"}));

    // Cili only posted: her program time was set back, as far as the list can tell.
    pages = Prepare({1, 2});
    EXPECT_EQ(Rows(pages.Page(2).Bands[2]),
              QStringList({"A programban eltöltött össz idő: | Átállitották az időt és/vagy a dátumot",
                           "A könyvelésben eltöltött össz idő: | 2 nap 12:00:00"}));
}

// Figures end on one right edge after the longest caption; a message starts where the column
// starts.
TEST_F(StatReportTest, ResultValuesStandInOneColumn)
{
    const TQRPrinter pages = Prepare({1, 2, 3, 4, 5});
    QList<TQRTextOp> figures;
    QList<TQRTextOp> captions;
    QList<TQRTextOp> messages;
    for (int page = 0; page < pages.AvailablePages(); ++page) {
        // Every page is expected to carry a ResultBand.
        for (const TQRTextOp &text : FindBand(pages.Page(page), "ResultBand")->Texts) {
            // Captions end with ':' or are dash lines; the one text starting with "Átállitották"
            // is the message; anything else is a figure.
            if (text.Text.endsWith(':') || text.Text.startsWith(QChar(0x2014)))
                captions << text;
            else if (text.Text.startsWith("Átállitották"))
                messages << text;
            else
                figures << text;
        }
    }
    // Anna gives 5 figures, Bela 5 dashes, and Cili 4, since her program time is the message: 14
    // figures in all.
    ASSERT_EQ(figures.size(), 14);
    ASSERT_EQ(messages.size(), 1);
    double captionsEnd = 0;
    for (const TQRTextOp &caption : captions) {
        if (caption.Text.endsWith(':'))
            captionsEnd = std::max(captionsEnd, caption.Rect.left() + QRMetrics::TextWidth(caption.Font, caption.Text));
    }
    // The first figure's rectangle is the column every other figure must match.
    const QRectF column = figures.first().Rect;
    for (const TQRTextOp &figure : figures) {
        SCOPED_TRACE(figure.Text.toStdString());
        EXPECT_EQ(figure.Alignment, Qt::AlignRight);
        EXPECT_DOUBLE_EQ(figure.Rect.left(), column.left());
        EXPECT_DOUBLE_EQ(figure.Rect.right(), column.right());
        EXPECT_LE(QRMetrics::TextWidth(figure.Font, figure.Text), figure.Rect.width());
    }
    EXPECT_LT(captionsEnd, column.left());
    EXPECT_EQ(messages.first().Alignment, Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(messages.first().Rect.left(), column.left());
}

using JournalReportTest = JournalCountFixture;

TEST_F(JournalReportTest, OneLinePairPerJournalAndTheTotals)
{
    // Two items with the same document B-1 in journal 1, month 03, and one item with no document
    // in month 13.
    AddEntry(1, "03", "B-1");
    AddEntry(1, "03", "B-1");
    AddEntry(1, "13", "");
    // The open item adds one item and one document in March under the "V" journal, which is listed
    // as "Vevő".
    AddOpenItem("V", "V-1", Year, Day(3, 5));
    // CountPostedItems returns 0 here after filling the detail and summary tables.
    ASSERT_EQ(stat.CountPostedItems(detail, summary, Year), 0);
    TfrmStatRepo2 report(summary, "2024");

    report.Prepare();

    const TQRPrinter &pages = report.qrstat2.QRPrinter();
    ASSERT_EQ(pages.AvailablePages(), 1);
    // A4 in landscape, in millimetres.
    EXPECT_EQ(pages.PageSizeMm(), QSizeF(297, 210));
    const TQRPreparedPage &page = pages.Page(0);
    EXPECT_EQ(Trace(page), QStringList({"PageHeader", "JournalBand", "JournalBand", "SummaryBand"}));
    ExpectBandsFollowEachOther(page, 10);
    const QStringList header = Texts(page.Bands[0]);
    EXPECT_EQ(header.mid(0, 7), QStringList({"Rögzítési kimutatás naplónként", DateTimeUtil::DateToStr(DateTimeUtil::Today()),
                                             "1.oldal", "Cég:", "Próba Kft.", "Könyvelés éve:", "2024"}));
    // The month captions run from "00" to "13": 14 columns, so index 7 + 1 + 13 = 21 holds "13".
    EXPECT_EQ(header.mid(7, 3), QStringList({"Napló", "00", "01"}));
    EXPECT_EQ(header.mid(21), QStringList({"13", "Rögzített tétel DB / Hónap", "Rögzített bizonylat DB / Hónap"}));

    // Name, then items over documents month by month.
    QStringList drawer{"1. fiók"};
    QStringList totals{"Összesen"};
    for (int month = 0; month < 14; ++month) {
        const bool march = month == 3;
        const bool closing = month == 13;
        // Journal 1 per month: March has 2 items with 1 document, month 13 has 1 item with 1
        // document, other months 0 and 0.
        drawer << QString::number(march ? 2 : closing ? 1 : 0) << QString::number(march || closing ? 1 : 0);
        // The totals add the open item: March becomes 3 items with 2 documents.
        totals << QString::number(march ? 3 : closing ? 1 : 0) << QString::number(march ? 2 : closing ? 1 : 0);
    }
    EXPECT_EQ(Texts(page.Bands[1]), drawer);
    EXPECT_EQ(Texts(page.Bands[2]).first(), "Vevő");
    // The summary lists all items first, then all documents.
    QStringList summaryTexts{"Összesen"};
    // Taken from `totals` pair by pair, so the expected texts come out equal to `totals`.
    for (int month = 0; month < 14; ++month)
        summaryTexts << totals[1 + 2 * month] << totals[2 + 2 * month];
    EXPECT_EQ(Texts(page.Bands[3]), summaryTexts);
    // The numbers end where the month captions end, the documents a line lower.
    const TQRTextOp &caption = page.Bands[0].Texts[7 + 1 + 3];
    // After the name, month m has its items at 1 + 2m and its documents at 2 + 2m.
    const TQRTextOp &items = page.Bands[1].Texts[1 + 2 * 3];
    const TQRTextOp &documents = page.Bands[1].Texts[2 + 2 * 3];
    EXPECT_EQ(caption.Text, "03");
    EXPECT_DOUBLE_EQ(items.Rect.right(), caption.Rect.right());
    EXPECT_EQ(items.Alignment, Qt::AlignRight);
    // The document count sits directly under the item count.
    EXPECT_DOUBLE_EQ(documents.Rect.top(), items.Rect.top() + items.Rect.height());
}

} // namespace

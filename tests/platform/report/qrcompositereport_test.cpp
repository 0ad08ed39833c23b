#include "platform/report/qrcompositereport.h"
#include "platform/report/quickrep.h"

#include <gtest/gtest.h>

namespace {

// "band name@page number" of every band, page by page.
QStringList Trace(const TQRPrinter &pages)
{
    QStringList trace;
    for (int page = 0; page < pages.AvailablePages(); ++page) {
        for (const TQRPreparedBand &band : pages.Page(page).Bands)
            trace << band.Name + QLatin1Char('@') + QString::number(pages.Page(page).PageNumber);
    }
    return trace;
}

// A layout without records: its page header and summaries of the given heights (mm).
void Build(TQuickRep &report, const QString &name, const QList<double> &summaries)
{
    report.AddPageHeader(name + QStringLiteral("H"), 20);
    for (int i = 0; i < summaries.size(); ++i)
        report.AddSummary(name + QString::number(i + 1), summaries[i]);
}

TEST(QRCompositeReportTest, EachLayoutStartsANewPageNumberedFromOne)
{
    TQuickRep first;
    TQuickRep second;
    first.Orientation = QPageLayout::Landscape;
    Build(first, QStringLiteral("A"), {150, 150});  // two pages
    Build(second, QStringLiteral("B"), {10});       // would fit on the first layout's last page
    TQRCompositeReport composite;
    composite.Add(first);
    composite.Add(second);

    composite.Prepare();

    const TQRPrinter &pages = composite.QRPrinter();
    EXPECT_EQ(Trace(pages), QStringList({"AH@1", "A1@1", "AH@2", "A2@2", "BH@1", "B1@1"}));
    EXPECT_EQ(pages.Orientation(), QPageLayout::Landscape);

    // Prepared again (the preview's second run), with the second layout dropped: the pages are
    // built anew, not added to the old ones.
    composite.Clear();
    composite.Add(second);
    composite.Prepare();
    EXPECT_EQ(Trace(composite.QRPrinter()), QStringList({"BH@1", "B1@1"}));
    EXPECT_EQ(composite.QRPrinter().Orientation(), QPageLayout::Portrait);
}

} // namespace

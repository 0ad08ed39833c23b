#include "platform/report/quickrep.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

// A picture in a band is placed in mm below the page's margins and replayed scaled into its
// rectangle, whatever the size it was recorded at.
TEST(QRPictureTest, APictureIsReplayedScaledIntoItsRectangle)
{
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 400, 200), Qt::red);
    }
    picture.setBoundingRect(QRect(0, 0, 400, 200));
    TQuickRep report;
    report.Margins = QMarginsF(10, 10, 10, 10);
    report.AddSummary(QStringLiteral("Chart"), 5)->AddPicture(QRectF(20, 30, 100, 50), picture);
    report.Prepare();
    const TQRPrinter &pages = report.QRPrinter();
    ASSERT_EQ(pages.AvailablePages(), 1);
    const TQRPreparedBand &band = pages.Page(0).Bands.at(0);
    EXPECT_EQ(band.Height, 80) << "the band grows to hold the picture";
    ASSERT_EQ(band.Pictures.size(), 1);
    EXPECT_EQ(band.Pictures[0].Rect, QRectF(30, 40, 100, 50));

    // One pixel per mm: the picture covers x 30..130 and y 40..90.
    QImage page(210, 297, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        pages.PaintPage(painter, 0, QRectF(0, 0, 210, 297));
    }
    EXPECT_EQ(page.pixelColor(31, 41), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(128, 88), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(132, 60), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(80, 92), QColor(Qt::white));
}

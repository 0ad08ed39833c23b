/*
 * Tests TBackgroundPainter in two ways. First its static helpers: rounding halves to the even
 * integer, placing the logo, and the company and version lines. Then a full Paint into an 800 ×
 * 600 image, where the background, the logo and the text areas are checked by pixel colour.
 */
#include "shell/frame/backgroundpainter.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The logo size used by both the position and the painting tests.
const QSize Logo(400, 250);

TEST(BackgroundPainterTest, HalvesGoToTheEvenInteger)
{
    const struct {
        int value;
        int half;
    } cases[] = {{0, 0}, {8, 4}, {1, 0}, {3, 2}, {5, 2}, {7, 4}, {-1, 0}, {-3, -2}, {-5, -2}, {-8, -4}};
    for (const auto &c : cases)
        EXPECT_EQ(TBackgroundPainter::HalfToEven(c.value), c.half) << c.value;
}

TEST(BackgroundPainterTest, LogoIsCentredAboveTheStatusBarAllowance)
{
    // Across is (client width - 400) / 2 and down is (client height - 275) / 2, with halves
    // rounded to even. For example, 803 × 601 gives 201.5, which becomes 202, and exactly 163. For
    // 300 × 200, down is -37.5, which becomes -38.
    const struct {
        QSize client;
        QPoint logo;
    } cases[] = {
        {{800, 600}, {200, 162}},   // (600 - 275) / 2 = 162.5
        {{801, 602}, {200, 164}},   // 200.5 and 163.5
        {{803, 601}, {202, 163}},
        {{300, 200}, {-50, -38}},   // narrower than the logo: starts left of the client area
        {{397, 272}, {-2, -2}},     // -1.5 both ways
    };
    for (const auto &c : cases)
        EXPECT_EQ(TBackgroundPainter::LogoPosition(c.client, Logo), c.logo)
            << c.client.width() << 'x' << c.client.height();
}

TEST(BackgroundPainterTest, CompanyLineOnlyForANonBlankName)
{
    // Empty and whitespace-only names give no line. Other names are trimmed and follow a fixed
    // prefix.
    EXPECT_EQ(TBackgroundPainter::CompanyLine(""), "");
    EXPECT_EQ(TBackgroundPainter::CompanyLine("   \t "), "");
    EXPECT_EQ(TBackgroundPainter::CompanyLine("  Minta Kft. "), "A megnyitott cég neve: Minta Kft.");
    EXPECT_EQ(TBackgroundPainter::VersionLine(), "Kelvar Win32 2.14.1.15");
}

class BackgroundPaintTest : public ::testing::Test
{
protected:
    // The painted background of an 800 × 600 window, the logo a plain grey block.
    QImage Paint(const QString &companyName) const
    {
        // A single-colour logo means every logo pixel reads exactly (200, 200, 200).
        QImage logo(Logo, QImage::Format_RGB888);
        logo.fill(QColor(200, 200, 200));
        QImage target(800, 600, QImage::Format_RGB888);
        // The target starts red, so white corners prove that Paint fills the whole rectangle
        // white.
        target.fill(Qt::red);
        QPainter painter(&target);
        TBackgroundPainter(logo).Paint(painter, target.rect(), target.size(),
                                       QApplication::font(), companyName);
        return target;
    }

    static int DarkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return count;
    }

    // The position LogoPosition gives for 800 × 600 in the cases above.
    static constexpr QPoint LogoAt{200, 162};
    // Starts 210 pixels below the logo's top, so the version line lies over the logo's lower part.
    const QRect VersionArea{LogoAt + QPoint(6, 210), QSize(300, 30)};
    // Starts 255 pixels below the logo's top, which is 5 pixels under its 250-pixel bottom edge.
    const QRect CompanyArea{LogoAt + QPoint(0, 255), QSize(400, 40)};
};

TEST_F(BackgroundPaintTest, WhiteBackgroundLogoAndVersionLine)
{
    const QImage image = Paint(QString());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(799, 599), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(LogoAt), QColor(200, 200, 200));
    // The logo's far corner, 399 and 249 from its origin, is still grey; the pixel just above and
    // left of its origin is white.
    EXPECT_EQ(image.pixelColor(LogoAt + QPoint(399, 249)), QColor(200, 200, 200));
    EXPECT_EQ(image.pixelColor(LogoAt - QPoint(1, 1)), QColor(Qt::white));
    EXPECT_GT(DarkPixels(image, VersionArea), 0);
}

TEST_F(BackgroundPaintTest, CompanyLineDrawnOnlyForANonBlankName)
{
    EXPECT_EQ(DarkPixels(Paint(QString()), CompanyArea), 0);
    // A name of blanks draws nothing, just as CompanyLine yields an empty line for it.
    EXPECT_EQ(DarkPixels(Paint("    "), CompanyArea), 0);
    EXPECT_GT(DarkPixels(Paint("Minta Kft."), CompanyArea), 0);
}

} // namespace

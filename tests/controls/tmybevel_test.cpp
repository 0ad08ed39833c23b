/*
 * Checks TMyBevel's defaults, then paints each shape in both styles onto a white 10 by 8 image.
 * Single pixels are probed for the lowered colour, the highlight colour or an untouched white.
 */
#include "controls/tmybevel.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int W = 10;
constexpr int H = 8;

QImage Render(TMyBevel &bevel)
{
    // Filling the image white first makes any pixel the bevel leaves untouched read back as white.
    QImage image(bevel.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    bevel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

TEST(TMyBevel, StartsLoweredBoxInItsOwnColours)
{
    TMyBevel bevel;
    EXPECT_EQ(bevel.size(), QSize(50, 50));
    EXPECT_EQ(bevel.Shape(), TBevelShape::bsBox);
    EXPECT_EQ(bevel.Style(), TBevelStyle::bsLowered);
    EXPECT_EQ(bevel.LoveredColor(), QColor(203, 210, 221));
    EXPECT_EQ(bevel.HighLineColor(), QColor(86, 106, 136));
}

// 'L': LoveredColor, 'H': HighLineColor, ' ': not painted.
TEST(TMyBevel, PaintsEachShapeInBothStyles)
{
    struct Probe { int x; int y; char lowered; };
    struct Case { TBevelShape shape; std::vector<Probe> probes; };
    // Probes are written for the lowered style. For example, the box's right column is the
    // highlight colour, and its top row is the lowered colour up to x = 8.
    const Case cases[] = {
        {TBevelShape::bsBox, {{0, 0, 'L'}, {0, H - 1, 'L'}, {W - 2, 0, 'L'}, {W - 1, 0, 'H'}, {W - 1, H - 1, 'H'},
                              {1, H - 1, 'H'}, {4, 4, ' '}}},
        {TBevelShape::bsFrame, {{0, 0, 'L'}, {W - 2, H - 2, 'L'}, {W - 1, H - 1, 'H'}, {1, H - 1, 'H'}, {W - 1, 1, 'H'},
                                {4, 4, ' '}}},
        {TBevelShape::bsTopLine, {{0, 0, 'L'}, {W - 1, 0, 'L'}, {0, 1, 'H'}, {W - 1, 1, 'H'}, {4, 2, ' '}}},
        {TBevelShape::bsBottomLine, {{0, H - 2, 'L'}, {W - 1, H - 2, 'L'}, {0, H - 1, 'H'}, {4, H - 3, ' '}}},
        {TBevelShape::bsLeftLine, {{0, 0, 'L'}, {0, H - 1, 'L'}, {1, 0, 'H'}, {1, H - 1, 'H'}, {2, 4, ' '}}},
        {TBevelShape::bsRightLine, {{W - 2, 0, 'L'}, {W - 2, H - 1, 'L'}, {W - 1, 4, 'H'}, {W - 3, 4, ' '}}},
        {TBevelShape::bsSpacer, {{0, 0, ' '}, {W - 1, H - 1, ' '}}},
    };
    // Red and blue stand apart from white and from each other, so every probe tells which colour
    // was painted.
    const QColor lovered(Qt::red);
    const QColor highLine(Qt::blue);
    for (const Case &c : cases) {
        for (const TBevelStyle style : {TBevelStyle::bsLowered, TBevelStyle::bsRaised}) {
            TMyBevel bevel;
            bevel.resize(W, H);
            bevel.SetLoveredColor(lovered);
            bevel.SetHighLineColor(highLine);
            bevel.SetShape(c.shape);
            bevel.SetStyle(style);
            const QImage image = Render(bevel);
            for (const Probe &p : c.probes) {
                SCOPED_TRACE(testing::Message() << int(c.shape) << " style " << int(style) << " at " << p.x << "," << p.y);
                const bool raised = style == TBevelStyle::bsRaised;
                // Raised swaps the two colours. A probe marked 'L' expects red when lowered and
                // blue when raised, an 'H' expects the reverse, and a blank expects white in both
                // styles.
                const QColor expected = p.lowered == ' '   ? QColor(Qt::white)
                                        : (p.lowered == 'L') != raised ? lovered
                                                                      : highLine;
                EXPECT_EQ(image.pixelColor(p.x, p.y), expected);
            }
        }
    }
}

} // namespace

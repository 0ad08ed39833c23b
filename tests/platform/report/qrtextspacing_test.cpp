#include "platform/report/qrmetrics.h"
#include "platform/report/qrtextspacing.h"
#include "platform/report/quickrep.h"

#include <gtest/gtest.h>

namespace {

struct TNeighbour
{
    double Left;
    double Width;
    Qt::Alignment Alignment;
    const char *Text;
};

struct TSpacingCase
{
    const char *Name;
    TNeighbour Left;
    TNeighbour Right;
    bool LeftShrinks;
    bool RightShrinks;
};

double InkLeft(const TQRTextOp &op)
{
    const double width = QRMetrics::TextWidth(op.Font, op.Text);
    return op.Alignment & Qt::AlignRight ? op.Rect.right() - width : op.Rect.left();
}

double InkRight(const TQRTextOp &op)
{
    const double width = QRMetrics::TextWidth(op.Font, op.Text);
    return op.Alignment & Qt::AlignRight ? op.Rect.right() : op.Rect.left() + width;
}

} // namespace

// Two texts of one line: the one that can yield is drawn smaller until they stand a blank and
// half a millimetre apart, its aligned edge kept; two texts each held by the edge facing the
// other are left as the layout placed them.
TEST(TextSpacingTest, TheTextThatCanYieldIsDrawnSmaller)
{
    const TSpacingCase cases[] = {
        {"a figure reaching left out of its box", {0, 0, Qt::AlignLeft, "Megnevezés"},
         {10, 20, Qt::AlignRight, "-9 999 999 999,00"}, false, true},
        {"a figure beside a right-aligned figure", {0, 20, Qt::AlignRight, "2 125 984 252,00"},
         {20, 20, Qt::AlignRight, "-9 999 999 999,00"}, false, true},
        {"a text reaching right out of its box", {0, 10, Qt::AlignLeft, "Gyöngy és Társa Kft."},
         {20, 0, Qt::AlignLeft, "K1"}, true, false},
        {"two texts held by their facing edges", {0, 20, Qt::AlignRight, "-9 999 999 999,00"},
         {20, 0, Qt::AlignLeft, "Ft"}, false, false},
    };
    for (const TSpacingCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TQuickRep report;
        report.Font = QFont(QStringLiteral("Arial"), 8);
        TQRBand *band = report.AddSummary(QStringLiteral("Line"), 5);
        for (const TNeighbour &text : {c.Left, c.Right}) {
            TQRLabel *label = band->AddLabel(text.Left, 0, QString::fromUtf8(text.Text));
            label->Width = text.Width;
            label->Alignment = text.Alignment;
        }
        report.Prepare();
        const QList<TQRTextOp> &texts = report.QRPrinter().Page(0).Bands.at(0).Texts;
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0].Font.pointSizeF() < 8, c.LeftShrinks);
        EXPECT_EQ(texts[1].Font.pointSizeF() < 8, c.RightShrinks);
        if (c.LeftShrinks || c.RightShrinks)
            EXPECT_GE(InkLeft(texts[1]) - InkRight(texts[0]), QRTextSpacing::LeastGap(texts[0].Font, texts[1].Font) - 1e-6);
        for (int i = 0; i < 2; ++i) {
            const TNeighbour &placed = i == 0 ? c.Left : c.Right;
            const bool right = placed.Alignment & Qt::AlignRight;
            EXPECT_DOUBLE_EQ(right ? InkRight(texts[i]) : InkLeft(texts[i]),
                             report.Margins.left() + placed.Left + (right ? placed.Width : 0))
                << "the aligned edge stays";
        }
    }
}

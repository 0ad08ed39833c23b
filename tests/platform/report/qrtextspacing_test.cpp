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
        if (c.LeftShrinks || c.RightShrinks) {
            EXPECT_GE(InkLeft(texts[1]) - InkRight(texts[0]), QRTextSpacing::LeastGap(texts[0].Font, texts[1].Font) - 1e-6);
        }
        for (int i = 0; i < 2; ++i) {
            const TNeighbour &placed = i == 0 ? c.Left : c.Right;
            const bool right = placed.Alignment & Qt::AlignRight;
            EXPECT_DOUBLE_EQ(right ? InkRight(texts[i]) : InkLeft(texts[i]),
                             report.Margins.left() + placed.Left + (right ? placed.Width : 0))
                << "the aligned edge stays";
        }
    }
}

// The events listing's line of a partner whose name fills its field, in capitals as company
// registers write names or in the widest letter: the ten-digit value and the negative ten-digit
// document total keep their size of at least 5 points and their text; the name yields, drawn
// smaller and then cut after its last character that fits, its beginning and left edge kept;
// no two texts of a line come closer than the least gap.
TEST(TextSpacingTest, ANameYieldsToTheFiguresBesideIt)
{
    const struct
    {
        QString Name;
        const char *Value;
    } lines[] = {
        {QString(30, QLatin1Char('W')), "1 000 000 000,00"},
        {QString(30, QLatin1Char('W')), "-2 125 984 252,00"},
        {QStringLiteral("MAGYAR ÉPÍTŐIPARI KERESKEDELMI"), "1 000 000 000,00"},
    };
    constexpr double NameLeft = 86;
    constexpr double AmountWidth = 21;
    TQuickRep report;
    report.Font = QFont(QStringLiteral("Arial"), 8);
    TQRBand *band = report.AddSummary(QStringLiteral("Items"), 5);
    double top = 0;
    for (const auto &line : lines) {
        band->AddLabel(NameLeft, top, line.Name);
        for (const auto &[left, text] : {std::pair{128.0, line.Value}, std::pair{151.0, "-9 999 999 999,00"}}) {
            TQRLabel *figure = band->AddLabel(left, top, QString::fromUtf8(text));
            figure->Width = AmountWidth;
            figure->Alignment = Qt::AlignRight;
            figure->Figure = true;
        }
        top += 4;
    }
    report.Prepare();
    const QList<TQRTextOp> &texts = report.QRPrinter().Page(0).Bands.at(0).Texts;
    ASSERT_EQ(texts.size(), 3 * int(std::size(lines)));
    for (int line = 0; line < int(std::size(lines)); ++line) {
        SCOPED_TRACE(line);
        const TQRTextOp &name = texts[3 * line];
        EXPECT_TRUE(lines[line].Name.startsWith(name.Text)) << name.Text.toStdString();
        EXPECT_FALSE(name.Text.isEmpty());
        EXPECT_GE(name.Font.pointSizeF(), QRTextSpacing::SmallestSize);
        EXPECT_DOUBLE_EQ(InkLeft(name), report.Margins.left() + NameLeft);
        for (int i = 1; i <= 2; ++i) {
            const TQRTextOp &figure = texts[3 * line + i];
            EXPECT_GE(figure.Font.pointSizeF(), QRTextSpacing::SmallestSize) << figure.Text.toStdString();
            EXPECT_EQ(figure.Text, i == 1 ? QString::fromUtf8(lines[line].Value) : QStringLiteral("-9 999 999 999,00"));
        }
        for (int left = 0; left < 3; ++left) {
            for (int right = left + 1; right < 3; ++right) {
                const TQRTextOp &a = texts[3 * line + left];
                const TQRTextOp &b = texts[3 * line + right];
                EXPECT_GE(InkLeft(b) - InkRight(a), QRTextSpacing::LeastGap(a.Font, b.Font) - 1e-6)
                    << a.Text.toStdString() << " | " << b.Text.toStdString();
            }
        }
    }
}

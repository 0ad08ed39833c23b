#include "platform/report/qrmetrics.h"
#include "platform/report/qrtextspacing.h"
#include "platform/report/quickrep.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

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

using TInk = std::pair<double, double>;

// Where a line is spaced: the band engine's page, in mm, or the sheets' preview of a 96-dpi
// screen at zoom 1.5, in pixels, its fonts given at the size they are drawn.
struct TSurface
{
    const QPaintDevice *Device = nullptr;
    double Scale = 1;

    QRTextSpacing::TTextSurface Spacing() const { return {Device, Scale}; }
    double UnitsPerMm() const { return Device ? Device->logicalDpiX() / 25.4 : 1; }
    double Width(const QFont &font, const QString &text) const
    {
        return Device ? QFontMetricsF(font, Device).horizontalAdvance(text) : QRMetrics::TextWidth(font, text);
    }
    double LineHeight(const QFont &font) const
    {
        return Device ? QFontMetricsF(font, Device).lineSpacing() : QRMetrics::LineHeight(font);
    }
    // The font drawn at the least size a text is drawn smaller to.
    QFont Smallest(const QFont &font) const
    {
        QFont smallest = font;
        smallest.setPointSizeF(std::min(QRTextSpacing::SmallestSize * Scale, font.pointSizeF()));
        return smallest;
    }
};

const TSurface BandPage{};

const TSurface &SheetPreview()
{
    static const QImage screen = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);  // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    static const TSurface preview{&screen, 1.5};
    return preview;
}

// Where the glyphs of a text of any alignment begin and end.
TInk Ink(const TQRTextOp &op, const TSurface &surface = BandPage)
{
    const double width = surface.Width(op.Font, op.Text);
    const Qt::Alignment horizontal = op.Alignment & Qt::AlignHorizontal_Mask;
    double left = op.Rect.left();
    if (horizontal & Qt::AlignRight)
        left = op.Rect.right() - width;
    else if (horizontal & Qt::AlignHCenter)
        left = op.Rect.center().x() - width / 2;
    return {left, left + width};
}

double InkLeft(const TQRTextOp &op)
{
    return Ink(op).first;
}

double InkRight(const TQRTextOp &op)
{
    return Ink(op).second;
}

// A text of a line from the line's left (mm on the band engine's page, pixels on the sheets'
// preview), every text at one top, as a layout places it.
struct TLineText
{
    bool Figure;
    Qt::Alignment Alignment;
    const char *Family;
    double Size;
    double Left;
    double Right;
    QString Text;
};

TQRTextOp Placed(const TLineText &text, const TSurface &surface)
{
    QFont font(QString::fromLatin1(text.Family));
    font.setPointSizeF(text.Size);
    return TQRTextOp{QRectF(text.Left, 0, text.Right - text.Left, surface.LineHeight(font)), text.Text, font,
                     text.Alignment, text.Figure};
}

QList<TQRTextOp> PlacedLine(const std::vector<TLineText> &line, const TSurface &surface)
{
    QList<TQRTextOp> texts;
    for (const TLineText &text : line)
        texts.append(Placed(text, surface));
    return texts;
}

double AnchorX(const QRectF &box, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return box.right();
    if (alignment & Qt::AlignHCenter)
        return box.center().x();
    return box.left();
}

std::vector<TInk> Inks(const QList<TQRTextOp> &line, const TSurface &surface)
{
    std::vector<TInk> inks;
    for (const TQRTextOp &text : line)
        inks.push_back(Ink(text, surface));
    return inks;
}

double Distance(const TInk &a, const TInk &b)
{
    return std::max(a.first, b.first) - std::min(a.second, b.second);
}

// Where a text may stand: its own box, and wherever the layout drew its glyphs.
TInk Reach(const TQRTextOp &text, const TInk &ink)
{
    return {std::min(text.Rect.left(), ink.first), std::max(text.Rect.right(), ink.second)};
}

bool AtItsSmallest(const TQRTextOp &spaced, const TQRTextOp &placed, const TSurface &surface)
{
    return spaced.Font.pointSizeF() <= surface.Smallest(placed.Font).pointSizeF() + 1e-9;
}

// Spaces the lines on a thread of their own, so that a line the rule never finishes fails the
// test instead of hanging it; the thread is left behind then.
std::optional<QList<QList<TQRTextOp>>> SpacedInTime(QList<QList<TQRTextOp>> lines, const TSurface &surface)
{
    auto spaced = std::make_shared<std::promise<QList<QList<TQRTextOp>>>>();
    std::future<QList<QList<TQRTextOp>>> result = spaced->get_future();
    std::thread([lines, spaced, surface = surface.Spacing()]() mutable {
        for (QList<TQRTextOp> &line : lines)
            QRTextSpacing::KeepApart(line, surface);
        spaced->set_value(lines);
    }).detach();
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

// What the rule keeps on every line whose texts stand at one top: every figure whole, held
// where its alignment holds it and at least 5 points (or its own smaller size); a name only the
// beginning of its text, within its own box or where the layout drew it, clear of every figure
// by the least gap; two figures closer than that only when both are at their smallest.
void ExpectTheRuleKept(const QList<TQRTextOp> &placed, const QList<TQRTextOp> &spaced, const TSurface &surface)
{
    ASSERT_EQ(placed.size(), spaced.size());
    const std::vector<TInk> placedInks = Inks(placed, surface);
    const std::vector<TInk> inks = Inks(spaced, surface);
    for (int i = 0; i < placed.size(); ++i) {
        const TQRTextOp &before = placed[i];
        const TQRTextOp &after = spaced[i];
        SCOPED_TRACE(before.Text.toStdString());
        if (before.Figure) {
            EXPECT_EQ(after.Text, before.Text);
            EXPECT_GE(after.Font.pointSizeF(), surface.Smallest(before.Font).pointSizeF() - 1e-9);
            const auto [left, right] = inks[i];
            const double held = before.Alignment & Qt::AlignRight     ? right
                                : before.Alignment & Qt::AlignHCenter ? (left + right) / 2
                                                                      : left;
            EXPECT_NEAR(held, AnchorX(before.Rect, before.Alignment), 1e-6) << "the figure's aligned edge";
        } else {
            EXPECT_TRUE(before.Text.startsWith(after.Text)) << after.Text.toStdString();
            if (!after.Text.isEmpty()) {
                EXPECT_GE(inks[i].first, Reach(before, placedInks[i]).first - 1e-6);
                EXPECT_LE(inks[i].second, Reach(before, placedInks[i]).second + 1e-6);
            }
        }
        for (int j = 0; j < placed.size(); ++j) {
            const TQRTextOp &other = spaced[j];
            if (j == i || !other.Figure || after.Text.isEmpty())
                continue;
            const double gap = QRTextSpacing::LeastGap(after.Font, other.Font, surface.Spacing()) - 1e-6;
            if (!after.Figure) {
                EXPECT_GE(Distance(inks[i], inks[j]), gap) << "a name beside " << other.Text.toStdString();
            } else if (j > i && Distance(inks[i], inks[j]) < gap) {
                EXPECT_TRUE(AtItsSmallest(after, before, surface) && AtItsSmallest(other, placed[j], surface))
                    << "two figures too close beside " << other.Text.toStdString();
            }
        }
    }
}

// Two names whose glyphs did not overlap as the layout placed them never overlap once spaced.
void ExpectNamesApartAsPlaced(const QList<TQRTextOp> &placed, const QList<TQRTextOp> &spaced, const TSurface &surface)
{
    const std::vector<TInk> placedInks = Inks(placed, surface);
    const std::vector<TInk> inks = Inks(spaced, surface);
    for (int i = 0; i < placed.size(); ++i) {
        for (int j = i + 1; j < placed.size(); ++j) {
            if (placed[i].Figure || placed[j].Figure || spaced[i].Text.isEmpty() || spaced[j].Text.isEmpty() ||
                Distance(placedInks[i], placedInks[j]) < -1e-6)
                continue;
            EXPECT_GE(Distance(inks[i], inks[j]), -1e-6)
                << spaced[i].Text.toStdString() << " runs over " << spaced[j].Text.toStdString();
        }
    }
}

// A name is cut to nothing only when no stretch of where it may stand, the least gap (taken at
// the smallest size) clear of every other text of its line, figures and names alike, holds its
// first letter at the smallest size.
void ExpectANameGoneOnlyWhereNoLetterFits(const QList<TQRTextOp> &placed, const QList<TQRTextOp> &spaced,
                                          const TSurface &surface)
{
    const std::vector<TInk> placedInks = Inks(placed, surface);
    const std::vector<TInk> inks = Inks(spaced, surface);
    for (int i = 0; i < placed.size(); ++i) {
        if (placed[i].Figure || !spaced[i].Text.isEmpty())
            continue;
        const QFont smallest = surface.Smallest(placed[i].Font);
        const double letter = surface.Width(smallest, placed[i].Text.left(1));
        std::vector<TInk> blocked;
        for (int j = 0; j < spaced.size(); ++j) {
            if (j == i || spaced[j].Text.isEmpty())
                continue;
            const double gap = QRTextSpacing::LeastGap(smallest, spaced[j].Font, surface.Spacing());
            blocked.emplace_back(inks[j].first - gap, inks[j].second + gap);
        }
        std::sort(blocked.begin(), blocked.end());
        const auto [reachLeft, reachRight] = Reach(placed[i], placedInks[i]);
        double from = reachLeft;
        double widest = 0;
        for (const auto &[left, right] : blocked) {
            widest = std::max(widest, std::min(left, reachRight) - from);
            from = std::max(from, right);
        }
        widest = std::max(widest, reachRight - from);
        EXPECT_LT(widest, letter + 1e-6) << placed[i].Text.toStdString() << " was cut to nothing";
    }
}

// The line as a report of it would quote it: kind, alignment, font, size, box and text.
std::string Described(const QList<TQRTextOp> &line)
{
    QString described;
    for (const TQRTextOp &text : line) {
        const char alignment = text.Alignment & Qt::AlignRight ? 'R' : text.Alignment & Qt::AlignHCenter ? 'C' : 'L';
        described += QStringLiteral("\n%1 %2 %3 %4 pt %5-%6 \"%7\"")
                         .arg(text.Figure ? QStringLiteral("figure") : QStringLiteral("name"))
                         .arg(QLatin1Char(alignment))
                         .arg(text.Font.family())
                         .arg(text.Font.pointSizeF())
                         .arg(text.Rect.left(), 0, 'f', 2)
                         .arg(text.Rect.right(), 0, 'f', 2)
                         .arg(text.Text);
    }
    return described.toStdString();
}

QString RandomAmount(QRandomGenerator &random)
{
    QString digits = QString::number(random.bounded(1, 1000000000));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return (random.bounded(4) == 0 ? QStringLiteral("-") : QString()) + digits +
           QStringLiteral(",%1").arg(random.bounded(100), 2, 10, QLatin1Char('0'));
}

QString RandomName(QRandomGenerator &random)
{
    static const QString Letters = QStringLiteral("WWMmAaBbCcfkilnoQúüöőéáYTxZ -.");
    QString name;
    for (int length = random.bounded(1, 20); length > 0; --length)
        name += Letters.at(random.bounded(int(Letters.size())));
    return name;
}

// A figure or a name in a random font, size and alignment, its box `width` wide from `left`.
TLineText RandomText(QRandomGenerator &random, const TSurface &surface, bool figure, double left, double width)
{
    static const char *const Families[] = {"Arial", "Times New Roman", "Courier New"};
    static const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return {figure, Alignments[random.bounded(3)], Families[random.bounded(3)],
            (6 + random.bounded(13) / 2.0) * surface.Scale, left, left + width,
            figure ? RandomAmount(random) : RandomName(random)};
}

double RandomWidth(QRandomGenerator &random, const TSurface &surface)
{
    return (2 + random.generateDouble() * 38) * surface.UnitsPerMm();
}

// A line of names and figures whose boxes overlap, as a layout's do where a figure is wider than
// its box.
std::vector<TLineText> RandomLine(QRandomGenerator &random, const TSurface &surface)
{
    std::vector<TLineText> line;
    double left = 0;
    for (int count = random.bounded(2, 7); count > 0; --count) {
        const bool figure = random.bounded(2) == 0;
        const double width = RandomWidth(random, surface);
        line.push_back(RandomText(random, surface, figure, left, width));
        left += width * (0.3 + random.generateDouble());
    }
    return line;
}

// The text moved so that its glyphs begin at `inkLeft`.
void MoveInk(TLineText &text, double inkLeft, const TSurface &surface)
{
    const double shift = inkLeft - Ink(Placed(text, surface), surface).first;
    text.Left += shift;
    text.Right += shift;
}

// A name whose box reaches well past its glyphs, pressed by a figure whose glyphs overlap its
// own by a random part, beside a name whose glyphs nearly meet its own (from a millimetre over
// to three apart), on either side: the shape where a name moving away from a figure meets a name.
std::vector<TLineText> RandomPressedName(QRandomGenerator &random, const TSurface &surface)
{
    const double mm = surface.UnitsPerMm();
    TLineText pressed = RandomText(random, surface, false, 0, 0);
    pressed.Left = -random.generateDouble() * 15 * mm;
    pressed.Right = surface.Width(Placed(pressed, surface).Font, pressed.Text) + random.generateDouble() * 15 * mm;
    TLineText near = RandomText(random, surface, false, 0, RandomWidth(random, surface));
    TLineText figure = RandomText(random, surface, true, 0, RandomWidth(random, surface));
    const auto [left, right] = Ink(Placed(pressed, surface), surface);
    const double nearWidth = surface.Width(Placed(near, surface).Font, near.Text);
    const double apart = (random.generateDouble() * 4 - 1) * mm;
    MoveInk(near, random.bounded(2) == 0 ? right + apart : left - apart - nearWidth, surface);
    const double figureWidth = surface.Width(Placed(figure, surface).Font, figure.Text);
    MoveInk(figure, left - figureWidth + random.generateDouble() * (right - left + figureWidth), surface);
    return {figure, pressed, near};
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

// Lines the rule met: a name cut to nothing beside figures whose ink covers it, a name held by
// the edge that faces a figure, figures wider than their boxes, two figures each held by the
// edge facing the other, a name drawn much smaller between small figures, a name moved away
// from a figure onto another name, a name moved over a name it stood clear of, and a date whose
// first letter fits only at the gap of the size it is drawn. Each returns and keeps the rule;
// what each line shows besides is checked on it.
TEST(TextSpacingTest, EveryLineReturnsWithItsFiguresWholeAndUncovered)
{
    using TCheck = void (*)(const QList<TQRTextOp> &spaced);
    const TCheck nothingMore = [](const QList<TQRTextOp> &) {};
    const TCheck nameWhole = [](const QList<TQRTextOp> &spaced) {
        EXPECT_EQ(spaced[1].Text, QStringLiteral("Alfa Kft")) << "the name moves rather than yields";
        EXPECT_EQ(spaced[1].Font.pointSizeF(), 8);
    };
    const struct
    {
        const char *Name;
        const TSurface &Surface;
        std::vector<TLineText> Line;
        TCheck Check;
    } cases[] = {
        {"a name cut to nothing, then compared again", BandPage,
         {{true, Qt::AlignRight, "Times New Roman", 7.4, 0.00, 16.38, QStringLiteral("-936 509 474,19")},
          {false, Qt::AlignLeft, "Courier New", 6.0, 14.20, 27.79, QStringLiteral("WWWWWWWWWWW")},
          {false, Qt::AlignLeft, "Arial", 9.8, 25.05, 40.46, QStringLiteral("Yf-VúnZköTxü BQúf")},
          {true, Qt::AlignRight, "Courier New", 11.7, 31.46, 44.58, QStringLiteral("8 581 861 535,03")},
          {true, Qt::AlignRight, "Arial", 11.1, 38.21, 77.50, QStringLiteral("67,96")}},
         nothingMore},
        {"a date held by the edge facing the figure", BandPage,
         {{false, Qt::AlignRight, "Arial", 8, 40, 60, QStringLiteral("2024.01.15")},
          {true, Qt::AlignRight, "Arial", 8, 62, 70, QStringLiteral("1 507 400,81")}},
         [](const QList<TQRTextOp> &spaced) {
             EXPECT_EQ(spaced[1].Font.pointSizeF(), 8) << "the figure keeps its size";
             EXPECT_FALSE(spaced[0].Text.isEmpty());
         }},
        {"a centred figure wider than its box", BandPage,
         {{true, Qt::AlignHCenter, "Arial", 8, 30, 36, QStringLiteral("509 169 759,08")},
          {false, Qt::AlignLeft, "Arial", 8, 37, 60, QStringLiteral("Alfa Kft")}},
         nameWhole},
        {"a left-aligned figure wider than its box", BandPage,
         {{true, Qt::AlignLeft, "Arial", 8, 30, 36, QStringLiteral("509 169 759,08")},
          {false, Qt::AlignLeft, "Arial", 8, 37, 60, QStringLiteral("Alfa Kft")}},
         nameWhole},
        {"two figures each held by the edge facing the other", BandPage,
         {{true, Qt::AlignRight, "Arial", 10, 0, 20, QStringLiteral("1 234 567,89")},
          {true, Qt::AlignLeft, "Arial", 10, 18, 38, QStringLiteral("9 876 543,21")}},
         nothingMore},
        {"a line of mixed sizes: a large name drawn much smaller between small figures", BandPage,
         {{true, Qt::AlignRight, "Arial", 6, 0, 26, QStringLiteral("1 234 567,89")},
          {false, Qt::AlignRight, "Arial", 12, 10, 50, QStringLiteral("Kiegyenlítés összesen")},
          {true, Qt::AlignRight, "Arial", 6, 49, 57, QStringLiteral("9 876,54")}},
         nothingMore},
        {"a name moved away from a figure onto another name", BandPage,
         {{true, Qt::AlignRight, "Times New Roman", 9.6, 8.15, 33.73, QStringLiteral("9")},
          {false, Qt::AlignLeft, "Courier New", 5.3, 52.49, 64.58, QStringLiteral("Q-YŐ TxAQa/)kmAfQ(ŰAémaöW")},
          {false, Qt::AlignHCenter, "Times New Roman", 9.3, 34.36, 52.28, QString(25, QLatin1Char('W'))}},
         [](const QList<TQRTextOp> &spaced) {
             EXPECT_FALSE(spaced[2].Text.isEmpty()) << "a 5-point W fits between the figure and the other name";
         }},
        {"a name moved over a name it stood clear of, on the sheets' preview", SheetPreview(),
         {{true, Qt::AlignHCenter, "Arial", 10, 747, 884, QStringLiteral("616 130,03")},
          {false, Qt::AlignRight, "Courier New", 19, 849, 886, QStringLiteral("a")},
          {false, Qt::AlignLeft, "Arial", 11, 786, 945, QStringLiteral("ŐáMcbfYZ")}},
         [](const QList<TQRTextOp> &spaced) {
             EXPECT_GE(Distance(Ink(spaced[1], SheetPreview()), Ink(spaced[2], SheetPreview())), 0)
                 << "the two names' glyphs stay apart";
         }},
        {"a date whose first letter fits at the gap of its smallest size", BandPage,
         {{false, Qt::AlignLeft, "Courier New", 8.7, 383.26, 409.57, QStringLiteral("2024.06.21")},
          {true, Qt::AlignRight, "Arial", 11.1, 370.49, 406.88, QStringLiteral("569 535 791,49")}},
         [](const QList<TQRTextOp> &spaced) { EXPECT_FALSE(spaced[0].Text.isEmpty()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QList<TQRTextOp> placed = PlacedLine(c.Line, c.Surface);
        const std::optional<QList<QList<TQRTextOp>>> spaced = SpacedInTime({placed}, c.Surface);
        if (!spaced) {
            ADD_FAILURE() << "the line never returned";
            continue;
        }
        SCOPED_TRACE(Described(placed) + "\nspaced:" + Described(spaced->front()));
        ExpectTheRuleKept(placed, spaced->front(), c.Surface);
        ExpectNamesApartAsPlaced(placed, spaced->front(), c.Surface);
        ExpectANameGoneOnlyWhereNoLetterFits(placed, spaced->front(), c.Surface);
        c.Check(spaced->front());
    }
}

// Many seeded lines of names and figures in random fonts, sizes and alignments, their boxes
// overlapping, and lines of a name pressed by a figure beside a name, on the band engine's page
// and on the sheets' preview: every one returns, and the rule holds on each.
TEST(TextSpacingTest, RandomLinesKeepTheRule)
{
    for (const TSurface *surface : {&BandPage, &SheetPreview()}) {
        SCOPED_TRACE(surface->Device ? "the sheets' preview" : "the band engine's page");
        QRandomGenerator random(65);
        QList<QList<TQRTextOp>> lines;
        for (int i = 0; i < 3000; ++i)
            lines.append(PlacedLine(RandomLine(random, *surface), *surface));
        for (int i = 0; i < 3000; ++i)
            lines.append(PlacedLine(RandomPressedName(random, *surface), *surface));
        const std::optional<QList<QList<TQRTextOp>>> spaced = SpacedInTime(lines, *surface);
        ASSERT_TRUE(spaced) << "a line never returned";
        for (int i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(Described(lines[i]) + "\nspaced:" + Described(spaced->at(i)));
            ExpectTheRuleKept(lines[i], spaced->at(i), *surface);
            ExpectNamesApartAsPlaced(lines[i], spaced->at(i), *surface);
            ExpectANameGoneOnlyWhereNoLetterFits(lines[i], spaced->at(i), *surface);
            if (HasFailure())
                break;
        }
    }
}

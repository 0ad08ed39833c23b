/*
 * Drives TNumEdit through the EditTest fixture. It covers the mask, the characters that typing and
 * pasting keep, rounding on leaving and F2. It also covers the masked text shown without focus,
 * the min and max limits, and how a figure too wide for the field is drawn. TextRecorder is a
 * paint device whose engine records only drawn text, each with its font and the box it covers
 * after the painter's transform. A test renders the field into it and measures the figure.
 */
#include "controlform.h"

#include "controls/tnumedit.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A paint device that keeps each text drawn on it, with its font and the box it covers.
class TextRecorder : public QPaintDevice
{
public:
    // One drawn text; box runs from the ascent above the baseline to the descent below it.
    struct Text
    {
        QString text;
        QFont font;
        QRectF box;
    };

    // Measures as the widget's own screen does, so that fonts take the same room.
    explicit TextRecorder(const QWidget &widget) : m_widget(widget), m_engine(Texts) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }

    QList<Text> Texts;

protected:
    // Each size and resolution is taken from the widget, so fonts measure as they do on screen;
    // the pixel ratio is fixed at 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_widget.width();
        case PdmHeight: return m_widget.height();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDpiX: return m_widget.logicalDpiX();
        case PdmDpiY: return m_widget.logicalDpiY();
        case PdmPhysicalDpiX: return m_widget.physicalDpiX();
        case PdmPhysicalDpiY: return m_widget.physicalDpiY();
        case PdmWidthMM: return m_widget.widthMM();
        case PdmHeightMM: return m_widget.heightMM();
        case PdmNumColors: return m_widget.colorCount();
        case PdmDepth: return m_widget.depth();
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(QList<Text> &texts) : QPaintEngine(AllFeatures), m_texts(texts) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // Keeps the latest transform, so drawTextItem can place its box where the painter actually
        // drew.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawTextItem(const QPointF &origin, const QTextItem &item) override
        {
            // The item's origin lies on the baseline, so the top of its box is origin.y minus the
            // ascent.
            const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            m_texts.append({item.text(), item.font(), m_transform.mapRect(box)});
        }
        // Shapes and images are dropped; only text is recorded.
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        Type type() const override { return User; }

    private:
        QList<Text> &m_texts;
        QTransform m_transform;
    };

    const QWidget &m_widget;
    // Mutable because paintEngine is const yet must hand out the engine for writing.
    mutable Engine m_engine;
};

using TNumEditTest = EditTest<TNumEdit>;

TEST_F(TNumEditTest, StartsAtZeroWithTheDefaultMask)
{
    EXPECT_EQ(edit->Mask(), ",#0.0");
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->MaskedText(), "0,0");
    edit->SetMask(QString());
    EXPECT_EQ(edit->Mask(), "#");
}

TEST_F(TNumEditTest, TypingKeepsSignsDigitsAndOneDecimalComma)
{
    struct Case { const char *mask; const char *typed; const char *text; double value; };
    // In "1,2,3" the second comma is dropped, and in "1.5" the point is not kept. With ",#0" the
    // mask has no point, so "12,5" keeps no comma. "1-2" stays as typed but is not a number, so
    // its value is 0.
    const Case cases[] = {
        {",#0.00", "12,345", "12,345", 12.345},
        {",#0.00", "a1b2 x", "12", 12},
        {",#0.00", "1,2,3", "1,23", 1.23},
        {",#0.00", "-", "-", 0},
        {",#0.00", "+7", "+7", 7},
        {",#0.00", "-0,5", "-0,5", -0.5},
        {",#0.00", "1-2", "1-2", 0},
        {",#0.00", "1.5", "15", 15},
        {",#0", "12,5", "125", 125},
        {"#0", "3\r", "3", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        edit->SetMask(QString::fromUtf8(c.mask));
        Enter();
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->Value(), c.value);
        Leave();
    }
}

TEST_F(TNumEditTest, PastedTextIsFilteredToANumber)
{
    int changes = 0;
    edit->OnChange = [&] { ++changes; };
    // Spaces, letters and the second comma are removed, leaving 1234,56, and OnChange fires once
    // for the whole paste.
    edit->setText(QStringLiteral("1 234,5 Ft,6"));
    EXPECT_EQ(edit->text(), "1234,56");
    EXPECT_EQ(edit->Value(), 1234.56);
    EXPECT_EQ(changes, 1);
}

TEST_F(TNumEditTest, LeavingRoundsToTheMaskAndF2BringsItBack)
{
    edit->SetMask(QStringLiteral(",#0.00"));
    int exits = 0;
    edit->OnExit = [&] { ++exits; };
    Enter();
    QTest::keyClicks(edit, "12,345");
    // Leaving rounds to the mask's two decimals, so 12,345 becomes 12,35, and OnExit runs once.
    Leave();
    EXPECT_EQ(edit->Value(), 12.35);
    EXPECT_EQ(edit->text(), "12,35");
    EXPECT_EQ(exits, 1);

    Enter();
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->Value(), 7);
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    // F2 brings back the value last left, 12,35, in place of the typed 7.
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->Value(), 12.35);
    EXPECT_EQ(edit->text(), "12,35");
    ASSERT_EQ(edited.size(), 1) << "the value brought back counts as typed";
    EXPECT_EQ(edited.first().first().toString(), "12,35");
}

TEST_F(TNumEditTest, ShowsTheMaskedValueWhenNotFocused)
{
    struct Case { const char *mask; double value; const char *shown; };
    // Without focus, the text follows the mask: digits in groups of three split by spaces, a
    // decimal comma, and as many decimals as the mask holds. For example, -1234.5 with ",#0" shows
    // as -1 235.
    const Case cases[] = {
        {",#0.00", 12.345, "12,35"},
        {",#0.00", 1.115, "1,12"},
        {",#0.00", 1234567.891, "1 234 567,89"},
        {",#0", -1234.5, "-1 235"},
        {"#0", 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        edit->SetMask(QString::fromUtf8(c.mask));
        edit->SetValue(c.value);
        EXPECT_EQ(edit->Value(), c.value);
        EXPECT_EQ(edit->MaskedText(), QString::fromUtf8(c.shown));
    }
    // The field must paint both without focus and with it.
    EXPECT_FALSE(edit->grab().isNull());
    Enter();
    EXPECT_FALSE(edit->grab().isNull());
}

// The amount fields of the cash/bank page: 100 pixels wide, 94 of them room for the figure.
// A figure too wide for them is drawn whole in a smaller font, sign and all, never under 5 pt.
TEST_F(TNumEditTest, AFigureTooWideForTheFieldIsDrawnWholeInASmallerFont)
{
    edit->SetMask(QStringLiteral(",#0.00"));
    edit->setFixedWidth(100);
    // 94 of the 100 pixels are room for the figure, since 3 are kept clear at each side.
    const QRectF room = QRectF(edit->rect()).adjusted(3, 0, -3, 0);
    struct Case { double value; const char *shown; bool smaller; };
    const Case cases[] = {
        {-123456789, "-123 456 789,00", true},
        {123456789, "123 456 789,00", true},
        {-9999999999, "-9 999 999 999,00", true},
        {7874015747, "7 874 015 747,00", true},
        {-12345.6, "-12 345,60", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        edit->SetValue(c.value);
        TextRecorder painted(*edit);
        edit->render(&painted);
        // Exactly one text must be drawn: the whole figure, never cut into parts.
        ASSERT_EQ(painted.Texts.size(), 1);
        const TextRecorder::Text &figure = painted.Texts.first();
        EXPECT_EQ(figure.text, QString::fromUtf8(c.shown));
        EXPECT_GE(figure.box.left(), room.left());
        EXPECT_LE(figure.box.right(), room.right());
        EXPECT_GE(figure.box.top(), 0);
        EXPECT_LE(figure.box.bottom(), edit->height());
        EXPECT_GE(figure.font.pointSizeF(), 5);
        EXPECT_EQ(figure.font.pointSizeF() < edit->font().pointSizeF(), c.smaller);
        // Half a point more must no longer fit, so the font is shrunk only as far as needed.
        if (c.smaller) {
            QFont larger = figure.font;
            larger.setPointSizeF(figure.font.pointSizeF() + 0.5);
            EXPECT_GT(QFontMetricsF(larger, edit).horizontalAdvance(figure.text), room.width()) << "no smaller than needed";
        }
    }
}

TEST_F(TNumEditTest, LimitsApplyOnlyWithAMax)
{
    // With no max set, min clamps nothing.
    edit->SetMin(100);
    edit->SetValue(5);
    EXPECT_EQ(edit->Value(), 5);
    edit->SetValue(-5000);
    EXPECT_EQ(edit->Value(), -5000);

    // A month field.
    edit->SetMask(QStringLiteral(",#0"));
    edit->SetMin(0);
    edit->SetMax(12);
    // With a max, values are held to 0..12, so 50 becomes 12 and -3 becomes 0.
    edit->SetValue(50);
    EXPECT_EQ(edit->Value(), 12);
    EXPECT_EQ(edit->text(), "12");
    edit->SetValue(-3);
    EXPECT_EQ(edit->Value(), 0);
    Enter();
    // A typed 13 stays while editing and is held to 12 only on leaving.
    QTest::keyClicks(edit, "13");
    EXPECT_EQ(edit->Value(), 13);
    Leave();
    EXPECT_EQ(edit->Value(), 12);
    // Raising min above the current 12 pulls the value up to 20.
    edit->SetMin(20);
    EXPECT_EQ(edit->Value(), 20);
}

TEST_F(TNumEditTest, DecimalCommaNeedsAPointInTheMask)
{
    // With no point in the mask, a comma is dropped, so typing 2,5 gives 25.
    edit->SetMask(QStringLiteral("#0"));
    Enter();
    QTest::keyClicks(edit, "2,5");
    EXPECT_EQ(edit->text(), "25");
    edit->SetMask(QStringLiteral("#0.0"));
    edit->clear();
    QTest::keyClicks(edit, "2,5");
    EXPECT_EQ(edit->text(), "2,5");
}

} // namespace

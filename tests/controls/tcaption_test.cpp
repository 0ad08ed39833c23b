#include "controls/tcaption.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A caption takes exactly the room a label of the same text takes, so that a window laid out
// with captions looks as it did with labels.
TEST(TCaptionTest, TakesTheRoomOfALabel)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    for (const QString &text : {QStringLiteral("Fiók"), QStringLiteral("Bruttó/áfa %/alap/áfa:"),
                                QStringLiteral("Pénztár/Bank bszám:"), QStringLiteral("&Partner:")}) {
        SCOPED_TRACE(text.toStdString());
        QLabel label(text, &window);
        TCaption caption(text, &window);
        label.setBuddy(field);
        caption.setBuddy(field);
        EXPECT_EQ(caption.sizeHint(), label.sizeHint());
        EXPECT_EQ(caption.minimumSizeHint(), label.minimumSizeHint());
    }
}

// The measure kept is the text's and the font's of the moment: a new text or a larger font is
// measured again, and a margin comes on top as on a label.
TEST(TCaptionTest, MeasuresAgainWhenTheTextOrTheFontChanges)
{
    TCaption caption(QStringLiteral("Hó"));
    const QSize shortText = caption.sizeHint();
    caption.setText(QStringLiteral("Hó/nap (HHNN):"));
    const QSize longText = caption.sizeHint();
    EXPECT_GT(longText.width(), shortText.width());

    QFont larger = caption.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    caption.setFont(larger);
    EXPECT_GT(caption.sizeHint().height(), longText.height());
    EXPECT_GT(caption.sizeHint().width(), longText.width());

    QLabel label(caption.text());
    label.setFont(larger);
    caption.setMargin(3);
    label.setMargin(3);
    EXPECT_EQ(caption.sizeHint(), label.sizeHint());
}

} // namespace

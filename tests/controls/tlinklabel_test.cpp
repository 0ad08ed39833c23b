#include "controlform.h"

#include "controls/tlinklabel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The link is reached by Tab from the field before it; a click, Enter or Space activates it,
// other keys, a right click and a press dragged off it do not, and a disabled link takes no
// click.
TEST(TLinkLabelTest, ClickEnterAndSpaceActivateTheLink)
{
    ControlForm form;
    auto *before = form.Add<QLineEdit>();
    auto *link = new TLinkLabel(QStringLiteral("Törlési napló"), &form.Window());
    form.Window().layout()->addWidget(link);
    ASSERT_TRUE(form.Show());
    QSignalSpy activated(link, &TLinkLabel::activated);

    ASSERT_TRUE(ControlForm::Focus(before));
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(link->hasFocus());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A})
        QTest::keyClick(link, key);
    EXPECT_EQ(activated.count(), 3);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 4);
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_EQ(activated.count(), 4);

    link->setEnabled(false);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 4);
}

} // namespace

namespace {

// The link's size, kept between layouts, follows a change of its font.
TEST(TLinkLabelTest, ALargerFontMakesTheLinkLarger)
{
    TLinkLabel link(QStringLiteral("Könyvelés export"));
    const QSize before = link.sizeHint();
    QFont larger = link.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    link.setFont(larger);
    EXPECT_GT(link.sizeHint().width(), before.width());
    EXPECT_GT(link.sizeHint().height(), before.height());
    EXPECT_EQ(link.minimumSizeHint(), link.sizeHint());
}

} // namespace

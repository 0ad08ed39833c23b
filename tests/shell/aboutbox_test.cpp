/*
 * Tests the about box in its two roles. In the modal role, ShowAboutModal opens it as a dialog. In
 * the splash role, ShowSplash opens it as a frameless, on-top, non-modal window and CloseSplash
 * closes it. Both roles are tracked through the global AboutBox pointer, and the tests check that
 * this pointer clears as soon as the window closes. Because windows delete themselves on close,
 * the tests flush deferred deletes before checking that QPointers to them are null. Modal tests
 * act on the box from a polling timer that fires while the box is open.
 */
#include "shell/frame/aboutbox.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject
{
public:
    // Raised once for each paint event seen by the filter.
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paints included, reach the widget as usual.
        return false;
    }
};

// Frees windows that were closed, so that QPointers to them become null.
void FlushDeferredDeletes()
{
    // deleteLater only frees an object once its DeferredDelete event is delivered. Without this
    // call, the tests would see the closed windows still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calls `action` with the about box once it is open as the active modal window.
void WhenAboutBoxIsModal(const std::function<void(TAboutBox *)> &action)
{
    // The timer is created on the heap and polls every 10 ms. It runs the action only once the box
    // has become the active modal widget, which happens after ShowAboutModal is called.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
        // Ticks that come before the box is modal do nothing.
        if (!box)
            return;
        // The timer stops before the action runs, so a tick during the action cannot start it a
        // second time.
        poll->stop();
        poll->deleteLater();
        action(box);
    });
    poll->start();
}

QString LabelText(const QWidget *box, const char *name)
{
    const auto *label = box->findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label yields "<missing>", so a comparison fails with a readable value instead of
    // dereferencing null.
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(AboutBox, HasCaptionPictureAndLabelsAtCreation)
{
    TAboutBox box;
    EXPECT_EQ(box.objectName(), QStringLiteral("AboutBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Névjegy"));
    // 401 × 252 matches the picture size checked at the end of this test.
    EXPECT_EQ(box.size(), QSize(401, 252));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(box.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(LabelText(&box, "ProductName"), QStringLiteral("Kelvar Win32 v2.14.1.15"));
    // LabelText would give "<missing>" for an absent label, so this checks that the label exists
    // and is empty.
    EXPECT_EQ(LabelText(&box, "Comments"), QString());

    const auto *picture = box.findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(picture->hasScaledContents());
    // The picture covers the whole box and is scaled to fit it.
    EXPECT_EQ(picture->geometry(), box.rect());
    QImageReader reader(QStringLiteral(":/aboutbox/about.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(401, 252));
}

TEST(AboutBox, ModalRoleIsADialogWithSystemMenu)
{
    TAboutBox box;
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(box.IsSplash());
}

TEST(AboutBox, SplashIsFramelessOnTopNonModalAndPaintedAtOnce)
{
    // The box is created on the heap because WA_DeleteOnClose deletes it when it closes.
    auto *box = new TAboutBox;
    TPaintCounter paints;
    box->installEventFilter(&paints);
    // The global is set before ShowSplash, and the later assertion shows that ShowSplash uses the
    // box already there.
    AboutBox = box;

    ShowSplash();

    ASSERT_EQ(AboutBox.data(), box);
    EXPECT_TRUE(box->IsSplash());
    EXPECT_TRUE(box->isVisible());
    // The count is checked right after ShowSplash, with no event loop in between, so the paint
    // must have happened during ShowSplash itself.
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(box->windowType(), Qt::SplashScreen);
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->size(), QSize(401, 252));

    QPointer<TAboutBox> splash = box;
    box->removeEventFilter(&paints);
    CloseSplash();
    // The global is null at once, while the object itself survives until the deferred deletes are
    // flushed.
    EXPECT_TRUE(AboutBox.isNull());
    FlushDeferredDeletes();
    EXPECT_TRUE(splash.isNull());
}

TEST(AboutBox, ClosingTheSplashByItselfClearsTheGlobal)
{
    ShowSplash();
    QPointer<TAboutBox> splash = AboutBox;
    ASSERT_FALSE(splash.isNull());
    // The window is closed directly, not through CloseSplash, and the global must still clear.
    splash->close();
    EXPECT_TRUE(AboutBox.isNull());
    FlushDeferredDeletes();
    EXPECT_TRUE(splash.isNull());
    // CloseSplash is called with the global already null.
    CloseSplash();
}

TEST(AboutBox, CloseSplashLeavesTheModalRoleAlone)
{
    // A shown box that is not a splash is one CloseSplash must leave open.
    AboutBox = new TAboutBox;
    AboutBox->show();
    CloseSplash();
    ASSERT_FALSE(AboutBox.isNull());
    EXPECT_TRUE(AboutBox->isVisible());
    AboutBox->close();
    EXPECT_TRUE(AboutBox.isNull());
    FlushDeferredDeletes();
}

TEST(AboutBox, ShowAboutModalClosesTheSplashFirstAndClearsTheGlobalOnClose)
{
    ShowSplash();
    QPointer<TAboutBox> splash = AboutBox;
    // The owner is shown so that the modal box opens over it; the check below expects the owner as
    // the box's parent.
    QWidget owner;
    owner.show();

    QPointer<TAboutBox> modal;
    bool splashGone = false;
    bool globalIsModal = false;
    WhenAboutBoxIsModal([&](TAboutBox *box) {
        modal = box;
        // The splash counts as gone whether it is already deleted or only hidden, because deletion
        // waits for deferred deletes.
        splashGone = splash.isNull() || !splash->isVisible();
        globalIsModal = AboutBox.data() == box;
        EXPECT_TRUE(box->isModal());
        EXPECT_FALSE(box->IsSplash());
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(LabelText(box, "ProductName"), QStringLiteral("Kelvar Win32 v2.14.1.15"));
        box->close();
    });

    ShowAboutModal(&owner);

    EXPECT_TRUE(splashGone);
    EXPECT_TRUE(globalIsModal);
    // The modal box must be a new object, not the splash reused.
    EXPECT_NE(splash.data(), modal.data());
    EXPECT_TRUE(AboutBox.isNull());
    FlushDeferredDeletes();
    EXPECT_TRUE(modal.isNull());
    EXPECT_TRUE(splash.isNull());
}

TEST(AboutBox, EscapeClosesTheModalAboutBox)
{
    WhenAboutBoxIsModal([](TAboutBox *box) {
        // The key is sent straight to the box. ShowAboutModal returning, with the global cleared,
        // shows that Escape closed it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    ShowAboutModal(nullptr);
    EXPECT_TRUE(AboutBox.isNull());
}

} // namespace

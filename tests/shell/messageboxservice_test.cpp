#include "shell/messageboxservice.h"
#include "output/waitcursor.h"

#include "database/messages.h"

#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a test saw of a message box before answering it.
struct TSeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
    Qt::CursorShape cursor = Qt::BitmapCursor;
};

QMessageBox *OpenMessageBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// Waits for the next message box, records it into `seen` and answers it with `answer`
// (Escape when `answer` is NoButton).
void AnswerNextBox(TSeenBox *seen, QMessageBox::StandardButton answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, answer] {
        QMessageBox *box = OpenMessageBox();
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->defaultButton = box->standardButton(box->defaultButton());
        seen->format = box->textFormat();
        if (const QCursor *cursor = QApplication::overrideCursor())
            seen->cursor = cursor->shape();
        if (answer == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        } else {
            box->button(answer)->click();
        }
    });
    poll->start();
}

// Installs message boxes for one test and puts back what was there.
class MessageBoxServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = &MessageService();
        SetMessageService(&m_boxes);
    }
    void TearDown() override { SetMessageService(m_previous); }

private:
    TMessageBoxService m_boxes;
    IMessageService *m_previous = nullptr;
};

TEST_F(MessageBoxServiceTest, NumberedMessageIsAWarningWithOkTitledWithTheProgram)
{
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowMessage(81);

    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("Kelvar Win32"));
    EXPECT_EQ(seen.text, GetMessageText(81));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

TEST_F(MessageBoxServiceTest, ShowsTheIconAskedFor)
{
    const struct
    {
        TMessageIcon asked;
        QMessageBox::Icon shown;
    } cases[] = {
        {TMessageIcon::None, QMessageBox::NoIcon},
        {TMessageIcon::Information, QMessageBox::Information},
        {TMessageIcon::Warning, QMessageBox::Warning},
        {TMessageIcon::Error, QMessageBox::Critical},
    };
    for (const auto &c : cases) {
        TSeenBox seen;
        AnswerNextBox(&seen, QMessageBox::Ok);
        MessageService().ShowText(QStringLiteral("Kész."), c.asked);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.icon, c.shown) << static_cast<int>(c.asked);
    }
}

TEST_F(MessageBoxServiceTest, QuestionsAreYesNoAndAnswerTrueOnlyForYes)
{
    const struct
    {
        QMessageBox::StandardButton press;
        bool expected;
    } cases[] = {
        {QMessageBox::Yes, true},
        {QMessageBox::No, false},
        {QMessageBox::NoButton, false}, // Escape
    };
    for (const auto &c : cases) {
        TSeenBox seen;
        AnswerNextBox(&seen, c.press);
        EXPECT_EQ(MessageService().AskYesNo(14), c.expected) << c.press;
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, QStringLiteral("Kelvar Win32"));
        EXPECT_EQ(seen.text, GetMessageText(14));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    }
}

TEST_F(MessageBoxServiceTest, PercentSignsAreShownAsTyped)
{
    const QString typed = QStringLiteral("100%s kész, %d hiba, %n %x %%");
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowText(typed);
    EXPECT_EQ(seen.text, typed);

    TSeenBox asked;
    AnswerNextBox(&asked, QMessageBox::No);
    MessageService().AskYesNoText(typed);
    EXPECT_EQ(asked.text, typed);

    TSeenBox filled;
    AnswerNextBox(&filled, QMessageBox::Ok);
    MessageService().ShowMessage(115, {QStringLiteral("50%s%d")});
    EXPECT_EQ(filled.text, QStringLiteral("50%s%d állományt nem lehet megnyitni!"));
}

TEST_F(MessageBoxServiceTest, LineBreaksAndMarkupShowAsPlainText)
{
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowMessage(8);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, QStringLiteral("A módosítás hatással van az eddigi adatokra.\n"
                                        "Kíván módosítani?"));

    TSeenBox markup;
    AnswerNextBox(&markup, QMessageBox::Ok);
    MessageService().ShowText(QStringLiteral("<b>a</b> & <i>b</i>"));
    EXPECT_EQ(markup.format, Qt::PlainText);
    EXPECT_EQ(markup.text, QStringLiteral("<b>a</b> & <i>b</i>"));
}

TEST_F(MessageBoxServiceTest, BoxInsideAnHourglassShowsTheArrowAndGivesTheHourglassBack)
{
    TWaitCursor busy;
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowMessage(4);
    EXPECT_EQ(seen.cursor, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

} // namespace

/*
 * Tests how TMessageBoxService shows its boxes: title, icon, buttons, default button, text format,
 * owner, size, position and cursor. The service's calls block in a modal box, so each test first
 * calls AnswerNextBox and only then makes the call. AnswerNextBox starts a polling timer that runs
 * inside the box's modal loop, copies what the box shows into a TSeenBox and answers it, which
 * lets the blocked call return. The fixture installs a TMessageBoxService for each test and puts
 * back the previous service afterwards.
 */
#include "controls/captionwidth.h"
#include "shell/messageboxservice.h"
#include "output/windows/waitcursor.h"

#include "database/context/messages.h"
#include "database/context/programcontext.h"
#include "shell/mainwindow.h"

#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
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
    // Bit flags of the standard buttons the box offers.
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
    // BitmapCursor is not a shape any test expects, so it staying unchanged shows that no override
    // cursor was active.
    Qt::CursorShape cursor = Qt::BitmapCursor;
    // Sorted, so comparisons do not depend on the order the platform lays the buttons out in.
    QStringList buttonTexts;
    QWidget *parent = nullptr;
    int width = 0;
    QPoint centre;
};

QMessageBox *OpenMessageBox()
{
    // Null both when nothing modal is open and when the modal widget is some other dialog, so
    // polling keeps waiting past a plain QDialog.
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// Waits for the next message box, records it into `seen` and answers it with `answer`
// (Escape when `answer` is NoButton, Enter when it is Default).
constexpr QMessageBox::StandardButton Default = QMessageBox::LastButton;

// Default stands for LastButton, a value no box here offers, so it can mean "press Enter". The
// timer has no parent; it stops itself and is deleted once it has found a box, so one call answers
// exactly one box.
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
        // Maps the default push button back to its enum; NoButton if the box has none.
        seen->defaultButton = box->standardButton(box->defaultButton());
        seen->format = box->textFormat();
        for (const QAbstractButton *button : box->buttons())
            seen->buttonTexts.append(button->text());
        seen->buttonTexts.sort();
        seen->parent = box->parentWidget();
        seen->width = box->width();
        seen->centre = box->frameGeometry().center();
        // The override cursor is recorded only when one is set.
        if (const QCursor *cursor = QApplication::overrideCursor())
            seen->cursor = cursor->shape();
        if (answer == QMessageBox::NoButton || answer == Default) {
            // Enter and Escape are sent as key events, so the box's own default-button and escape
            // handling decide the answer.
            QKeyEvent key(QEvent::KeyPress, answer == Default ? Qt::Key_Return : Qt::Key_Escape,
                          Qt::NoModifier);
            QApplication::sendEvent(box, &key);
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
        // Keeps the service that was installed before, and installs a box service that lives as
        // long as the fixture.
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
    // Once ShowMessage returns, no message box may remain open.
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
    // Each asked icon maps to one QMessageBox icon; Error maps to Critical.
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
    // Escape must count as No: only an explicit Yes gives true.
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

TEST_F(MessageBoxServiceTest, QtsButtonsSpeakHungarian)
{
    TSeenBox asked;
    AnswerNextBox(&asked, QMessageBox::No);
    MessageService().AskYesNo(14);
    // Mnemonic ampersands are part of the texts, and the lists are already sorted for comparison.
    EXPECT_EQ(asked.buttonTexts, QStringList({"&Igen", "&Nem"}));

    TSeenBox shown;
    AnswerNextBox(&shown, QMessageBox::Ok);
    MessageService().ShowMessage(4);
    EXPECT_EQ(shown.buttonTexts, QStringList{"OK"});
}

TEST_F(MessageBoxServiceTest, EnterAnswersADestructiveQuestionWithNo)
{
    const struct
    {
        bool destructive;
        QMessageBox::StandardButton defaultButton;
        bool enterAnswers;
    } cases[] = {
        {false, QMessageBox::Yes, true},
        {true, QMessageBox::No, false},
    };
    // Enter presses the default button: Yes for an ordinary question, which gives true, and No for
    // a destructive one, which gives false.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.destructive ? "destructive" : "ordinary");
        TSeenBox seen;
        AnswerNextBox(&seen, Default);
        const bool answer = c.destructive ? MessageService().AskDestructive(14)
                                          : MessageService().AskYesNo(14);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(answer, c.enterAnswers);
        EXPECT_EQ(seen.text, GetMessageText(14));
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // Escape refuses a destructive question too; only an explicit Yes gives true.
    TSeenBox escaped;
    AnswerNextBox(&escaped, QMessageBox::NoButton);
    EXPECT_FALSE(MessageService().AskDestructive(14));
    TSeenBox yes;
    AnswerNextBox(&yes, QMessageBox::Yes);
    EXPECT_TRUE(MessageService().AskDestructive(14));
}

TEST_F(MessageBoxServiceTest, AShortTextLeavesRoomForTheWholeCaption)
{
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowText(QStringLiteral("!"));
    ASSERT_TRUE(seen.seen);
    // A one-character text alone would make a narrow box; the width must still fit the whole title
    // caption.
    EXPECT_GE(seen.width, CaptionWidth(QStringLiteral("Kelvar Win32")));
}

TEST_F(MessageBoxServiceTest, BoxBelongsToTheOpenModalDialog)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog"));
    TSeenBox seen;
    // Runs inside dialog.exec's loop, so the box opens while the dialog is the active modal
    // widget. Accepting afterwards ends exec.
    QTimer::singleShot(0, &dialog, [&dialog, &seen] {
        AnswerNextBox(&seen, QMessageBox::Ok);
        MessageService().ShowMessage(4);
        dialog.accept();
    });
    dialog.exec();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.parent, &dialog);
}

TEST_F(MessageBoxServiceTest, BoxIsCentredOnTheMainWindowWhateverWindowIsActive)
{
    InitProgramContext();
    // frmMain is the program's main window pointer, set here so the service has a main window to
    // centre on. A different window is then made active to show that the active window does not
    // matter.
    frmMain = new TfrmMain;
    frmMain->OnFirstActivation = nullptr;
    frmMain->setGeometry(200, 150, 700, 500);
    frmMain->show();
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowMessage(4);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.parent, frmMain.data());
    const QPoint offset = seen.centre - frmMain->frameGeometry().center();
    // A few pixels of tolerance allow for rounding when the box is centred.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();

    // Deleted before FinalizeProgramContext so the program context is not shut down while the
    // window still exists.
    delete frmMain.data();
    FinalizeProgramContext();
}

TEST_F(MessageBoxServiceTest, PercentSignsAreShownAsTyped)
{
    // Printf-style sequences must be shown unchanged, not expanded as format codes.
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
    // The argument is inserted as given: "50%s%d" followed by the message's own text.
    MessageService().ShowMessage(115, {QStringLiteral("50%s%d")});
    EXPECT_EQ(filled.text, QStringLiteral("50%s%d állományt nem lehet megnyitni!"));
}

TEST_F(MessageBoxServiceTest, LineBreaksAndMarkupShowAsPlainText)
{
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    // Message 8 has an embedded line break, which plain text shows as a new line.
    MessageService().ShowMessage(8);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, QStringLiteral("A módosítás hatással van az eddigi adatokra.\n"
                                        "Kíván módosítani?"));

    TSeenBox markup;
    AnswerNextBox(&markup, QMessageBox::Ok);
    // Markup must not be interpreted, so the tags and ampersand appear exactly as typed.
    MessageService().ShowText(QStringLiteral("<b>a</b> & <i>b</i>"));
    EXPECT_EQ(markup.format, Qt::PlainText);
    EXPECT_EQ(markup.text, QStringLiteral("<b>a</b> & <i>b</i>"));
}

TEST_F(MessageBoxServiceTest, BoxInsideAnHourglassShowsTheArrowAndGivesTheHourglassBack)
{
    // The wait cursor is active while the box opens. The box must show the arrow, and the wait
    // cursor must be back after the box closes.
    TWaitCursor busy;
    TSeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    MessageService().ShowMessage(4);
    EXPECT_EQ(seen.cursor, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

} // namespace

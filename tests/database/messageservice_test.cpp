/*
 * Tests the MessageService() access point. With no service installed, messages go nowhere and
 * questions answer false. A RecordingMessageService installs itself for its lifetime and records
 * each call's number, icon and filled text, and whether it was a question. Destroying it restores
 * the service that was there before, so recorders nest like a stack.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"

#include <gtest/gtest.h>

namespace {

using Entry = RecordingMessageService::Entry;

TEST(MessageService, DefaultShowsNothingAndAnswersNo)
{
    MessageService().ShowMessage(81);
    MessageService().ShowText(QStringLiteral("x"));
    // Without a recorder, every question is answered no.
    EXPECT_FALSE(MessageService().AskYesNo(14));
    EXPECT_FALSE(MessageService().AskYesNoText(QStringLiteral("x?")));
}

TEST(MessageService, PassesNumberIconAndFilledText)
{
    RecordingMessageService messages;
    MessageService().ShowMessage(81);
    MessageService().ShowMessage(115, {QStringLiteral("N2006NAP")}, TMessageIcon::Error);
    MessageService().ShowText(QStringLiteral("Indexelési hiba: a.db"));

    ASSERT_EQ(messages.Entries().size(), 3);
    const Entry &warning = messages.Entries().at(0);
    EXPECT_FALSE(warning.question);
    // ShowMessage uses the warning icon unless one is given; ShowText records number 0 and no
    // icon.
    EXPECT_EQ(warning.icon, TMessageIcon::Warning);
    EXPECT_EQ(warning.number, 81);
    EXPECT_EQ(warning.text, GetMessageText(81));
    const Entry &error = messages.Entries().at(1);
    EXPECT_EQ(error.icon, TMessageIcon::Error);
    EXPECT_EQ(error.text, QString::fromUtf8("N2006NAP állományt nem lehet megnyitni!"));
    const Entry &plain = messages.Entries().at(2);
    EXPECT_EQ(plain.icon, TMessageIcon::None);
    EXPECT_EQ(plain.number, 0);
    EXPECT_EQ(plain.text, QString::fromUtf8("Indexelési hiba: a.db"));
}

TEST(MessageService, QuestionsReturnTheAnswers)
{
    RecordingMessageService messages;
    // Queued answers are used in order. Once they run out, the fallback answer is returned, which
    // is false until SetFallbackAnswer changes it.
    messages.QueueAnswers({true, false});
    EXPECT_TRUE(MessageService().AskYesNo(14));
    EXPECT_FALSE(MessageService().AskYesNoText(QStringLiteral("Felülírjam?")));
    EXPECT_FALSE(MessageService().AskYesNo(21));
    messages.SetFallbackAnswer(true);
    EXPECT_TRUE(MessageService().AskYesNo(21));

    // AskYesNoText records number 0, just as ShowText does.
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{14, 0, 21, 21}));
    EXPECT_TRUE(messages.Entries().at(0).question);
    EXPECT_EQ(messages.Entries().at(0).text, GetMessageText(14));
}

TEST(MessageService, RemovingAServicePutsBackThePreviousOne)
{
    RecordingMessageService outer;
    {
        RecordingMessageService inner;
        MessageService().ShowMessage(1);
        EXPECT_EQ(inner.Numbers(), QList<quint16>{1});
    }
    MessageService().ShowMessage(2);
    EXPECT_EQ(outer.Numbers(), QList<quint16>{2});
}

} // namespace

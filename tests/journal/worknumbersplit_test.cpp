#include "journalfixture.h"

#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "controls/formfocus.h"
#include "controls/tnumedit.h"
#include "database/records/munkaszam.h"
#include "database/records/soradat.h"
#include "journal/posting/frmmunktet.h"
#include "journal/posting/worknumbersplit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class WorkNumberSplitTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        ASSERT_TRUE(db->OpenMunkszTable(numbers));
        for (const char *code : {"M-1", "M-2", "M-3", "M-12"}) {
            TMunkaszam number;
            number.M01 = QString::fromLatin1(code);
            ASSERT_EQ(db->WriteMunkaszam(numbers, number, true), 0);
        }
        ASSERT_TRUE(db->OpenMteTable(items, Year, 1));
    }
    void TearDown() override
    {
        db->CloseMteTable(items);
        db->CloseMunkszTable(numbers);
        JournalFixture::TearDown();
    }

    // Adds an item as the window does: Bővít, the fields, Tárol.
    static bool Add(TWorkNumberSplit &split, const char *number, double net)
    {
        split.BeginEdit(TEntryEditMode::New);
        return split.StoreItem(QString::fromLatin1(number), net);
    }

    TTable numbers;
    TTable items;
};

TEST_F(WorkNumberSplitTest, NetOfAVatEntryIsSplitToTheFiller)
{
    TSorAdat row;
    row.KULCS = 7;
    row.A11 = QStringLiteral("466");
    row.A20 = 12700;
    row.A22 = 27;
    row.A24 = 10000;
    row.AFAKEY = 3;
    const TWorkNumberSplit::TEntry entry = TWorkNumberSplit::EntryOf(row, TEntryTag::Entry);
    EXPECT_EQ(entry.Amount, 10000);
    EXPECT_EQ(TWorkNumberSplit::Caption(entry), QStringLiteral("Munkaszám tételek; Nettó: 10000"));
    TWorkNumberSplit split(*db, items, numbers, entry);
    ASSERT_TRUE(Add(split, "M-1", 6000));
    ASSERT_TRUE(Add(split, "M-2", 4000));
    EXPECT_FALSE(Add(split, "M-3", 1));
    EXPECT_EQ(messages.Numbers().last(), 181);
    EXPECT_TRUE(messages.Entries().last().text.startsWith(QStringLiteral("A munkaszám tételek")));
    ASSERT_TRUE(items.FindKey({7, QStringLiteral("M-1")}));
    TMunkaszamTetel item;
    db->ReadMteRow(items, item);
    EXPECT_EQ(item.AFAERT, 1620);
    EXPECT_EQ(item.MT04, 7620);

    // 7,000 in place of 6,000 beside 4,000 goes beyond 10,000.
    split.BeginEdit(TEntryEditMode::Modify);
    EXPECT_FALSE(split.StoreItem(QStringLiteral("M-1"), 7000));
    EXPECT_EQ(messages.Numbers().last(), 181);
    EXPECT_EQ(WorkItemCount(7), 2);

    // Sums of fillérs whose binary sum is over the amount still fit.
    EXPECT_FALSE(TWorkNumberSplit::Exceeds(0.1 + 0.2, 0.3));
}

TEST_F(WorkNumberSplitTest, WithoutAVatKeyItemsCarryNoVatAndNoGross)
{
    TSorAdat row;
    row.KULCS = 8;
    row.A20 = 5000;
    TWorkNumberSplit split(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
    ASSERT_TRUE(Add(split, "M-1", 5000));
    const TMunkaszamTetel item = split.CurrentItem();
    EXPECT_EQ(item.AFAERT, 0);
    EXPECT_EQ(item.MT04, 0);
}

TEST_F(WorkNumberSplitTest, ANegativeEntryTakesNegativeItemsAndTheyPost)
{
    AddColumn(QStringLiteral("381"));
    AddColumn(QStringLiteral("911"), true);
    const int key = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), -3000);
    TSorAdat row;
    row.KULCS = key;
    row.A20 = -3000;
    {
        TWorkNumberSplit split(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
        EXPECT_FALSE(Add(split, "M-1", 1000));
        EXPECT_EQ(messages.Entries().last().text, QStringLiteral("Hiba! Csak negatív értéket könyvelhet!"));
        ASSERT_TRUE(Add(split, "M-1", -1000));
        EXPECT_FALSE(Add(split, "M-1", -500));
        EXPECT_EQ(messages.Numbers().last(), 3);
        EXPECT_FALSE(Add(split, "M-9", -500));
        EXPECT_EQ(messages.Numbers().last(), 27);
    }
    // -1,000 alone of -3,000 posts.
    TTable input;
    ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), input));
    ASSERT_TRUE(input.Locate(QStringLiteral("KULCS"), {key}));
    input.Edit();
    input.FieldByName(QStringLiteral("Munksz"))->SetAsInteger(1);
    input.Post();
    TSorAdat entry;
    entry.KULCS = key;
    entry.FIOKKOD = 1;
    entry.A02 = QStringLiteral("03");
    entry.A04 = QStringLiteral("15");
    entry.A08 = QStringLiteral("381");
    entry.A10 = QStringLiteral("911");
    entry.A20 = -3000;
    entry.Munksz = 1;
    ASSERT_TRUE(db->OpenPostingTables(Year));
    EXPECT_EQ(db->PostEntry(items, entry, &input), TPostingResult::Ok);
    db->ClosePostingTables();
    db->CloseTable(input);
}

TEST_F(WorkNumberSplitTest, LeftoverItemsAreDeletedOnYes)
{
    for (const char *number : {"M-1", "M-2", "M-3"})
        AddWorkItem(9, QString::fromLatin1(number));
    AddWorkItem(10, QStringLiteral("M-1"));
    messages.QueueAnswers({false});
    EXPECT_FALSE(TWorkNumberSplit::DropLeftoverItems(*db, items, 9));
    EXPECT_EQ(WorkItemCount(9), 3);
    messages.QueueAnswers({true});
    EXPECT_TRUE(TWorkNumberSplit::DropLeftoverItems(*db, items, 9));
    EXPECT_EQ(messages.Numbers().last(), 182);
    EXPECT_EQ(WorkItemCount(9), 0);
    EXPECT_EQ(WorkItemCount(10), 1);
}

TEST_F(WorkNumberSplitTest, ATypedBeginningIsCompletedToTheNearestNumber)
{
    TSorAdat row;
    row.KULCS = 11;
    row.A20 = 100;
    TWorkNumberSplit split(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
    EXPECT_EQ(split.CompleteWorkNumber(QStringLiteral("M-12")), QStringLiteral("M-12"));
    EXPECT_EQ(split.CompleteWorkNumber(QStringLiteral("M-2")), QStringLiteral("M-2"));
    EXPECT_TRUE(split.CompleteWorkNumber(QStringLiteral("Z")).isEmpty());
}

// The split window over the entry: an unknown number refused in the program's own box as a
// click on "Tárol" leaves it, the click sent through the window: its release is lost to the
// box, nothing is stored. Once the box is answered, whichever way, and the number is right, one
// click stores the item.
TEST_F(WorkNumberSplitTest, TheWindowStoresWithOneClickOnTarolAfterTheBoxOfAnUnknownNumber)
{
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    TSorAdat row;
    row.KULCS = 12;
    row.A20 = 10000;
    TfrmMunkTet window(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const char *rightNumbers[] = {"M-1", "M-2", "M-3", "M-12"};
    int stored = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        window.bbtnUj->click();
        ASSERT_TRUE(window.edMunksz->hasFocus());
        window.nedBrutto->SetValue(1000);
        QTest::keyClicks(window.edMunksz, "X-9");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(window.bbtnTarol);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>{27});
        ASSERT_EQ(QApplication::focusWidget(), window.edMunksz);
        ASSERT_EQ(WorkItemCount(12), stored);

        window.edMunksz->selectAll();
        QTest::keyClicks(window.edMunksz, rightNumbers[stored]);
        WindowClicks::Click(window.bbtnTarol);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>{27});
        ASSERT_EQ(WorkItemCount(12), ++stored);
        EXPECT_FALSE(window.edMunksz->isEnabled()) << "browsing again";
        EXPECT_EQ(window.Split().CurrentItem().MT02.trimmed(), QString::fromLatin1(rightNumbers[stored - 1]));
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

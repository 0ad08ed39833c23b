/*
 * Tests the work-number split of a journal entry: how an entry's amount is shared out among
 * work-number items, and how the window built on it behaves. The window is driven by the program's
 * focus model and by real clicks and keys. The fixture opens the work-number table with M-1, M-2,
 * M-3 and M-12 and the items table of the year. Each test builds a TWorkNumberSplit or a
 * TfrmMunkTet over those two tables, and the window tests read back what was stored. Message
 * numbers are checked through the recorded messages, or through TRealMessageBoxes when a real box
 * must take the click.
 */
#include "journalfixture.h"

#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "controls/formfocus.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include "database/records/munkaszam.h"
#include "database/records/soradat.h"
#include "journal/posting/frmmunktet.h"
#include "journal/posting/worknumbersplit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

class WorkNumberSplitTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // The four numbers give completion something to choose between: M-1 and M-12 share a
        // beginning, so a typed "M-1" and a typed "M-12" must land on different numbers.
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
        // Tables close in the reverse order of opening, before the base fixture tears the database
        // down.
        db->CloseMteTable(items);
        db->CloseMunkszTable(numbers);
        JournalFixture::TearDown();
    }

    // Adds an item as the window does: Bővít, the fields, Tárol.
    static bool Add(TWorkNumberSplit &split, const char *number, double net)
    {
        // StoreItem acts on the edit that BeginEdit opened, so every store needs a BeginEdit
        // first, as the window's Bővít button gives it.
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
    // With a VAT key set, the entry's Amount comes out as 10000, the A24 value, not the A20 value
    // of 12700. The items are checked against this amount.
    const TWorkNumberSplit::TEntry entry = TWorkNumberSplit::EntryOf(row, TEntryTag::Entry);
    EXPECT_EQ(entry.Amount, 10000);
    EXPECT_EQ(TWorkNumberSplit::Caption(entry), QStringLiteral("Munkaszám tételek; Nettó: 10000"));
    TWorkNumberSplit split(*db, items, numbers, entry);
    ASSERT_TRUE(Add(split, "M-1", 6000));
    ASSERT_TRUE(Add(split, "M-2", 4000));
    // 6000 + 4000 already fill the 10000, so even 1 more is refused with message 181.
    EXPECT_FALSE(Add(split, "M-3", 1));
    EXPECT_EQ(messages.Numbers().last(), 181);
    EXPECT_TRUE(messages.Entries().last().text.startsWith(QStringLiteral("A munkaszám tételek")));
    // Items are keyed by entry key and work number.
    ASSERT_TRUE(items.FindKey({7, QStringLiteral("M-1")}));
    TMunkaszamTetel item;
    db->ReadMteRow(items, item);
    // The VAT is the item's share at the row's 27 %: 6000 × 0.27 = 1620, and 6000 + 1620 gives the
    // 7620 in MT04.
    EXPECT_EQ(item.AFAERT, 1620);
    EXPECT_EQ(item.MT04, 7620);

    // 7,000 in place of 6,000 beside 4,000 goes beyond 10,000.
    split.BeginEdit(TEntryEditMode::Modify);
    // A modified item is checked against the other items only: the old 6000 is replaced, not
    // added, which gives 7000 + 4000 = 11000 > 10000. The refused store leaves both items in
    // place.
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
    // Neither A22 nor AFAKEY is set here, so the entry has no VAT to split.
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
    // The entry must exist as a real cash row in the input table, because the posting below looks
    // it up by its key.
    const int key = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), -3000);
    TSorAdat row;
    row.KULCS = key;
    row.A20 = -3000;
    {
        // The split is scoped so it is destroyed before the posting reads the items table.
        TWorkNumberSplit split(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
        // The sign of the entry decides the sign of every item: a positive item on a negative
        // entry is refused with this text.
        EXPECT_FALSE(Add(split, "M-1", 1000));
        EXPECT_EQ(messages.Entries().last().text, QStringLiteral("Hiba! Csak negatív értéket könyvelhet!"));
        ASSERT_TRUE(Add(split, "M-1", -1000));
        // A second M-1 item on the same entry collides with the key of the first and is refused
        // with message 3.
        EXPECT_FALSE(Add(split, "M-1", -500));
        EXPECT_EQ(messages.Numbers().last(), 3);
        // M-9 is not in the work-number table, which gives message 27.
        EXPECT_FALSE(Add(split, "M-9", -500));
        EXPECT_EQ(messages.Numbers().last(), 27);
    }
    // -1,000 alone of -3,000 posts.
    TTable input;
    ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), input));
    ASSERT_TRUE(input.Locate(QStringLiteral("KULCS"), {key}));
    input.Edit();
    // The posting reads the Munksz flag both from the input row and from the entry, so both are
    // set to 1.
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
    // QueueAnswers answers the next question box; false declines it, so nothing is deleted and the
    // call returns false.
    messages.QueueAnswers({false});
    EXPECT_FALSE(TWorkNumberSplit::DropLeftoverItems(*db, items, 9));
    EXPECT_EQ(WorkItemCount(9), 3);
    messages.QueueAnswers({true});
    // On yes, message 182 is shown and only the items of entry 9 go; entry 10's item stays.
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
    // An exact number stays as it is, even though the shorter M-1 is also a beginning of M-12.
    EXPECT_EQ(split.CompleteWorkNumber(QStringLiteral("M-12")), QStringLiteral("M-12"));
    EXPECT_EQ(split.CompleteWorkNumber(QStringLiteral("M-2")), QStringLiteral("M-2"));
    // No number starts with "Z", so the result is empty rather than the last number.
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
    // The window is shown and made active so that keys and clicks reach it through the focus
    // model, as they would for a user.
    TfrmMunkTet window(*db, items, numbers, TWorkNumberSplit::EntryOf(row, TEntryTag::Entry));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const char *rightNumbers[] = {"M-1", "M-2", "M-3", "M-12"};
    int stored = 0;
    // Each answer stores one more item with the next right number, so the loop has as many passes
    // as there are box answers, and rightNumbers must not run out.
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        window.bbtnUj->click();
        ASSERT_TRUE(window.edMunksz->hasFocus());
        window.nedBrutto->SetValue(1000);
        QTest::keyClicks(window.edMunksz, "X-9");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        // HandClick presses Tárol while the box is answered by the chosen way. The box opens on
        // leaving the field, so the button's release goes to the box and nothing is stored.
        boxes.HandClick(window.bbtnTarol);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>{27});
        // After the refusal, focus goes back to the number field so it can be corrected.
        ASSERT_EQ(QApplication::focusWidget(), window.edMunksz);
        ASSERT_EQ(WorkItemCount(12), stored);

        window.edMunksz->selectAll();
        QTest::keyClicks(window.edMunksz, rightNumbers[stored]);
        // An ordinary click: the press must not be left half-handled by the box, or this click
        // would store nothing.
        WindowClicks::Click(window.bbtnTarol);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>{27});
        ASSERT_EQ(WorkItemCount(12), ++stored);
        EXPECT_FALSE(window.edMunksz->isEnabled()) << "browsing again";
        EXPECT_EQ(window.Split().CurrentItem().MT02.trimmed(), QString::fromLatin1(rightNumbers[stored - 1]));
    }
    // Every box went to the real boxes, so none was recorded.
    EXPECT_TRUE(messages.Entries().isEmpty());
}


// The window over an entry whose items are M-1 (4,000) and M-3 (1,000) of 10,000, shown and
// active as the user has it, with the program's focus model.
class WorkNumberWindowTest : public WorkNumberSplitTest
{
protected:
    static constexpr int EntryKey = 20;

    void SetUp() override
    {
        WorkNumberSplitTest::SetUp();
        // Installed again after the base SetUp, so that the window is created under the program's
        // focus model.
        TFormFocus::Install();
        for (const auto &[number, net] : {std::pair{"M-1", 4000.0}, std::pair{"M-3", 1000.0}}) {
            // The items are written straight to the table before the window is built, so that the
            // window finds them when it opens.
            const TMunkaszamTetel item = TWorkNumberSplit::BuildItem(Entry(), QString::fromLatin1(number), net);
            ASSERT_EQ(db->WriteMteRow(items, item, true), 0);
        }
        window = std::make_unique<TfrmMunkTet>(*db, items, numbers, Entry());
        ShowActive();
    }
    void TearDown() override
    {
        // The window is built over the fixture's tables, so it is destroyed before the base
        // TearDown closes them.
        window.reset();
        WorkNumberSplitTest::TearDown();
    }

    static TWorkNumberSplit::TEntry Entry()
    {
        TSorAdat row;
        row.KULCS = EntryKey;
        row.A20 = 10000;
        return TWorkNumberSplit::EntryOf(row, TEntryTag::Entry);
    }

    void ShowActive()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // "Módosít" on the item of the number, clicked through the window.
    void Modify(const QString &number)
    {
        TMDBGrid *grid = window->mdbgMunkTet;
        // The click is made on the grid's viewport, where a user's click lands. If the number is
        // in no row, nothing is clicked and the assertion after the loop fails.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, 0);
            if (cell.data().toString().trimmed() == number)
                WindowClicks::Click(grid->viewport(), grid->visualRect(cell).center());
        }
        ASSERT_EQ(window->Split().CurrentItem().MT02.trimmed(), number);
        WindowClicks::Click(window->bbtnModosit);
        ASSERT_EQ(QApplication::focusWidget(), window->edMunksz);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the window handle rather than to a widget, so they are routed to whichever
        // widget the focus model made current.
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void Type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window->windowHandle(), *c);
    }

    // The number the work-number table stands on.
    QString ListNumber()
    {
        TMunkaszam number;
        db->ReadMunkaszam(numbers, number);
        return number.M01.trimmed();
    }

    // The entry's items as "number net".
    QStringList Items()
    {
        TTable table;
        // A separate table handle, so the rows are read as stored and not through the window's
        // cursor.
        EXPECT_TRUE(db->OpenMteTable(table, Year, 1));
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            TMunkaszamTetel item;
            db->ReadMteRow(table, item);
            // Only this entry's items are listed. MT08 prints through QString::number, so 4000.0
            // appears as "4000".
            if (item.MT00 == EntryKey)
                rows << item.MT02.trimmed() + ' ' + QString::number(item.MT08);
        }
        db->CloseMteTable(table);
        return rows;
    }

    std::unique_ptr<TfrmMunkTet> window;
};

// The roads out of the work-number field.
struct TLeave
{
    const char *Name;
    // boxes is null when messages are only recorded. Then the clicks are ordinary ones, because no
    // real box will take their release.
    void (*Leave)(TfrmMunkTet &window, TRealMessageBoxes *boxes);
};

void KeyOut(TfrmMunkTet &window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

const TLeave Leaves[] = {
    {"Enter", [](TfrmMunkTet &window, TRealMessageBoxes *) { KeyOut(window, Qt::Key_Return); }},
    {"Tab", [](TfrmMunkTet &window, TRealMessageBoxes *) { KeyOut(window, Qt::Key_Tab); }},
    {"ClickOnTheAmount",
     [](TfrmMunkTet &window, TRealMessageBoxes *boxes) {
         boxes ? boxes->HandClick(window.nedBrutto) : WindowClicks::Click(window.nedBrutto);
     }},
    {"ClickOnTarol",
     [](TfrmMunkTet &window, TRealMessageBoxes *boxes) {
         boxes ? boxes->HandClick(window.bbtnTarol) : WindowClicks::Click(window.bbtnTarol);
     }},
};

// An item opened by "Módosít" keeps its stored number when the field is passed without typing:
// a number the work-number table no longer holds, renamed or deleted there, is refused as it
// stands (27) on every road out of the field, with the recorded messages and with the program's
// boxes, not completed to the nearest number (M-12 after M-1); nothing is stored. A number typed
// over it is completed and stored as before.
TEST_F(WorkNumberWindowTest, AStoredNumberTheTableNoLongerHoldsIsRefusedAsItStands)
{
    const QStringList stored{"M-1 4000", "M-3 1000"};
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "renamed" : "deleted");
        // M-1 is removed from the work-number table while the item still holds it. In the renamed
        // case M-1A is added, which a completion from "M-1" could otherwise reach.
        ASSERT_TRUE(db->DeleteMunkaszam(numbers, QStringLiteral("M-1")));
        if (renamed) {
            TMunkaszam number;
            number.M01 = QStringLiteral("M-1A");
            ASSERT_EQ(db->WriteMunkaszam(numbers, number, true), 0);
        }
        for (const bool realBoxes : {false, true}) {
            for (const TLeave &leave : Leaves) {
                SCOPED_TRACE(std::string(leave.Name) + (realBoxes ? " real boxes" : " recorded"));
                std::optional<TRealMessageBoxes> boxes;
                if (realBoxes)
                    boxes.emplace();
                messages.Clear();
                Modify(QStringLiteral("M-1"));
                leave.Leave(*window, boxes ? &*boxes : nullptr);
                if (boxes)
                    ShowActive();
                EXPECT_EQ(boxes ? boxes->Numbers() : messages.Numbers(), QList<quint16>{27});
                EXPECT_EQ(QApplication::focusWidget(), window->edMunksz);
                EXPECT_EQ(window->edMunksz->text(), QStringLiteral("M-1"));
                // Escape leaves the edit, so the next pass starts again from browsing.
                Key(Qt::Key_Escape);
                EXPECT_EQ(Items(), stored);
            }
        }
        // M-1 is put back so that the next pass and the typed-over case below start from the same
        // table.
        if (renamed) {
            ASSERT_TRUE(db->DeleteMunkaszam(numbers, QStringLiteral("M-1A")));
            TMunkaszam number;
            number.M01 = QStringLiteral("M-1");
            ASSERT_EQ(db->WriteMunkaszam(numbers, number, true), 0);
        }
    }

    messages.Clear();
    Modify(QStringLiteral("M-1"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("M-2");
    // Three Returns are pressed; afterwards M-2 must be stored with the 4000 unchanged and no
    // message shown.
    for (int enter = 0; enter < 3; ++enter)
        Key(Qt::Key_Return);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{});
    EXPECT_EQ(Items(), QStringList({"M-2 4000", "M-3 1000"}));
}

// The work-number list stands on the item's number once "Módosít" enters the field, so Up
// gives the number before it; typing moves it to the nearest number.
TEST_F(WorkNumberWindowTest, TheListFollowsTheFieldFromModifyUpAndTyping)
{
    // From M-3, Up must give M-2, the number before it in the list's order.
    Modify(QStringLiteral("M-3"));
    EXPECT_EQ(ListNumber(), QStringLiteral("M-3"));
    EXPECT_EQ(window->mdbgridMunksz->currentIndex().data().toString().trimmed(), QStringLiteral("M-3"));

    Key(Qt::Key_Up);
    EXPECT_EQ(window->edMunksz->text(), QStringLiteral("M-2"));
    EXPECT_EQ(ListNumber(), QStringLiteral("M-2"));

    Key(Qt::Key_A, Qt::ControlModifier);
    Type("M-1");
    EXPECT_EQ(ListNumber(), QStringLiteral("M-1"));
    // Adding "2" to "M-1" moves the list on to M-12, since M-1 alone no longer matches what is
    // typed.
    Type("2");
    EXPECT_EQ(ListNumber(), QStringLiteral("M-12"));
    EXPECT_EQ(window->mdbgridMunksz->currentIndex().data().toString().trimmed(), QStringLiteral("M-12"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

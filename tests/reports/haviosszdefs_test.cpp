/*
 * Tests the monthly summary definitions: the grid over the hoo table, driven through its click
 * handlers, and the TfrmHaviOssz editor on its own. HaviOsszDefsTest builds a four-column chart
 * and grants every right. RecordingMessageService captures the messages shown and hands back
 * queued answers to questions. The grid tests open TfrmHaviOssz modally through TModalScript,
 * which fills the editor and presses its store button from a callback. The editor tests show and
 * activate the editor first, because several checks depend on focus moving between its fields.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/context/kini.h"
#include "database/records/haviosszadat.h"
#include "masterdata/chart/columnpicklist.h"
#include "reports/monthly/frmhaviossz.h"
#include "reports/monthly/frmhaviosszgrid.h"
#include "reports/monthly/haviosszrules.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// gtest uses this overload to print QString values as quoted text in failure messages instead of
// raw bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using HaviOsszRules::TInput;

// Columns: non-bookable 51 with bookable 511, bookable 52 with bookable 521.
class HaviOsszDefsTest : public BookFixture
{
protected:
    // The base fixture must run first, since AddColumn writes into the book it creates; filling
    // every right makes all permission checks pass unless a test clears one.
    void SetUp() override
    {
        BookFixture::SetUp();
        AddColumn("51", false, false);
        AddColumn("511");
        AddColumn("52");
        AddColumn("521");
        Param->Rights.Fill(true);
    }

    // Opens its own handle on the year's hoo table and pairs each row's H00 key with its H04 name,
    // in the order the table walks; EXPECT rather than ASSERT is needed because ASSERT cannot be
    // used in a function that returns a value.
    QList<QPair<double, QString>> Keys()
    {
        TTable hoo;
        EXPECT_TRUE(db->OpenHooTable(hoo, Year));
        QList<QPair<double, QString>> keys;
        for (hoo.First(); !hoo.Eof(); hoo.Next())
            keys.append({hoo.FieldByName("H00")->AsFloat(), hoo.FieldByName("H04")->AsString()});
        db->CloseHooTable(hoo);
        return keys;
    }

    // Records each message's number and text, and supplies queued answers to yes/no questions in
    // order.
    RecordingMessageService messages;
};

// The grid as the listing's button opens it, driven through its handlers; the editor it
// opens is played by a script.
class HaviOsszGridTest : public HaviOsszDefsTest
{
protected:
    void SetUp() override
    {
        HaviOsszDefsTest::SetUp();
        // grid is a QPointer, so it becomes null on its own if the window deletes itself.
        grid = new TfrmHaviOsszGrid(*db);
        ASSERT_TRUE(grid->OpenHooTable(Year));
        grid->show();
    }
    void TearDown() override
    {
        // Guards against the grid having already been destroyed, in which case the QPointer is
        // null.
        if (grid)
            grid->close();
        // Flushes the deleteLater requests so the closed grid, and any window it scheduled for
        // deletion, is destroyed before the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HaviOsszDefsTest::TearDown();
    }

    // Runs the action of tag with the editor storing input; `meanwhile` runs before the store.
    void Edit(int tag, const TInput &input, const std::function<void()> &meanwhile = {})
    {
        // The script registers a handler for the window named frmHaviOssz; capturing by reference
        // holds up because EditClicked runs the modal editor to completion before Edit returns.
        TModalScript script;
        script.Expect("frmHaviOssz", [&](QWidget &window) {
            auto &editor = static_cast<TfrmHaviOssz &>(window);
            editor.SetInput(input);
            if (meanwhile)
                meanwhile();
            editor.bbtnTarolClick();
        });
        // Tag 0 modifies the current row, 1 appends and 2 inserts before the current row, as the
        // key test below shows.
        grid->EditClicked(tag);
    }

    void GoTo(const QString &name)
    {
        TTable &table = grid->Table();
        // Returning from inside the loop leaves the table's cursor on the matching row, which an
        // insert then uses as its position.
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName("H04")->AsString() == name)
                return;
        // FAIL works here only because the function returns void; an unknown name fails the test.
        FAIL() << name.toStdString();
    }

    QPointer<TfrmHaviOsszGrid> grid;
};

TEST_F(HaviOsszGridTest, KeysAppendAfterTheLastAndInsertAtTheMidpoint)
{
    // Modify on an empty table: message 10 and no editor.
    grid->EditClicked(0);
    // No editor opens here, so the script is not involved; only message 10 appears.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({10}));
    messages.Clear();

    const struct
    {
        int tag;
        const char *before;  // the current row for an insert
        const char *name;
    } steps[] = {
        {1, nullptr, "első"},
        {1, nullptr, "második"},
        {2, "második", "közbülső"},
        {2, "első", "legelső"},
    };
    // Worked keys: the first append gets 1000000 and the second 2000000. Inserting before második
    // takes the midpoint (1000000 + 2000000) / 2 = 1500000. Inserting before the first row takes
    // the midpoint of 0 and 1000000, which is 500000.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before)
            GoTo(step.before);
        Edit(step.tag, {"B", step.name, {}, {}, {}});
    }
    EXPECT_EQ(Keys(), (QList<QPair<double, QString>>({{500000, "legelső"}, {1000000, "első"},
                                                       {1500000, "közbülső"}, {2000000, "második"}})));
    EXPECT_TRUE(messages.Entries().isEmpty());
    // The button captions are checked too, including their & accelerator markers.
    EXPECT_EQ(grid->findChild<QPushButton *>("bbtnBezar")->text(), QStringLiteral("Viss&za"));
    EXPECT_EQ(grid->findChild<QPushButton *>("bbtnBeszur")->text(), QStringLiteral("Sort be&szúr"));
}

TEST_F(HaviOsszGridTest, AnotherUsersChangeMeanwhileAsks121)
{
    // A single row exists before the loop, and every pass modifies that row (tag 0).
    Edit(1, {"E", "Egyenleg", {}, "51,", {}});
    QString theirs;
    // Plays a second user who renames the first row through a separate table handle while the
    // editor is still open, before the store.
    const auto otherUser = [&] {
        TTable other;
        ASSERT_TRUE(db->OpenHooTable(other, Year));
        other.First();
        other.Edit();
        other.FieldByName("H04")->SetAsString(theirs);
        other.Post();
        db->CloseHooTable(other);
    };
    // Answer false to question 121 keeps the other user's row, with its name and the list label
    // 51,; answer true overwrites it with Enyém and 52,.
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store);
        messages.Clear();
        messages.QueueAnswers({store});
        // A different name in each pass means the second pass still writes a real change over the
        // first pass's result.
        theirs = store ? "Másik" : "Másé";
        Edit(0, {"E", "Enyém", {}, "52,", {}}, otherUser);
        EXPECT_EQ(messages.Numbers(), QList<quint16>({121}));
        EXPECT_EQ(grid->Record().H04, store ? "Enyém" : theirs);
        EXPECT_EQ(grid->lNovFoSor->text(), store ? "52," : "51,");
    }
}

TEST_F(HaviOsszGridTest, DeletingAsksFirst)
{
    Edit(1, {"U", {}, {}, {}, {}});
    messages.QueueAnswers({false, true});
    // The queued answers are used in order: the first question is answered no and the row stays;
    // the second is answered yes and the row is deleted.
    grid->DeleteClicked();
    EXPECT_EQ(Keys().size(), 1);
    grid->DeleteClicked();
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 21}));
    // With no row left, the label shows the placeholder " - ".
    EXPECT_EQ(grid->lNovFoSor->text(), QStringLiteral(" - "));
}

// The editor on its own, as the grid runs it.
class HaviOsszEditorTest : public HaviOsszDefsTest
{
protected:
    void SetUp() override
    {
        HaviOsszDefsTest::SetUp();
        // The editor opens its own nap table, which feeds the column list that Point and Drop use.
        editor = std::make_unique<TfrmHaviOssz>(*db);
        ASSERT_TRUE(editor->OpenNapTable());
        editor->show();
        QApplication::setActiveWindow(editor.get());
        // Waits until the editor is the active window, because setFocus and focus-out checks have
        // no effect on an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    void TearDown() override
    {
        // The editor is destroyed before the base teardown runs.
        editor.reset();
        HaviOsszDefsTest::TearDown();
    }

    // The list's current column moved to code, as a user pointing at it.
    void Point(const QString &code)
    {
        // FindNearest may stop on a neighbouring code, so the ASSERT makes sure the list really
        // landed on the requested code.
        editor->Columns().FindNearest(code);
        ASSERT_EQ(editor->Columns().Column().N04, code);
    }
    bool Drop(QLineEdit *field, const QString &code)
    {
        Point(code);
        // The list's own grid is passed as the drop source, which is the only source the editor
        // accepts.
        return editor->DropColumn(field, editor->Columns().Grid());
    }
    void Focus(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        // The short wait lets the focus-out and focus-in events run, including the field checks
        // they trigger.
        QTest::qWait(10);
    }

    std::unique_ptr<TfrmHaviOssz> editor;
};

TEST_F(HaviOsszEditorTest, StoringChecksTheFieldsTheTypeUses)
{
    // Type S needs both a name and a main column, so both are reported together in a single
    // message, separated by \r, and focus returns to the type field.
    editor->SetInput({"S", {}, {}, {}, {}});
    editor->bbtnTarolClick();
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].text,
              QStringLiteral("Nem töltötte ki a ' Megnevezés ' mezőt!\rNem töltötte ki a ' Főoszlop ' mezőt!"));
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::focusWidget(), editor->chedSorTip);

    const struct
    {
        TInput input;
        bool stored;
    } cases[] = {
        {{"E", "Csak csökkentő", {}, {}, "52,"}, true},
        {{"E", "Üres tétel", {}, "51,,52", {}}, false},
        {{"E", "Vezető vessző", {}, {}, ",52"}, false},
        {{"B", QStringLiteral("Ár \u20AC \u4E2D"), {}, {}, {}}, false},
        {{"A", {}, {}, {}, {}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.Name.toStdString());
        messages.Clear();
        // Resetting the result and showing the editor again stops an earlier case's Accepted
        // result from carrying over.
        editor->setResult(QDialog::Rejected);
        editor->show();
        editor->SetInput(c.input);
        editor->bbtnTarolClick();
        EXPECT_EQ(editor->result() == QDialog::Accepted, c.stored);
        EXPECT_EQ(messages.Entries().size(), c.stored ? 0 : 1);
    }
}

// F2 brings back the main column last left as if typed: the column list follows it.
TEST_F(HaviOsszEditorTest, F2PutsTheListBackOnTheMainColumnLastLeft)
{
    // Typing 51 and then leaving the field records it as the main column last left. Returning and
    // typing 59 moves the list away from 51, and F2 restores both the field and the list.
    editor->SetInput({"S", "Anyag", {}, {}, {}});
    Focus(editor->chedFoOszl);
    QTest::keyClicks(editor->chedFoOszl, "51");
    Focus(editor->edMegnev);
    Focus(editor->chedFoOszl);
    editor->chedFoOszl->selectAll();
    QTest::keyClicks(editor->chedFoOszl, "59");
    ASSERT_NE(editor->Columns().Column().N04, QStringLiteral("51"));
    QTest::keyClick(editor->chedFoOszl, Qt::Key_F2);
    EXPECT_EQ(editor->chedFoOszl->text(), QStringLiteral("51"));
    EXPECT_EQ(editor->Columns().Column().N04, QStringLiteral("51"));
}

TEST_F(HaviOsszEditorTest, TheTypeEnablesItsFieldsAndEmptiesTheOthers)
{
    editor->SetInput({"S", "Anyag", "51", {}, {}});
    EXPECT_TRUE(editor->edMegnev->isEnabled());
    EXPECT_TRUE(editor->chedFoOszl->isEnabled());
    EXPECT_FALSE(editor->chedNovSorok->isEnabled());
    editor->chedSorTip->clear();
    // The lowercase u becomes U; type U disables the name and main column fields and empties them.
    QTest::keyClicks(editor->chedSorTip, "u");
    EXPECT_EQ(editor->chedSorTip->text(), QStringLiteral("U"));
    EXPECT_FALSE(editor->edMegnev->isEnabled());
    EXPECT_FALSE(editor->chedFoOszl->isEnabled());
    EXPECT_TRUE(editor->Input().Name.isEmpty());
    EXPECT_TRUE(editor->Input().MainColumn.isEmpty());
    // Only the type letters, and only digits and commas in the lists, also pasted.
    QTest::keyClicks(editor->chedSorTip, "x");
    EXPECT_EQ(editor->chedSorTip->text(), QStringLiteral("U"));
    editor->SetInput({"E", "Egyenleg", {}, {}, {}});
    // A paste containing any character other than a digit or comma is refused as a whole, not just
    // filtered.
    editor->chedNovSorok->insert("51;a,52");
    EXPECT_EQ(editor->chedNovSorok->text(), QString());
    editor->chedNovSorok->insert("51,52");
    EXPECT_EQ(editor->chedNovSorok->text(), QStringLiteral("51,52"));
}

TEST_F(HaviOsszEditorTest, TheMainColumnMustBeAMainColumn)
{
    TTable &list = editor->Columns().Table();
    const struct
    {
        const char *code;
        QList<quint16> messages;
    } cases[] = {{"59", {161}}, {"52", {180}}, {"51", {}}, {"511", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        messages.Clear();
        HaviOsszRules::CheckMainColumn(*db, list, c.code);
        EXPECT_EQ(messages.Numbers(), c.messages);
    }

    // Leaving the field checks it and takes the focus back; "Tárol" checks it again.
    editor->SetInput({"S", "Anyag", {}, {}, {}});
    Focus(editor->chedFoOszl);
    QTest::keyClicks(editor->chedFoOszl, "59");
    messages.Clear();
    Focus(editor->edMegnev);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({161}));
    // The failed check pulls focus back to the main column field, so the user cannot move past an
    // invalid code.
    EXPECT_EQ(QApplication::focusWidget(), editor->chedFoOszl);
    editor->bbtnTarolClick();
    EXPECT_NE(editor->result(), QDialog::Accepted);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({161, 161}));
}

TEST_F(HaviOsszEditorTest, DropsAppendToListsAndReplaceAMainColumnOfTwoCharacters)
{
    editor->SetInput({"E", "Egyenleg", {}, "51", {}});
    EXPECT_TRUE(Drop(editor->chedNovSorok, "511"));
    // The dropped code is appended after a comma separator and ends with a trailing comma: "51"
    // becomes "51,511,", and an empty list becomes "511,".
    EXPECT_EQ(editor->chedNovSorok->text(), QStringLiteral("51,511,"));
    EXPECT_TRUE(Drop(editor->chedCsokkSorok, "511"));
    EXPECT_EQ(editor->chedCsokkSorok->text(), QStringLiteral("511,"));
    EXPECT_EQ(QApplication::focusWidget(), editor->chedCsokkSorok);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // Past 120 characters: refused, the list unchanged.
    const QString full = QString("52,").repeated(39) + "5";
    editor->chedCsokkSorok->setText(full);
    EXPECT_FALSE(Drop(editor->chedCsokkSorok, "511"));
    EXPECT_EQ(editor->chedCsokkSorok->text(), full);
    EXPECT_EQ(messages.Entries().size(), 1);

    // The type field takes no drop; the main column only a code of two characters.
    messages.Clear();
    // This refusal raises no message; the single message counted below comes only from the main
    // column refusing the three-character 511.
    EXPECT_FALSE(Drop(editor->chedSorTip, "51"));
    EXPECT_EQ(editor->chedSorTip->text(), QStringLiteral("E"));
    editor->SetInput({"S", "Anyag", "5", {}, {}});
    EXPECT_FALSE(Drop(editor->chedFoOszl, "511"));
    EXPECT_EQ(editor->chedFoOszl->text(), QStringLiteral("5"));
    EXPECT_EQ(messages.Entries().size(), 1);
    // A two-character code replaces the main column's existing text rather than being appended to
    // it.
    EXPECT_TRUE(Drop(editor->chedFoOszl, "51"));
    EXPECT_EQ(editor->chedFoOszl->text(), QStringLiteral("51"));
    // A drop from anywhere but the list is refused.
    EXPECT_FALSE(editor->DropColumn(editor->chedNovSorok, editor->edMegnev));
}

TEST_F(HaviOsszEditorTest, WithoutRight324ThePopupStaysDisabled)
{
    // Switching true first and false second checks that UpdatePopup enables the items and also
    // disables them again.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        Param->Rights[324] = right;
        editor->Columns().UpdatePopup();
        for (QAction *item : editor->Columns().Popup()->actions())
            EXPECT_EQ(item->isEnabled(), right) << item->text().toStdString();
    }
}

} // namespace

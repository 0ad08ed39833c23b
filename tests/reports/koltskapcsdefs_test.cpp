/*
 * Tests the budget linkage definitions: the grid window over a year's definition table, and the
 * row dialog that edits one row. KoltsKapcsDefsTest builds a year with non-bookable column 38,
 * bookable columns 381, 382 and 51, and every right granted. It records each message and reads
 * stored names back through a handle of its own. KKapcsGridTest keeps the table open itself and
 * drives the row dialog through a TModalScript, so every store goes through the dialog's own store
 * handler. KKapcsDialogTest shows the dialog alone and feeds it input, drops and keys directly.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/records/koltskapcsadat.h"
#include "masterdata/chart/columnpicklist.h"
#include "reports/budget/frmkkapcs.h"
#include "reports/budget/frmkkapcsgrid.h"
#include "reports/budget/koltskapcsrules.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// gtest looks up a PrintTo for a value's type, so a failed QString comparison shows the text in
// quotes rather than as raw bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using KoltsKapcsRules::TInput;

// Columns: non-bookable 38 with bookable 381 and 382, bookable 51.
class KoltsKapcsDefsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        AddColumn("38", false, false);
        AddColumn("381");
        AddColumn("382");
        AddColumn("51");
        // Every right is granted here, so a test that needs one withheld, as the right 324 test
        // does, clears it after SetUp.
        Param->Rights.Fill(true);
    }

    // Reads KK02 of every row in table order through a separate handle, so it sees what was stored
    // and not the grid's cursor; EXPECT is used because gtest's ASSERT macros only work in
    // functions returning void.
    QStringList Names()
    {
        TTable kka;
        EXPECT_TRUE(db->OpenKkaTable(kka, Year));
        QStringList names;
        for (kka.First(); !kka.Eof(); kka.Next())
            names << kka.FieldByName("KK02")->AsString();
        db->CloseKkaTable(kka);
        return names;
    }

    // Records each message shown by the code under test; questions take their answers from
    // QueueAnswers, in order.
    RecordingMessageService messages;
};

// The grid on a definition table its caller keeps open, as the listing window does; the row
// dialog it opens is played by a script.
class KKapcsGridTest : public KoltsKapcsDefsTest
{
protected:
    // The table is opened before ShowKkaTable because the grid works on the caller's open table;
    // it stays open for the whole test and is closed only in TearDown.
    void SetUp() override
    {
        KoltsKapcsDefsTest::SetUp();
        ASSERT_TRUE(db->OpenKkaTable(kka, Year));
        grid = new TfrmKKapcsGrid(*db);
        grid->ShowKkaTable(kka);
        grid->show();
    }
    void TearDown() override
    {
        // grid is a QPointer, so it is null here if the window was already destroyed.
        if (grid)
            grid->close();
        // Flushes pending deferred deletes, so a window deleted on close is gone before the table
        // it shows is closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db->CloseKkaTable(kka);
        KoltsKapcsDefsTest::TearDown();
    }

    // Runs the action of tag with the dialog storing input; `meanwhile` runs before the store.
    void Edit(int tag, const TInput &input, const std::function<void()> &meanwhile = {})
    {
        // The handler captures input and meanwhile by reference; that holds because the script
        // plays the dialog while EditClicked is still running.
        TModalScript script;
        script.Expect("frmKKapcs", [&](QWidget &window) {
            auto &dialog = static_cast<TfrmKKapcs &>(window);
            dialog.SetInput(input);
            if (meanwhile)
                meanwhile();
            dialog.bbtnTarolClick();
        });
        // As the tests use it, tag 0 changes the current row and tag 1 adds a row.
        grid->EditClicked(tag);
    }

    // Enabled states in menu order, which the captions check shows to be Töröl, Módosít, Bővít.
    QList<bool> PopupEnabled()
    {
        QList<bool> enabled;
        for (QAction *item : grid->PopupMenu()->actions())
            enabled << item->isEnabled();
        return enabled;
    }

    TTable kka;
    QPointer<TfrmKKapcsGrid> grid;
};

TEST_F(KKapcsGridTest, ChangeOnAnEmptyTableGives10AndTheMenuFollowsTheButtons)
{
    // On an empty table only Bővít is enabled; with no row there is nothing to delete or change.
    EXPECT_EQ(PopupEnabled(), QList<bool>({false, false, true}));
    EXPECT_FALSE(grid->findChild<QPushButton *>("bbtnModosit")->isEnabled());
    // A double click always means "Módosít".
    emit grid->Grid()->doubleClicked(QModelIndex());
    // The double click above and this direct change click each give message 10, hence two 10s.
    grid->EditClicked(0);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({10, 10}));

    Edit(1, {"Iparűzési adó", "51", {}, "381,", {}});
    EXPECT_EQ(Names(), QStringList({"Iparűzési adó"}));
    EXPECT_EQ(PopupEnabled(), QList<bool>({true, true, true}));
    EXPECT_TRUE(grid->findChild<QPushButton *>("bbtnTorol")->isEnabled());
    // The fourth list of the input is stored in KK08; the next check shows it read back as
    // PaymentUp.
    EXPECT_EQ(grid->Record().KK08, QStringLiteral("381,"));
    QStringList captions;
    for (QAction *item : grid->PopupMenu()->actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList({"Töröl", "Módosít", "Bővít"}));

    // The double click on a row changes it.
    messages.Clear();
    TModalScript script;
    script.Expect("frmKKapcs", [](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kapcsolatsorok  módosítása..."));
        EXPECT_EQ(static_cast<TfrmKKapcs &>(dialog).Input().PaymentUp, QStringLiteral("381,"));
        // Rejecting the dialog stores nothing, so no message may be recorded.
        static_cast<QDialog &>(dialog).reject();
    });
    emit grid->Grid()->doubleClicked(QModelIndex());
    EXPECT_EQ(script.Played(), QStringList({"frmKKapcs"}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(KKapcsGridTest, AnotherProcessChangesTheRowMeanwhile)
{
    Edit(1, {"Adó", "51", {}, {}, {}});
    QString theirs;
    const auto otherProcess = [&] {
        TTable other;
        ASSERT_TRUE(db->OpenKkaTable(other, Year));
        other.First();
        other.Edit();
        other.FieldByName("KK02")->SetAsString(theirs);
        other.Post();
        db->CloseKkaTable(other);
    };
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store);
        messages.Clear();
        // The one queued answer replies to the question asked with message 121: no keeps the other
        // handle's row, yes overwrites it.
        messages.QueueAnswers({store});
        // Each round uses a different name, so the second round's change differs from the first
        // round's result and is seen as a change.
        theirs = store ? "Másik" : "Másé";
        Edit(0, {"Enyém", "381,", {}, {}, {}}, otherProcess);
        EXPECT_EQ(messages.Numbers(), QList<quint16>({121}));
        EXPECT_EQ(grid->Record().KK02, store ? "Enyém" : theirs);
        // Declining keeps the row as stored, with KK04 still at the 51 written by the first Edit.
        EXPECT_EQ(grid->Record().KK04, store ? "381," : "51");
    }
    // Neither round adds a row; both only change the one row.
    EXPECT_EQ(Names().size(), 1);
}

TEST_F(KKapcsGridTest, DeletingAsksAndAGoneRowGives138)
{
    Edit(1, {"Első", "51", {}, {}, {}});
    Edit(1, {"Második", "51", {}, {}, {}});
    kka.First();
    // After moving the shared table's cursor, the tick lets the grid act on the first row.
    grid->RefreshTick();
    // Answers in order: the first delete is declined, the second deletes Első, and the third is
    // confirmed for a row that is already gone.
    messages.QueueAnswers({false, true, true});
    grid->DeleteClicked();
    EXPECT_EQ(Names().size(), 2);
    grid->DeleteClicked();
    EXPECT_EQ(Names(), QStringList({"Második"}));

    // Another process deletes the row the grid shows.
    TTable other;
    ASSERT_TRUE(db->OpenKkaTable(other, Year));
    other.First();
    other.Delete();
    db->CloseKkaTable(other);
    grid->DeleteClicked();
    // Message 21 is asked each time before deleting; the third is followed by 138 because the row
    // vanished meanwhile.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 21, 21, 138}));
}

TEST_F(KKapcsGridTest, ActivationGoesToTheFirstRow)
{
    Edit(1, {"Első", "51", {}, {}, {}});
    Edit(1, {"Második", "51", {}, {}, {}});
    kka.Last();
    grid->RefreshTick();
    QEvent activate(QEvent::WindowActivate);
    // Activation moves the grid back to the first row even though the cursor was on the last.
    QCoreApplication::sendEvent(grid, &activate);
    EXPECT_EQ(grid->Record().KK02, QStringLiteral("Első"));
}

TEST_F(KKapcsGridTest, VisszaClosesWithOkAndLeavesTheTableOpen)
{
    bool accepted = false;
    QObject::connect(grid, &TfrmKKapcsGrid::Closed, [&](bool ok) { accepted = ok; });
    EXPECT_EQ(grid->findChild<QPushButton *>("bbtnBezar")->text(), QStringLiteral("Viss&za"));
    grid->findChild<QPushButton *>("bbtnBezar")->click();
    EXPECT_TRUE(accepted);
    // The table belongs to the fixture, so closing the grid must not close it.
    EXPECT_TRUE(kka.Active());
}

TEST_F(KKapcsGridTest, ClosingOtherwiseIsCancel)
{
    bool accepted = true;
    QObject::connect(grid, &TfrmKKapcsGrid::Closed, [&](bool ok) { accepted = ok; });
    grid->close();
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(kka.Active());
}

// The row dialog on its own, as the grid runs it.
class KKapcsDialogTest : public KoltsKapcsDefsTest
{
protected:
    void SetUp() override
    {
        KoltsKapcsDefsTest::SetUp();
        dialog = std::make_unique<TfrmKKapcs>(*db);
        ASSERT_TRUE(dialog->OpenNapTable());
        dialog->show();
        // The dialog is made active and awaited, so focusWidget checks in the tests see a real
        // focus.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    void TearDown() override
    {
        dialog.reset();
        KoltsKapcsDefsTest::TearDown();
    }

    bool Drop(QLineEdit *field, const QString &code)
    {
        // FindNearest may land on a neighbour; the EXPECT makes sure the drop uses exactly this
        // code.
        dialog->Columns().FindNearest(code);
        EXPECT_EQ(dialog->Columns().Column().N04, code);
        // The column grid is passed as the drag source; the return value says whether the drop was
        // accepted.
        return dialog->DropColumn(field, dialog->Columns().Grid());
    }

    std::unique_ptr<TfrmKKapcs> dialog;
};

TEST_F(KKapcsDialogTest, StoringChecksTheNameAndTheLists)
{
    const struct
    {
        TInput input;
        QList<quint16> messages;  // a refusal without a number is a text of its own
        int refusals;
        const char *focus;
    } cases[] = {
        {{"Csak befizetés csökkentő", {}, {}, {}, "381"}, {}, 0, nullptr},
        {{"Nincs lista", {}, {}, {}, {}}, {183}, 1, "chedTerhNov"},
        {{"  ", "51", {}, {}, {}}, {167}, 1, "edMegnev"},
        {{"Üres tétel", "51,,52", {}, {}, {}}, {0}, 1, "chedTerhNov"},
        {{"Vezető vessző", {}, {}, ",38", {}}, {0}, 1, "chedTerhNov"},
        {{QStringLiteral("Ár \u20AC \u4E2D"), "51", {}, {}, {}}, {0}, 1, "edMegnev"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.Name.toStdString());
        messages.Clear();
        // An accepted store closes the dialog, so each case resets the result and shows it again.
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        dialog->SetInput(c.input);
        dialog->bbtnTarolClick();
        // A case is accepted exactly when it expects no refusal.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.refusals == 0);
        EXPECT_EQ(messages.Numbers(), c.messages);
        if (c.focus) {
            ASSERT_TRUE(dialog->focusWidget());
            EXPECT_EQ(dialog->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
    }
    // Messages are cleared per case, so this checks that the last case's refusal is a warning.
    EXPECT_EQ(messages.Entries().value(0).icon, TMessageIcon::Warning);
}

TEST_F(KKapcsDialogTest, DropsAppendBookableColumnsWithinTheWidth)
{
    EXPECT_TRUE(Drop(dialog->chedTerhNov, "381"));
    EXPECT_EQ(dialog->chedTerhNov->text(), QStringLiteral("381,"));
    EXPECT_TRUE(Drop(dialog->chedTerhNov, "382"));
    EXPECT_EQ(dialog->chedTerhNov->text(), QStringLiteral("381,382,"));
    // A list without a trailing comma gets one before the dropped code: 381 plus 382 gives
    // 381,382,.
    dialog->chedBefNov->setText("381");
    EXPECT_TRUE(Drop(dialog->chedBefNov, "382"));
    EXPECT_EQ(dialog->chedBefNov->text(), QStringLiteral("381,382,"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->chedBefNov);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // A main column is not bookable: it is typed, never dragged.
    EXPECT_FALSE(Drop(dialog->chedTerhCsokk, "38"));
    EXPECT_EQ(dialog->chedTerhCsokk->text(), QString());
    // Past 120 characters: refused with a message, the list unchanged.
    const QString full = QString("51,").repeated(39) + "5";
    dialog->chedBefCsokk->setText(full);
    EXPECT_FALSE(Drop(dialog->chedBefCsokk, "381"));
    EXPECT_EQ(dialog->chedBefCsokk->text(), full);
    EXPECT_EQ(messages.Entries().size(), 1);
    // Nothing but the column list drops; the name takes no drop.
    EXPECT_FALSE(dialog->DropColumn(dialog->chedTerhNov, dialog->edMegnev));
    EXPECT_FALSE(Drop(dialog->edMegnev, "381"));
}

TEST_F(KKapcsDialogTest, ListsTakeDigitsAndCommasAndTheKeysMoveTheColumns)
{
    // Text with any character other than a digit or comma is refused whole, not filtered.
    dialog->chedTerhNov->insert("51;a,52");
    EXPECT_EQ(dialog->chedTerhNov->text(), QString());
    dialog->chedTerhNov->insert("51,52");
    EXPECT_EQ(dialog->chedTerhNov->text(), QStringLiteral("51,52"));
    dialog->chedTerhNov->setFocus();
    dialog->Columns().FindNearest("38");
    QTest::keyClick(dialog->chedTerhNov, Qt::Key_Down);
    EXPECT_EQ(dialog->Columns().Column().N04, QStringLiteral("381"));
    QTest::keyClick(dialog->chedTerhNov, Qt::Key_PageDown);
    EXPECT_EQ(dialog->Columns().Column().N04, QStringLiteral("51"));
    // The keys move the column grid's current row while the list text stays unchanged.
    EXPECT_EQ(dialog->chedTerhNov->text(), QStringLiteral("51,52"));
}

TEST_F(KKapcsDialogTest, WithoutRight324TheColumnsCannotBeMaintained)
{
    Param->Rights[324] = false;
    // The popup is updated after the right is cleared, so its actions reflect the change.
    dialog->Columns().UpdatePopup();
    for (QAction *item : dialog->Columns().Popup()->actions())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    // Neither the double click nor the panel opens the column dialog.
    TModalScript script;
    emit dialog->Columns().Grid()->doubleClicked(QModelIndex());
    QLabel *panel = dialog->findChild<QLabel *>("panelSzoveg");
    ASSERT_TRUE(panel);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_TRUE(script.Played().isEmpty());
}

TEST_F(KKapcsDialogTest, AUsedColumnIsNotDeleted)
{
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    ASSERT_TRUE(nap.FindKey({"381"}));
    nap.Edit();
    // Marks column 381 as used through a separate handle; Refresh then makes the picker see it.
    nap.FieldByName("Hasznalt")->SetAsInteger(1);
    nap.Post();
    db->CloseNapTable(nap);
    dialog->Columns().Refresh();
    dialog->Columns().FindNearest("381");
    dialog->Columns().UpdatePopup();
    EXPECT_FALSE(dialog->Columns().Popup()->actions().first()->isEnabled());
    dialog->Columns().DeleteClicked();
    // Deleting anyway, despite the disabled menu item, is refused with message 1.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({1}));
    EXPECT_EQ(Turnover("381", 0), 0);
}

TEST_F(KKapcsDialogTest, AnEmptyChartDisablesTheFieldsAndStoring)
{
    EXPECT_TRUE(dialog->chedBefCsokk->isEnabled());
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    nap.EmptyTable();
    db->CloseNapTable(nap);
    // The tick reads the emptied chart and disables the name, the lists and the store button.
    dialog->RefreshTick();
    EXPECT_FALSE(dialog->edMegnev->isEnabled());
    EXPECT_FALSE(dialog->chedBefCsokk->isEnabled());
    EXPECT_FALSE(dialog->findChild<QPushButton *>("bbtnTarol")->isEnabled());
}

} // namespace

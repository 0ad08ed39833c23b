/*
 * Tests the work-number grid window and its edit dialog against a table seeded with four rows, one
 * of them flagged used. Each test drives the grid through its handlers, such as DeleteClicked,
 * EditClicked and RefreshTick, and answers message boxes through the fixture's recording service
 * or through AnswerAfterStep. PeerEdit and PeerDelete change the table from a separate process
 * between steps, to stand for another program instance. TModalScript catches the modal dialog by
 * object name and runs the scripted callback while that dialog is open. Results are read back
 * through WorkNumbers(), the grid's current Record() and the enabled state of its buttons.
 */
#include "masterdatafixture.h"
#include "support/dialogs/modalscript.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "masterdata/worknumbers/frmmunkaszam.h"
#include "masterdata/worknumbers/frmmunkszgrid.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/worknumbers/munkaszamrules.h"
#include "output/lists/listak.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Answers every question Yes after running a step: another user acting while the box is up.
class AnswerAfterStep final : public IMessageService
{
public:
    // Installs itself as the global message service and keeps the one it replaced; the destructor
    // puts that one back, so an instance only has effect for the scope it lives in.
    explicit AnswerAfterStep(std::function<void()> step) : m_previous(&MessageService()), m_step(std::move(step))
    {
        SetMessageService(this);
    }
    ~AnswerAfterStep() override { SetMessageService(m_previous); }
    // Every message number shown or asked, in order; defaults gets an entry only for questions.
    QList<quint16> numbers;
    QList<TDefaultAnswer> defaults;

protected:
    // Plain messages are only recorded; the step runs for questions alone.
    void Show(TMessageIcon, quint16 number, const QString &) override { numbers << number; }
    bool Ask(quint16 number, const QString &, TDefaultAnswer defaultAnswer) override
    {
        numbers << number;
        defaults << defaultAnswer;
        // The step runs after the question is recorded and before Yes is returned, so its change
        // lands between the question and whatever the code under test does with the answer.
        m_step();
        return true;
    }

private:
    IMessageService *m_previous;
    std::function<void()> m_step;
};

// Starting rows: A1, A2 and A3 unused, and U1 with its used flag set to 1.
class WorkNumberGridTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        AddWorkNumber("A1", "Első");
        AddWorkNumber("A2", "Második");
        AddWorkNumber("A3", "Harmadik");
        AddWorkNumber("U1", "Használt", 1);
    }
    void TearDown() override
    {
        // grid is a QPointer, so it is already null if the window deleted itself; the posted
        // deferred deletes are run before the database fixture is torn down.
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataFixture::TearDown();
    }

    void OpenGrid()
    {
        grid = new TfrmMunkszGrid(*db);
        // The table must open before the window is shown; the test stops here if it does not.
        ASSERT_TRUE(grid->OpenMunkszTable());
        ShowActive(*grid);
    }
    void GoTo(const QString &code) { ASSERT_TRUE(grid->Table().FindKey({code})); }
    QPushButton *Button(const char *name) const { return grid->findChild<QPushButton *>(name); }
    // The order is delete, modify, new, list; tests compare against four-element lists in this
    // order.
    QList<bool> ButtonsEnabled() const
    {
        return {Button("bbtnTorol")->isEnabled(), Button("bbtnModosit")->isEnabled(), Button("bbtnUj")->isEnabled(),
                Button("bbtnLista")->isEnabled()};
    }

    QPointer<TfrmMunkszGrid> grid;
};

TEST_F(WorkNumberGridTest, TagOtherThanZeroOrOneStoresNothing)
{
    OpenGrid();
    {
        TModalScript noDialog;
        // Tag 2 is neither 0 nor 1, so no dialog may open.
        grid->EditClicked(2);
    }
    TfrmMunkaszam dialog(*db);
    dialog.SetTable(&grid->Table());
    dialog.SetTag(2);
    dialog.SetInput({"Z9", "Semmi", ""});
    // The dialog, with tag 2, writes nothing: the count stays at 4, it is not accepted and no
    // message is shown.
    dialog.bbtnTarolClick();
    EXPECT_EQ(WorkNumbers().size(), 4);
    EXPECT_TRUE(dialog.isVisible() == false && dialog.result() != QDialog::Accepted);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(WorkNumberGridTest, NoToTheDeleteQuestionLeavesRowAndButtons)
{
    OpenGrid();
    GoTo("A2");
    const QList<bool> before = ButtonsEnabled();
    // No is queued for the delete question, recorded as 21 with No as its default.
    messages.QueueAnswers({false});
    grid->DeleteClicked();
    ASSERT_EQ(messages.Numbers(), QList<quint16>({21}));
    EXPECT_EQ(messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);
    EXPECT_EQ(WorkNumbers().size(), 4);
    EXPECT_EQ(grid->Record().M01, "A2");
    EXPECT_EQ(ButtonsEnabled(), before);
    EXPECT_EQ(before, QList<bool>({true, true, true, true}));
}

TEST_F(WorkNumberGridTest, AnotherProcessFlagsTheRowUsedBeforeYes)
{
    OpenGrid();
    GoTo("A1");
    // The peer flags A1 as used while the delete question is up; the Yes that follows then runs
    // into message 1 instead of a deletion.
    AnswerAfterStep flagUsed([this] { PeerEdit("munksz", "A1", "Munkaszam_Hasznalt", "1"); });
    grid->DeleteClicked();
    EXPECT_EQ(flagUsed.numbers, QList<quint16>({21, 1}));
    // Only one default is recorded, because only message 21 was a question.
    EXPECT_EQ(flagUsed.defaults, QList<TDefaultAnswer>({TDefaultAnswer::No}));
    EXPECT_TRUE(WorkNumbers().contains("A1|Első|Első (en)|1"));
    EXPECT_FALSE(Button("bbtnTorol")->isEnabled());
}

// The dialog's record and key stay those of the row it was opened on.
TEST_F(WorkNumberGridTest, RowDeletedWhileTheDialogIsOpenIsNotOverwritten)
{
    OpenGrid();
    GoTo("A2");
    TModalScript script;
    script.Expect("frmMunkaszam", [&](QWidget &shown) {
        auto &dialog = static_cast<TfrmMunkaszam &>(shown);
        EXPECT_EQ(dialog.windowTitle(), "Munkaszámok módosítása");
        // A2 is deleted and the grid refreshed while the dialog is still open; the dialog still
        // holds A2, so storing finds its row gone and shows message 2.
        PeerDelete("munksz", "A2");
        grid->RefreshTick();
        EXPECT_EQ(dialog.Record().M01, "A2");
        dialog.findChild<QLineEdit *>("edMegnevHu")->setText("Felülírná a szomszédot");
        dialog.bbtnTarolClick();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));
        // The dialog stays open with the typed name, so nothing the user entered is lost.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Input().NameHu, "Felülírná a szomszédot");
        Reject(dialog);
    });
    grid->EditClicked(0);
    EXPECT_EQ(WorkNumbers(), QStringList({"A1|Első|Első (en)|0", "A3|Harmadik|Harmadik (en)|0",
                                          "U1|Használt|Használt (en)|1"}));
}

TEST_F(WorkNumberGridTest, ChangedByAnotherProcessAsksBeforeStoring)
{
    OpenGrid();
    GoTo("A3");
    // No runs first, then Yes. In the No run the peer writes "Más 1" to the foreign name, which is
    // kept, and the Hungarian name stays "Harmadik". In the Yes run the dialog opens showing "Más
    // 1", the peer writes "Más 2", and Yes stores the dialog's "Más 1" over it along with "Enyém".
    for (const bool yes : {false, true}) {
        // "Igen" stores what the dialog shows over the other process's change.
        SCOPED_TRACE(yes ? "Igen" : "Nem");
        messages.Clear();
        messages.QueueAnswers({yes});
        TModalScript script;
        script.Expect("frmMunkaszam", [&](QWidget &shown) {
            auto &dialog = static_cast<TfrmMunkaszam &>(shown);
            PeerEdit("munksz", "A3", "M03", yes ? "Más 2" : "Más 1");
            dialog.findChild<QLineEdit *>("edMegnevHu")->setText("Enyém");
            dialog.bbtnTarolClick();
            // After No the dialog stays open, so it has to be rejected here.
            if (dialog.isVisible())
                Reject(dialog);
        });
        grid->EditClicked(0);
        EXPECT_EQ(messages.Numbers(), QList<quint16>({121}));
        EXPECT_TRUE(WorkNumbers().contains(yes ? "A3|Enyém|Más 1|0" : "A3|Harmadik|Más 1|0"));
    }
}

TEST_F(WorkNumberGridTest, UsedNumberKeepsItsCodeAndCannotBeDeleted)
{
    OpenGrid();
    GoTo("U1");
    // For a used row, both the delete button and the first item of the popup menu are disabled.
    EXPECT_FALSE(Button("bbtnTorol")->isEnabled());
    EXPECT_FALSE(grid->PopupMenu()->actions().at(0)->isEnabled());
    // Calling the handler directly still refuses, with message 1 and no question.
    grid->DeleteClicked();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({1}));
    TModalScript script;
    script.Expect("frmMunkaszam", [&](QWidget &shown) {
        auto &dialog = static_cast<TfrmMunkaszam &>(shown);
        // The code field is locked for a used row, but its names can still be changed and stored.
        EXPECT_FALSE(dialog.findChild<QLineEdit *>("edMunkaszam")->isEnabled());
        dialog.findChild<QLineEdit *>("edMegnevId")->setText("Used");
        dialog.bbtnTarolClick();
        EXPECT_FALSE(dialog.isVisible());
    });
    grid->EditClicked(0);
    EXPECT_TRUE(WorkNumbers().contains("U1|Használt|Used|1"));
}

TEST_F(WorkNumberGridTest, SearchFindsTheNearestAndArrowsShowTheRowReached)
{
    OpenGrid();
    auto *search = grid->findChild<QLineEdit *>("edKeres");
    // Setting the search text moves the cursor to the matching row; the Down arrow then moves to
    // the next row and writes that row's code back into the search box.
    search->setText("A2");
    EXPECT_EQ(grid->Record().M01, "A2");
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(grid->Record().M01, "A3");
    EXPECT_EQ(search->text(), "A3");

    // A beginning past the last number stays on the last row, which can still be modified.
    search->setText("Z");
    EXPECT_EQ(grid->Record().M01, "U1");
    EXPECT_TRUE(grid->findChild<QPushButton *>("bbtnModosit")->isEnabled());
}

TEST_F(WorkNumberGridTest, ListHasEveryNumberInCodeOrder)
{
    OpenGrid();
    GoTo("A3");
    // The list is built by running ListRow on each row in code order; afterwards the cursor is
    // back on A3, where it stood before.
    const QList<QStringList> rows = PdfListRows(grid->Table(), [this](TTable &table) {
        return MunkaszamRules::ListRow(*db, table);
    });
    EXPECT_EQ(rows, QList<QStringList>({{"A1", "Első", "Első (en)"},
                                        {"A2", "Második", "Második (en)"},
                                        {"A3", "Harmadik", "Harmadik (en)"},
                                        {"U1", "Használt", "Használt (en)"}}));
    EXPECT_EQ(grid->Record().M01, "A3");
    THtmlPar options;
    options.FileName = root.path() + "/munkaszamok.pdf";
    // The PDF goes into the fixture's temporary root and must come out non-empty.
    ASSERT_TRUE(WritePdfList(MunkaszamRules::List(), options, rows));
    EXPECT_GT(QFileInfo(options.FileName).size(), 0);
}

TEST_F(WorkNumberGridTest, EmptyTableDisablesAllButNew)
{
    OpenGrid();
    // Each unused row is deleted with a queued Yes.
    for (const QString code : {"A1", "A2", "A3"}) {
        GoTo(code);
        messages.QueueAnswers({true});
        grid->DeleteClicked();
    }
    GoTo("U1");
    // The peer clears U1's used flag and the refresh picks this up, so U1 can be deleted too.
    PeerEdit("munksz", "U1", "Munkaszam_Hasznalt", "0");
    grid->RefreshTick();
    messages.QueueAnswers({true});
    grid->DeleteClicked();
    EXPECT_TRUE(WorkNumbers().isEmpty());
    // With no rows left, only New stays enabled, the search box is disabled, and Modify reports
    // message 10.
    EXPECT_EQ(ButtonsEnabled(), QList<bool>({false, false, true, false}));
    EXPECT_FALSE(grid->findChild<QLineEdit *>("edKeres")->isEnabled());
    messages.Clear();
    grid->EditClicked(0);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({10}));
}

// The menu item of an open grid brings the same window back, on the row it stood on.
TEST_F(WorkNumberGridTest, MenuItemBringsTheOpenGridBack)
{
    // Removes the settings file before the main window is built.
    QFile::remove(Kini->FileName());
    auto window = std::make_unique<TfrmMain>();
    // With the first-activation callback cleared, showing the window runs nothing extra.
    window->OnFirstActivation = nullptr;
    window->DorvinDB = std::make_unique<TDorvinDB>(dir);
    RegisterMasterDataCommands(*window);
    CegNyitva = true;
    // The company is marked open and every right granted, so the menu item comes up enabled.
    Param->Rights.Fill(true);
    KozosWinTools->EnableMenus(true);
    QAction *item = window->MenuItem("Munkaszm1");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(frmMunkszGrid);
    TfrmMunkszGrid *first = frmMunkszGrid;
    ASSERT_TRUE(first->Table().FindKey({QStringLiteral("A3")}));
    // The change stamp is taken on A3; an unchanged stamp after the second trigger shows the table
    // was not reopened or moved.
    const quint64 stamp = first->Table().ChangeStamp();
    item->trigger();
    EXPECT_EQ(frmMunkszGrid.data(), first);
    EXPECT_EQ(first->Table().ChangeStamp(), stamp);
    EXPECT_EQ(first->Record().M01, "A3");
    first->close();
    // The global pointer is already empty straight after close, before the deferred deletes run.
    EXPECT_FALSE(frmMunkszGrid);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "database/records/haviosszadat.h"
#include "database/records/koltskapcsadat.h"
#include "reports/budget/frmkkapcsgrid.h"
#include "reports/monthly/frmhaviosszgrid.h"

#include <QApplication>
#include <QKeySequence>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {

// A name as long as a budget-linkage name may be, in capitals, the widest a user types.
const QString LongName = QStringLiteral("HELYI IPARŰZÉSI ADÓ BEFIZETÉSE");

// The two grids the listings open on their definitions, each with one definition stored.
class DefinitionGridsTest : public BookFixture
{
protected:
    enum class TGrid { Budget, Monthly };

    void SetUp() override
    {
        BookFixture::SetUp();
        AddColumn("51");
        Param->Rights.Fill(true);
        ASSERT_TRUE(db->OpenKkaTable(kka, Year));
        TKoltsKapcsAdat budget;
        budget.KK02 = LongName;
        budget.KK04 = QStringLiteral("51,");
        ASSERT_EQ(db->WriteKkaRow(kka, budget, true), 0);
        TTable hoo;
        ASSERT_TRUE(db->OpenHooTable(hoo, Year));
        THaviOsszAdat monthly;
        monthly.H02 = QStringLiteral("S");
        monthly.H04 = QStringLiteral("Anyagköltség");
        monthly.H06 = QStringLiteral("51");
        ASSERT_TRUE(db->AddHooRow(hoo, monthly, false));
        db->CloseHooTable(hoo);
    }
    void TearDown() override
    {
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db->CloseKkaTable(kka);
        BookFixture::TearDown();
    }

    // Opens the grid as its listing window does, shown and active; `accepted` tells whether the
    // budget grid closed with OK.
    void Open(TGrid which)
    {
        accepted = false;
        if (which == TGrid::Budget) {
            auto *budget = new TfrmKKapcsGrid(*db);
            QObject::connect(budget, &TfrmKKapcsGrid::Closed, [this](bool ok) { accepted = ok; });
            budget->ShowKkaTable(kka);
            grid = budget;
        } else {
            auto *monthly = new TfrmHaviOsszGrid(*db);
            ASSERT_TRUE(monthly->OpenHooTable(Year));
            grid = monthly;
        }
        grid->show();
        QApplication::setActiveWindow(grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
    }

    TTable kka;
    QPointer<TMasterGrid> grid;
    bool accepted = false;
    RecordingMessageService messages;
};

// Escape, Enter on "Vissza" and its letter close the grid as "Vissza" does; Enter on a row opens
// it as "Módosít" does, and the letter of "Bővít" adds.
TEST_F(DefinitionGridsTest, KeysCloseThroughVisszaAndOpenTheRowDialog)
{
    const struct
    {
        TGrid grid;
        const char *dialog;
        const char *modifyTitle;
        const char *addTitle;
    } grids[] = {
        {TGrid::Budget, "frmKKapcs", "Kapcsolatsorok  módosítása...", "Kapcsolatsorok bővítése..."},
        {TGrid::Monthly, "frmHaviOssz", "Havi összesítő módosítása...", "Havi összesítő bővítése..."},
    };
    enum TOutcome { Closes, Modifies, Adds };
    const struct
    {
        const char *what;
        const char *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TOutcome outcome;
    } keys[] = {
        {"Escape", "DBGrid1", Qt::Key_Escape, Qt::NoModifier, Closes},
        {"Enter on Vissza", "bbtnBezar", Qt::Key_Return, Qt::NoModifier, Closes},
        {"Enter on a row", "DBGrid1", Qt::Key_Return, Qt::NoModifier, Modifies},
        {"Alt+V", "DBGrid1", Qt::Key_V, Qt::AltModifier, Adds},
        {"Alt+Z", "DBGrid1", Qt::Key_Z, Qt::AltModifier, Closes},
    };
    for (const auto &g : grids) {
        for (const auto &k : keys) {
            SCOPED_TRACE(testing::Message() << g.dialog << ": " << k.what);
            Open(g.grid);
            QWidget *focus = grid->findChild<QWidget *>(QString::fromLatin1(k.focus));
            focus->setFocus();
            TModalScript script;
            if (k.outcome != Closes) {
                const QString title = QString::fromUtf8(k.outcome == Modifies ? g.modifyTitle : g.addTitle);
                script.Expect(g.dialog, [title](QWidget &dialog) {
                    EXPECT_EQ(dialog.windowTitle(), title);
                    Reject(dialog);
                });
            }
            QTest::keyClick(focus, k.key, k.modifiers);
            // A letter presses its button as the mouse does, the click coming a moment later.
            if (k.outcome == Closes)
                EXPECT_TRUE(QTest::qWaitFor([this] { return !grid || !grid->isVisible(); }));
            else
                EXPECT_TRUE(QTest::qWaitFor([&script] { return !script.Played().isEmpty(); }));
            // "Vissza" of the budget grid is its OK.
            if (g.grid == TGrid::Budget) {
                EXPECT_EQ(accepted, k.outcome == Closes);
            }
            if (grid)
                grid->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// Alt and a button's letter press that button alone, never merely moving the focus between two.
TEST_F(DefinitionGridsTest, NoTwoButtonsShareALetter)
{
    for (const TGrid which : {TGrid::Budget, TGrid::Monthly}) {
        Open(which);
        SCOPED_TRACE(grid->objectName().toStdString());
        QMap<QKeySequence, QString> letters;
        for (const QPushButton *button : grid->findChildren<QPushButton *>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            ASSERT_FALSE(letter.isEmpty()) << button->text().toStdString();
            EXPECT_FALSE(letters.contains(letter))
                << button->text().toStdString() << " and " << letters.value(letter).toStdString();
            letters.insert(letter, button->text());
        }
        grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Költségvetési kapcsolat paraméterezése" opens wide enough for a name as long as its field,
// whether a row holds one when it opens or the table is empty then and the name comes later.
TEST_F(DefinitionGridsTest, TheBudgetGridShowsAWholeLongName)
{
    ASSERT_EQ(LongName.size(), 30);
    for (const bool storedBefore : {true, false}) {
        SCOPED_TRACE(storedBefore ? "stored before the grid opens" : "added to an empty table");
        if (!storedBefore)
            kka.EmptyTable();
        Open(TGrid::Budget);
        if (!storedBefore) {
            TKoltsKapcsAdat row;
            row.KK02 = LongName;
            row.KK04 = QStringLiteral("51,");
            ASSERT_EQ(db->WriteKkaRow(kka, row, true), 0);
            grid->RefreshTick();
        }
        TMDBGrid *names = grid->Grid();
        const QModelIndex cell = names->model()->index(0, 0);
        ASSERT_EQ(cell.data().toString(), LongName);
        QStyleOptionViewItem option;
        option.initFrom(names);
        option.font = names->font();
        const int needed = names->itemDelegate()->sizeHint(option, cell).width();
        EXPECT_GE(needed, names->fontMetrics().horizontalAdvance(LongName));
        EXPECT_GE(names->columnWidth(0), needed);
        grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

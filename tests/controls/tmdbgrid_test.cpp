#include "controlform.h"
#include "support/fixtures/tablefixture.h"
#include "support/peers/tablepeer.h"
#include "support/recorders/rowreplacements.h"

#include "controls/tmdbgrid.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TMDBGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = form.Add<TMDBGrid>();
        form.Window().resize(400, 300);
    }

    void Open(int rows)
    {
        codes.Fill(rows);
        codes.Open(table);
        grid->SetDataSet(&table);
        ASSERT_TRUE(form.Show());
    }

    QString Code() const { return table.FieldByName("KOD")->AsString(); }
    QString Cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    int Rows() const { return grid->model()->rowCount(); }
    // The filter switched as a window switches it: the grid follows once, at the end.
    void SwitchFilter(const char *filter)
    {
        table.DisableControls();
        table.SetFilter(filter);
        table.SetFiltered(true);
        table.EnableControls();
    }

    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    CodeTable codes;
    TTable table;
    ControlForm form;
    TMDBGrid *grid = nullptr;
};

TEST_F(TMDBGridTest, ShowsTheChosenColumnsUnderTheirCaptions)
{
    Open(3);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "KOD");
    EXPECT_EQ(Cell(2, 0), "0003");

    grid->SetColumns({{"NEV", "Megnevezés"}, {"OSSZEG", "Összeg"}});
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Összeg");
    EXPECT_EQ(Cell(1, 0), "Név 0002");
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_TRUE(grid->model()->index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(grid->model()->index(1, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
}

TEST_F(TMDBGridTest, GridAndTableFollowEachOther)
{
    Open(5);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QString codeAtMouseDown;
    Qt::MouseButton button = Qt::NoButton;
    grid->OnMouseDown = [&](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint &) {
        button = pressed;
        codeAtMouseDown = Code();
    };
    Click(3);
    EXPECT_EQ(button, Qt::LeftButton);
    EXPECT_EQ(codeAtMouseDown, "0004");

    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(Code(), "0003");
    ASSERT_TRUE(table.FindKey({"0005"}));
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(4, QModelIndex()));
    EXPECT_EQ(grid->SelectedRows().size(), 1);
}

TEST_F(TMDBGridTest, ALargeTableIsReadAsFarAsNeeded)
{
    Open(2000);
    EXPECT_LT(Rows(), 2000);
    ASSERT_TRUE(table.FindKey({"0300"}));
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "0300");
    EXPECT_LT(Rows(), 1000);

    table.First();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Code(), "2000");
    EXPECT_EQ(Cell(Rows() - 1, 0), "2000");
    EXPECT_EQ(grid->currentIndex().row(), Rows() - 1);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Code(), "0001");
    EXPECT_EQ(Cell(0, 0), "0001");
}

// Ctrl+End reads the last page from the end, Page Up the page before it; the rows held stay a
// few pages, whatever the size of the table.
TEST_F(TMDBGridTest, TheGridHoldsAFewPagesOfAHugeTable)
{
    Open(20000);
    TTable reader;
    codes.Open(reader);
    reader.Last();
    const QString last = reader.FieldByName("KOD")->AsString();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Code(), last);
    EXPECT_LE(Rows(), 1024);
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), last);
    for (int page = 0; page < 20; ++page)
        QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_LE(Rows(), 1024);
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), Code());
    EXPECT_NE(Code(), last);
    for (int page = 0; page < 40; ++page)
        QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(Code(), last);
    ASSERT_TRUE(table.FindKey({"5000"}));
    EXPECT_LE(Rows(), 1024);
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "5000");
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(Code(), "4999");
}

// The grid reads the rows around a row found far away; while its window moves there, the view's
// current row shifting never moves the table. The rows are replaced, the columns stay: the
// model is never reset. Away from the first row the scroll bar can go up.
TEST_F(TMDBGridTest, FarMovesLeaveTheTableAndTheGridOnTheRowFound)
{
    Open(3000);
    // Scrolled down first: the window found is much shorter than the one scrolled.
    grid->verticalScrollBar()->setValue(200);
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelAboutToBeReset);
    for (const char *code : {"0300", "1023", "0500", "2999", "1024", "0001", "1500", "1499", "1757"}) {
        SCOPED_TRACE(code);
        table.FindNearest({code});
        EXPECT_EQ(Code(), code);
        EXPECT_EQ(Cell(grid->currentIndex().row(), 0), code);
        // A screen of rows around the row found, not a page past it.
        EXPECT_LT(Rows(), 100);
        const QRect shown = grid->viewport()->rect();
        EXPECT_TRUE(shown.intersects(grid->visualRect(grid->currentIndex())));
        if (QString(code) != "0001") {
            EXPECT_GT(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->minimum());
        }
    }
    EXPECT_EQ(resets.count(), 0);
    // The rows past the window come in as the user scrolls down.
    const int held = Rows();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_GT(Rows(), held);
}

// After the filter changed, the grid reads the rows around the table's current row, not from
// the first one; the rows before it come in as the user scrolls or moves up.
TEST_F(TMDBGridTest, AfterAFilterSwitchTheRowsAroundTheCurrentRowAreReadAndThoseBeforeItReached)
{
    Open(3000);
    ASSERT_TRUE(table.FindKey({"2000"}));
    table.DisableControls();
    table.SetFilter("KOD > '0100'");
    table.SetFiltered(true);
    table.FindNearest({"2500"});
    table.EnableControls();
    EXPECT_EQ(Code(), "2500");
    const int row = grid->currentIndex().row();
    EXPECT_EQ(Cell(row, 0), "2500");
    EXPECT_NE(Cell(0, 0), "0101");
    EXPECT_LT(Rows(), 256);

    // The scroll bar can go up: the rows before the window come in above, the row stays.
    ASSERT_GT(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->minimum());
    const int held = Rows();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
    EXPECT_GT(Rows(), held);
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "2500");
    EXPECT_EQ(Code(), "2500");

    for (int page = 0; page < 300 && Code() != "0101"; ++page)
        QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(Code(), "0101");
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "0101");
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(Code(), "0101");
}

// Page Up from far down reaches the first row with the grid on it, however the last page
// before the first row falls (the rows before the window are read as the page comes near).
TEST_F(TMDBGridTest, PageUpReachesTheFirstRowWhereverThePagesEnd)
{
    Open(3000);
    for (int first : {101, 96, 91, 88, 80, 77, 70}) {
        SCOPED_TRACE(first);
        const QString below = CodeTable::Code(first - 1);
        table.SetFilter("KOD > '" + below + "'");
        table.SetFiltered(true);
        ASSERT_TRUE(table.FindKey({"2500"}));
        for (int page = 0; page < 300 && Code() != CodeTable::Code(first); ++page)
            QTest::keyClick(grid, Qt::Key_PageUp);
        EXPECT_EQ(Code(), CodeTable::Code(first));
        EXPECT_EQ(Cell(grid->currentIndex().row(), 0), CodeTable::Code(first));
    }
}

// A loop over the table with its controls disabled makes the grid read nothing until the end,
// which shows the row the loop stopped on.
TEST_F(TMDBGridTest, ALoopWithDisabledControlsReadsNothingUntilTheEnd)
{
    Open(3000);
    const RowReplacements resets(*grid->model());
    QSignalSpy inserts(grid->model(), &QAbstractItemModel::rowsAboutToBeInserted);
    table.DisableControls();
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next())
        grid->Refresh();
    table.EnableControls();
    EXPECT_EQ(resets.count() + inserts.count(), 0);
    table.EnableControls();
    EXPECT_EQ(Code(), "3000");
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "3000");
    EXPECT_GT(resets.count() + inserts.count(), 0);
    EXPECT_LE(Rows(), 1024);
}

TEST_F(TMDBGridTest, FollowsWritesIndexesAndFilters)
{
    Open(4);
    ASSERT_TRUE(table.FindKey({"0002"}));
    table.Edit();
    table.FieldByName("NEV")->SetAsString("Zárt");
    table.Post();
    EXPECT_EQ(Cell(1, 1), "Zárt");
    EXPECT_EQ(grid->currentIndex().row(), 1);

    table.Delete();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(1, 0), "0003");
    EXPECT_EQ(grid->currentIndex().row(), 1);

    CodeTable::Append(table, "0000", "Új", 0);
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(0, 0), "0000");
    EXPECT_EQ(grid->currentIndex().row(), 0);

    table.SetIndexName("NEVINDEX");
    EXPECT_EQ(Cell(3, 0), "0000");
    table.SetFilter("KOD > '0002'");
    table.SetFiltered(true);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "0003");
}

TEST_F(TMDBGridTest, SeveralRowsPickedWithCtrl)
{
    Open(4);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Click(0);
    Click(2, Qt::ControlModifier);
    Click(3, Qt::ControlModifier);
    Click(3, Qt::ControlModifier);
    ASSERT_TRUE(table.FindKey({"0002"}));
    const QList<TBookmark> picked = grid->SelectedRows();
    ASSERT_EQ(picked.size(), 2);
    table.GotoBookmark(picked[0]);
    EXPECT_EQ(Code(), "0001");
    table.GotoBookmark(picked[1]);
    EXPECT_EQ(Code(), "0003");

    Click(1);
    EXPECT_EQ(grid->SelectedRows().size(), 1);
}

// Other rows read into the places of the rows shown: the rows picked are not passed on to them;
// the same rows read afresh stay picked.
TEST_F(TMDBGridTest, PickedRowsGoWhenOtherRowsTakeTheirPlaces)
{
    Open(3000);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Click(1);
    Click(2, Qt::ControlModifier);
    ASSERT_EQ(grid->SelectedRows().size(), 2);
    // Written elsewhere past the rows shown: read afresh, the same rows stay in their places.
    TTable writer;
    codes.Open(writer);
    CodeTable::Append(writer, "9999", "Másik", 1);
    grid->Refresh();
    EXPECT_EQ(grid->SelectedRows().size(), 2);
    SwitchFilter("KOD > '2000'");
    EXPECT_EQ(Code(), "2001");
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "2001");
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
}

// Fewer rows read afresh than the grid showed: the view's current row going away on the way
// does not move the table.
TEST_F(TMDBGridTest, AShorterListReadAfreshLeavesTheTableWhereItWas)
{
    Open(3000);
    table.FindNearest({"1500"});
    ASSERT_GT(grid->currentIndex().row(), 5);
    SwitchFilter("KOD > '2995'");
    EXPECT_EQ(Code(), "2996");
    EXPECT_EQ(Cell(grid->currentIndex().row(), 0), "2996");
    EXPECT_EQ(Rows(), 5);
}

TEST_F(TMDBGridTest, RefreshShowsRowsWrittenElsewhereAndKeepsTheCurrentRow)
{
    Open(3);
    ASSERT_TRUE(table.FindKey({"0002"}));
    TTable writer;
    codes.Open(writer);
    CodeTable::Append(writer, "0000", "Másik", 1);
    EXPECT_EQ(Rows(), 3);
    grid->Refresh();
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(Code(), "0002");
}

TEST_F(TMDBGridTest, WalkingTheTableMovesTheGridWithoutReadingItAgain)
{
    Open(3000);
    const RowReplacements resets(*grid->model());
    for (int move = 0; move < 2000; ++move)
        table.Next();
    EXPECT_EQ(Code(), "2001");
    const int row = grid->currentIndex().row();
    EXPECT_EQ(Cell(row, 0), "2001");
    EXPECT_LE(Rows(), 1024);
    grid->Refresh();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid->currentIndex().row(), row);
}

TEST_F(TMDBGridTest, AnotherProcessesRowsAppearAtRefreshAndTheCurrentRowStays)
{
    Open(3000);
    ASSERT_TRUE(table.FindKey({"0003"}));
    const QString dir = codes.Dir();
    const QString name = CodeTable::Name();
    const struct
    {
        const char *write;
        QStringList peer;
        int currentRow;
    } cases[] = {
        {"insert before", {"append", dir, name, "KOD", "0000"}, 3},
        {"delete before", {"delete", dir, name, "0001"}, 2},
        {"delete after", {"delete", dir, name, "0004"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        ASSERT_EQ(RunTablePeer(c.peer), 0);
        grid->Refresh();
        EXPECT_EQ(grid->currentIndex().row(), c.currentRow);
        EXPECT_EQ(Cell(c.currentRow, 0), "0003");
        EXPECT_EQ(Code(), "0003");
    }
    EXPECT_EQ(Cell(3, 0), "0005");
}

TEST_F(TMDBGridTest, TheGridNeverHoldsAClosedTablesFile)
{
    Open(300);
    grid->scrollToBottom();
    table.Close();
    grid->scrollToBottom();
    TTable dropped;
    dropped.SetDatabaseName(codes.Dir());
    dropped.SetTableName(CodeTable::Name());
    EXPECT_NO_THROW(dropped.DeleteTable());
}

} // namespace

/*
 * Tests when TTableModel reads its rows afresh: after a write to the table's file, by this process
 * or another, or after a move of the master table, but not when the table's cursor merely walks.
 * Show fills the CodeTable, opens the table and binds the model. RowReplacements counts full
 * rereads, and InStep tells whether a refresh is due.
 */
#include "support/fixtures/tablefixture.h"
#include "support/peers/tablepeer.h"
#include "support/recorders/rowreplacements.h"

#include "platform/tableengine/datasource.h"
#include "platform/tablemodel/tablemodel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TTableModelTest : public ::testing::Test
{
protected:
    void Show(int rows)
    {
        codes.Fill(rows);
        codes.Open(table);
        model.SetTable(&table);
    }

    // As the grid does: every move of the table is a look whether the rows are still in step.
    void FollowTheTable()
    {
        // The model is also the connection's context, so the handler is dropped with the model.
        QObject::connect(&model, &TTableModel::TableRowChanged, &model, [this] { model.Refresh(); });
    }

    QString Code() const { return table.FieldByName("KOD")->AsString(); }
    QString Cell(int row, int column) const { return model.index(row, column).data().toString(); }

    CodeTable codes;
    TTable table;
    TTableModel model;
};

TEST_F(TTableModelTest, RowsAreReadAgainOnlyWhenTheFileWasWritten)
{
    Show(3000);
    FollowTheTable();
    const RowReplacements resets(model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // From the first row, 2000 moves land on code "2001"; the window follows with neither a reset
    // nor an insert.
    for (int move = 0; move < 2000; ++move)
        table.Next();
    EXPECT_EQ(Code(), "2001");
    model.Refresh();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_TRUE(model.InStep());

    TTable writer;
    // A second table in this process writes the same file, which is enough to put the model out of
    // step.
    codes.Open(writer);
    ASSERT_TRUE(writer.FindKey({"0002"}));
    writer.Edit();
    writer.FieldByName("NEV")->SetAsString("Javított");
    writer.Post();
    EXPECT_FALSE(model.InStep());
    model.Refresh();
    EXPECT_EQ(resets.count(), 1);
    // Rows follow KOD, so row 1 is code "0002"; column 1 is NEV.
    EXPECT_EQ(Cell(1, 1), "Javított");
    model.Refresh();
    EXPECT_EQ(resets.count(), 1);
}

// An edit leaves the number of rows as it was: only the file's change counter tells.
TEST_F(TTableModelTest, WritesOfAnotherProcessAreSeenAtTheNextRefresh)
{
    Show(3000);
    const QString dir = codes.Dir();
    const QString name = CodeTable::Name();
    const struct
    {
        const char *write;
        QStringList peer;
        int row;
        QString code;
        QString text;
    } cases[] = {
        {"insert", {"append", dir, name, "KOD", "0000"}, 0, "0000", ""},
        {"delete", {"delete", dir, name, "0001"}, 1, "0002", "Név 0002"},
        {"edit", {"edit", dir, name, "0003", "NEV", "Másik gépen"}, 2, "0003", "Másik gépen"},
    };
    // The cases share the file and run in order: "0000" sorts first, then deleting "0001" leaves
    // row 1 to "0002" and row 2 to "0003".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        ASSERT_EQ(RunTablePeer(c.peer), 0);
        EXPECT_FALSE(model.InStep());
        model.Refresh();
        EXPECT_TRUE(model.InStep());
        EXPECT_EQ(Cell(c.row, 0), c.code);
        EXPECT_EQ(Cell(c.row, 1), c.text);
    }
}

TEST_F(TTableModelTest, AMoveOfTheMasterIsSeenWithoutAnyWrite)
{
    CodeTable masters;
    masters.Fill(3);
    TTable master;
    masters.Open(master);
    TDataSource link(&master);
    codes.Fill(3);
    table.SetMasterSource(&link);
    table.SetMasterFields("KOD");
    // Show(0) adds no rows; with the master on "0001", the link on KOD leaves one detail row.
    Show(0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "0001");

    master.Next();
    EXPECT_FALSE(model.InStep());
    model.Refresh();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "0002");
}

} // namespace

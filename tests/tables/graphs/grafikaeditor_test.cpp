/*
 * Tests TGrafikaEditor, the graph window's logic without widgets, over the fixture's graph tables.
 * SetUp replaces its AskGraph, AskColumn and Output callbacks with lambdas that take answers from
 * queues and record what they are given. A test queues graph or column values, calls EditGraph,
 * EditColumn, DeleteGraph or Draw, and then checks the stored tables, the message numbers, the
 * editor's View and the charts that were handed on. When a queue is empty, its callback returns
 * false.
 */
#include "graphfixture.h"

#include "tables/graphs/grafikaeditor.h"

#include "database/books/zkdb.h"
#include "platform/tableengine/sqlitedb.h"

#include <QList>

namespace {

// The graph window's logic over the company's graph tables; the dialogs answer with the
// values a test queues.
class GrafikaEditorTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        editor = std::make_unique<TGrafikaEditor>(*db, *db, kif);
        ASSERT_TRUE(editor->OpenTables(Year));
        editor->ConnectKif();
        // Only the name, kind and type are copied from the queued answer; the record's other
        // fields keep whatever the editor put in them.
        editor->AskGraph = [this](TGrafika &rec, bool) {
            if (graphAnswers.isEmpty())
                return false;
            const TGrafika answer = graphAnswers.takeFirst();
            rec.listanev = answer.listanev;
            rec.jellege = answer.jellege;
            rec.tipus = answer.tipus;
            return true;
        };
        editor->AskColumn = [this](TGReszlet &rec, bool isNew) {
            // The colour is recorded before the queue is checked, so a call with no queued answer
            // is still recorded; edits record -1.
            newColumnColors.append(isNew ? rec.szin : -1);
            if (columnAnswers.isEmpty())
                return false;
            const TGReszlet answer = columnAnswers.takeFirst();
            rec.felirat = answer.felirat;
            rec.keplet = answer.keplet;
            return true;
        };
        editor->Output = [this](const TChartSpec &chart) {
            drawn.append(chart);
            return true;
        };
    }

    void TearDown() override
    {
        editor.reset();
        GraphFixture::TearDown();
    }

    // A graph added through the editor with its columns; it stays the current one.
    void AddGraph(const QString &jellege, const QString &tipus, int columns, const QString &formula = {})
    {
        graphAnswers.append(Graph(jellege, tipus));
        editor->EditGraph(true);
        // Last() moves to the new graph, so the columns added next belong to it.
        editor->GrafikaTable.Last();
        for (int i = 0; i < columns; ++i) {
            columnAnswers.append(Column(QStringLiteral("O%1").arg(i + 1), formula));
            editor->EditColumn(true);
        }
    }

    // The column numbers of the graph, in key order.
    QList<int> ColumnNumbers(int listakod)
    {
        // Walks the whole column table and keeps the numbers whose listakod matches, in the
        // table's own order.
        TTable table;
        EXPECT_TRUE(db->OpenGReszletTable(table));
        QList<int> numbers;
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName(QStringLiteral("listakod"))->AsInteger() == listakod)
                numbers.append(table.FieldByName(QStringLiteral("oszlopsz"))->AsInteger());
        }
        db->CloseGReszletTable(table);
        return numbers;
    }

    TKif kif;
    std::unique_ptr<TGrafikaEditor> editor;
    QList<TGrafika> graphAnswers;
    QList<TGReszlet> columnAnswers;
    QList<int> newColumnColors;
    QList<TChartSpec> drawn;
};

} // namespace

TEST_F(GrafikaEditorTest, WithoutAGraphNothingButANewGraphIsOffered)
{
    EXPECT_EQ(editor->View(), TGrafikaView());
    editor->EditGraph(false);
    editor->EditColumn(false);
    // Both edits are refused, and each shows message 10.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({10, 10}));
}

TEST_F(GrafikaEditorTest, TheNewColumnButtonFollowsTheKindsLimit)
{
    struct Case
    {
        const char *jellege;
        const char *tipus;
        int columns;
        bool offered;
    };
    // Under kind "2", type "1" still offers a new column at 3 columns but not at 4; kind "1", type
    // "1" offers it at 11 but not at 12; the other pairs are still offered at 10 and 13.
    const Case cases[] = {
        {"2", "1", 3, true},  {"2", "1", 4, false}, {"1", "1", 11, true}, {"1", "1", 12, false},
        {"2", "2", 10, true}, {"2", "3", 10, true}, {"1", "3", 13, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.jellege << c.tipus << " with " << c.columns << " columns");
        AddGraph(c.jellege, c.tipus, c.columns);
        EXPECT_EQ(editor->ColumnCount(), c.columns);
        EXPECT_EQ(editor->View().NewColumn, c.offered);
        EXPECT_TRUE(editor->View().GraphActions);
        EXPECT_TRUE(editor->View().ColumnActions);
    }
}

TEST_F(GrafikaEditorTest, AMonthlyGraphOfFiveColumnsIsNotStoredAsABarGraph)
{
    AddGraph("2", "2", 5);
    graphAnswers.append(Graph("2", "1"));
    // Switching five columns to type "1" under kind "2" shows message 122 and leaves tipus at "2";
    // under kind "1" the same five columns are accepted with no further message.
    editor->EditGraph(false);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({122}));
    EXPECT_EQ(editor->Grafika.tipus, QStringLiteral("2"));
    EXPECT_EQ(editor->View().Type, QStringLiteral("VonalDiagram"));
    graphAnswers.append(Graph("1", "1"));
    editor->EditGraph(false);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({122})) << "a yearly bar graph may hold them";
    EXPECT_EQ(editor->View().Kind, QStringLiteral("Éves"));
}

TEST_F(GrafikaEditorTest, ANewColumnTakesTheNumberAfterTheHighestAndStartsRed)
{
    AddGraph("2", "2", 3);
    const int listakod = editor->Grafika.listakod;
    // First and Next make the second column current, so the one deleted is number 2.
    editor->GReszletTable.First();
    editor->GReszletTable.Next();
    messages.QueueAnswers({true});
    editor->DeleteColumn();
    ASSERT_EQ(ColumnNumbers(listakod), QList<int>({1, 3}));
    columnAnswers.append(Column("Új", "SUM('5'; 1; 12)"));
    editor->EditColumn(true);
    // The new column takes one more than the highest number, 3 + 1 = 4, not the freed 2, and its
    // colour starts as 0x0000FF.
    EXPECT_EQ(ColumnNumbers(listakod), QList<int>({1, 3, 4}));
    EXPECT_EQ(newColumnColors.last(), 0x0000FF);
    EXPECT_EQ(editor->View().Caption, QStringLiteral("Új"));
    EXPECT_EQ(editor->View().Formula, QStringLiteral("SUM('5'; 1; 12)"));
}

TEST_F(GrafikaEditorTest, DeletingAGraphDeletesItsColumnsOnly)
{
    AddGraph("2", "2", 2);
    const int kept = editor->Grafika.listakod;
    AddGraph("2", "2", 3);
    const int deleted = editor->Grafika.listakod;
    messages.QueueAnswers({false});
    editor->DeleteGraph();
    // Declining the question deletes nothing; confirming deletes only that graph's columns and
    // row, and the editor returns to the graph that remains.
    EXPECT_EQ(ColumnNumbers(deleted), QList<int>({1, 2, 3})) << "No deletes nothing";
    messages.QueueAnswers({true});
    editor->DeleteGraph();
    EXPECT_TRUE(ColumnNumbers(deleted).isEmpty());
    EXPECT_EQ(ColumnNumbers(kept), QList<int>({1, 2}));
    EXPECT_EQ(RowCount(QStringLiteral("grafika")), 1);
    EXPECT_EQ(editor->Grafika.listakod, kept);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 21}));
}

// The graph's row refuses to go: its deletion fails inside the transaction, and the columns
// deleted before it come back.
TEST_F(GrafikaEditorTest, AGraphDeletionThatFailsDeletesNothing)
{
    AddGraph("2", "2", 3);
    const int listakod = editor->Grafika.listakod;
    {
        // The trigger makes every delete on the data table of grafika.db abort; the block ends the
        // SqliteDb before the editor touches the file.
        SqliteDb file(dir + QStringLiteral("/grafika.db"), false);
        file.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON data BEGIN SELECT RAISE(ABORT, 'no'); END"));
    }
    messages.QueueAnswers({true});
    editor->DeleteGraph();
    EXPECT_EQ(ColumnNumbers(listakod), QList<int>({1, 2, 3}));
    // The columns deleted before the graph's row are back, and the editor still shows the same
    // graph with its 3 columns.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 138}));
    EXPECT_EQ(editor->Grafika.listakod, listakod);
    EXPECT_EQ(editor->ColumnCount(), 3);
}

TEST_F(GrafikaEditorTest, DrawingHandsTheChartOnAndAFailingFormulaNothing)
{
    AddGraph("2", "1", 2, QStringLiteral("SUM('511'; 1; 12)"));
    TGraphPeriod period{5, 3};
    // Period {5, 3} comes back as {3, 5}, because Draw swaps ends that are the wrong way round.
    editor->Draw(period);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].Series.size(), 2);
    EXPECT_EQ(period.From, 3);
    EXPECT_EQ(period.To, 5);

    editor->NapTable.Close();
    editor->Draw(period);
    EXPECT_EQ(drawn.size(), 1) << "nothing shown or written";
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    // The error names the failing column O1 in „” quotes, and Output is not called again.
    EXPECT_TRUE(messages.Entries()[0].text.contains(QStringLiteral("„O1”")));
}

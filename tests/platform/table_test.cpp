/*
 * Exercises the TTable cursor of the table engine against table files in the fixture's TableDir
 * directory. Each test creates its tables with dir.Create, opens them through the fixture's Open
 * helper, fills them with AppendRow and compares a column read back with Column against the order
 * and rows it expects. The tests cover key search, auto numbering and its limits, value checks,
 * filters, ranges, master links, optimistic posting, transactions with savepoints, paged reads and
 * sums. StatementLog and QueryPlan reach into SQLite directly: the first captures the SELECT
 * statements the engine runs, and the second asks SQLite how it would run one of them.
 */
#include "support/fixtures/enginetestutil.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <sqlite3.h>

namespace {

// Fixture used by every test in the file; gtest builds a new fixture object, and so a new TableDir
// member, for each test.
class TableTest : public ::testing::Test
{
protected:
    // The database name, table name and index name must all be set before Open reads them. Leaving
    // index out passes an empty index name.
    void Open(TTable &table, const QString &name, const QString &index = QString())
    {
        table.SetDatabaseName(dir.Path());
        table.SetTableName(name);
        table.SetIndexName(index);
        table.Open();
    }

    // Appends one row, setting fields[i] to values[i], and posts it. values needs at least as many
    // entries as fields. Fields left out keep what Append gave them, which is how tests get blank
    // or automatically numbered keys. The posted row stays current afterwards.
    static void AppendRow(TTable &table, const QStringList &fields, const QVariantList &values)
    {
        table.Append();
        for (int i = 0; i < fields.size(); ++i)
            table.FieldByName(fields[i])->SetValue(values[i]);
        table.Post();
    }

    // Walks every row the cursor lets through, from First to Eof, and collects one field as text.
    // The result reflects both the order of the current index and any filter, range or master link
    // in force. It leaves the cursor at Eof.
    static QStringList Column(TTable &table, const QString &field)
    {
        QStringList values;
        for (table.First(); !table.Eof(); table.Next())
            values << table.FieldByName(field)->AsString();
        return values;
    }

    // dir.Create takes field specs written as name:type or name:type:size, and a key written as
    // field names joined by semicolons.
    TableDir dir;
};

TEST_F(TableTest, FindKeyAndFindNearestOnCompositeKey)
{
    // A is compared as text and B as a number, so the rows sort as 0105/1, 0105/3, 0201/2,
    // whatever order they were appended in.
    dir.Create("keys", {"A:C:4", "B:I", "C:C:10"}, "A;B");
    TTable table;
    Open(table, "keys");
    AppendRow(table, {"A", "B", "C"}, {"0201", 2, "third"});
    AppendRow(table, {"A", "B", "C"}, {"0105", 3, "second"});
    AppendRow(table, {"A", "B", "C"}, {"0105", 1, "first"});

    EXPECT_EQ(Column(table, "C"), QStringList({"first", "second", "third"}));
    // A key shorter than the index matches on its leading fields only, so {"0105"} lands on the
    // first of the two 0105 rows.
    ASSERT_TRUE(table.FindKey({"0105"}));
    EXPECT_EQ(table.FieldByName("C")->AsString(), "first");
    ASSERT_TRUE(table.FindKey({"0105", 3}));
    EXPECT_EQ(table.FieldByName("C")->AsString(), "second");
    // FindKey needs an exact match. 0105/2 falls between two rows, and "105" differs from "0105"
    // because A is text.
    EXPECT_FALSE(table.FindKey({"0105", 2}));
    EXPECT_FALSE(table.FindKey({"105"}));

    // FindNearest goes to the first row at or after the key. 0105/2 sorts just before 0105/3.
    table.FindNearest({"0105", 2});
    EXPECT_EQ(table.FieldByName("C")->AsString(), "second");
    // As text, "015" sorts after "0105" and before "0201", so the nearest row is 0201, which is
    // the last row.
    table.FindNearest({"015"});
    EXPECT_EQ(table.FieldByName("C")->AsString(), "third");
    table.Next();
    EXPECT_TRUE(table.Eof());

    // A key past every row leaves the cursor at Eof with blank field values. Prior from there
    // returns to the last row.
    table.FindNearest({"0301"});
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.FieldByName("C")->AsString().isEmpty());
    table.Prior();
    EXPECT_EQ(table.FieldByName("C")->AsString(), "third");
}

TEST_F(TableTest, AutoIncIsNeverReused)
{
    // KOD is numbered across the whole table, not within each SORSZAM. The rows get 1, 2 and 3 in
    // append order, and the key SORSZAM;KOD lists them as 1/1, 1/3, 2/2.
    dir.Create("ado", {"SORSZAM:I", "KOD:A", "H02:N"}, "SORSZAM;KOD");
    TTable table;
    Open(table, "ado");
    for (int band : {1, 2, 1})
        AppendRow(table, {"SORSZAM", "H02"}, {band, 10.5});
    EXPECT_EQ(Column(table, "KOD"), QStringList({"1", "3", "2"}));

    // The last row in key order is 2/2. Once it and 1/3 are deleted, the highest number left is 1,
    // yet the next row gets 4, so freed numbers are not handed out again.
    table.Last();
    ASSERT_EQ(table.FieldByName("KOD")->AsInteger(), 2);
    table.Delete();
    ASSERT_TRUE(table.FindKey({1, 3}));
    table.Delete();
    AppendRow(table, {"SORSZAM"}, {1});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 4);

    // EmptyTable does not restart the numbering: the next row gets 5, one past the 4 given before.
    table.EmptyTable();
    AppendRow(table, {"SORSZAM"}, {5});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 5);

    // Keys set by hand, by an edit or by a statement move the numbering past them.
    AppendRow(table, {"SORSZAM", "KOD"}, {6, 9});
    // The hand-set 9 makes the next number 10. The edit to 20 then makes it 21.
    AppendRow(table, {"SORSZAM"}, {6});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 10);
    table.Edit();
    table.FieldByName("KOD")->SetAsInteger(20);
    table.Post();
    AppendRow(table, {"SORSZAM"}, {6});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 21);
    // The UPDATE runs through a separate TQuery on the same database rather than through the
    // table, yet the 30 it writes still makes the next number 31.
    TQuery query;
    query.SetDatabaseName(table.DatabaseName());
    query.SQL() << "UPDATE ado SET KOD = 30 WHERE KOD = 21";
    query.ExecSQL();
    AppendRow(table, {"SORSZAM"}, {6});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 31);
}

// A transaction keeps the counter in memory while it holds the write lock and writes it back
// at its commit: numbers follow on across transactions, edits, statements, refused keys and
// savepoints, a rolled-back transaction leaves the counter as it was, and the insert statement
// held by the table follows it from connection to connection.
TEST_F(TableTest, AutoIncCounterHeldByATransactionIsCommittedWithItsRows)
{
    dir.Create("ado", {"KOD:A", "N:I"}, "KOD");
    TTable table;
    Open(table, "ado");
    // Appends a row with N = 1 and, when key is valid, with a KOD set by hand. It returns the KOD
    // the posted row ended with, so automatic numbers can be compared.
    const auto append = [&](const QVariant &key = QVariant()) {
        table.Append();
        table.FieldByName("N")->SetAsInteger(1);
        if (key.isValid())
            table.FieldByName("KOD")->SetValue(key);
        table.Post();
        return table.FieldByName("KOD")->AsInteger();
    };
    EXPECT_EQ(append(), 1);
    {
        // The block ends without Commit. As the append after it shows, rows 2 and 3 are undone and
        // the counter goes back, so 2 is given again.
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        EXPECT_EQ(append(), 2);
        EXPECT_EQ(append(), 3);
    }
    // Refresh rereads the table after the rollback, before the next append.
    table.Refresh();
    EXPECT_EQ(append(), 2) << "a rolled-back transaction moved the counter";

    // next holds the number each round must start from. Two rounds show that a committed counter
    // carries on into the following transaction.
    int next = 3;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        const int first = append();
        EXPECT_EQ(first, next);
        // A hand-set key above the counter moves it: first + 5 makes the next automatic number
        // first + 6. The lower key first + 1 leaves the counter alone.
        EXPECT_EQ(append(first + 5), first + 5);
        EXPECT_EQ(append(first + 1), first + 1) << "a lower key given by hand";
        EXPECT_EQ(append(), first + 6);
        // Editing a key to first + 20 inside the transaction moves the counter as well, to first +
        // 21.
        table.Edit();
        table.FieldByName("KOD")->SetAsInteger(first + 20);
        table.Post();
        EXPECT_EQ(append(), first + 21);
        // Reusing first + 21 is refused. Cancel drops the insert, and the refused post leaves the
        // next number at first + 22.
        EXPECT_THROW(append(first + 21), EDatabaseError);
        table.Cancel();
        EXPECT_EQ(append(), first + 22);
        TQuery query;
        query.SetDatabaseName(table.DatabaseName());
        // Renumbering row first + 22 to first + 30 by a statement inside the transaction makes the
        // next number first + 31.
        query.SQL() << QStringLiteral("UPDATE ado SET KOD = %1 WHERE KOD = %2").arg(first + 30).arg(first + 22);
        query.ExecSQL();
        EXPECT_EQ(append(), first + 31);
        {
            // A transaction started while another is active acts as a savepoint. Its row first +
            // 32 is rolled back, but that number is not reused, so the next is first + 33.
            TTransaction inner;
            inner.Add(table);
            inner.Start();
            EXPECT_EQ(append(), first + 32);
            inner.Rollback();
        }
        table.Refresh();
        EXPECT_EQ(append(), first + 33) << "numbers of a rolled-back savepoint are not given again";
        // Each round consumes numbers up to first + 33, so the next round starts at first + 34.
        // With first = 3 in round one, round two starts at 37.
        transaction.Commit();
        next = first + 34;
    }
    EXPECT_EQ(append(), next) << "the counter was not written back at the commit";
}

TEST_F(TableTest, AutoIncAndIntegerKeysStopAtTheirLimit)
{
    dir.Create("hatar", {"KOD:A", "N:I", "S:S"}, "KOD");
    TTable table;
    Open(table, "hatar");
    // Each field starts at the top of its range: 2147483647 for the two Integer fields and 32767
    // for S.
    AppendRow(table, {"KOD", "N", "S"}, {2147483647, 2147483647, 32767});
    EXPECT_EQ(table.FieldByName("KOD")->AsInteger(), 2147483647);

    // The numbering ends at the highest Integer, also after its row is gone.
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "after deleting the last row" : "with the last row present");
        if (deleted)
            table.Delete();
        table.Append();
        table.FieldByName("N")->SetAsInteger(1);
        try {
            table.Post();
            FAIL() << "a number past the highest Integer was given";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.Message().contains("KOD")) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains("2147483647")) << error.Message().toStdString();
        }
        table.Cancel();
        EXPECT_EQ(table.RecordCount(), deleted ? 0 : 1);
    }

    // Each value lies just outside its field's range, or is a fraction of a whole-number field.
    // Each must be refused as soon as it is set, before any Post. The set covers one past either
    // end of the 32-bit range, a fraction on the top value, the same number written as text, the
    // 16-bit bounds for S and a fraction for S.
    const struct
    {
        const char *field;
        QVariant value;
    } beyond[] = {{"N", qint64(2147483648)}, {"N", -2147483649.0}, {"N", 2147483647.5}, {"N", "2147483648"},
                  {"KOD", qint64(2147483648)}, {"S", 32768}, {"S", -32769}, {"S", 32767.5}};
    for (const auto &[field, value] : beyond) {
        SCOPED_TRACE(std::string(field) + " = " + value.toString().toStdString());
        table.Append();
        EXPECT_THROW(table.FieldByName(field)->SetValue(value), EDatabaseError);
        table.Cancel();
    }
    // No refused value produced a row, and the second pass of the loop above deleted the top row.
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(TableTest, BlankKeysCollide)
{
    dir.Create("blank", {"Z_1:C:4", "N:I", "V:N"}, "Z_1;N");
    TTable table;
    Open(table, "blank");
    // The first row sets neither key field. The second row sets Z_1 to an empty string and leaves
    // N unset, and the two count as the same blank key.
    AppendRow(table, {"V"}, {1.0});
    table.Append();
    table.FieldByName("Z_1")->SetAsString("");
    try {
        table.Post();
        FAIL() << "a second blank key was stored";
    } catch (const EDatabaseError &error) {
        // Post throws a key violation but leaves the table in insert state, so the caller can
        // change the key or cancel.
        EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::KeyViolation);
    }
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 1);
    // The blank key is found as an empty string with zero, and the stored Z_1 reads back as null.
    // An empty text and a null key are therefore one key.
    ASSERT_TRUE(table.FindKey({"", 0}));
    EXPECT_TRUE(table.FieldByName("Z_1")->IsNull());
}

TEST_F(TableTest, FiltersTreatBlankNumbersAsUnequal)
{
    dir.Create("ceg", {"Kod:I", "Torolt:S", "Nev:C:20"}, "Kod");
    TTable table;
    Open(table, "ceg");
    // Row 1 leaves Torolt null. The first case shows that a null Torolt passes "<> 1", and the
    // second that it fails "= 1".
    AppendRow(table, {"Kod", "Nev"}, {1, "blank"});
    AppendRow(table, {"Kod", "Torolt", "Nev"}, {2, 1, "deleted"});
    AppendRow(table, {"Kod", "Torolt", "Nev"}, {3, 0, "kept"});

    struct Case { const char *filter; QStringList names; };
    const Case cases[] = {
        {"Torolt <> 1", {"blank", "kept"}},
        {"Torolt = 1", {"deleted"}},
        {"Nev = 'kept' or Kod = 1", {"blank", "kept"}},
        {"(Kod >= 2) and not (Nev = 'kept')", {"deleted"}},
    };
    table.SetFiltered(true);
    for (const Case &c : cases) {
        table.SetFilter(c.filter);
        EXPECT_EQ(Column(table, "Nev"), c.names) << c.filter;
        // RecordCount follows the filter and must match the number of rows the walk gives.
        EXPECT_EQ(table.RecordCount(), c.names.size()) << c.filter;
    }
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 3);
    table.SetFiltered(true);
    // A filter naming an unknown field throws as it is set while filtering is on.
    EXPECT_THROW(table.SetFilter("Nincsilyen = 1"), EDatabaseError);
}

// A list switched to one side's rows goes straight to the row for a beginning.
TEST_F(TableTest, FilterNearestFiltersAndFindsInOneMove)
{
    dir.Create("nap", {"N04:C:4", "N10:C:1"}, "N04");
    TTable table;
    Open(table, "nap");
    for (const char *code : {"1000", "1001", "1002", "1003"})
        AppendRow(table, {"N04", "N10"}, {code, QString(code).endsWith('1') || QString(code).endsWith('3') ? "I" : "N"});
    const auto code = [&table] { return table.FieldByName("N04")->AsString(); };
    int moves = 0;
    TDataSource source(&table);
    // The data source counts notices, so the test can check that setting the filter and seeking
    // together cause a single move.
    source.OnDataChange = [&moves] { ++moves; };

    // 1002 is filtered out, so the nearest visible row at or after it is 1003.
    table.FilterNearest("N10 = 'I'", {"1002"});
    EXPECT_EQ(code(), "1003");
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(table.Filtered());
    EXPECT_EQ(table.RecordCount(), 2);

    // A bad filter throws and keeps both the old filter and the current row.
    EXPECT_THROW(table.FilterNearest("Nincsilyen = 1", {"1000"}), EDatabaseError);
    EXPECT_EQ(table.Filter(), "N10 = 'I'");
    EXPECT_EQ(code(), "1003");

    // An empty filter turns filtering off, and the seek then lands on 1002 itself.
    table.FilterNearest("", {"1002"});
    EXPECT_FALSE(table.Filtered());
    EXPECT_EQ(code(), "1002");
}

TEST_F(TableTest, CaseInsensitiveIndexKeepsHungarianOrder)
{
    dir.Create("partner", {"Kod:A", "Nev:C:30"}, "Kod");
    TTable table;
    Open(table, "partner");
    // The index orders by Nev, then Kod, ignoring case. Kod numbers rows in append order, so Ábel
    // gets 2, Abel 3 and abel 4.
    table.AddIndex("Nevindex", "Nev;Kod", ixCaseInsensitive);
    for (const char *name : {"Bence", "Ábel", "Abel", "abel", "Ödön", "Ozsvát", "Pál"})
        AppendRow(table, {"Nev"}, {QString::fromUtf8(name)});
    // Index names are matched without regard to case.
    table.SetIndexName("nevindex");
    // Abel and abel are equal when case is ignored and keep Kod order, 3 before 4. Á sorts after
    // every plain A and Ö after O, so Ábel follows abel and Ödön follows Ozsvát.
    EXPECT_EQ(Column(table, "Nev"),
              QStringList({"Abel", "abel", "Ábel", "Bence", "Ozsvát", "Ödön", "Pál"}));
    table.FindNearest({"ab"});
    EXPECT_EQ(table.FieldByName("Nev")->AsString(), "Abel");
    // ÁBEL matches Ábel and not Abel: case is ignored but the accent is not.
    ASSERT_TRUE(table.FindKey({"ÁBEL"}));
    EXPECT_EQ(table.FieldByName("Kod")->AsInteger(), 2);
    EXPECT_TRUE(table.Locate("Nev", {"ödö"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(table.FieldByName("Nev")->AsString(), "Ödön");
    // Without options Locate needs the full value in the same case, so lower-case ödön does not
    // match Ödön.
    EXPECT_FALSE(table.Locate("Nev", {"ödön"}, 0));
}

TEST_F(TableTest, ValuesAreCheckedAndConvertedByType)
{
    dir.Create("vals", {"MMDD:C:4", "N:I", "D:D", "F:N", "B:B", "M:M"}, "MMDD");
    TTable table;
    Open(table, "vals");
    // Each value is given in a form other than its field's type: the number as text, the date with
    // dots, the float with a decimal comma, and a long text for M.
    AppendRow(table, {"MMDD", "N", "D", "F", "B", "M"}, {"0105", "42", "2024.02.29", "1,5", true, "hosszú megjegyzés"});
    EXPECT_EQ(table.FieldByName("MMDD")->AsString(), "0105");
    EXPECT_EQ(table.FieldByName("N")->AsInteger(), 42);
    EXPECT_EQ(table.FieldByName("D")->AsString(), "2024.02.29");
    EXPECT_DOUBLE_EQ(table.FieldByName("F")->AsFloat(), 1.5);
    // The float reads back as text with a decimal comma, the same way it was written.
    EXPECT_EQ(table.FieldByName("F")->AsString(), "1,5");
    EXPECT_TRUE(table.FieldByName("B")->AsBoolean());
    EXPECT_EQ(table.FieldByName("M")->AsString(), "hosszú megjegyzés");

    table.Append();
    // Text longer than the 4-character column is cut to fit rather than refused.
    table.FieldByName("MMDD")->SetAsString("123456");
    EXPECT_EQ(table.FieldByName("MMDD")->AsString(), "1234");
    // The CJK character, the non-number and 29 February of a non-leap year each throw as they are
    // set.
    EXPECT_THROW(table.FieldByName("MMDD")->SetAsString(QString::fromUtf8("漢")), EDatabaseError);
    EXPECT_THROW(table.FieldByName("N")->SetAsString("abc"), EDatabaseError);
    EXPECT_THROW(table.FieldByName("D")->SetAsString("2023.02.29"), EDatabaseError);
    // An unknown field name throws rather than giving null; FindField is the lookup that gives
    // null.
    EXPECT_THROW(table.FieldByName("Nincs"), EDatabaseError);
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 1);
    // After Cancel the table is back in browse state, so setting a field without Edit or Append
    // throws.
    EXPECT_THROW(table.FieldByName("N")->SetAsInteger(1), EDatabaseError);
}

TEST_F(TableTest, PostRefusesToOverwriteAnotherUsersChange)
{
    dir.Create("nap", {"N04:C:4", "N06:C:30", "GY01:N"}, "N04");
    TTable first;
    TTable second;
    Open(first, "nap");
    AppendRow(first, {"N04", "N06", "GY01"}, {"1111", "Pénztár", 0.0});
    Open(second, "nap");

    // Two cursors on the same file edit the same row. second posts GY01 = 100 first, then first
    // changes the same column.
    first.Edit();
    second.Edit();
    second.FieldByName("GY01")->SetAsFloat(100);
    second.Post();
    first.FieldByName("GY01")->SetAsFloat(50);
    try {
        first.Post();
        FAIL() << "a change of another user was overwritten";
    } catch (const EDatabaseError &error) {
        // The Post is refused with RecordChanged and first stays in edit state, so the edit can be
        // cancelled or retried.
        EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::RecordChanged);
    }
    EXPECT_EQ(first.State(), TDataSetState::dsEdit);
    first.Cancel();

    // A change of another column does not stand in the way, and is kept.
    first.Edit();
    second.Edit();
    second.FieldByName("GY01")->SetAsFloat(200);
    second.Post();
    first.FieldByName("N06")->SetAsString("Bank");
    // This time first changed only N06. Its Post goes through, and the row afterwards holds both
    // its own N06 and the 200 that second wrote to GY01.
    first.Post();
    EXPECT_EQ(first.FieldByName("N06")->AsString(), "Bank");
    EXPECT_DOUBLE_EQ(first.FieldByName("GY01")->AsFloat(), 200);
}

TEST_F(TableTest, PostedRowStaysCurrentAndDeleteMovesOn)
{
    dir.Create("codes", {"K:C:4", "V:I"}, "K");
    TTable table;
    Open(table, "codes");
    for (const char *code : {"A", "C", "E"})
        AppendRow(table, {"K"}, {code});
    // B is appended among A, C and E, stays current after Post with the V it was given, and Next
    // then moves to C in key order.
    AppendRow(table, {"K", "V"}, {"B", 7});
    EXPECT_EQ(table.FieldByName("K")->AsString(), "B");
    EXPECT_EQ(table.FieldByName("V")->AsInteger(), 7);
    table.Next();
    EXPECT_EQ(table.FieldByName("K")->AsString(), "C");

    const TBookmark mark = table.GetBookmark();
    // Deleting C moves to the row after it, E, and the bookmark to the deleted row throws.
    // Deleting E, the last row, moves back to B.
    table.Delete();
    EXPECT_EQ(table.FieldByName("K")->AsString(), "E");
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);
    table.Delete();
    EXPECT_EQ(table.FieldByName("K")->AsString(), "B");
    EXPECT_EQ(Column(table, "K"), QStringList({"A", "B"}));
}

// The appended row becomes current from the values written, not read back: they must be
// exactly what reading the row gives, type, blank and null alike.
TEST_F(TableTest, AppendedRowIsCurrentExactlyAsStored)
{
    // Each row sets K to its loop index and leaves SOR null so that it is numbered. The rows mix
    // nulls, empty texts, numbers given as text, NaN, and dates and times given as numbers.
    dir.Create("kinds", {"K:I", "SOR:A", "C:C:10", "E:C:10", "N:I", "F:N", "G:N", "D:D", "T:T", "B:B", "M:M"},
               "K;G");
    TTable table;
    Open(table, "kinds");
    const QStringList fields{"SOR", "C", "E", "N", "F", "G", "D", "T", "B", "M"};
    const QList<QVariantList> rows{
        {QVariant(), "szöveg", QVariant(), QVariant(), "1,5", QVariant(), "2024.02.29", 45351.25, true, "jegyzet"},
        {QVariant(), "", "", 7, 2, 3, QVariant(), QVariant(), false, QVariant()},
        {QVariant(), QVariant(), "x", "12", std::nan(""), 0.0, 45000, QVariant(), QVariant(), ""},
        // Texts of several bytes a character, one cut to its column, beside empty ones.
        {QVariant(), "árvíztűrő tükörfúrógép", "ŐŰőű", -5, -0.125, "", QVariant(), "", "", QStringLiteral("Ő").repeated(3000)},
    };
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        table.Append();
        table.FieldByName("K")->SetAsInteger(row);
        for (int i = 0; i < fields.size(); ++i)
            table.FieldByName(fields[i])->SetValue(rows[row][i]);
        table.Post();
        // posted holds the current row's values as Post left them. Refresh then rereads the same
        // row from the file for comparison.
        QVector<QVariant> posted;
        for (int i = 0; i < table.FieldCount(); ++i)
            posted << table.Fields(i)->Value();
        table.Refresh();
        for (int i = 0; i < table.FieldCount(); ++i) {
            SCOPED_TRACE(table.Fields(i)->FieldName().toStdString());
            const QVariant read = table.Fields(i)->Value();
            // Type, null state and value must all agree. For text, whether the QString is null
            // must agree too, so empty and null texts stay distinct.
            EXPECT_EQ(posted[i].typeId(), read.typeId());
            EXPECT_EQ(posted[i].isNull(), read.isNull());
            EXPECT_EQ(posted[i], read);
            if (read.typeId() == QMetaType::QString) {
                EXPECT_EQ(posted[i].toString().isNull(), read.toString().isNull());
            }
        }
    }
    // Lookup ignores case and gives the same field object for either spelling.
    EXPECT_EQ(table.FieldByName("sor"), table.FieldByName("SOR"));
    // The last row's C was cut to 10 characters, counted as characters and not bytes, which leaves
    // "árvíztűrő " with its trailing space.
    EXPECT_EQ(table.FieldByName("C")->AsString(), "árvíztűrő ");
}

TEST_F(TableTest, FieldsAreFoundByLatin1NameAsByText)
{
    dir.Create("names", {"KOD:I", "NEV:C:10", "Nev2:C:10"}, "KOD");
    TTable table;
    Open(table, "names");
    for (const char *name : {"NEV", "nev", "KOD", "nev2", "Nev2", "NEV2", "kod"}) {
        SCOPED_TRACE(name);
        // Lookups with a QLatin1String and with a QString must give the same field, or the same
        // null, in any mix of case.
        EXPECT_EQ(table.FieldByName(QLatin1String(name)), table.FieldByName(QString::fromLatin1(name)));
        EXPECT_EQ(table.FindField(QLatin1String(name)), table.FindField(QString::fromLatin1(name)));
    }
    // Index counts fields from zero in declared order, so NEV is 1.
    EXPECT_EQ(table.FieldByName(QLatin1String("NEV"))->Index(), 1);
    EXPECT_EQ(table.FindField(QLatin1String("Nincs")), nullptr);
    EXPECT_THROW(table.FieldByName(QLatin1String("Nincs")), EDatabaseError);
}

TEST_F(TableTest, RangeAndMasterLinkLimitTheRows)
{
    dir.Create("partner", {"PKOD:I", "NEV:C:20"}, "PKOD");
    dir.Create("tetel", {"PKOD:I", "F02:C:14", "OSSZEG:N"}, "PKOD;F02");
    TTable master;
    TTable detail;
    Open(master, "partner");
    Open(detail, "tetel");
    AppendRow(master, {"PKOD", "NEV"}, {1, "Egy"});
    AppendRow(master, {"PKOD", "NEV"}, {2, "Kettő"});
    AppendRow(detail, {"PKOD", "F02"}, {1, "A1"});
    AppendRow(detail, {"PKOD", "F02"}, {2, "B1"});
    AppendRow(detail, {"PKOD", "F02"}, {2, "B2"});

    // The range runs from 2/B2 through 2/B9. Of B1 and B2, only B2 falls inside it.
    detail.SetRange({2, "B2"}, {2, "B9"});
    EXPECT_EQ(Column(detail, "F02"), QStringList({"B2"}));
    detail.CancelRange();

    TDataSource source(&master);
    // Once linked through a data source on master, detail shows only the rows whose PKOD equals
    // the master's current PKOD, and it follows each master move.
    detail.SetMasterSource(&source);
    detail.SetMasterFields("PKOD");
    master.First();
    EXPECT_EQ(Column(detail, "F02"), QStringList({"A1"}));
    master.Next();
    // On master 2, detail stands on the first linked row, B1, and counts both B1 and B2.
    EXPECT_EQ(detail.FieldByName("F02")->AsString(), "B1");
    EXPECT_EQ(detail.RecordCount(), 2);
}

TEST_F(TableTest, TablesAreFoundWithoutRegardToCaseAndNeverCreatedByOpening)
{
    dir.Create("N2024ARC", {"AR00:A"}, "AR00");
    TTable table;
    // The table was created as N2024ARC but opens under its lower-case name.
    Open(table, "n2024arc");
    EXPECT_TRUE(table.Active());
    table.Close();

    TTable missing;
    missing.SetDatabaseName(dir.Path());
    missing.SetTableName("N2024NAP");
    // Opening a missing table throws and leaves no .db file behind.
    EXPECT_THROW(missing.Open(), EDatabaseError);
    EXPECT_FALSE(QFile::exists(dir.Path() + "N2024NAP.db"));
    // A table name that differs from an existing table only in case cannot be created.
    EXPECT_THROW(dir.Create("n2024ARC", {"X:I"}, "X"), EDatabaseError);
}

TEST_F(TableTest, PercentSignsInDirectoryTableAndFieldNamesAreKeptAsWritten)
{
    // Percent signs appear in the directory, table and field names and in values. Each must come
    // back unchanged, including the %1 and %2 that QString::arg would replace.
    const QString inner = dir.Path() + "Ceg %1 50%/";
    ASSERT_TRUE(QDir().mkpath(inner));
    TTable table;
    table.SetDatabaseName(inner);
    table.SetTableName("T%1");
    // CreateTable builds the file from FieldDefs and IndexDefs, with the unnamed ixPrimary index
    // as its key.
    table.FieldDefs().Add("K%1", TFieldType::ftInteger, 0);
    table.FieldDefs().Add("NEV%2", TFieldType::ftString, 10);
    table.IndexDefs().Add(QString(), "K%1", ixPrimary);
    table.CreateTable();
    EXPECT_TRUE(QFile::exists(inner + "T%1.db"));
    table.Open();
    AppendRow(table, {"K%1", "NEV%2"}, {2, "b%1"});
    AppendRow(table, {"K%1", "NEV%2"}, {1, "a%"});
    EXPECT_EQ(Column(table, "NEV%2"), QStringList({"a%", "b%1"}));
    // loPartialKey matches "b%" as a prefix of "b%1", treating % as a plain character.
    EXPECT_TRUE(table.Locate("NEV%2", {"b%"}, loPartialKey));
    EXPECT_EQ(table.FieldByName("K%1")->AsInteger(), 2);
    table.Close();

    // The CREATE statements and the final SELECT name the file by its quoted path, while the
    // INSERT and UPDATE name the table as "S%1".
    const QString path = "\"" + inner + "S%1.db\"";
    const QString statements[] = {"CREATE TABLE " + path + " (K Integer, NEV Char(10), PRIMARY KEY (K))",
                                  "INSERT INTO \"S%1\" (K,NEV) VALUES (1,'a%1')",
                                  "UPDATE \"S%1\" SET NEV = NEV + '%2' WHERE K = 1",
                                  "CREATE INDEX nev ON " + path + " (NEV)"};
    TQuery query;
    query.SetDatabaseName(inner);
    for (const QString &statement : statements) {
        query.SQL() = QStringList{statement};
        query.ExecSQL();
    }
    query.SQL() = QStringList{"SELECT NEV FROM " + path};
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("NEV")->AsString(), "a%1%2");
}

TEST_F(TableTest, IndexesCanBeRebuiltAndDropped)
{
    dir.Create("idx", {"K:I", "NEV:C:10"}, "K");
    TTable table;
    Open(table, "idx");
    AppendRow(table, {"K", "NEV"}, {1, "b"});
    AppendRow(table, {"K", "NEV"}, {2, "a"});
    table.Close();
    // The indexes are added while the table is closed, and RebuildIndexes builds them. In NEV
    // order, a (K 2) comes before b (K 1).
    table.AddIndex("nevidx", "NEV", 0);
    table.AddIndex(QString(), "K", ixPrimary);
    table.RebuildIndexes();
    table.SetIndexName("NEVIDX");
    table.Open();
    EXPECT_EQ(Column(table, "K"), QStringList({"2", "1"}));
    // Rebuilding while the table is open keeps the current order usable.
    table.RebuildIndexes();
    EXPECT_EQ(Column(table, "K"), QStringList({"2", "1"}));
    // The index in use is cleared before it is dropped. Afterwards its name is unknown, and an
    // index over an unknown field cannot be added.
    table.SetIndexName(QString());
    table.DeleteIndex("nevidx");
    EXPECT_THROW(table.SetIndexName("nevidx"), EDatabaseError);
    EXPECT_THROW(table.AddIndex("rossz", "NINCS", 0), EDatabaseError);
}

TEST_F(TableTest, TransactionCommitsAllFilesOrNone)
{
    for (const char *name : {"TA", "TB", "TC"})
        dir.Create(name, {"N:I"}, "N");
    TTable tables[3];
    const char *names[] = {"TA", "TB", "TC"};
    for (int i = 0; i < 3; ++i)
        Open(tables[i], names[i]);

    {
        TTransaction transaction;
        for (TTable &table : tables)
            transaction.Add(table);
        transaction.Start();
        for (TTable &table : tables)
            AppendRow(table, {"N"}, {1});
        // Inside the transaction the new rows are visible both to the tables in it and to a
        // separate cursor opened on TB.
        EXPECT_EQ(tables[2].RecordCount(), 1);
        TTable reader;
        Open(reader, "TB");
        EXPECT_EQ(reader.RecordCount(), 1);
    }
    // The block ended without Commit, so the rows in all three files are undone.
    for (TTable &table : tables) {
        table.Refresh();
        EXPECT_EQ(table.RecordCount(), 0);
    }

    TTransaction transaction;
    for (TTable &table : tables)
        transaction.Add(table);
    transaction.Start();
    for (TTable &table : tables)
        AppendRow(table, {"N"}, {2});
    {
        // The inner transaction on TA rolls back only its row 3. Commit then keeps row 2 in every
        // file.
        TTransaction inner;
        inner.Add(tables[0]);
        inner.Start();
        AppendRow(tables[0], {"N"}, {3});
        inner.Rollback();
    }
    transaction.Commit();
    for (TTable &table : tables)
        EXPECT_EQ(Column(table, "N"), QStringList({"2"}));
}

} // namespace

// Walking backwards reads in batches, yet sees a row another cursor wrote meanwhile.
TEST_F(TableTest, PriorWalksBackToTheFirstRowAndSeesWritesOnTheWay)
{
    dir.Create("codes", {"K:C:4"}, "K");
    TTable table;
    Open(table, "codes");
    // This writes 25 rows, 10 to 58 in steps of 2, all as text, so they sort the same as numbers.
    for (int i = 10; i < 60; i += 2)
        AppendRow(table, {"K"}, {QString::number(i)});
    table.Last();
    QStringList walked;
    // step caps the loop at 100, so a Prior that never reaches Bof cannot loop forever.
    for (int step = 0; !table.Bof() && step < 100; ++step) {
        walked << table.FieldByName("K")->AsString();
        // At 40, another cursor writes 39, which lies ahead in the backward walk. The walk must
        // reach it, for 26 rows in all.
        if (walked.last() == "40") {
            TTable writer;
            Open(writer, "codes");
            AppendRow(writer, {"K"}, {"39"});
        }
        table.Prior();
    }
    EXPECT_EQ(walked.size(), 26);
    EXPECT_EQ(walked.first(), "58");
    EXPECT_EQ(walked.last(), "10");
    EXPECT_TRUE(walked.contains("39"));
    // At Bof the cursor still stands on row 10, so Next goes to 12.
    table.Next();
    EXPECT_EQ(table.FieldByName("K")->AsString(), "12");
}

// Controls disabled twice are notified once, at the last enable, whatever moved meanwhile.
TEST_F(TableTest, DisabledControlsHearOneNoticeAtTheLastEnable)
{
    dir.Create("codes", {"K:C:4"}, "K");
    TTable table;
    Open(table, "codes");
    for (const char *code : {"A", "B", "C"})
        AppendRow(table, {"K"}, {code});
    TDataSource source(&table);
    int notices = 0;
    source.OnDataChange = [&] { ++notices; };
    // Disabling is counted. The walk and the Delete send no notice until the count returns to
    // zero, and then send exactly one.
    table.DisableControls();
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next()) {
    }
    table.Delete();
    table.EnableControls();
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(table.ControlsDisabled());
    table.EnableControls();
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(table.ControlsDisabled());
    // With controls enabled again, each move notifies at once.
    table.First();
    EXPECT_EQ(notices, 2);
}

// The sum keeps to the cursor's filter and the condition, prefixes by CAST included.
TEST_F(TableTest, SumAddsTheRowsTheCursorShowsThatMeetTheCondition)
{
    dir.Create("entries", {"K:I", "C:C:4", "A:N"}, "K");
    TTable table;
    Open(table, "entries");
    AppendRow(table, {"K", "C", "A"}, {1, "381", 10.5});
    AppendRow(table, {"K", "C", "A"}, {2, "3841", 20});
    AppendRow(table, {"K", "C", "A"}, {3, "911", 40});
    AppendRow(table, {"K", "C", "A"}, {4, "381", 80});
    // The total is 10.5 + 20 + 40 + 80 = 150.5. CAST to CHAR(2) takes the first two characters, so
    // 381 and 3841 both match 38, giving 10.5 + 20 + 80 = 110.5.
    EXPECT_DOUBLE_EQ(table.Sum("A"), 150.5);
    EXPECT_DOUBLE_EQ(table.Sum("A", "CAST(C AS CHAR(2)) = '38'"), 110.5);
    table.SetFilter("K < 4");
    table.SetFiltered(true);
    // K < 4 hides row 4, and 3841 cut to three characters is 384. That leaves row 1's 381 and row
    // 3's 911, so 10.5 + 40 = 50.5.
    EXPECT_DOUBLE_EQ(table.Sum("A", "CAST(C AS CHAR(3)) = '381' or C = '911'"), 50.5);
    // A condition that matches no row sums to 0.
    EXPECT_DOUBLE_EQ(table.Sum("A", "C = '000'"), 0);
}

// Set-wise reads and deletes keep to the cursor's filter: a row the cursor hides is never
// read or deleted, also when its key is asked for; a rollback brings every row back.
TEST_F(TableTest, ValuesAndDeletesByConditionOrKeysKeepToTheFilter)
{
    dir.Create("rows", {"D:I", "K:I", "F:I"}, "K;D");
    TTable table;
    Open(table, "rows");
    for (int k = 1; k <= 1200; ++k)
        AppendRow(table, {"D", "K", "F"}, {k % 2 + 1, k, k % 3 == 0 ? 1 : 0});
    table.SetFilter("D = 1");
    table.SetFiltered(true);
    // Visible rows with F = 1 are the multiples of 6, giving 200 keys from 6 to 1200 in key order.
    const QVariantList flagged = table.Values("K", "F = 1");
    ASSERT_EQ(flagged.size(), 200);
    EXPECT_EQ(flagged.front().toInt(), 6);
    EXPECT_EQ(flagged.back().toInt(), 1200);
    EXPECT_THROW(table.Values("X"), EDatabaseError);

    {
        // The transaction's DeleteWhere removes the 200 visible flagged rows, leaving 400. Leaving
        // the block without Commit brings them back to 600.
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        EXPECT_EQ(table.DeleteWhere("F = 1"), 200);
        EXPECT_EQ(table.RecordCount(), 400);
    }
    table.Refresh();
    EXPECT_EQ(table.RecordCount(), 600);

    // Outside a transaction the delete stands, and the cursor then stands on the first remaining
    // row, K 2.
    EXPECT_EQ(table.DeleteWhere("F = 1"), 200);
    EXPECT_EQ(table.FieldByName("K")->AsInteger(), 2);
    // keys lists k when k % 3 == 1 and -k otherwise, and the negative keys match nothing. Of the
    // rest, only even keys are visible, namely 4, 10, … 1198, which is 200 rows. Hidden odd keys
    // such as 1 and 7 stay.
    QVariantList keys;
    for (int k = 1; k <= 1200; ++k)
        keys.append(k % 3 == 1 ? k : -k);
    EXPECT_EQ(table.DeleteKeys(keys), 200);
    EXPECT_EQ(Column(table, "K").mid(0, 3), QStringList({"2", "8", "14"}));
    // An empty key list deletes nothing.
    EXPECT_EQ(table.DeleteKeys({}), 0);
    EXPECT_EQ(table.RecordCount(), 200);
    // Unfiltered, all 600 odd rows remain, plus 200 even rows. Only the odd multiples of 3 (3, 9,
    // … 1197) have F = 1, so the sum of F is 200.
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 800);
    EXPECT_DOUBLE_EQ(table.Sum("F"), 200);
}

// A visited page holds only the fields asked for, in the order asked, row after row in the
// order ReadPage gives them; ReadPage puts the same values at the fields' own places.
TEST_F(TableTest, AVisitedPageGivesTheAskedFieldsInTheirOrder)
{
    dir.Create("page", {"A:C:4", "B:I", "C:C:10", "D:N"}, "A");
    TTable table;
    Open(table, "page");
    AppendRow(table, {"A", "B", "C", "D"}, {"0300", 3, "three", 3.5});
    AppendRow(table, {"A", "B", "C", "D"}, {"0100", 1, "one", 1.5});
    AppendRow(table, {"A", "B", "C", "D"}, {"0200", 2, "two", 2.5});
    table.First();
    table.Next();
    // In key order the rows are 0100, 0200 and 0300. After First and Next, second holds the row id
    // of 0200.
    const qint64 second = table.GetBookmark().RowId;

    struct Case
    {
        const char *name;
        TTable::TPageRequest request;
        QStringList keys;
    };
    // A request gives an optional start row id, whether that row is included, whether to go
    // backwards, a row limit, and the wanted field indexes {3, 0}, that is D then A. Its last
    // member is left empty.
    const std::vector<Case> cases{
        {"all", {std::nullopt, false, false, 10, {3, 0}, {}}, {"0100", "0200", "0300"}},
        {"after the second", {second, false, false, 10, {3, 0}, {}}, {"0300"}},
        {"from the second", {second, true, false, 1, {3, 0}, {}}, {"0200"}},
        {"before the second", {second, false, true, 10, {3, 0}, {}}, {"0100"}},
        {"from the end", {std::nullopt, false, true, 2, {3, 0}, {}}, {"0300", "0200"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QStringList keys;
        std::vector<qint64> rowIds;
        // values[0] is D and values[1] is A, so D equals A's second digit plus 0.5; for example,
        // 0200 gives 2.5.
        table.VisitPage(test.request, [&keys, &rowIds](qint64 rowId, std::span<QVariant> values) {
            ASSERT_EQ(values.size(), 2u);
            keys << values[1].toString();
            EXPECT_DOUBLE_EQ(values[0].toDouble(), values[1].toString().mid(1, 1).toInt() + 0.5);
            rowIds.push_back(rowId);
        });
        EXPECT_EQ(keys, test.keys);
        // ReadPage gives the same rows with all four fields at their own indexes. The unasked
        // fields B and C are null.
        const std::vector<TTable::TPageRow> page = table.ReadPage(test.request);
        ASSERT_EQ(page.size(), rowIds.size());
        for (size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].RowId, rowIds[i]);
            ASSERT_EQ(page[i].Values.size(), 4);
            EXPECT_EQ(page[i].Values[0].toString(), keys[int(i)]);
            EXPECT_TRUE(page[i].Values[1].isNull());
            EXPECT_TRUE(page[i].Values[2].isNull());
            EXPECT_DOUBLE_EQ(page[i].Values[3].toDouble(), keys[int(i)].mid(1, 1).toInt() + 0.5);
        }
    }
    // Reading a page moves no cursor.
    EXPECT_EQ(table.GetBookmark().RowId, second);
}

// A table opened without a row has none current until it moves, and reads pages and sums
// as one opened the usual way.
TEST_F(TableTest, AnUnpositionedTableHasNoRowUntilItMoves)
{
    dir.Create("unpositioned", {"A:C:4", "B:N"}, "A");
    TTable table;
    Open(table, "unpositioned");
    AppendRow(table, {"A", "B"}, {"0200", 2.5});
    AppendRow(table, {"A", "B"}, {"0100", 1.5});
    table.Close();

    // The table opens with no current row: both Bof and Eof are true and fields read blank, while
    // counts, sums and pages still see both rows.
    table.OpenUnpositioned();
    EXPECT_TRUE(table.Active());
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.FieldByName("A")->AsString().isEmpty());
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(table.Sum("B"), 4);
    EXPECT_EQ(table.ReadPage({std::nullopt, false, false, 10, {0}, {}}).size(), 2u);
    // First then moves to 0100, the lowest key.
    table.First();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.FieldByName("A")->AsString(), QStringLiteral("0100"));
    table.Next();
    EXPECT_EQ(table.FieldByName("A")->AsString(), QStringLiteral("0200"));
}

// A typed page gives each field as the QVariant page's toDouble() and toString() would: texts,
// whole and fractional numbers, numbers in a text field, a number given as text and nulls.
TEST_F(TableTest, ATypedPageGivesWhatTheValuesOfAPageConvertTo)
{
    dir.Create("typed", {"A:C:4", "B:I", "C:C:10", "D:N"}, "A");
    TTable table;
    Open(table, "typed");
    // C holds a number written as text, D receives the text "2.25", and row 0200 leaves B, C and D
    // null.
    AppendRow(table, {"A", "B", "C", "D"}, {"0300", 3, "12.5", 3.5});
    AppendRow(table, {"A", "B", "C", "D"}, {"0100", 1, "egy", 1});
    AppendRow(table, {"A", "B", "C", "D"}, {"0200", QVariant(), QVariant(), QVariant()});
    AppendRow(table, {"A", "B", "C", "D"}, {"0400", -7, "ő", "2.25"});
    AppendRow(table, {"A", "B", "C", "D"}, {"0500", 0, "", -0.5});

    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        // The request asks for every field, in reverse order, and is run in both directions.
        const TTable::TPageRequest request{std::nullopt, false, descending, 10, {3, 2, 1, 0}, {}};
        std::vector<std::pair<qint64, QVariantList>> expected;
        table.VisitPage(request, [&expected](qint64 rowId, std::span<QVariant> values) {
            expected.emplace_back(rowId, QVariantList(values.begin(), values.end()));
        });
        ASSERT_EQ(expected.size(), 5u);
        size_t row = 0;
        table.VisitPageValues(request, [&expected, &row](qint64 rowId, const TTable::TPageValues &values) {
            ASSERT_LT(row, expected.size());
            EXPECT_EQ(rowId, expected[row].first);
            for (int i = 0; i < 4; ++i) {
                const QVariant &value = expected[row].second[i];
                SCOPED_TRACE(value.toString().toStdString());
                EXPECT_EQ(values.Double(i), value.toDouble());
                EXPECT_EQ(values.String(i), value.toString());
                EXPECT_EQ(values.String(i).isNull(), value.toString().isNull());
            }
            ++row;
        });
        EXPECT_EQ(row, expected.size());
    }
}

namespace {

// The SELECT statements the engine runs, values in place, caught on every connection opened
// while an instance lives.
class StatementLog
{
public:
    // An auto extension runs for each SQLite connection opened after it is registered, so the
    // engine's connections must be opened while the log lives.
    StatementLog() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Attach)); }
    ~StatementLog()
    {
        // Cancelling stops tracing new connections. The list is static, so it is cleared here for
        // the next test.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Attach));
        statements.clear();
    }

    // The trace callback has no instance pointer, so the captured text lives in a static member.
    static inline QStringList statements;

private:
    static int Attach(sqlite3 *db, const char **, const void *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace, nullptr);
        return SQLITE_OK;
    }
    static int Trace(unsigned, void *, void *statement, void *)
    {
        // sqlite3_expanded_sql puts bound values in place of the parameters and returns memory the
        // caller frees with sqlite3_free, which also accepts null.
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        // Only text starting with SELECT is kept. The EXPLAIN statements QueryPlan runs are left
        // out, so the list is not appended to while a test walks it.
        if (sql && QByteArray(sql).startsWith("SELECT"))
            statements.append(QString::fromUtf8(sql));
        sqlite3_free(sql);
        return 0;
    }
};

// Opens the file read-only on a connection of its own and registers HuCollation on it, so
// statements that use it can be prepared. It returns the detail column (column 3) of each EXPLAIN
// QUERY PLAN row, joined with |.
QString QueryPlan(const QString &file, const QString &statement)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    HuCollation::Register(db);
    sqlite3_stmt *plan = nullptr;
    sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + statement).toUtf8().constData(), -1, &plan, nullptr);
    QStringList steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    sqlite3_close(db);
    return steps.join(QLatin1Char('|'));
}

} // namespace

// A drawer held to one value by the filter is walked by seeking the index past the current
// key, not by ranging over every row from the drawer's start, in both directions and with the
// drawer's value on either side of the equal sign; the walk still gives every row of the drawer
// once, in order.
TEST_F(TableTest, WalkingAFilteredDrawerSeeksTheIndexPastTheCurrentKey)
{
    // FIOKKOD is k % 3 + 1 and KULCS is 100 - k.
    dir.Create("drawers", {"FIOKKOD:I", "KULCS:I", "MEGJ:C:10"}, "FIOKKOD;KULCS");
    // The log is created before Open, so the table's connection is traced.
    const StatementLog log;
    TTable table;
    Open(table, "drawers");
    // forward takes the KULCS of the rows with FIOKKOD 2 and odd k, namely k = 1, 7, … 85.
    // Prepending their falling KULCS values gives 15, 21, … 99 in ascending order.
    for (int k = 1; k <= 90; ++k)
        AppendRow(table, {"FIOKKOD", "KULCS", "MEGJ"}, {k % 3 + 1, 100 - k, k % 2 ? "páratlan" : "páros"});
    QStringList forward;
    for (int k = 1; k <= 90; ++k) {
        if (k % 3 + 1 == 2 && k % 2 == 1)
            forward.prepend(QString::number(100 - k));
    }
    QStringList backward(forward.rbegin(), forward.rend());

    // The two filters put the drawer's value on either side of the equal sign.
    for (const QString filter : {"FIOKKOD= 2 and MEGJ = 'páratlan'", "MEGJ = 'páratlan' and 2 = FIOKKOD"}) {
        SCOPED_TRACE(filter.toStdString());
        table.SetFilter(filter);
        table.SetFiltered(true);
        // Clearing here leaves only the statements of the two walks below.
        StatementLog::statements.clear();
        EXPECT_EQ(Column(table, "KULCS"), forward);
        QStringList walkedBack;
        for (table.Last(); !table.Bof(); table.Prior())
            walkedBack << table.FieldByName("KULCS")->AsString();
        EXPECT_EQ(walkedBack, backward);

        // Each logged step compares a (KULCS, rowid) position. By its plan it must seek the index
        // on FIOKKOD equal and KULCS greater or less, rather than scanning the drawer. More than
        // one such step shows the walk moved by seeks.
        int steps = 0;
        for (const QString &statement : StatementLog::statements) {
            if (!statement.contains("rowid) >") && !statement.contains("rowid) <"))
                continue;
            ++steps;
            EXPECT_TRUE(statement.contains("(\"KULCS\",rowid)")) << statement.toStdString();
            const QString plan = QueryPlan(dir.Path() + "drawers.db", statement);
            EXPECT_TRUE(plan.contains("(FIOKKOD=? AND KULCS>?)") || plan.contains("(FIOKKOD=? AND KULCS<?)"))
                << plan.toStdString();
        }
        EXPECT_GT(steps, 1);
    }
}

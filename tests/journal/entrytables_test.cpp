#include "journalfixture.h"

#include "database/records/soradat.h"
#include "journal/posting/documenttotal.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/tablefile.h"

#include <QProcess>

#include <sqlite3.h>

namespace {

class EntryTablesTest : public JournalFixture
{
protected:
    // Another running program opens the posting set: its exit code, 2 when it could not.
    int PeerPosting()
    {
        QProcess peer;
        peer.start(QStringLiteral(POSTINGPEER), {dir, QString::number(Year), QStringLiteral("1")});
        EXPECT_TRUE(peer.waitForStarted());
        peer.closeWriteChannel();
        EXPECT_TRUE(peer.waitForFinished(30000));
        return peer.exitCode();
    }

    // The plan SQLite takes for the document total's lookup in the user's A table.
    QString DocumentTotalPlan()
    {
        sqlite3 *file = nullptr;
        const QByteArray path = QFile::encodeName(TableFile::FindPath(dir, InputName(u'A')));
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        HuCollation::Register(file);
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(file, "EXPLAIN QUERY PLAN SELECT sum(A20) FROM data WHERE A02 = ? AND A04 = ? AND A12 = ?",
                                     -1, &statement, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(file);
        QStringList steps;
        while (sqlite3_step(statement) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return steps.join(QStringLiteral("; "));
    }

    // The document total of B-1 on 03.15 over the user's A table.
    double DocumentTotalOfB1()
    {
        TSorAdat row;
        row.A02 = QStringLiteral("03");
        row.A04 = QStringLiteral("15");
        row.A12 = QStringLiteral("B-1");
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        const double sum = DocumentTotal::Sum(table, row);
        db->CloseTable(table);
        return sum;
    }

    // Rows of document B-1 on 03.15 in two drawers (120 in all), on another day, and of b-1.
    void AddDocumentRows()
    {
        TTable table;
        ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        for (const auto &[drawer, day, number, amount] :
             {std::tuple{1, "15", "B-1", 100.0}, {3, "15", "B-1", 20.0}, {1, "16", "B-1", 4.0}, {1, "15", "b-1", 7.0}}) {
            table.Append();
            table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(drawer);
            table.FieldByName(QStringLiteral("A02"))->SetAsString(QStringLiteral("03"));
            table.FieldByName(QStringLiteral("A04"))->SetAsString(QString::fromLatin1(day));
            table.FieldByName(QStringLiteral("A12"))->SetAsString(QString::fromLatin1(number));
            table.FieldByName(QStringLiteral("A20"))->SetAsFloat(amount);
            table.Post();
        }
        db->CloseTable(table);
    }
};

} // namespace

// The user's A, M and F tables are created at the first opening.
TEST_F(EntryTablesTest, TheUsersInputTablesAreCreatedWhenMissing)
{
    TEntryTables tables(*db);
    ASSERT_TRUE(tables.Open(TEntryTag::Entry, Year, 2));
    for (const char *kind : {"02A", "02F", "02M"})
        EXPECT_TRUE(TableFile::Exists(dir, TZKDB::YearTableName(Year, QLatin1String(kind)))) << kind;
    EXPECT_TRUE(tables.Arc.Exclusive());
    EXPECT_TRUE(tables.AutoCodes().Active());
    tables.Close();
    ASSERT_TRUE(tables.Open(TEntryTag::Opening, Year, 2));
    EXPECT_FALSE(tables.AutoCodes().Active());
    EXPECT_TRUE(tables.Folyo().Active());
}

// The document total looks its rows up by index: an A table gets the index when it is made, and
// one made before it (or indexed again without regard to case, which no equality can use) gets
// it when the window opens the table; the total reads the same.
TEST_F(EntryTablesTest, AnOlderInputTableGetsTheDocumentIndexOnOpening)
{
    const QString searched = QStringLiteral("USING INDEX ix_bizszamind (A12=? AND A02=? AND A04=?)");
    EXPECT_TRUE(DocumentTotalPlan().contains(searched)) << DocumentTotalPlan().toStdString();
    AddDocumentRows();
    for (const bool caseInsensitive : {false, true}) {
        SCOPED_TRACE(caseInsensitive ? "indexed again without regard to case" : "made before the index");
        {
            TTable table;
            ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
            if (caseInsensitive)
                table.AddIndex(QStringLiteral("bizszamind"), QStringLiteral("A12;A02;A04"), ixCaseInsensitive);
            else
                table.DeleteIndex(QStringLiteral("bizszamind"));
            db->CloseTable(table);
        }
        ASSERT_FALSE(DocumentTotalPlan().contains(searched)) << DocumentTotalPlan().toStdString();
        EXPECT_EQ(DocumentTotalOfB1(), 120);
        TEntryTables tables(*db);
        ASSERT_TRUE(tables.Open(TEntryTag::Entry, Year, 1));
        tables.Close();
        EXPECT_TRUE(DocumentTotalPlan().contains(searched)) << DocumentTotalPlan().toStdString();
        EXPECT_EQ(DocumentTotalOfB1(), 120);
    }
}

// While the maintenance set is open, posting elsewhere cannot open its set.
TEST_F(EntryTablesTest, MaintenanceHoldsThePostedRowsExclusively)
{
    TEntryTables tables(*db);
    ASSERT_TRUE(tables.Open(TEntryTag::Archive, Year, 1));
    EXPECT_EQ(tables.Arc.TableName(), TZKDB::YearTableName(Year, QStringLiteral("SAV")));
    EXPECT_EQ(PeerPosting(), 2);
    tables.Close();
    EXPECT_NE(PeerPosting(), 2);
}

// The shared lists open the first time they are asked for, only those of the job, and never
// again once the set is closed.
TEST_F(EntryTablesTest, TheSharedListsOpenWhenFirstAskedFor)
{
    using TShared = TEntryTables::TShared;
    TEntryTables tables(*db);
    ASSERT_TRUE(tables.Open(TEntryTag::Archive, Year, 1));
    EXPECT_TRUE(tables.Arc.Active());
    for (int i = 0; i < int(TShared::Count); ++i)
        EXPECT_FALSE(tables.SharedAsIs(TShared(i)).Active()) << i;
    EXPECT_TRUE(tables.Partners().Active());
    EXPECT_TRUE(tables.SharedAsIs(TShared::Partners).Active());
    EXPECT_FALSE(tables.SharedAsIs(TShared::Columns).Active());
    EXPECT_FALSE(tables.AutoCodes().Active());
    tables.Close();
    EXPECT_FALSE(tables.Partners().Active());
    EXPECT_FALSE(tables.Columns().Active());
}

// A set that cannot be opened whole leaves nothing open.
TEST_F(EntryTablesTest, AFailedOpeningLeavesNothingOpen)
{
    ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + TZKDB::AftTableName(Year) + QStringLiteral(".db")));
    TEntryTables tables(*db);
    EXPECT_FALSE(tables.Open(TEntryTag::Archive, Year, 1));
    EXPECT_FALSE(tables.Arc.Active());
    EXPECT_FALSE(tables.Columns().Active());
    EXPECT_FALSE(tables.Partners().Active());
}

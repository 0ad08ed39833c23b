/*
 * Drives the table engine's query class with SQL text run against a directory of tables, then
 * checks the results by reopening the tables through the table class or a second query. Each
 * QueryTest case gets its own table directory from the fixture. Exec runs statements that return
 * no rows, and Select opens a result set that the caller then reads. QuotedPathTest points the
 * session's private directory at a work directory, so quoted table paths inside and outside the
 * allowed directories can be tried. A refused statement must throw EDatabaseError, and the tests
 * then check that nothing changed.
 */
#include "support/fixtures/enginetestutil.h"

#include "platform/tableengine/batchmove.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/session.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class QueryTest : public ::testing::Test
{
protected:
    // Each call builds a fresh query, so no state carries over from one statement to the next. An
    // engine failure comes out as the exception that the refusal tests expect.
    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(dir.Path());
        query.SQL() = lines;
        query.ExecSQL();
    }

    // The caller owns the query, so it can read fields after this returns. Fields read straight
    // away give the first row's values.
    void Select(TQuery &query, const QStringList &lines)
    {
        query.SetDatabaseName(dir.Path());
        query.SQL() = lines;
        query.Open();
    }

    // Shared by the update and refusal tests. KULCS is an AUTOINC primary key, so the inserts
    // leave it out.
    void CreateSav()
    {
        Exec({"CREATE TABLE N2008SAV", "(", "KULCS AUTOINC,", "EV Integer,", "A02 Char(2),", "A04 Char(2),",
              "A12 Char(14),", "A20 Numeric,", "AFADAT DAte,", "TAROLVA Smallint,", "PRIMARY KEY (KULCS)", ")"});
    }

    // Path() ends in a separator, because the tests append file names directly to it.
    TableDir dir;
};

TEST_F(QueryTest, TableStatementsCreateIndexInsertAndAlter)
{
    Exec({"CREATE TABLE partner", "(", "Partner_Kod AUTOINC,", "Partner_Nev Char(30),", "Partner_Engedmeny Numeric,",
          "Partner_Artipus SmallInt,", "Partner_Rogzdat Date,", "Partner_Hasznalt Boolean,",
          "Partner_Felhasznalo Integer,", "Partner_Megjegyzes Blob(20,1),", "PRIMARY KEY (Partner_Kod)", ")"});
    // The index statement names the table as a quoted full file path, while the other statements
    // name it bare.
    Exec({"CREATE INDEX Nevindex ON  \"" + dir.Path() + "partner.db\" (Partner_Nev,Partner_Kod)"});
    Exec({"INSERT INTO partner", "(Partner_Nev,", "Partner_Engedmeny,", "Partner_Artipus,", "Partner_Rogzdat,",
          "Partner_Hasznalt,", "Partner_Felhasznalo)", " VALUES (\"Tulajdonos\",0,0,\"3/5/2008\",True,1)"});
    Exec({"ALTER TABLE partner ", "ADD EUFA Char(10),", "ADD EUAK integer"});

    TTable table;
    table.SetDatabaseName(dir.Path());
    table.SetTableName("PARTNER");
    // The table is opened as PARTNER and the index is later found as 'nevindex', so names match
    // regardless of case.
    table.SetIndexName("Nevindex");
    table.Open();
    EXPECT_EQ(table.FieldByName("Partner_Kod")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("Partner_Nev")->AsString(), "Tulajdonos");
    // The date literal is read month first: "3/5/2008" comes back as 2008.03.05.
    EXPECT_EQ(table.FieldByName("Partner_Rogzdat")->AsString(), "2008.03.05");
    EXPECT_TRUE(table.FieldByName("Partner_Hasznalt")->AsBoolean());
    // A column added by ALTER TABLE is null on the row that already existed.
    EXPECT_TRUE(table.FieldByName("EUFA")->IsNull());
    EXPECT_EQ(table.FieldByName("EUAK")->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(table.IndexDefs().Find("nevindex")->Fields, "Partner_Nev;Partner_Kod");
}

TEST_F(QueryTest, InitialRowsOfTheYearTables)
{
    // A Char(4) key of four blanks is read back as written, not trimmed.
    Exec({"CREATE TABLE N2024ZAR", "(", "Z_1 Char(4),", "Z_3 Numeric,", "Z03 Numeric,", "PRIMARY KEY (Z_1)", ")"});
    Exec({"INSERT INTO N2024ZAR (Z_1,Z_3,Z03)", "VALUES (\"    \",0,0)"});
    Exec({"CREATE TABLE N2024TIL", "(", "T00 Smallint,", "T01 Smallint,", "PRIMARY KEY (T00)", ")"});
    Exec({"INSERT INTO N2024TIL (T00,T01)", "VALUES (0,0)"});
    TTable zar;
    zar.SetDatabaseName(dir.Path());
    zar.SetTableName("N2024ZAR");
    zar.Open();
    EXPECT_EQ(zar.RecordCount(), 1);
    EXPECT_EQ(zar.FieldByName("Z_1")->AsString(), "    ");
    // The primary key allows one row per T00 value, so a second row with T00 = 0 throws even
    // though T01 differs.
    EXPECT_THROW(Exec({"INSERT INTO N2024TIL (T00,T01)", "VALUES (0,1)"}), EDatabaseError);
}

TEST_F(QueryTest, UpdateDeleteAndSum)
{
    CreateSav();
    // Amounts are written with decimal commas and turned into dots for the SQL literal. The two 'B
    // 1' rows therefore sum to 100 + 250.5 = 350.5.
    const char *rows[][4] = {{"01", "05", "B 1", "100"}, {"01", "05", "B 1", "250,5"}, {"01", "05", "B 2", "7"}};
    for (const auto &row : rows) {
        Exec({QStringLiteral("INSERT INTO N2008SAV (EV,A02,A04,A12,A20) VALUES (2008,'%1','%2','%3',%4)")
                  .arg(row[0], row[1], row[2], QString(row[3]).replace(',', '.'))});
    }
    TQuery sum;
    Select(sum, {"select SUM(A20) as O from \"N2008SAV\"", "where A02='01' and A04='05' and A12='B 1'"});
    EXPECT_DOUBLE_EQ(sum.FieldByName("O")->AsFloat(), 350.5);

    // Every row gets TAROLVA=1, then the 'B 2' row is deleted, which leaves two rows.
    Exec({"UPDATE  N2008SAV SET TAROLVA=1"});
    Exec({"delete from N2008SAV where A12='B 2' and EV=2008"});
    TQuery rest;
    Select(rest, {"SELECT * FROM N2008SAV WHERE TAROLVA=1"});
    EXPECT_EQ(rest.RecordCount(), 2);

    // SUM over no matching rows gives a null field, which still reads as 0 through AsFloat.
    TQuery empty;
    Select(empty, {"select SUM(A20) as O from \"N2008SAV\"", "where A12='nincs'"});
    EXPECT_TRUE(empty.FieldByName("O")->IsNull());
    EXPECT_DOUBLE_EQ(empty.FieldByName("O")->AsFloat(), 0);
}

TEST_F(QueryTest, StatementsNeverCarryIntegersOutOfTheirRange)
{
    // One row holds the Integer and Smallint maximums and another holds 1 and 1. Every refused
    // statement must leave both rows exactly as they were.
    Exec({"CREATE TABLE hatar", "(", "KOD AUTOINC,", "N Integer,", "S Smallint,", "PRIMARY KEY (KOD)", ")"});
    Exec({"INSERT INTO hatar (KOD,N,S) VALUES (2147483647,2147483647,32767)"});
    Exec({"INSERT INTO hatar (KOD,N,S) VALUES (1,1,1)"});
    // Each statement oversteps a range: the next AUTOINC key after 2147483647, a value one past
    // the Integer or Smallint bounds, S + 1 = 32768 or N * 2 = 4294967294 on the maximal row, and
    // a fraction added to an Integer.
    const QStringList refused[] = {
        {"INSERT INTO hatar (N,S) VALUES (0,0)"},
        {"INSERT INTO hatar (KOD,N,S) VALUES (5,2147483648,0)"},
        {"INSERT INTO hatar (KOD,N,S) VALUES (5,0,-32769)"},
        {"UPDATE hatar SET N = 2147483648 WHERE N = 1"},
        {"UPDATE hatar SET S = S + 1"},
        {"UPDATE hatar SET N = 1, S = S + 1"},
        {"UPDATE hatar SET N = N * 2 WHERE N > 0"},
        {"UPDATE hatar SET N = N + 0.5"},
    };
    for (const QStringList &lines : refused) {
        SCOPED_TRACE(lines.join(' ').toStdString());
        EXPECT_THROW(Exec(lines), EDatabaseError);
        TQuery rows;
        // Casting to text joins N and S into one column, so each row reads as "N/S". Sorting makes
        // the comparison independent of row order.
        Select(rows, {"SELECT Cast(N as char(10))+\"/\"+Cast(S as char(5)) NS FROM hatar"});
        QStringList stored;
        for (; !rows.Eof(); rows.Next())
            stored << rows.FieldByName("NS")->AsString();
        stored.sort();
        EXPECT_EQ(stored, QStringList({"1/1", "2147483647/32767"}));
    }
    // Rows outside the condition do not stand in the way.
    Exec({"UPDATE hatar SET N = N * 2, S = S - 1 WHERE N < 10"});
    // Only the row with KOD = 1 matched, so N becomes 1 * 2 = 2 and S becomes 1 - 1 = 0.
    TQuery changed;
    Select(changed, {"SELECT N, S FROM hatar WHERE KOD = 1"});
    ASSERT_EQ(changed.RecordCount(), 1);
    EXPECT_EQ(changed.FieldByName("N")->AsInteger(), 2);
    EXPECT_EQ(changed.FieldByName("S")->AsInteger(), 0);
}

TEST_F(QueryTest, CastConcatenationDatesAndBatchMove)
{
    Exec({"CREATE TABLE NNAPLO", "(", "EV Integer,", "KULCS Integer,", "A02 Char(2),", "A04 Char(2),",
          "DELDAT Date,", "DELNOTES Char(200),", "PRIMARY KEY (EV,KULCS)", ")"});
    Exec({"INSERT INTO NNAPLO (EV,KULCS,A02,A04,DELDAT,DELNOTES) VALUES (2008,1,\"03\",\"05\",\"3/5/2008\",\"régi\")"});
    Exec({"INSERT INTO NNAPLO (EV,KULCS,A02,A04,DELDAT) VALUES (2008,2,\"12\",\"31\",\"1/2/2009\")"});
    TQuery query;
    // The select builds a text column from the cast year and two Char fields, and compares dates
    // with month-first literals. Only the first row is kept: 3/5/2008 lies inside the range and
    // 1/2/2009 outside it.
    Select(query, {"SELECT Cast(EV as char(4))+\".\"+A02+\".\"+A04 kdat,EV, KULCS,", "DELDAT, DELNOTES",
                   "FROM \"NNAPLO.DB\" ", "WHERE ", "DELDAT>='3/5/2008'", "AND DELDAT<='12/31/2008'"});
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("kdat")->AsString(), "2008.03.05");
    EXPECT_EQ(query.FieldByName("DELDAT")->AsString(), "2008.03.05");

    // TMP0001 is never created beforehand. The batch move builds it from the query's result,
    // computed kdat column included, and it is opened only after Execute.
    TTable copy;
    copy.SetDatabaseName(dir.Path());
    copy.SetTableName("TMP0001");
    TBatchMove move;
    move.Source = &query;
    move.Destination = &copy;
    move.Execute();
    EXPECT_EQ(move.MovedCount(), 1);
    copy.Open();
    EXPECT_EQ(copy.FieldByName("kdat")->AsString(), "2008.03.05");
    EXPECT_EQ(copy.FieldByName("DELNOTES")->AsString(), "régi");
    EXPECT_EQ(copy.FieldByName("KULCS")->AsInteger(), 1);
}

// A company directory with a sub-folder, the private work directory and a directory outside
// both, each holding a table T with one row.
class QuotedPathTest : public ::testing::Test
{
protected:
    // The session's private directory is saved here and restored in TearDown. Every directory gets
    // the same table T through a query whose database is that directory.
    void SetUp() override
    {
        m_previousPrivate = Session().PrivateDir();
        company = root.Path() + "Ceg001/";
        outside = root.Path() + "Masik/";
        for (const QString &path : {company, company + "al/", outside})
            ASSERT_TRUE(QDir().mkpath(path));
        Session().SetPrivateDir(work.Path());
        for (const QString &path : {company, company + "al/", work.Path(), outside}) {
            for (const char *statement : {"CREATE TABLE T (N Integer)", "INSERT INTO T (N) VALUES (1)"}) {
                TQuery query;
                query.SetDatabaseName(path);
                query.SQL() = QStringList{QString::fromUtf8(statement)};
                query.ExecSQL();
            }
        }
    }
    void TearDown() override
    {
        // The saved path is restored only if it is still a directory, so the session is never
        // pointed at a missing one.
        if (QFileInfo(m_previousPrivate).isDir())
            Session().SetPrivateDir(m_previousPrivate);
    }

    // The company directory is the database of every statement, so relative paths resolve against
    // it.
    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(company);
        query.SQL() = lines;
        query.ExecSQL();
    }

    // The quoted path goes into the FROM clause unchanged. T holds one row, so the sum is that
    // row's N.
    double Sum(const QString &quoted)
    {
        TQuery query;
        query.SetDatabaseName(company);
        query.SQL() = QStringList{"SELECT SUM(N) AS S FROM \"" + quoted + "\""};
        query.Open();
        return query.FieldByName("S")->AsFloat();
    }

    TableDir root;
    TableDir work;
    QString company;
    QString outside;

private:
    QString m_previousPrivate;
};

TEST_F(QuotedPathTest, PathsInsideTheCompanyOrWorkDirectoryAreUsed)
{
    // Accepted forms: absolute paths into the company directory and its sub-folder, a path
    // relative to it, an upper-case extension, the work directory, and a backslash inside an
    // absolute path.
    const QString inside[] = {company + "T.db", company + "al/T.db", "al/T.db", "./T.DB", work.Path() + "T.db",
                              company + "al\\T.db"};
    for (const QString &path : inside) {
        SCOPED_TRACE(path.toStdString());
        // Through each path N goes from 1 to 2 and is read back, then it is reset so the next path
        // starts from 1.
        Exec({"UPDATE \"" + path + "\" SET N = N + 1"});
        EXPECT_DOUBLE_EQ(Sum(path), 2);
        Exec({"UPDATE \"" + path + "\" SET N = 1"});
    }
    Exec({"CREATE INDEX nidx ON \"" + company + "T.db\" (N)"});
}

TEST_F(QuotedPathTest, PathsLeadingElsewhereAreRefusedBeforeAnythingRuns)
{
    // These links sit inside the company and work directories but point outside, so only the link
    // target can reveal where a path really leads.
    ASSERT_TRUE(QFile::link(outside, company + "kapu"));
    ASSERT_TRUE(QFile::link(outside + "T.db", company + "L.db"));
    ASSERT_TRUE(QFile::link(outside + "T.db", work.Path() + "L.db"));
    const QString refused[] = {
        outside + "T.db",              // absolute, outside
        "../Masik/T.db",               // relative, outside
        company + "al/../T.db",        // '..' even when it stays inside
        "..\\Ceg001\\T.db",           // written with backslashes
        company + "kapu/T.db",         // a directory link that leads outside
        company + "L.db",              // a table file that is a link to one outside
        work.Path() + "L.db",
        root.Path() + "nincs/T.db",    // no such directory
    };
    // Each path is tried with an update, an index creation and a select, and all three must throw.
    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(Exec({"UPDATE \"" + path + "\" SET N = 5"}), EDatabaseError);
        EXPECT_THROW(Exec({"CREATE INDEX nidx ON \"" + path + "\" (N)"}), EDatabaseError);
        EXPECT_THROW(Sum(path), EDatabaseError);
    }
    // A table created outside must be refused without any file being left behind.
    EXPECT_THROW(Exec({"CREATE TABLE \"" + outside + "UJ.db\" (N Integer)"}), EDatabaseError);
    EXPECT_FALSE(QFile::exists(outside + "UJ.db"));

    // The outside table is opened directly to show that its row and its indexes were untouched.
    TTable table;
    table.SetDatabaseName(outside);
    table.SetTableName("T");
    table.Open();
    EXPECT_EQ(table.FieldByName("N")->AsInteger(), 1);
    EXPECT_EQ(table.IndexDefs().Count(), 0);
}

TEST_F(QueryTest, StatementsOutsideTheKnownFormsAreRefused)
{
    CreateSav();
    // Refused here: a DROP, a second statement after a semicolon, a condition on an unknown
    // column, and a subquery in SET.
    const QStringList refused[] = {
        {"DROP TABLE N2008SAV"},
        {"SELECT * FROM N2008SAV; DROP TABLE N2008SAV"},
        {"DELETE FROM N2008SAV WHERE NINCS=1"},
        {"UPDATE N2008SAV SET A02=(SELECT 1)"},
    };
    for (const QStringList &lines : refused)
        EXPECT_THROW(Exec(lines), EDatabaseError) << lines.join(' ').toStdString();
    TQuery query;
    EXPECT_THROW(Select(query, {"SELECT * FROM NINCSILYEN"}), EDatabaseError);
    // N2008SAV must still exist after the refused DROP statements.
    EXPECT_TRUE(TableFile::Exists(dir.Path(), "N2008SAV"));
}

} // namespace

/*
 * Tests deleting a posted voucher and correcting its document numbers across the ARC journal, ANA
 * VAT analytics, nfolyo item list, MTE work items, SAV copies, NAP turnovers and the NNAPLO
 * deletion log. Post posts entries as the entry window does, filling in the voucher number EGYEZ
 * and SAV key KULCS that DeleteEntry and UpdatePostedEntry later use. Books takes a snapshot of
 * all these tables, so a case can compare the state before posting with the state after a deletion
 * or a refused change. CorrectionTest wraps UpdatePostedEntry between opening and closing the
 * maintenance tables, and the last two tests check the nfolyo lookup helpers.
 */
#include "support/fixtures/bookfixture.h"

#include "database/records/munkaszamtetel.h"
#include "database/records/soradat.h"

#include "platform/tableengine/datetime.h"

#include <QDate>

namespace {

// Cash paid for material with input VAT, settling invoice SZ-1.
TSorAdat VatEntry()
{
    TSorAdat entry;
    entry.FIOKKOD = 1;
    entry.A02 = QStringLiteral("03");
    entry.A04 = QStringLiteral("15");
    entry.A08 = QStringLiteral("521");
    entry.A10 = QStringLiteral("381");
    entry.A11 = QStringLiteral("466");
    entry.A12 = QStringLiteral("B-1");
    entry.A14 = QStringLiteral("SZ-1");
    entry.A16 = QStringLiteral("anyag");
    entry.A18 = QStringLiteral("Anyagvásárlás");
    // Gross 1250 is net 1000 plus VAT 250. Posting it writes two journal rows, one analytics row
    // and one nfolyo row, as the row counts below show.
    entry.A20 = 1250;
    entry.A22 = 25;
    entry.A24 = 1000;
    entry.A26 = 250;
    entry.PBIZ = QStringLiteral("P-1");
    // The VAT date's year picks the analytics table. A 2025 date lands in next year's ANA, and a
    // year without such a table gets no analytics row.
    entry.AFADAT = DateTimeUtil::EncodeDate(2024, 3, 15);
    entry.NUSER = 1;
    return entry;
}

TSorAdat PlainEntry()
{
    // With no VAT account and no VAT date, posting this entry writes a single journal row.
    TSorAdat entry;
    entry.FIOKKOD = 1;
    entry.A02 = QStringLiteral("05");
    entry.A04 = QStringLiteral("02");
    entry.A08 = QStringLiteral("521");
    entry.A10 = QStringLiteral("381");
    entry.A12 = QStringLiteral("B-2");
    entry.A20 = 300;
    entry.NUSER = 1;
    return entry;
}

class DeleteEntryTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        AddColumn(QStringLiteral("381"));
        AddColumn(QStringLiteral("466"));
        AddColumn(QStringLiteral("521"));
        ASSERT_GE(db->CreateWorkTables(Year, 1, false), 0);
    }

    // Table names of the fixture's year as the database forms them; NextAna is the following
    // year's analytics table.
    const QString Arc = TZKDB::YearTableName(Year, QStringLiteral("ARC"));
    const QString Ana = TZKDB::YearTableName(Year, QStringLiteral("ANA"));
    const QString NextAna = TZKDB::YearTableName(Year + 1, QStringLiteral("ANA"));
    const QString Mte = TZKDB::YearTableName(Year, QStringLiteral("MTE"));
    const QString Sav = TZKDB::YearTableName(Year, QStringLiteral("SAV"));
    const QString Nap = TZKDB::YearTableName(Year, QStringLiteral("NAP"));

    // As the entry window posts: entry gets its voucher number and the key of its SAV copy.
    void Post(TSorAdat &entry)
    {
        // The result is checked only after both closes, so a failed posting still releases the
        // tables.
        ASSERT_TRUE(db->OpenPostingTables(Year));
        TTable workItems;
        ASSERT_TRUE(db->OpenMteTable(workItems, Year, 1));
        const TPostingResult result = db->PostEntry(workItems, entry);
        db->CloseMteTable(workItems);
        db->ClosePostingTables();
        ASSERT_EQ(result, TPostingResult::Ok);
        // DeleteEntry needs this nonzero voucher number, since zero is refused.
        ASSERT_NE(entry.EGYEZ, 0);
    }

    void AddWorkItem(int voucher, const QString &workNumber, double net)
    {
        TTable mte;
        ASSERT_TRUE(db->OpenMteTable(mte, Year, 0));
        TMunkaszamTetel item;
        // Work items are tied to the voucher by MT00, so deleting the voucher must remove them
        // too, as the Books comparison shows.
        item.MT00 = voucher;
        item.MT02 = workNumber;
        item.MT08 = net;
        EXPECT_EQ(db->WriteMteRow(mte, item, true), 0);
        db->CloseMteTable(mte);
    }

    // A VAT analytics row of another posting year sharing the voucher number.
    void AddAnaRow(const QString &table, int voucher, int postingYear)
    {
        TTable ana;
        ASSERT_TRUE(db->OpenTable(table, QString(), ana));
        // The row is appended to the raw table, not posted, so no journal row or turnover comes
        // with it.
        ana.Append();
        ana.FieldByName(QStringLiteral("AFA1"))->SetAsString(QStringLiteral("0110"));
        ana.FieldByName(QStringLiteral("EGYEZ"))->SetAsInteger(voucher);
        ana.FieldByName(QStringLiteral("EV"))->SetAsInteger(postingYear);
        ana.FieldByName(QStringLiteral("AFA5"))->SetAsFloat(80);
        ana.Post();
        db->CloseTable(ana);
    }

    QStringList Dump(const QString &tableName, const QStringList &fields = {})
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        QStringList rows;
        // Values follow the table's field order, not the order given in fields, and each row is
        // its values joined by '|'.
        for (table.First(); table.Active() && !table.Eof(); table.Next()) {
            QStringList values;
            for (int i = 0; i < table.FieldCount(); ++i) {
                if (fields.isEmpty() || fields.contains(table.Fields(i)->FieldName()))
                    values << table.Fields(i)->AsString();
            }
            rows << values.join(QLatin1Char('|'));
        }
        db->CloseTable(table);
        return rows;
    }

    // Every posted row and every turnover; the used flags are left out, as a column once used
    // stays used.
    QStringList Books()
    {
        QStringList turnoverFields{QStringLiteral("N04")};
        // The turnover fields are N04 plus GY00 to GY14, with the month zero-padded to two digits,
        // so month 5 gives GY05.
        for (int month = 0; month <= 14; ++month)
            turnoverFields << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
        QStringList books;
        // nfolyo carries no year in its name, so it is named directly.
        for (const QString &table : {Arc, Ana, NextAna, QStringLiteral("nfolyo"), Mte, Sav})
            books << table << Dump(table);
        books << Nap << Dump(Nap, turnoverFields);
        return books;
    }

    // The entry as the maintenance list reads it back from SAV.
    static TSorAdat ForDeletion(const TSorAdat &posted, const QString &note)
    {
        // The copy keeps the EGYEZ and KULCS filled in by Post, which the deletion uses and logs;
        // only the note is added.
        TSorAdat entry = posted;
        entry.DELNOTES = note;
        return entry;
    }
};

TEST_F(DeleteEntryTest, DeletingAVoucherLeavesTheBooksAsBeforeItAndLogsIt)
{
    TSorAdat kept = PlainEntry();
    Post(kept);
    AddWorkItem(kept.EGYEZ, QStringLiteral("M1"), 300);
    const QStringList before = Books();

    TSorAdat posted = VatEntry();
    Post(posted);
    AddWorkItem(posted.EGYEZ, QStringLiteral("M1"), 600);
    AddWorkItem(posted.EGYEZ, QStringLiteral("M2"), 400);
    // Two vouchers give three journal rows: one for the plain entry and two for the VAT entry.
    ASSERT_EQ(RowCount(Arc), 3);
    ASSERT_EQ(RowCount(Ana), 1);
    ASSERT_EQ(RowCount(QStringLiteral("nfolyo")), 1);

    // The deleting user is 2 while the entry was posted by user 1, so the log's NUSER shows who
    // deleted it.
    Param->UserNo = 2;
    TSorAdat entry = ForDeletion(posted, QStringLiteral("Téves könyvelés"));
    ASSERT_EQ(db->DeleteEntry(entry), 0);

    // Books equal to the snapshot taken before the VAT voucher mean that every row and turnover it
    // added is gone. The first voucher and its work item M1 remain.
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Turnover(QStringLiteral("381"), 3), 0);
    EXPECT_EQ(Turnover(QStringLiteral("521"), 5), 300);
    TTable log;
    ASSERT_TRUE(db->OpenTable(QStringLiteral("NNAPLO"), QString(), log));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.FieldByName(QStringLiteral("EGYEZ"))->AsInteger(), posted.EGYEZ);
    EXPECT_EQ(log.FieldByName(QStringLiteral("KULCS"))->AsInteger(), posted.KULCS);
    EXPECT_EQ(log.FieldByName(QStringLiteral("EV"))->AsInteger(), Year);
    EXPECT_EQ(log.FieldByName(QStringLiteral("NUSER"))->AsInteger(), 2);
    EXPECT_EQ(log.FieldByName(QStringLiteral("DELNOTES"))->AsString(), QStringLiteral("Téves könyvelés"));
    EXPECT_EQ(log.FieldByName(QStringLiteral("A24"))->AsFloat(), 1000);
    // DELDAT holds the time of deletion, so its date is today's.
    const TDateTime deleted = log.FieldByName(QStringLiteral("DELDAT"))->AsDateTime();
    EXPECT_EQ(DateTimeUtil::ToDate(deleted), QDate::currentDate());
    db->CloseTable(log);
}

// Placeholders of Qt's text formatting in the company's path are only characters of a name.
class PercentDirDeleteEntryTest : public DeleteEntryTest
{
protected:
    // Set in the constructor, which runs before the fixture's SetUp.
    PercentDirDeleteEntryTest() { companyDirName = QStringLiteral("ceg %1%2 %L1"); }
};

TEST_F(PercentDirDeleteEntryTest, BooksInADirectoryNamedWithPercentSignsWork)
{
    const QStringList before = Books();
    TSorAdat posted = VatEntry();
    Post(posted);
    AddWorkItem(posted.EGYEZ, QStringLiteral("M1"), 600);
    ASSERT_EQ(RowCount(Arc), 2);
    ASSERT_EQ(RowCount(Ana), 1);

    TSorAdat entry = ForDeletion(posted, QStringLiteral("Téves"));
    ASSERT_EQ(db->DeleteEntry(entry), 0);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(RowCount(QStringLiteral("NNAPLO")), 1);
    // The root must hold only the company directory under its literal name. A path built by
    // substituting %1, %2 or %L1 would appear as a second entry.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{companyDirName});
}

TEST_F(DeleteEntryTest, TheRowOfAnotherPostingYearWithTheSameNumberStays)
{
    TSorAdat posted = VatEntry();
    // The 2025 VAT date sends the analytics row to next year's table.
    posted.AFADAT = DateTimeUtil::EncodeDate(2025, 1, 10);
    Post(posted);
    ASSERT_EQ(RowCount(NextAna), 1);
    // Two rows in that table now share the voucher number and differ in EV. The deletion must tell
    // them apart, and the row left is the one with EV 2025.
    AddAnaRow(NextAna, posted.EGYEZ, 2025);

    TSorAdat entry = ForDeletion(posted, QStringLiteral("x"));
    ASSERT_EQ(db->DeleteEntry(entry), 0);

    const QStringList left = Dump(NextAna, {QStringLiteral("EGYEZ"), QStringLiteral("EV")});
    EXPECT_EQ(left, QStringList{QStringLiteral("%1|2025").arg(posted.EGYEZ)});
    EXPECT_EQ(RowCount(Arc), 0);
}

// A VAT date whose year has no VAT analytics table, or no VAT date at all: the posting wrote
// no analytics row, and the deletion touches none.
TEST_F(DeleteEntryTest, WithoutAnAnalyticsRowTheRestIsStillDeleted)
{
    // 2021 has no analytics table, and TDateTime(0) is the entry without a VAT date.
    for (const TDateTime vatDate : {DateTimeUtil::EncodeDate(2021, 6, 1), TDateTime(0)}) {
        TSorAdat posted = VatEntry();
        posted.AFADAT = vatDate;
        Post(posted);
        // The posting did not write this row, and the deletion must leave it. It is removed by
        // hand at the end of each round, so the next round starts with an empty ANA.
        AddAnaRow(Ana, posted.EGYEZ, Year);

        TSorAdat entry = ForDeletion(posted, QStringLiteral("x"));
        EXPECT_EQ(db->DeleteEntry(entry), 0);

        EXPECT_EQ(RowCount(Arc), 0);
        EXPECT_EQ(RowCount(Sav), 0);
        EXPECT_EQ(RowCount(QStringLiteral("nfolyo")), 0);
        EXPECT_EQ(RowCount(Ana), 1);
        EXPECT_EQ(Turnover(QStringLiteral("381"), 3), 0);
        TTable ana;
        ASSERT_TRUE(db->OpenTable(Ana, QString(), ana));
        ana.First();
        ana.Delete();
        db->CloseTable(ana);
    }
    // One log row per deleted voucher, over the two rounds.
    EXPECT_EQ(RowCount(QStringLiteral("NNAPLO")), 2);
}

TEST_F(DeleteEntryTest, AFailingLogWriteDeletesNothing)
{
    TSorAdat posted = VatEntry();
    Post(posted);
    AddWorkItem(posted.EGYEZ, QStringLiteral("M1"), 1000);
    const QStringList before = Books();

    // Code page 1250 cannot hold the note: the log row cannot be stored.
    TSorAdat entry = ForDeletion(posted, QStringLiteral("Hibás 日本"));
    // Refused with 1 before anything is removed: the books, the 1250 turnover on 381 in month 3
    // and the empty log all stay.
    EXPECT_EQ(db->DeleteEntry(entry), 1);

    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Turnover(QStringLiteral("381"), 3), 1250);
    EXPECT_EQ(RowCount(QStringLiteral("NNAPLO")), 0);
}

// Voucher 0 would name the first row of every voucher and every closing and opening row.
TEST_F(DeleteEntryTest, VoucherNumberZeroIsRefused)
{
    TSorAdat first = PlainEntry();
    Post(first);
    TSorAdat second = VatEntry();
    Post(second);
    const QStringList before = Books();

    TSorAdat entry = ForDeletion(second, QStringLiteral("x"));
    entry.EGYEZ = 0;
    // Refused with 1, with no change to the books and no log row.
    EXPECT_EQ(db->DeleteEntry(entry), 1);

    EXPECT_EQ(Books(), before);
    EXPECT_EQ(RowCount(QStringLiteral("NNAPLO")), 0);
}

class CorrectionTest : public DeleteEntryTest
{
protected:
    static TSorAdat Corrected(const TSorAdat &posted)
    {
        // Only the document numbers A12, A14, PBIZ and the note A16 change; accounts and amounts
        // stay as posted.
        TSorAdat entry = posted;
        entry.A12 = QStringLiteral("B-9");
        entry.A14 = QStringLiteral("SZ-9");
        entry.A16 = QStringLiteral("javítva");
        entry.PBIZ = QStringLiteral("P-9");
        return entry;
    }

    int Correct(const TSorAdat &entry, bool savReadOnly = false)
    {
        // UpdatePostedEntry works while the maintenance tables are open. A read-only SAV makes its
        // write fail.
        EXPECT_TRUE(db->OpenMaintTables(Year));
        TTable sav;
        sav.SetReadOnly(savReadOnly);
        EXPECT_TRUE(db->OpenSavTable(sav, Year));
        const int result = db->UpdatePostedEntry(sav, entry);
        // After the update, the ARC maintenance table must be left on the egyezind index.
        EXPECT_EQ(db->Maintenance.ArcTable.IndexName(), QStringLiteral("egyezind"));
        db->CloseSavTable(sav);
        db->CloseMaintTables();
        return result;
    }
};

TEST_F(CorrectionTest, RewritesDocumentNumbersEverywhereAndKeepsCheckCharacters)
{
    TSorAdat posted = VatEntry();
    Post(posted);

    ASSERT_EQ(Correct(Corrected(posted)), 0);

    const QStringList arcFields{QStringLiteral("AR12"), QStringLiteral("AR14"), QStringLiteral("HIV"),
                                QStringLiteral("PBI"), QStringLiteral("AR18")};
    // Both journal rows of the voucher, net 1000 and VAT 250, carry the new numbers.
    EXPECT_EQ(Dump(Arc, arcFields), (QStringList{QStringLiteral("javítva|B-9|1000|SZ-9|P-9"),
                                                 QStringLiteral("javítva|B-9|250|SZ-9|P-9")}));
    const QStringList itemFields{QStringLiteral("F02"), QStringLiteral("Megjegyzes"), QStringLiteral("F06")};
    EXPECT_EQ(Dump(QStringLiteral("nfolyo"), itemFields), QStringList{QStringLiteral("SZ-9|javítva|1250")});
    const QStringList savFields{QStringLiteral("A12"), QStringLiteral("A14"), QStringLiteral("A16"), QStringLiteral("PBIZ")};
    EXPECT_EQ(Dump(Sav, savFields), QStringList{QStringLiteral("B-9|SZ-9|javítva|P-9")});
    QStringList errors;
    // VerifyBizKods finding no error shows that the check characters still match the rewritten
    // numbers.
    EXPECT_EQ(db->VerifyBizKods(Year, false, errors), 0);
}

TEST_F(CorrectionTest, AVoucherWithoutVatRowHasOneJournalRow)
{
    TSorAdat posted = PlainEntry();
    Post(posted);
    TSorAdat entry = posted;
    entry.A12 = QStringLiteral("B-7");

    EXPECT_EQ(Correct(entry), 0);

    // A plain voucher has a single journal row to rewrite.
    EXPECT_EQ(Dump(Arc, {QStringLiteral("AR14")}), QStringList{QStringLiteral("B-7")});
}

TEST_F(CorrectionTest, AFailingWriterChangesNothing)
{
    TSorAdat posted = VatEntry();
    Post(posted);
    const QStringList before = Books();

    // The -1 from the read-only SAV, with the books unchanged, shows that no ARC or nfolyo change
    // was kept either.
    EXPECT_EQ(Correct(Corrected(posted), true), -1);

    EXPECT_EQ(Books(), before);
}

TEST_F(DeleteEntryTest, NfolyoDocExistsComparesExactlyAndKeepsTheIndex)
{
    TSorAdat posted = VatEntry();
    Post(posted);
    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    const struct {
        int pkod;
        const char *docNo;
        bool exists;
    } cases[] = {{0, "SZ-1", true}, {0, "sz-1", false}, {0, "SZ", false}, {1, "SZ-1", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(db->NfolyoDocExists(nfolyo, c.pkod, QString::fromUtf8(c.docNo)), c.exists) << c.docNo;
        // Each lookup must leave the table without an index, as it was opened.
        EXPECT_EQ(nfolyo.IndexName(), QString());
    }
    db->CloseNfolyoTable(nfolyo);
}

TEST_F(DeleteEntryTest, FindNearestNfolyoDocPositionsOnTheNextDocument)
{
    // The documents are posted out of order, SZ-3 before SZ-1.
    for (const char *reference : {"SZ-3", "SZ-1"}) {
        TSorAdat posted = VatEntry();
        posted.A14 = QString::fromLatin1(reference);
        Post(posted);
    }
    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));

    // SZ-2 has no exact match. The call returns 1 and leaves the table on SZ-3, the next document
    // after the searched one.
    EXPECT_EQ(db->FindNearestNfolyoDoc(nfolyo, 0, QStringLiteral("SZ-2")), 1);

    EXPECT_EQ(nfolyo.FieldByName(QStringLiteral("F02"))->AsString(), QStringLiteral("SZ-3"));
    EXPECT_EQ(nfolyo.IndexName(), QString());
    db->CloseNfolyoTable(nfolyo);
}

} // namespace

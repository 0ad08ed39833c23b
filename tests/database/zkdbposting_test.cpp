/*
 * Tests how the bookkeeping database posts user input rows through PostEntry and PostFolyoEntry,
 * and checks every table those postings touch. PostingTest builds a small company: eight columns,
 * one partner, three work numbers and a 27% VAT rate. It then creates the year's work tables and
 * opens the posting set, the MTE table of section 1 and the two input tables. Each test builds
 * entries with Cash, Vat and Settlement, records them as input rows and posts them. Read helpers
 * load the rows of ARC, ANA, nfolyo and MTE back. Books dumps every table as text, so a refused or
 * rolled-back posting can be compared with the state before it. A test that deletes a table file
 * has to call CloseTables first and OpenTables afterwards.
 */
#include "support/fixtures/bookfixture.h"
#include "support/fixtures/inputrow.h"
#include "support/fixtures/programtablesync.h"

#include "database/records/afaadat.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "database/books/checkchar.h"
#include "database/records/folyoadat.h"
#include "database/records/munkaszam.h"
#include "database/records/munkaszamtetel.h"
#include "database/records/partner.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"

#include "platform/tableengine/datetime.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Lets the cases write a date as year, month and day.
TDateTime Day(int year, int month, int day)
{
    return DateTimeUtil::EncodeDate(year, month, day);
}

// A cash or bank entry of section 1 by user 1, without VAT.
TSorAdat Cash(const QString &month, const QString &day, const QString &debit,
              const QString &credit, double amount)
{
    TSorAdat entry;
    // FIOKKOD and KULCS together are the key that the ThreeEntries test uses to find each SAV
    // copy. Invoices use section 2 instead.
    entry.FIOKKOD = 1;
    entry.A02 = month;
    entry.A04 = day;
    entry.A08 = debit;
    entry.A10 = credit;
    // For month "03" and day "15" this gives "B-0315". The journal row's AR14 must equal it.
    entry.A12 = QStringLiteral("B-") + month + day;
    entry.A16 = QStringLiteral("megjegyzés");
    entry.A18 = QStringLiteral("Leírás ") + debit + QLatin1Char('/') + credit;
    // A20 holds the whole amount. Vat passes net plus VAT here, so for a VAT entry A20 is the
    // gross, for example 1000 + 250 = 1250.
    entry.A20 = amount;
    entry.PBIZ = QStringLiteral("P-") + day;
    entry.NUSER = 1;
    return entry;
}

// What a posted journal row must hold.
struct ArcExpect
{
    // The entry's month and day joined together, for example "0315".
    QString AR03;
    QString AR08;
    QString AR10;
    // The amount of the row. For a VAT entry the net row and the VAT row each carry their own
    // part.
    double AR18;
};

// A posting killed before its commit: the program's own sync.
class PostingTest : public BookFixture
{
protected:
    ProgramTableSync programSync;

    void SetUp() override
    {
        BookFixture::SetUp();
        // These are every column any case books to. The turnover loop at the end of
        // ThreeEntriesOfEachKindWriteEveryRow walks exactly this list.
        for (const char *code : {"311", "381", "384", "454", "466", "467", "521", "911"})
            AddColumn(QString::fromLatin1(code));
        AddMasterData();
        // A negative result fails the setup before any table is opened.
        ASSERT_GE(db->CreateWorkTables(Year, 1, false), 0);
        OpenTables();
    }

    void TearDown() override
    {
        // Closes the tables held by the fixture before the base fixture tears the company down.
        CloseTables();
        BookFixture::TearDown();
    }

    void OpenTables()
    {
        // A failed ASSERT here only returns from this helper, so the calling test carries on with
        // whatever did open.
        ASSERT_TRUE(db->OpenPostingTables(Year));
        ASSERT_TRUE(db->OpenMteTable(mTable, Year, 1));
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, "01A"), QString(), input));
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, "01F"), QString(), invoiceInput));
    }

    void CloseTables()
    {
        // Closes in the reverse order of OpenTables.
        db->CloseTable(invoiceInput);
        db->CloseTable(input);
        db->CloseMteTable(mTable);
        db->ClosePostingTables();
    }

    // A partner besides the owner, three work numbers and a 27% VAT rate.
    void AddMasterData()
    {
        TTable table;
        ASSERT_TRUE(db->OpenPartnerTable(table));
        TPartner partner;
        partner.Partner_Nev = QStringLiteral("Vevő Kft.");
        // WritePartner answers 0 when the row is written.
        ASSERT_EQ(db->WritePartner(table, partner, true), 0);
        // The partner's code is read back after the write. Settlement and Invoice stamp it on
        // entries, and 99 is used elsewhere as a code no partner has.
        partnerCode = table.FieldByName("Partner_Kod")->AsInteger();
        db->ClosePartnerTable(table);

        ASSERT_TRUE(db->OpenMunkszTable(table));
        // M-3 is never booked. ThreeEntriesOfEachKindWriteEveryRow expects its used flag to stay 0
        // while M-1 and M-2 are flagged.
        for (const char *code : {"M-1", "M-2", "M-3"}) {
            TMunkaszam number;
            number.M01 = QString::fromLatin1(code);
            ASSERT_EQ(db->WriteMunkaszam(table, number, true), 0);
        }
        db->CloseMunkszTable(table);

        ASSERT_TRUE(db->OpenAfaTable(table, Year));
        TAfaAdat rate;
        rate.Afaszazalek = 27;
        rate.NEV = QStringLiteral("27%");
        ASSERT_EQ(db->WriteAfa(table, rate, true), 0);
        // The rate's key is read back for Vat and Invoice. UnwritableUsedFlagRefusesTheEntry uses
        // afaKey + 1 as a key with no rate behind it.
        afaKey = table.FieldByName("AFAKEY")->AsInteger();
        db->CloseAfaTable(table);
    }

    // Builds on Cash with the gross as A20. It then adds the VAT column in A11, the 27 rate, the
    // net in A24, the VAT in A26 and the VAT date. The VAT date picks the year of the ANA table
    // the row goes to. AFATIP picks the side: 0 puts the VAT column on the debit of the VAT row,
    // and 1 puts it on the credit.
    TSorAdat Vat(const QString &month, const QString &day, qint16 afatip, const QString &debit,
                 const QString &credit, const QString &vatColumn, double net, double vat,
                 TDateTime vatDate)
    {
        TSorAdat entry = Cash(month, day, debit, credit, net + vat);
        entry.A11 = vatColumn;
        entry.A22 = 27;
        entry.AFAKEY = afaKey;
        entry.A24 = net;
        entry.A26 = vat;
        entry.AFADAT = vatDate;
        entry.AFATIP = afatip;
        return entry;
    }

    TSorAdat Settlement(TSorAdat entry, const QString &reference)
    {
        // The reference in A14 becomes the document number of the partner's open item in nfolyo.
        entry.A14 = reference;
        entry.PKOD = partnerCode;
        entry.PNEV = QStringLiteral("Vevő Kft.");
        return entry;
    }

    // The entry as the user's input row; entry.KULCS takes its key and input stays on it.
    void Record(TSorAdat &entry) { RecordInputRow(input, entry); }

    void AddWorkItem(int inputKey, const QString &number, double net)
    {
        // A work-number item points at the input row through MT00. Post moves it to the voucher
        // number once the entry is posted.
        mTable.Append();
        mTable.FieldByName("MT00")->SetAsInteger(inputKey);
        mTable.FieldByName("MT02")->SetAsString(number);
        mTable.FieldByName("MT08")->SetAsFloat(net);
        // The item's VAT at 27% of its net, so a net of 600 gives 162.
        mTable.FieldByName("AFAERT")->SetAsFloat(net * 0.27);
        mTable.Post();
    }

    // Records the entry (with its work-number items) and posts it as the entry window does.
    TPostingResult Post(TSorAdat &entry, const std::vector<std::pair<QString, double>> &items = {})
    {
        // Record comes first, so that entry.KULCS already holds the input key the items are
        // written under.
        Record(entry);
        for (const auto &[number, net] : items)
            AddWorkItem(entry.KULCS, number, net);
        // The input table goes along so the posted row gets flagged.
        // ThreeEntriesOfEachKindWriteEveryRow later expects TAROLVA to be 1 on every row of 01A.
        return db->PostEntry(mTable, entry, &input);
    }

    // Builds an invoice for the fixture partner, dated April 30 with a second date of March 31.
    // The rate and rate key are set only when a VAT column is given, and are 0 otherwise.
    TSorAdatFolyo Invoice(const QString &kind, const QString &docNo, const QString &booking,
                          const QString &vatColumn, double gross)
    {
        TSorAdatFolyo entry;
        entry.FIOKKOD = 2;
        entry.S02 = kind;
        entry.S06 = docNo;
        entry.S80 = partnerCode;
        entry.S04 = QStringLiteral("Vevő Kft.");
        entry.S05 = Day(Year, 4, 30);
        entry.S07 = gross;
        entry.S08 = vatColumn.isEmpty() ? 0 : 27;
        entry.AFAKEY = vatColumn.isEmpty() ? 0 : afaKey;
        entry.S09 = booking;
        entry.S10 = Day(Year, 3, 31);
        entry.S11 = vatColumn;
        entry.Devtip = QStringLiteral("EUR");
        // The foreign amount at a fixed rate of 400, so a gross of 1270 gives 3.175 EUR.
        entry.Devertek = gross / 400;
        entry.Arfolyam = 400;
        entry.NUSER = 1;
        return entry;
    }

    void RecordInvoice()
    {
        // Leaves the 01F table on a new row with TAROLVA 0. PostFolyoEntry receives that table and
        // is expected to set the flag to 1.
        invoiceInput.Append();
        invoiceInput.FieldByName("TAROLVA")->SetAsInteger(0);
        invoiceInput.Post();
    }

    // Reads every row of a table in stored order through the given reader into a default-made Row.
    // The table is closed again before the rows are returned.
    template<typename Row, typename Read>
    std::vector<Row> Rows(const QString &tableName, Read read)
    {
        TTable table;
        // If the open fails, the failure is logged. Active is then false, the loop never runs and
        // the result is empty.
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        std::vector<Row> rows;
        for (; table.Active() && !table.Eof(); table.Next()) {
            Row row;
            read(table, row);
            rows.push_back(row);
        }
        db->CloseTable(table);
        return rows;
    }

    std::vector<TArchivAdat> ArcRows()
    {
        return Rows<TArchivAdat>(TZKDB::YearTableName(Year, "ARC"),
                                 [&](TTable &t, TArchivAdat &row) { db->ReadArcRow(t, row); });
    }
    // The rows of one voucher: its first row and those that carry its number.
    std::vector<TArchivAdat> VoucherRows(int voucher)
    {
        std::vector<TArchivAdat> rows;
        for (const TArchivAdat &row : ArcRows()) {
            // Rows keep ARC order, so the voucher's first row comes before the rows that carry its
            // number in EGYEZ.
            if (row.AR00 == voucher || row.EGYEZ == voucher)
                rows.push_back(row);
        }
        return rows;
    }
    std::vector<TAFAAnalAdat> AnaRows(int year)
    {
        return Rows<TAFAAnalAdat>(TZKDB::YearTableName(year, "ANA"),
                                  [&](TTable &t, TAFAAnalAdat &row) { db->ReadAnaRow(t, row); });
    }
    std::vector<TFolyoAdat> NfolyoRows()
    {
        return Rows<TFolyoAdat>("nfolyo", [&](TTable &t, TFolyoAdat &row) { db->ReadNfolyoRow(t, row); });
    }
    std::vector<TMunkaszamTetel> MteRows()
    {
        return Rows<TMunkaszamTetel>(TZKDB::YearTableName(Year, "MTE"),
                                     [&](TTable &t, TMunkaszamTetel &row) { db->ReadMteRow(t, row); });
    }
    std::vector<int> Column(const QString &tableName, const QString &field)
    {
        // One integer per row in table order. Comparisons such as {1, 1, 0} depend on that order.
        return Rows<int>(tableName, [&](TTable &t, int &value) { value = t.FieldByName(field)->AsInteger(); });
    }

    // Rows of the table whose stored check character differs from the one of their values.
    int StampMismatches(const QString &tableName, int kind)
    {
        // Each row yields 1 when ComputeBizKod of the given kind differs from the stored BIZKOD,
        // and 0 otherwise. The result counts the 1s.
        const std::vector<int> mismatches = Rows<int>(tableName, [&](TTable &t, int &bad) {
            bad = ComputeBizKod(t, kind) != t.FieldByName("BIZKOD")->AsString() ? 1 : 0;
        });
        return int(std::count(mismatches.begin(), mismatches.end(), 1));
    }

    // Every row of every table of the company, as text: "nothing written" compares it.
    QStringList Books()
    {
        QStringList lines;
        // Sorting the files by name lets two dumps be compared line for line.
        for (const QString &file : QDir(dir).entryList({"*.db"}, QDir::Files, QDir::Name)) {
            // Drops the ".db" ending to get the table name.
            const QString name = file.chopped(3);
            TTable table;
            if (!db->OpenTable(name, QString(), table)) {
                // A table that cannot be opened still leaves a line behind, so it takes part in
                // the comparison.
                lines << name + " nem nyitható meg";
                continue;
            }
            for (; !table.Eof(); table.Next()) {
                // Each row becomes the table name followed by all its fields, joined with '|'.
                QStringList values{name};
                for (int i = 0; i < table.FieldCount(); ++i)
                    values << table.Fields(i)->AsString();
                lines << values.join(QLatin1Char('|'));
            }
            db->CloseTable(table);
        }
        return lines;
    }

    // Filled by AddMasterData with the code of the added partner.
    int partnerCode = 0;
    // Filled by AddMasterData with the key of the 27% rate.
    int afaKey = 0;
    // The MTE table of section 1. AddWorkItem appends to it and PostEntry receives it.
    TTable mTable;
    // The 01A input table of the entries. Record leaves it on the entry's row.
    TTable input;
    // The 01F input table of the invoices.
    TTable invoiceInput;
};

void ExpectArcRow(const TArchivAdat &row, const ArcExpect &expected, int egyez)
{
    // Tags each failure with the row's debit and credit, so the failing row of a multi-row case
    // can be told apart.
    SCOPED_TRACE(expected.AR08.toStdString() + "/" + expected.AR10.toStdString());
    EXPECT_EQ(row.AR03, expected.AR03);
    EXPECT_EQ(row.AR08, expected.AR08);
    EXPECT_EQ(row.AR10, expected.AR10);
    EXPECT_DOUBLE_EQ(row.AR18, expected.AR18);
    // 0 for a voucher's first row. Each later row must carry the voucher number.
    EXPECT_EQ(row.EGYEZ, egyez);
}

TEST_F(PostingTest, VatRowsAndTurnoversFollowTheVatSide)
{
    struct Case
    {
        qint16 afatip;
        const char *month, *debit, *credit, *vat;
        ArcExpect netRow, vatRow;
        std::map<QString, double> turnovers;
        const char *counterColumn;
    };
    // With afatip 0 the VAT row books 466 against the credit column 381, and 381 takes 1000 + 250
    // = 1250. With afatip 1 the VAT row books the debit 381 against 467, and 381 again takes 1250
    // while 911 takes only the net. Columns listed with 0 must stay untouched. The two cases use
    // different months so their turnovers do not mix.
    const Case cases[] = {
        {0, "03", "521", "381", "466", {"0315", "521", "381", 1000}, {"0315", "466", "381", 250},
         {{"521", 1000}, {"466", 250}, {"381", 1250}, {"467", 0}, {"911", 0}}, "521"},
        {1, "04", "381", "911", "467", {"0415", "381", "911", 1000}, {"0415", "381", "467", 250},
         {{"381", 1250}, {"911", 1000}, {"467", 250}, {"466", 0}, {"521", 0}}, "911"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.afatip);
        TSorAdat entry = Vat(c.month, "15", c.afatip, c.debit, c.credit, c.vat, 1000, 250, Day(Year, 3, 15));
        // PostEntry fills entry.EGYEZ with the voucher number, which the checks below look up.
        ASSERT_EQ(Post(entry), TPostingResult::Ok);

        const std::vector<TArchivAdat> rows = VoucherRows(entry.EGYEZ);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].AR00, entry.EGYEZ);
        ExpectArcRow(rows[0], c.netRow, 0);
        ExpectArcRow(rows[1], c.vatRow, entry.EGYEZ);
        for (const auto &[code, value] : c.turnovers)
            EXPECT_DOUBLE_EQ(Turnover(code, QString(c.month).toInt()), value) << code.toStdString();
        const std::vector<TAFAAnalAdat> ana = AnaRows(Year);
        const auto vatRow = std::find_if(ana.begin(), ana.end(),
                                         [&](const TAFAAnalAdat &row) { return row.EGYEZ == entry.EGYEZ; });
        ASSERT_NE(vatRow, ana.end());
        // The ANA row's AFA9 holds the non-VAT side: the debit 521 for afatip 0 and the credit 911
        // for afatip 1.
        EXPECT_EQ(vatRow->AFA9, c.counterColumn);
    }
}

TEST_F(PostingTest, EntryWithoutVatColumnBooksTheGrossOnce)
{
    struct Case
    {
        const char *month, *credit;
        double creditTurnover;
    };
    // One case has credit 381 and one has no credit column at all. Each books the gross of 500 in
    // a single row, and an empty credit leaves 381 at 0.
    for (const Case &c : {Case{"06", "381", 500}, Case{"07", "", 0}}) {
        SCOPED_TRACE(c.month);
        TSorAdat entry = Cash(c.month, "01", "521", c.credit, 500);
        ASSERT_EQ(Post(entry), TPostingResult::Ok);

        const std::vector<TArchivAdat> rows = VoucherRows(entry.EGYEZ);
        ASSERT_EQ(rows.size(), 1u);
        ExpectArcRow(rows[0], {QString(c.month) + "01", "521", c.credit, 500}, 0);
        EXPECT_DOUBLE_EQ(Turnover("521", QString(c.month).toInt()), 500);
        EXPECT_DOUBLE_EQ(Turnover("381", QString(c.month).toInt()), c.creditTurnover);
    }
    // Neither entry has a VAT column, so neither writes an ANA row.
    EXPECT_TRUE(AnaRows(Year).empty());
}

// Every refused entry leaves the books and the entry as they were, whatever the reason.
TEST_F(PostingTest, RefusedEntriesWriteNothing)
{
    using enum TPostingResult;
    struct Case
    {
        const char *name;
        std::function<void(TSorAdat &)> change;
        TPostingResult validation;  // what ValidateEntry answers
        TPostingResult expected;    // what PostEntry answers
    };
    // Codes ending in an extra 9 are not among the columns SetUp adds. Where two faults meet, the
    // expected answer shows which one wins: a missing VAT column beats a missing debit column, and
    // a missing credit column beats an unknown partner. A month of "x3" passes ValidateEntry but
    // PostEntry still refuses it. A previous-year VAT date passes validation but finds no ANA
    // table, since that table is not opened.
    const Case cases[] = {
        {"unknown partner", [](TSorAdat &e) { e.PKOD = 99; }, UnknownPartner, UnknownPartner},
        {"debit column missing", [](TSorAdat &e) { e.A08 = "5219"; }, MissingDebitColumn, MissingDebitColumn},
        {"credit column missing", [](TSorAdat &e) { e.A10 = "3819"; }, MissingCreditColumn, MissingCreditColumn},
        {"VAT column missing", [](TSorAdat &e) { e.A11 = "4669"; }, MissingVatColumn, MissingVatColumn},
        {"debit and VAT column missing", [](TSorAdat &e) { e.A08 = "5219"; e.A11 = "4669"; }, MissingVatColumn,
         MissingVatColumn},
        {"unknown partner and credit column missing", [](TSorAdat &e) { e.PKOD = 99; e.A10 = "3819"; },
         MissingCreditColumn, MissingCreditColumn},
        {"VAT entry without debit column", [](TSorAdat &e) { e.A08 = ""; }, MissingDebitColumn, MissingDebitColumn},
        {"VAT entry without credit column", [](TSorAdat &e) { e.A10 = ""; }, MissingCreditColumn,
         MissingCreditColumn},
        {"opening entry with a reference number", [](TSorAdat &e) { e.A02 = "00"; e.A04 = "00"; }, Failure, Failure},
        {"opening entry with a reference and a missing column",
         [](TSorAdat &e) { e.A02 = "00"; e.A04 = "00"; e.A10 = "3819"; }, MissingCreditColumn, MissingCreditColumn},
        {"a reference on a day the month lacks", [](TSorAdat &e) { e.A04 = "31"; e.A02 = "02"; }, Failure, Failure},
        {"month that is no number", [](TSorAdat &e) { e.A02 = "x3"; e.A14 = ""; }, Ok, Failure},
        {"VAT date in the previous year, which has no ANA table",
         [](TSorAdat &e) { e.AFADAT = Day(Year - 1, 12, 20); }, Ok, NoAnaTable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSorAdat entry = Settlement(Vat("03", "15", 0, "521", "381", "466", 1000, 250, Day(Year, 3, 15)),
                                    "SZ-1");
        // The change goes onto a fresh copy of the same base entry, so the cases do not affect
        // each other.
        c.change(entry);
        Record(entry);
        // A copy taken after Record, so that EGYEZ and KULCS can be checked after the refusal.
        const TSorAdat recorded = entry;
        // Taken before ValidateEntry, so this check also covers the case where validation writes
        // something.
        const QStringList before = Books();
        EXPECT_EQ(db->ValidateEntry(entry, mTable), c.validation);
        EXPECT_EQ(db->PostEntry(mTable, entry, &input), c.expected);
        EXPECT_EQ(Books(), before);
        EXPECT_EQ(entry.EGYEZ, recorded.EGYEZ);
        EXPECT_EQ(entry.KULCS, recorded.KULCS);
    }
}

// A used flag that cannot be written (its table opened read-only) refuses the entry like any
// other failure, so no posted entry refers to a master row that could still be deleted. Each
// entry refers to one flagged row only, so the flags are still unset when its case runs.
TEST_F(PostingTest, UnwritableUsedFlagRefusesTheEntry)
{
    TSorAdat withWorkNumber = Cash("03", "16", "521", "381", 1000);
    // Only this case sets Munksz, so it is the only one that gets a work item at the loop's check.
    withWorkNumber.Munksz = 1;
    struct Case
    {
        const char *name;
        TSorAdat entry;
        // A reference to the table held by db->Posting. Reopening it read-only changes the very
        // table PostEntry writes the flag to.
        TTable &table;
        std::function<bool(TTable &)> open;
    };
    const Case cases[] = {
        {"partner", Settlement(Cash("03", "15", "521", "381", 1000), "SZ-1"), db->Posting.PartnerTable,
         [&](TTable &t) { return db->OpenPartnerTable(t); }},
        {"work number", withWorkNumber, db->Posting.MunkszTable, [&](TTable &t) { return db->OpenMunkszTable(t); }},
        {"VAT rate", Vat("03", "17", 0, "521", "381", "466", 1000, 250, Day(Year, 3, 17)), db->Posting.AftTable,
         [&](TTable &t) { return db->OpenAfaTable(t, Year); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSorAdat entry = c.entry;
        Record(entry);
        if (entry.Munksz == 1)
            AddWorkItem(entry.KULCS, QStringLiteral("M-1"), 1000);
        // The table is closed before its read-only mode changes, and then reopened through the
        // case's own opener.
        c.table.Close();
        c.table.SetReadOnly(true);
        ASSERT_TRUE(c.open(c.table));
        const QStringList before = Books();
        // Validation does not look at whether the flag can be written, so the entry passes and
        // only the posting fails.
        EXPECT_EQ(db->ValidateEntry(entry, mTable), TPostingResult::Ok);
        EXPECT_EQ(db->PostEntry(mTable, entry, &input), TPostingResult::Failure);
        EXPECT_EQ(Books(), before);
        EXPECT_EQ(entry.EGYEZ, c.entry.EGYEZ);

        // Reopened writable, the same entry posts. Its master row stays flagged, which the checks
        // after the loop rely on.
        c.table.Close();
        c.table.SetReadOnly(false);
        ASSERT_TRUE(c.open(c.table));
        EXPECT_EQ(db->PostEntry(mTable, entry, &input), TPostingResult::Ok);
    }
    EXPECT_TRUE(db->FindPartner(db->Posting.PartnerTable, partnerCode) && db->IsPartnerUsed(db->Posting.PartnerTable));
    EXPECT_TRUE(db->Posting.MunkszTable.FindKey({"M-1"}) && db->IsMunkaszamUsed(db->Posting.MunkszTable));
    // The year's rate table has one row, and its Hasznalt flag is now 1.
    EXPECT_EQ(Column(TZKDB::AftTableName(Year), "Hasznalt"), std::vector<int>{1});

    // A rate deleted since the entry was recorded has no flag left to keep.
    TSorAdat deletedRate = Vat("03", "18", 0, "521", "381", "466", 1000, 250, Day(Year, 3, 18));
    deletedRate.AFAKEY = afaKey + 1;
    // A key with no rate behind it does not stop the posting.
    EXPECT_EQ(Post(deletedRate), TPostingResult::Ok);
}

TEST_F(PostingTest, WorkNumberItemsMayAddUpToTheEntryAmount)
{
    using enum TPostingResult;
    using Items = std::vector<std::pair<QString, double>>;
    struct Case
    {
        const char *name;
        bool vat;
        double amount;  // the net beside a VAT column, else the gross
        Items items;
        TPostingResult expected;
    };
    // Items are weighed against the net when a VAT column is given, and against the gross
    // otherwise. In binary floating point 0.1 + 1.1 is 1.2000000000000002, a little over 1.2, yet
    // that case must pass. 601 + 400 = 1001 is one over 1000. When an unknown number and an
    // overrun meet, the overrun wins. Negative entries need items of their own sign that stay
    // within the amount: -3000.01 is refused. The last case adds up to exactly 3000 and is still
    // refused.
    const Case cases[] = {
        {"net split exactly", true, 1000, {{"M-1", 600}, {"M-2", 400}}, Ok},
        {"gross split exactly", false, 1250, {{"M-1", 1000}, {"M-2", 250}}, Ok},
        {"fillér split whose binary sum is over", false, 1.2, {{"M-1", 0.1}, {"M-2", 1.1}}, Ok},
        {"one unit over the net", true, 1000, {{"M-1", 601}, {"M-2", 400}}, WorkItemsOverAmount},
        {"no items", true, 1000, {}, Ok},
        {"unknown work number", true, 1000, {{"M-1", 600}, {"M-9", 400}}, UnknownWorkNumber},
        {"unknown work number and over", true, 1000, {{"M-9", 600}, {"M-2", 401}}, WorkItemsOverAmount},
        {"negative entry, one item of its own sign", false, -3000, {{"M-1", -1000}}, Ok},
        {"negative entry split exactly", false, -3000, {{"M-1", -2000}, {"M-2", -1000}}, Ok},
        {"negative entry, items beyond it", false, -3000, {{"M-1", -2000}, {"M-2", -1000.01}}, WorkItemsOverAmount},
        {"negative entry, an item of the other sign", false, -3000, {{"M-1", 1000}}, WorkItemsOverAmount},
        {"positive entry, an item of the other sign", false, 3000, {{"M-1", 4000}, {"M-2", -1000}},
         WorkItemsOverAmount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSorAdat entry = c.vat ? Vat("03", "15", 0, "521", "381", "466", c.amount, 250, Day(Year, 3, 15))
                               : Cash("03", "15", "521", "381", c.amount);
        entry.Munksz = 1;
        // Counts the year's MTE rows before the posting. A refused case must add none of its
        // items.
        const size_t mteRows = MteRows().size();
        EXPECT_EQ(Post(entry, c.items), c.expected);
        EXPECT_EQ(MteRows().size(), mteRows + (c.expected == Ok ? c.items.size() : 0));
    }
}

TEST_F(PostingTest, VatDateFarFromTheOpenYearGivesNoAnaRow)
{
    // A VAT date two years back: the posting still succeeds with both journal rows.
    TSorAdat entry = Vat("03", "15", 0, "521", "381", "466", 1000, 250, Day(Year - 2, 6, 1));
    ASSERT_EQ(Post(entry), TPostingResult::Ok);
    EXPECT_EQ(ArcRows().size(), 2u);
    EXPECT_TRUE(AnaRows(Year).empty());
    EXPECT_TRUE(AnaRows(Year + 1).empty());
    // No ANA row is written for this entry, and the rate's used flag stays 0.
    EXPECT_EQ(Column(TZKDB::AftTableName(Year), "Hasznalt"), std::vector<int>{0});
}

TEST_F(PostingTest, NextYearWithoutAnaTableIsRefusedLikeThePreviousYear)
{
    // The tables are closed before the next year's ANA file is deleted, and reopened without it.
    CloseTables();
    ASSERT_TRUE(QFile::remove(dir + "/" + TZKDB::YearTableName(Year + 1, "ANA") + ".db"));
    OpenTables();
    // A December entry whose VAT date falls in January of the next year. Its ANA row would go to
    // the deleted table.
    TSorAdat entry = Vat("12", "20", 0, "521", "381", "466", 1000, 250, Day(Year + 1, 1, 5));
    Record(entry);
    const QStringList before = Books();
    EXPECT_EQ(db->PostEntry(mTable, entry, &input), TPostingResult::NoAnaTable);
    EXPECT_EQ(Books(), before);
}

// The VAT row fails after the journal rows are written: they go as well.
TEST_F(PostingTest, FailureAfterTheFirstRowsLeavesNothing)
{
    // Without the year's ANA table, the VAT row is the step that fails.
    CloseTables();
    ASSERT_TRUE(QFile::remove(dir + "/" + TZKDB::YearTableName(Year, "ANA") + ".db"));
    OpenTables();
    TSorAdat entry = Vat("03", "15", 0, "521", "381", "466", 1000, 250, Day(Year, 3, 15));
    Record(entry);
    const QStringList before = Books();
    EXPECT_EQ(db->PostEntry(mTable, entry, &input), TPostingResult::Failure);
    EXPECT_EQ(Books(), before);
    // EGYEZ is still 0 after the failure, so the caller is not left with a voucher number.
    EXPECT_EQ(entry.EGYEZ, 0);

    // A cash entry needs no ANA row, so it posts. The single ARC row left shows the earlier
    // journal rows were taken back.
    TSorAdat cash = Cash("03", "16", "521", "381", 100);
    EXPECT_EQ(Post(cash), TPostingResult::Ok);
    EXPECT_EQ(ArcRows().size(), 1u);
}

// A work-number item already stored under the coming voucher number makes its writer answer 1
// after the journal rows, the settlement item and the other item are written.
TEST_F(PostingTest, NonZeroWriterSumRollsBack)
{
    // Relies on the first posting of a fresh company getting voucher number 1.
    const int nextVoucher = 1;
    TMunkaszamTetel existing;
    existing.MT00 = nextVoucher;
    existing.MT02 = QStringLiteral("M-2");
    // Written straight into the posting set's MTE table, so moving M-2 to voucher 1 collides with
    // this row.
    ASSERT_EQ(db->WriteMteRow(db->Posting.MteTable, existing, true), 0);
    TSorAdat entry = Settlement(Vat("03", "15", 0, "521", "381", "466", 1000, 250, Day(Year, 3, 15)),
                                "SZ-1");
    entry.Munksz = 1;
    Record(entry);
    AddWorkItem(entry.KULCS, QStringLiteral("M-1"), 600);
    AddWorkItem(entry.KULCS, QStringLiteral("M-2"), 400);
    const int inputKey = entry.KULCS;
    const QStringList before = Books();
    EXPECT_EQ(db->PostEntry(mTable, entry, &input), WritersResult(1));
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(entry.EGYEZ, 0);
    // KULCS keeps the input key rather than being switched to the voucher number.
    EXPECT_EQ(entry.KULCS, inputKey);
}

TEST_F(PostingTest, ThreeEntriesOfEachKindWriteEveryRow)
{
    // Three cash entries, three VAT entries and three settlements. Entry 5 is a December entry
    // with a VAT date in January of the next year, and entry 7 is a VAT settlement.
    std::vector<TSorAdat> entries{
        Cash("01", "10", "521", "381", 100),
        Cash("02", "11", "381", "911", 200),
        Cash("02", "12", "521", "381", 300),
        Vat("03", "05", 0, "521", "381", "466", 1000, 270, Day(Year, 3, 5)),
        Vat("03", "20", 1, "381", "911", "467", 2000, 540, Day(Year, 3, 20)),
        Vat("12", "28", 0, "521", "384", "466", 500, 135, Day(Year + 1, 1, 10)),
        Settlement(Cash("04", "05", "384", "311", 1000), "V-1"),
        Settlement(Vat("05", "06", 0, "454", "384", "466", 800, 216, Day(Year, 5, 6)), "S-7"),
        Settlement(Cash("05", "31", "384", "311", 50), "V-2"),
    };
    // The split entry's input key differs from its voucher number.
    entries[4].Munksz = 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        // 1200 + 800 = 2000, exactly the net of entry 4.
        const auto items = i == 4 ? std::vector<std::pair<QString, double>>{{"M-1", 1200}, {"M-2", 800}}
                                  : std::vector<std::pair<QString, double>>{};
        ASSERT_EQ(Post(entries[i], items), TPostingResult::Ok);
    }
    // The invoices reuse the settlements' document numbers. Their gross amounts are net plus VAT:
    // 1000 + 270 = 1270 and 800 + 216 = 1016.
    const std::vector<TSorAdatFolyo> invoices{
        Invoice("V", "V-1", "911", "467", 1270),
        Invoice("S", "S-7", "521", "466", 1016),
        Invoice("V", "V-2", "911", "", 50),
    };
    TTable nfolyo, partner, nap;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    ASSERT_TRUE(db->OpenPartnerTable(partner));
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    for (const TSorAdatFolyo &invoice : invoices) {
        RecordInvoice();
        ASSERT_EQ(db->PostFolyoEntry(nfolyo, invoice, partner, nap, &invoiceInput), TPostingResult::Ok);
    }
    db->CloseTable(nfolyo);
    db->CloseTable(partner);
    db->CloseTable(nap);

    // The journal: one row per entry without VAT, two per VAT entry, linked to the voucher.
    const std::vector<std::pair<size_t, ArcExpect>> expectedArc{
        {0, {"0110", "521", "381", 100}},  {1, {"0211", "381", "911", 200}},
        {2, {"0212", "521", "381", 300}},  {3, {"0305", "521", "381", 1000}},
        {3, {"0305", "466", "381", 270}},  {4, {"0320", "381", "911", 2000}},
        {4, {"0320", "381", "467", 540}},  {5, {"1228", "521", "384", 500}},
        {5, {"1228", "466", "384", 135}},  {6, {"0405", "384", "311", 1000}},
        {7, {"0506", "454", "384", 800}},  {7, {"0506", "466", "384", 216}},
        {8, {"0531", "384", "311", 50}},
    };
    const std::vector<TArchivAdat> arc = ArcRows();
    ASSERT_EQ(arc.size(), expectedArc.size());
    for (size_t i = 0; i < arc.size(); ++i) {
        const TSorAdat &entry = entries[expectedArc[i].first];
        // The row that carries the voucher number in AR00 is the first one and has EGYEZ 0.
        const bool first = arc[i].AR00 == entry.EGYEZ;
        ExpectArcRow(arc[i], expectedArc[i].second, first ? 0 : entry.EGYEZ);
        EXPECT_EQ(arc[i].AR14, entry.A12);
        EXPECT_EQ(arc[i].HIV, entry.A14);
        EXPECT_EQ(arc[i].PKOD, entry.PKOD);
        // KUSER comes from NUSER, which Cash sets to 1.
        EXPECT_EQ(arc[i].KUSER, 1);
    }
    EXPECT_EQ(StampMismatches(TZKDB::YearTableName(Year, "ARC"), ArcRowKind), 0);

    // VAT analytics in the table of the VAT date's year, always of the open year's postings.
    const std::vector<TAFAAnalAdat> ana = AnaRows(Year);
    ASSERT_EQ(ana.size(), 3u);
    const struct
    {
        const char *afa1, *afa3, *afa9;
        double net, vat;
        size_t entry;
    } expectedAna[] = {{"0305", "466", "521", 1000, 270, 3},
                       {"0320", "467", "911", 2000, 540, 4},
                       {"0506", "466", "454", 800, 216, 7}};
    for (size_t i = 0; i < ana.size(); ++i) {
        EXPECT_EQ(ana[i].AFA1, expectedAna[i].afa1);
        EXPECT_EQ(ana[i].EGYEZ, entries[expectedAna[i].entry].EGYEZ);
        EXPECT_EQ(ana[i].EV, Year);
        EXPECT_EQ(ana[i].AFA3, expectedAna[i].afa3);
        EXPECT_EQ(ana[i].AFA9, expectedAna[i].afa9);
        EXPECT_DOUBLE_EQ(ana[i].AFA5, expectedAna[i].net);
        EXPECT_DOUBLE_EQ(ana[i].AFA7, expectedAna[i].vat);
        EXPECT_DOUBLE_EQ(ana[i].AFA8, expectedAna[i].net + expectedAna[i].vat);
        EXPECT_EQ(ana[i].AFAKEY, afaKey);
    }
    const std::vector<TAFAAnalAdat> nextAna = AnaRows(Year + 1);
    ASSERT_EQ(nextAna.size(), 1u);
    // AFA1 follows the VAT date (January 10), not the entry's day "1228". EV still holds the
    // posting year.
    EXPECT_EQ(nextAna[0].AFA1, "0110");
    EXPECT_EQ(nextAna[0].EGYEZ, entries[5].EGYEZ);
    EXPECT_EQ(nextAna[0].EV, Year);
    EXPECT_EQ(StampMismatches(TZKDB::YearTableName(Year, "ANA"), AnaRowKind), 0);
    EXPECT_EQ(StampMismatches(TZKDB::YearTableName(Year + 1, "ANA"), AnaRowKind), 0);
    // Only the one rate exists, and it is flagged.
    EXPECT_EQ(Column(TZKDB::AftTableName(Year), "Hasznalt"), std::vector<int>{1});

    // Partner open items: three settlements, then the three invoices.
    const std::vector<TFolyoAdat> items = NfolyoRows();
    ASSERT_EQ(items.size(), 6u);
    const struct
    {
        const char *f02, *f03, *f08, *f10;
        double amount;
        TDateTime due;
        int egyez;
    } expectedItems[] = {
        {"V-1", "Z", "", "", 1000, Day(Year, 4, 5), entries[6].EGYEZ},
        {"S-7", "Z", "", "466", 1016, Day(Year, 5, 6), entries[7].EGYEZ},
        {"V-2", "Z", "", "", 50, Day(Year, 5, 31), entries[8].EGYEZ},
        {"V-1", "V", "467", "911", 1270, Day(Year, 4, 30), 0},
        {"S-7", "S", "466", "521", 1016, Day(Year, 4, 30), 0},
        {"V-2", "V", "", "911", 50, Day(Year, 4, 30), 0},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].F02, expectedItems[i].f02);
        EXPECT_EQ(items[i].F03, expectedItems[i].f03);
        EXPECT_EQ(items[i].F08, expectedItems[i].f08);
        EXPECT_EQ(items[i].F10, expectedItems[i].f10);
        EXPECT_DOUBLE_EQ(items[i].F06, expectedItems[i].amount);
        EXPECT_DOUBLE_EQ(items[i].F05, expectedItems[i].due);
        EXPECT_EQ(items[i].EGYEZ, expectedItems[i].egyez);
        EXPECT_EQ(items[i].PKOD, partnerCode);
        EXPECT_EQ(items[i].EVSZAM, Year);
        EXPECT_EQ(items[i].KIPONT, 0);
    }
    // F09, DNEM and DARF come from the invoice's S10, Devtip and Arfolyam.
    EXPECT_DOUBLE_EQ(items[3].F09, Day(Year, 3, 31));
    EXPECT_EQ(items[3].DNEM, "EUR");
    EXPECT_DOUBLE_EQ(items[3].DARF, 400);
    EXPECT_EQ(StampMismatches("nfolyo", NfolyoRowKind), 0);

    // The split moved to the voucher number; only the numbers used are flagged.
    const std::vector<TMunkaszamTetel> mte = MteRows();
    ASSERT_EQ(mte.size(), 2u);
    EXPECT_EQ(mte[0].MT00, entries[4].EGYEZ);
    EXPECT_EQ(mte[0].MT02, "M-1");
    EXPECT_DOUBLE_EQ(mte[0].MT08, 1200);
    EXPECT_EQ(mte[1].MT00, entries[4].EGYEZ);
    EXPECT_EQ(mte[1].MT02, "M-2");
    EXPECT_DOUBLE_EQ(mte[1].MT08, 800);
    // M-1 and M-2 are flagged, and M-3 is not.
    EXPECT_EQ(Column("munksz", "Munkaszam_Hasznalt"), (std::vector<int>{1, 1, 0}));
    // Both partner rows read 1, in table order.
    EXPECT_EQ(Column("partner", "Partner_Hasznalt"), (std::vector<int>{1, 1}));

    // The SAV copies, keyed as the entries report, and every input row flagged posted.
    TTable sav;
    ASSERT_TRUE(db->OpenSavTable(sav, Year));
    EXPECT_EQ(sav.RecordCount(), int(entries.size()));
    for (const TSorAdat &entry : entries) {
        // Looked up by section and by the KULCS each entry holds after posting.
        ASSERT_TRUE(sav.FindKey({entry.FIOKKOD, entry.KULCS}));
        EXPECT_EQ(sav.FieldByName("EGYEZ")->AsInteger(), entry.EGYEZ);
        EXPECT_EQ(sav.FieldByName("A08")->AsString(), entry.A08);
        EXPECT_EQ(sav.FieldByName("A11")->AsString(), entry.A11);
        EXPECT_EQ(sav.FieldByName("A14")->AsString(), entry.A14);
        EXPECT_DOUBLE_EQ(sav.FieldByName("A20")->AsFloat(), entry.A20);
        EXPECT_EQ(sav.FieldByName("Munksz")->AsInteger(), entry.Munksz);
    }
    db->CloseSavTable(sav);
    EXPECT_EQ(Column(TZKDB::YearTableName(Year, "01A"), "TAROLVA"), std::vector<int>(entries.size(), 1));
    EXPECT_EQ(Column(TZKDB::YearTableName(Year, "01F"), "TAROLVA"), std::vector<int>(invoices.size(), 1));

    // Turnovers by hand: both columns of every journal row, in the entry's month.
    const std::map<std::pair<QString, int>, double> expectedTurnovers{
        {{"521", 1}, 100},  {{"381", 1}, 100},
        {{"381", 2}, 500},  {{"911", 2}, 200},  {{"521", 2}, 300},
        {{"381", 3}, 3810}, {{"521", 3}, 1000}, {{"466", 3}, 270}, {{"911", 3}, 2000}, {{"467", 3}, 540},
        {{"384", 4}, 1000}, {{"311", 4}, 1000},
        {{"384", 5}, 1066}, {{"311", 5}, 50},   {{"454", 5}, 800}, {{"466", 5}, 216},
        {{"521", 12}, 500}, {{"466", 12}, 135}, {{"384", 12}, 635},
    };
    for (const char *code : {"311", "381", "384", "454", "466", "467", "521", "911"}) {
        // Months 0 to 14 are all checked. Any pair not in the map must be 0, so stray bookings
        // show up.
        for (int month = 0; month <= 14; ++month) {
            const auto found = expectedTurnovers.find({QString(code), month});
            const double expected = found == expectedTurnovers.end() ? 0 : found->second;
            EXPECT_DOUBLE_EQ(Turnover(code, month), expected) << code << " GY" << month;
        }
    }
}

TEST_F(PostingTest, InvoiceChecksWriteNothing)
{
    TTable nfolyo, partner, nap;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    ASSERT_TRUE(db->OpenPartnerTable(partner));
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    // The index is set before the cases run. After each case it must still be "Nevindex", even
    // when the invoice is refused.
    partner.SetIndexName("Nevindex");
    enum class PartnerTable { Open, ReadOnly, Closed };
    struct Case
    {
        const char *name;
        std::function<void(TSorAdatFolyo &)> change;
        PartnerTable partnerTable;
        TPostingResult expected;
    };
    using enum TPostingResult;
    // S09 is checked as the debit column and S11 as the credit column. A missing VAT column beats
    // an unknown partner. With the partner table closed, a missing booking column is still
    // reported as such, not as a failure. The cases share one partner table, so the closed cases
    // come last because nothing reopens it.
    const Case cases[] = {
        {"unknown partner", [](TSorAdatFolyo &e) { e.S80 = 99; }, PartnerTable::Open, UnknownPartner},
        {"booking column missing", [](TSorAdatFolyo &e) { e.S09 = "9119"; }, PartnerTable::Open, MissingDebitColumn},
        {"VAT column missing", [](TSorAdatFolyo &e) { e.S11 = "4679"; }, PartnerTable::Open, MissingCreditColumn},
        {"unknown partner and VAT column missing", [](TSorAdatFolyo &e) { e.S80 = 99; e.S11 = "4679"; },
         PartnerTable::Open, MissingCreditColumn},
        {"partner's used flag not writable", [](TSorAdatFolyo &) {}, PartnerTable::ReadOnly, Failure},
        {"partner table closed", [](TSorAdatFolyo &e) { e.S80 = 0; }, PartnerTable::Closed, Failure},
        {"partner table closed, booking column missing", [](TSorAdatFolyo &e) { e.S80 = 0; e.S09 = "9119"; },
         PartnerTable::Closed, MissingDebitColumn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSorAdatFolyo invoice = Invoice("V", "V-1", "911", "467", 1270);
        c.change(invoice);
        RecordInvoice();
        if (c.partnerTable == PartnerTable::ReadOnly) {
            // Reopening resets the index name, so it is set again afterwards. Later cases see this
            // read-only table.
            partner.Close();
            partner.SetReadOnly(true);
            ASSERT_TRUE(db->OpenPartnerTable(partner));
            partner.SetIndexName("Nevindex");
        }
        if (c.partnerTable == PartnerTable::Closed)
            db->CloseTable(partner);
        const QStringList before = Books();
        EXPECT_EQ(db->PostFolyoEntry(nfolyo, invoice, partner, nap, &invoiceInput), c.expected);
        EXPECT_EQ(Books(), before);
        EXPECT_EQ(partner.IndexName(), "Nevindex");
    }
    // The partner table is not closed here, because the last case has already closed it.
    db->CloseTable(nfolyo);
    db->CloseTable(nap);
}

TEST_F(PostingTest, PostingSetOpensWholeOrReportsTheGap)
{
    // The fixture's set is closed first, so the next open starts from nothing.
    CloseTables();
    EXPECT_FALSE(db->OpenPostingTables(Year + 1));
    // After a failed open, ARC and SAV are not active, so none of the set stays open.
    db->ClosePostingTables();
    EXPECT_FALSE(db->Posting.ArcTable.Active());
    EXPECT_FALSE(db->Posting.SavTable.Active());
    OpenTables();
    // The open year's set includes the next year's ANA table but not the previous year's. This is
    // why a previous-year VAT date gets NoAnaTable.
    EXPECT_TRUE(db->Posting.AnaNextTable.Active());
    EXPECT_FALSE(db->Posting.AnaPrevTable.Active());
}

// Another program instance posts inside a transaction of its own and dies before committing.
TEST_F(PostingTest, CrashBeforeCommitLeavesTheBooksAsBefore)
{
    TSorAdat entry = Settlement(Vat("03", "15", 0, "521", "381", "466", 1000, 270, Day(Year, 3, 15)),
                                "SZ-1");
    entry.Munksz = 1;
    Record(entry);
    AddWorkItem(entry.KULCS, QStringLiteral("M-1"), 600);
    AddWorkItem(entry.KULCS, QStringLiteral("M-2"), 400);
    const QStringList before = Books();

    // The peer gets the company directory, the year and "1".
    const QStringList arguments{dir, QString::number(Year), QStringLiteral("1")};
    QProcess killed;
    killed.start(QStringLiteral(POSTINGPEER), arguments);
    // Waits up to 20 seconds for the peer's first line. It must read "posted 0" before the peer is
    // killed.
    ASSERT_TRUE(killed.waitForReadyRead(20000));
    EXPECT_EQ(killed.readLine().trimmed(), "posted 0");
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    // The killed, uncommitted run must leave every table as it was.
    EXPECT_EQ(Books(), before);

    // The same run committed does post: the killed one had written everything.
    QProcess committed;
    committed.start(QStringLiteral(POSTINGPEER), arguments);
    ASSERT_TRUE(committed.waitForReadyRead(20000));
    EXPECT_EQ(committed.readLine().trimmed(), "posted 0");
    // Sends "commit" on standard input and closes it. The peer must then exit with code 0.
    committed.write("commit\n");
    committed.closeWriteChannel();
    ASSERT_TRUE(committed.waitForFinished(10000));
    EXPECT_EQ(committed.exitCode(), 0);
    // Two journal rows, one ANA row, one settlement item and both work items. 381 takes the gross
    // of 1000 + 270 = 1270 in March.
    EXPECT_EQ(ArcRows().size(), 2u);
    EXPECT_EQ(AnaRows(Year).size(), 1u);
    EXPECT_EQ(NfolyoRows().size(), 1u);
    EXPECT_EQ(MteRows().size(), 2u);
    EXPECT_DOUBLE_EQ(Turnover("381", 3), 1270);
    // The single input row is flagged as posted.
    EXPECT_EQ(Column(TZKDB::YearTableName(Year, "01A"), "TAROLVA"), std::vector<int>{1});
}

} // namespace

/*
 * Drives TTextLoad over fixed-width hand-over files that File builds from TLine values, and checks
 * what lands in the entry tables' cash/bank table Arc and invoice table Fo. Each load runs against
 * a year with every period open but one and work numbers off. The fixture opens the entry tables
 * once per test, reads loaded rows back through EntryRows, and keeps the load's messages to
 * compare. The tests cover whole-file rejection, per-line refusal, the separator taken from the
 * first line, the fields each row gets, code page 852 input, and taking everything back when a
 * write fails.
 */
#include "handoverfile.h"
#include "journalfixture.h"

#include "database/records/afaadat.h"
#include "database/records/partner.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "journal/entry/entryrows.h"
#include "journal/textload/textload.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/tablefile.h"

#include <QByteArrayList>
#include <QDate>

namespace {

using namespace HandOver;

class TextLoadTest : public HandOverBook
{
protected:
    void SetUp() override
    {
        HandOverBook::SetUp();
        entryTables = std::make_unique<TEntryTables>(*db);
        // The entry tables are opened for the Entry tag, the year and user 1; every Load hands
        // their lookups and input tables to a new TTextLoad.
        ASSERT_TRUE(entryTables->Open(TEntryTag::Entry, Year, 1));
    }

    void TearDown() override
    {
        // Released before the base teardown runs, the reverse of the order SetUp built them in.
        entryTables.reset();
        HandOverBook::TearDown();
    }

    TTextLoad::TOutcome Load(const QByteArray &content, TTextLoad::TOptions options = {})
    {
        TTextLoad::TYear year;
        year.Year = Year;
        year.PeriodOpen.fill(1);
        // Period 4 stays closed, which the closed-month case reaches with an April date.
        year.PeriodOpen[4] = 0;
        year.WorkNumberMode = WorkNumberModes::None;
        // The load writes into the same Arc and Fo tables the fixture reads, and checks columns,
        // partners and VAT rates against the entry tables' lookups.
        TTextLoad load(*db, {entryTables->LookupColumns(), entryTables->Partners(), entryTables->VatRates(), entryTables->Arc, entryTables->Fo}, year);
        const TTextLoad::TOutcome outcome = load.Load(content, options);
        // The messages are copied before the load object goes out of scope.
        messagesOfLoad = load.Messages();
        // Refresh lets the fixture's tables see the rows the load wrote before CashRows or
        // InvoiceRows walk them.
        entryTables->Arc.Refresh();
        entryTables->Fo.Refresh();
        return outcome;
    }

    QList<TSorAdat> CashRows()
    {
        QList<TSorAdat> rows;
        for (entryTables->Arc.First(); !entryTables->Arc.Eof(); entryTables->Arc.Next()) {
            // Each row is appended empty and then filled in place by ReadSorAdat.
            rows.append(TSorAdat{});
            EntryRows::ReadSorAdat(entryTables->Arc, TEntryTag::Entry, rows.last());
        }
        return rows;
    }

    QList<TSorAdatFolyo> InvoiceRows()
    {
        QList<TSorAdatFolyo> rows;
        for (entryTables->Fo.First(); !entryTables->Fo.Eof(); entryTables->Fo.Next()) {
            rows.append(TSorAdatFolyo{});
            EntryRows::ReadSorAdatFolyo(entryTables->Fo, rows.last());
        }
        return rows;
    }

    std::unique_ptr<TEntryTables> entryTables;
    QStringList messagesOfLoad;
};

// A default line with only the gross text set; the first line's gross puts its separator in column
// 110.
TLine WithGross(const QString &gross)
{
    TLine line;
    line.Gross = gross;
    return line;
}

// A line with a reference document and a partner name; whether an unknown partner is refused or
// added depends on the load's first option.
TLine WithReference(const QString &partner)
{
    TLine line;
    line.Reference = QStringLiteral("SZ-9");
    line.Partner = partner;
    return line;
}

} // namespace

// Each file is checked whole; only a clean one is written, and every message names its line.
TEST_F(TextLoadTest, OnlyACleanFileIsWritten)
{
    using O = TTextLoad::TOutcome;
    // The bad-file message, expected together with the specific reason a file fails as a whole.
    const QString bad = QStringLiteral("Hibás feladási fájl!");
    TLine shortLine;
    // A line one character short of the 145 the cut-line test still accepts.
    shortLine.Length = 144;
    TLine unbalanced;
    unbalanced.Vat = QStringLiteral("467");
    unbalanced.Side = QStringLiteral("K");
    unbalanced.Partner = QStringLiteral("Alfa Kft.");
    unbalanced.Gross = QStringLiteral("127,00");
    unbalanced.Base = QStringLiteral("100,00");
    // 100,00 + 26,99 = 126,99, one fillér short of the 127,00 gross, so the line is refused.
    unbalanced.VatAmount = QStringLiteral("26,99");
    unbalanced.Percent = QStringLiteral("27");
    TLine badDate;
    badDate.Date = QStringLiteral("20240230");
    TLine closedMonth;
    // An April date falls in the period Load keeps closed.
    closedMonth.Date = QStringLiteral("20240410");
    TLine otherYear;
    // A date outside the loaded year.
    otherYear.Date = QStringLiteral("20230310");
    TLine badColumns;
    // Both columns are expected to be refused: the debit as not postable, the credit as missing
    // from the table.
    badColumns.Debit = QStringLiteral("999");
    badColumns.Credit = QStringLiteral("123");
    TLine sameColumns;
    sameColumns.Credit = QStringLiteral("381");
    TLine invoiceWithoutDue;
    invoiceWithoutDue.Kind = QStringLiteral("V");
    TLine unknownRate;
    unknownRate.Percent = QStringLiteral("18");
    struct Case
    {
        const char *name;
        QByteArray file;
        // The load's first option: partners missing from the table are added instead of the line
        // being refused.
        bool addPartners;
        O outcome;
        QStringList messages;
        // Cash rows expected in Arc after the load.
        int cashRows;
    };
    // BadFile cases fail on the file's form with the bad-file message, Refused cases list every
    // line's messages and write nothing, and Loaded cases write one row per line.
    const QList<Case> cases = {
        {"decimal point", File({WithGross("100.50"), WithGross("2.25")}), false, O::Loaded, {}, 2},
        {"LF line ends", File({TLine{}, TLine{}}, "\n"), false, O::Loaded, {}, 2},
        {"no line end after the last line", File({TLine{}, TLine{}}).chopped(2), false, O::Loaded, {}, 2},
        {"digit in column 110", File({WithGross("10050"), TLine{}}), false, O::BadFile,
         {bad, "A tizedesjel az első sor 110. oszlopában csak \".\" vagy \",\" lehet!"}, 0},
        {"blank in column 110", File({WithGross("1"), TLine{}}), false, O::BadFile,
         {bad, "A tizedesjel az első sor 110. oszlopában csak \".\" vagy \",\" lehet!"}, 0},
        {"line of 144 characters", File({TLine{}, shortLine}), false, O::BadFile, {"Rövid sor a(z)2. sorban", bad}, 0},
        {"blank line inside", File({TLine{}}) + "\r\n" + File({TLine{}}), false, O::BadFile,
         {"Rövid sor a(z)2. sorban", bad}, 0},
        {"binary file", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10).repeated(20), false, O::BadFile,
         {bad, "A tizedesjel az első sor 110. oszlopában csak \".\" vagy \",\" lehet!"}, 0},
        {"thousands blank and two separators", File({TLine{}, WithGross("1 234,50"), WithGross("12,3,4")}), false,
         O::Refused, {"Hibás szám a(z)2. sorban", "Hibás szám a(z)3. sorban"}, 0},
        {"missing partner without the option", File({TLine{}, WithReference("Béta Bt.")}), false, O::Refused,
         {"A partner nem található a törzsben a(z)2. sorban"}, 0},
        {"missing partner with the option", File({TLine{}, WithReference("Béta Bt."), WithReference("Béta Bt.")}), true,
         O::Loaded, {}, 3},
        {"VAT to the fillér", File({unbalanced}), false, O::Refused,
         {"Az alap és az áfa összege nem egyenlő a bruttó értékkel  a(z)1. sorban"}, 0},
        {"date that is no day", File({badDate}), false, O::Refused,
         {"Hibás dátum a(z)1. sorban", "Az könyvelés dátumának kitöltése kötelező a(z)1. sorban"}, 0},
        {"closed month and other year", File({closedMonth, otherYear}), false, O::Refused,
         {"A hónap nem könyvelhető a(z)1. sorban", "Az év nincs megnyitva a(z)2. sorban"}, 0},
        {"columns", File({badColumns, sameColumns}), false, O::Refused,
         {"A tartozik oszlop nem könyvelhető vagy nem tartozik oszlop a törzsben a(z)1. sorban",
          "A követel oszlop nem létezik a törzsben a(z)1. sorban",
          "A követel oszlop nem könyvelhető vagy nem követel oszlop a törzsben a(z)2. sorban",
          "Az oszlopoknak különbözőeknek kell lennie a(z)2. sorban"}, 0},
        {"invoice without due date, unknown rate", File({invoiceWithoutDue, unknownRate}), false, O::Refused,
         {"Az esedékesség keltét kötelező kitölteni a(z)1. sorban", "Az áfakulcs nem található a törzsben a(z)2. sorban"}, 0},
        {"undefined byte", File({TLine{}}).replace("B-1", "B\x81" "1"), false, O::Refused,
         {"A tárolható karakterek között nem szereplő karakter a(z)1. sorban"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Partners are counted before each case, so only the rows of that load are compared.
        const int partners = RowCount(QStringLiteral("partner"));
        // The second option is the DOS code page conversion, off in every case here.
        EXPECT_EQ(Load(c.file, {c.addPartners, false}), c.outcome);
        EXPECT_EQ(messagesOfLoad, c.messages);
        EXPECT_EQ(CashRows().size(), c.cashRows);
        // Only a loaded file with the option adds a partner, and only one even where two lines
        // name the same missing partner.
        EXPECT_EQ(RowCount(QStringLiteral("partner")), partners + (c.addPartners && c.outcome == O::Loaded ? 1 : 0));
        // Arc is emptied between cases; the loop has no Next, as Delete leaves the table on the
        // following row until Eof.
        entryTables->Arc.First();
        while (!entryTables->Arc.Eof())
            entryTables->Arc.Delete();
    }
}

// The first line's column 110 decides how every amount of the file is read.
TEST_F(TextLoadTest, EveryAmountFollowsTheFirstLinesSeparator)
{
    for (const QString &separator : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(separator.toStdString());
        // The first line's separator decides how the second line reads; its amounts balance, as
        // 972.09 + 262.47 = 1234.56.
        TLine first = WithGross(QStringLiteral("100") + separator + QStringLiteral("50"));
        TLine second;
        second.Vat = QStringLiteral("467");
        second.Side = QStringLiteral("K");
        second.Partner = QStringLiteral("Alfa Kft.");
        second.Percent = QStringLiteral("27");
        second.Gross = QStringLiteral("1234") + separator + QStringLiteral("56");
        second.Base = QStringLiteral("972") + separator + QStringLiteral("09");
        second.VatAmount = QStringLiteral("262") + separator + QStringLiteral("47");
        ASSERT_EQ(Load(File({first, second})), TTextLoad::TOutcome::Loaded) << messagesOfLoad.join(u'\n').toStdString();
        const QList<TSorAdat> rows = CashRows();
        ASSERT_EQ(rows.size(), 2);
        // A20 holds the gross, A24 the base, A26 the VAT and A22 the percent, each read through
        // the separator of that pass.
        EXPECT_DOUBLE_EQ(rows[0].A20, 100.5);
        EXPECT_DOUBLE_EQ(rows[1].A20, 1234.56);
        EXPECT_DOUBLE_EQ(rows[1].A24, 972.09);
        EXPECT_DOUBLE_EQ(rows[1].A26, 262.47);
        EXPECT_DOUBLE_EQ(rows[1].A22, 27);
        // The rows of the pass are deleted, so the next separator's check again finds exactly two
        // rows.
        for (entryTables->Arc.First(); !entryTables->Arc.Eof();)
            entryTables->Arc.Delete();
    }
}

// Amounts are read digit by digit, yet to the same double as a full conversion of the text,
// long ones and those with many decimals included.
TEST(TextLoadFormatTest, AmountsReadExactlyAsAFullConversion)
{
    // Long fractions, leading zeros, signs and a 16-digit integer past 2^53, where adding digits
    // one at a time could round away from the nearest double.
    const QString cases[] = {QStringLiteral("0,1"), QStringLiteral("1234,56"), QStringLiteral("-972,09"),
                             QStringLiteral("+0,07"), QStringLiteral("99999999999,99"), QStringLiteral("12345678901234"),
                             QStringLiteral("1,234567890123"), QStringLiteral("0,000000000000001"),
                             QStringLiteral("9007199254740993"), QStringLiteral("123456789012,3456789"),
                             QStringLiteral("00042,50")};
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        // The decimal separator is passed in, as the load takes it from the first line's column
        // 110.
        const std::optional<double> value = TextLoadFormat::ParseNumber(text, u',');
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, QString(text).replace(u',', u'.').toDouble());
    }
}

// A cash/bank line: drawer 6, month and day of the booking date, the partner from the table
// (the description only without one), the VAT side from the columns; a 145-character line has
// no description and no cash document number.
TEST_F(TextLoadTest, CashLinesBecomeRowsOfDrawerSix)
{
    TLine plain;
    // A default line with only its note set, showing the defaults of a line with no partner.
    plain.Note = QStringLiteral("Megjegyzés");
    TLine withVat;
    withVat.Debit = QStringLiteral("161");
    withVat.Credit = QStringLiteral("454");
    withVat.Vat = QStringLiteral("466");
    withVat.Side = QStringLiteral("T");
    withVat.Partner = QStringLiteral("Alfa Kft.");
    withVat.Date = QStringLiteral("20241231");
    withVat.Percent = QStringLiteral("27");
    withVat.Gross = QStringLiteral("127,00");
    withVat.Base = QStringLiteral("100,00");
    withVat.VatAmount = QStringLiteral("27,00");
    TLine cut;
    cut.Credit = QStringLiteral("454");
    // At 145 characters the line ends before the description and the cash document number, so both
    // come back empty.
    cut.Length = 145;
    ASSERT_EQ(Load(File({plain, withVat, cut})), TTextLoad::TOutcome::Loaded) << messagesOfLoad.join(u'\n').toStdString();
    const QList<TSorAdat> rows = CashRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].FIOKKOD, 6);
    // Month and day come from the booking date, the full date also going into AFADAT.
    EXPECT_EQ(rows[0].A02, "03");
    EXPECT_EQ(rows[0].A04, "15");
    EXPECT_EQ(QDate(DateTimeUtil::ToDate(rows[0].AFADAT)), QDate(2024, 3, 15));
    // A16 holds the note and A18 the description, kept here as the line names no partner.
    EXPECT_EQ(rows[0].A16, "Megjegyzés");
    EXPECT_EQ(rows[0].A18, "Készpénzes bevétel");
    EXPECT_EQ(rows[0].PBIZ, "PB-7");
    // AFATIP differs by the columns: 1 for the default line, 0 for the VAT line with side T, 2 for
    // the cut line with credit 454.
    EXPECT_EQ(rows[0].AFATIP, 1);
    EXPECT_EQ(rows[0].TAROLVA, 0);
    EXPECT_EQ(rows[1].AFATIP, 0);
    EXPECT_EQ(rows[1].A02, "12");
    // The partner name is looked up in the partner table, giving the fixture's alfa key.
    EXPECT_EQ(rows[1].PKOD, alfa);
    EXPECT_EQ(rows[1].PNEV, "Alfa Kft.");
    EXPECT_EQ(rows[1].A18, "");
    EXPECT_EQ(rows[1].A11, "466");
    // The VAT line gets a VAT key set.
    EXPECT_NE(rows[1].AFAKEY, 0);
    EXPECT_EQ(rows[2].AFATIP, 2);
    EXPECT_EQ(rows[2].A18, "");
    EXPECT_EQ(rows[2].PBIZ, "");
}

// Invoices go to the invoice input table with the booking column, due date and partner.
TEST_F(TextLoadTest, InvoiceLinesBecomeInvoicesOfDrawerSix)
{
    TLine invoice;
    invoice.Kind = QStringLiteral("S");
    invoice.Debit = QStringLiteral("161");
    invoice.Credit = QStringLiteral("454");
    invoice.Vat = QStringLiteral("466");
    invoice.Side = QStringLiteral("T");
    invoice.Due = QStringLiteral("20240415");
    invoice.Doc = QStringLiteral("SZ-2024/17");
    invoice.Partner = QStringLiteral("Alfa Kft.");
    invoice.Percent = QStringLiteral("27");
    invoice.Gross = QStringLiteral("127,00");
    invoice.Base = QStringLiteral("100,00");
    invoice.VatAmount = QStringLiteral("27,00");
    ASSERT_EQ(Load(File({invoice})), TTextLoad::TOutcome::Loaded) << messagesOfLoad.join(u'\n').toStdString();
    // An invoice kind sends the line to Fo only; Arc stays empty.
    EXPECT_TRUE(CashRows().isEmpty());
    const QList<TSorAdatFolyo> rows = InvoiceRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].FIOKKOD, 6);
    EXPECT_EQ(rows[0].S02, "S");
    // S09 takes the credit column and S11 the VAT column.
    EXPECT_EQ(rows[0].S09, "454");
    EXPECT_EQ(rows[0].S11, "466");
    EXPECT_EQ(rows[0].S06, "SZ-2024/17");
    EXPECT_EQ(rows[0].S80, alfa);
    // S05 holds the due date and S10 the line's booking date.
    EXPECT_EQ(QDate(DateTimeUtil::ToDate(rows[0].S05)), QDate(2024, 4, 15));
    EXPECT_EQ(QDate(DateTimeUtil::ToDate(rows[0].S10)), QDate(2024, 3, 15));
    // S07 is the gross and S08 the VAT amount.
    EXPECT_DOUBLE_EQ(rows[0].S07, 127);
    EXPECT_DOUBLE_EQ(rows[0].S08, 27);
}

// A DOS file's accented letters arrive as themselves with the conversion; columns stay put.
TEST_F(TextLoadTest, DosFilesAreReadInCodePage852)
{
    TLine line;
    line.Note = QStringLiteral("ÁRVÍZTŰRŐ");
    line.Description = QStringLiteral("tükörfúrógép");
    // The file is first built in Windows-1250, then both texts are swapped for byte strings of the
    // same length, 9 and 12 as the texts, so the fixed columns stay in place.
    QByteArray content = File({line});
    const QByteArray note1250 = Cp1250::Encode(line.Note);
    const QByteArray desc1250 = Cp1250::Encode(line.Description);
    content.replace(note1250, QByteArray("\xB5RV\xD6ZT\xEBR\x8A", 9));
    content.replace(desc1250, QByteArray("t\x81k\x94rf\xA3r\xA2g\x82p", 12));
    // The first option off, as no partner is involved; the second turns the DOS conversion on.
    ASSERT_EQ(Load(content, {false, true}), TTextLoad::TOutcome::Loaded) << messagesOfLoad.join(u'\n').toStdString();
    const QList<TSorAdat> rows = CashRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].A16, "ÁRVÍZTŰRŐ");
    EXPECT_EQ(rows[0].A18, "tükörfúrógép");
    // The cash document number read from its usual column shows the replacements moved nothing.
    EXPECT_EQ(rows[0].PBIZ, "PB-7");
}

// A write refused on the last line takes back every row and the partner the load added.
TEST_F(TextLoadTest, AFailingLineLeavesDrawerSixAndThePartnersAsTheyWere)
{
    // A drawer 6 row from before the load, which must survive the failing load.
    AddCashRow(6, QStringLiteral("03"));
    entryTables->Arc.Refresh();
    const int partners = RowCount(QStringLiteral("partner"));
    TLine last;
    last.Doc = QStringLiteral("HIBA");
    // The first line names a partner missing from the table, so with the option on the load adds
    // it before the third line fails.
    const QByteArray file = File({WithReference("Gamma Zrt."), TLine{}, last});
    {
        // A trigger on the A table's SQLite data table aborts any insert whose A12 holds the third
        // line's document; the connection closes at the end of the block.
        SqliteDb input(TableFile::FindPath(dir, InputName(u'A')), false);
        input.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.A12 = 'HIBA' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    EXPECT_EQ(Load(file, {true, false}), TTextLoad::TOutcome::WriteFailed);
    EXPECT_EQ(messagesOfLoad, QStringList{"A sor nem írható a könyvelési táblába a(z)3. sorban"});
    EXPECT_EQ(CashRows().size(), 1);
    EXPECT_EQ(RowCount(QStringLiteral("partner")), partners);

    // With the trigger dropped the same file loads: the old row plus three new ones, and one
    // partner more.
    SqliteDb(TableFile::FindPath(dir, InputName(u'A')), false).Exec(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(Load(file, {true, false}), TTextLoad::TOutcome::Loaded);
    EXPECT_EQ(CashRows().size(), 4);
    EXPECT_EQ(RowCount(QStringLiteral("partner")), partners + 1);
}

/*
 * These tests check the monthly summary. The chart is columns 51, 511, 5111, 512 and 52, with
 * turnovers written into the year's nap table, and summary lines are defined in its HOO table by
 * type, name, main column and increasing and decreasing lists. Compute rebuilds two temporary
 * tables on every call: result holds one row per defined line, and detail holds the sub-columns
 * listed under a line. The file tests build the expected text and HTML by calling the same
 * TNListak writers by hand in listing order and compare line by line. The window tests open the
 * dialog from the menu, run the definition grid and check how refused interval fields hold a click
 * back.
 */
#include "reportmainwindow.h"

#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/fixtures/bookfixture.h"
#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"

#include "controls/tchedit.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "database/records/haviosszadat.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/cp1250.h"
#include "reports/monthly/frmhaviosszgrid.h"
#include "reports/monthly/frmlhaviossz.h"
#include "reports/monthly/haviosszdata.h"
#include "reports/monthly/haviosszoutput.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <functional>

// Prints a QString in quotes when a googletest comparison fails.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One result row: H02 is the line's type, H04 its name, Ertek the interval's amount and Gongy the
// cumulative amount.
struct TLine
{
    QString type;
    QString name;
    double amount = 0;
    double cumulative = 0;
    bool operator==(const TLine &) const = default;
};

// One detail row: FSZ is the sub-column's code, H04 its name, and then its amount and cumulative
// amount.
struct TDetail
{
    QString code;
    QString name;
    double amount = 0;
    double cumulative = 0;
    bool operator==(const TDetail &) const = default;
};

void PrintTo(const TLine &line, std::ostream *out)
{
    *out << line.type.toStdString() << " " << line.name.toStdString() << " " << line.amount << " " << line.cumulative;
}

void PrintTo(const TDetail &row, std::ostream *out)
{
    *out << row.code.toStdString() << " " << row.name.toStdString() << " " << row.amount << " " << row.cumulative;
}

// A chart worked out by hand: non-bookable 51 with nothing of its own, 511 with 100 in March
// and 50 in April, 5111 with 10 in March, 512 with nothing, 52 with 7 in May.
class HaviOsszTest : public BookFixture
{
protected:
    // Temporary files go into a work directory under the fixture root, created here. The default
    // window test later checks that no TMP*.db file is left there. Column 51 is added with both
    // flags false, and only the other columns receive turnovers.
    void SetUp() override
    {
        BookFixture::SetUp();
        Kini->Tmp = root.path() + QStringLiteral("/work/");
        QDir().mkpath(Kini->Tmp);
        listak = std::make_unique<TListak>(dir);
        AddColumn("51", false, false);
        AddColumn("511");
        AddColumn("5111");
        AddColumn("512");
        AddColumn("52");
        SetTurnovers("511", {{3, 100}, {4, 50}});
        SetTurnovers("5111", {{3, 10}});
        SetTurnovers("52", {{5, 7}});
    }
    void TearDown() override
    {
        DropHaviOsszTemp(result, detail);
        listak.reset();
        BookFixture::TearDown();
    }

    // Finds the code's row in the year's nap table, writes each month's turnover into
    // TurnoverField(month) and sets IDEGEN to "Foreign <code>", the name the foreign listing
    // shows.
    void SetTurnovers(const QString &code, const QList<QPair<int, double>> &turnovers)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        for (const auto &[month, amount] : turnovers)
            nap.FieldByName(TurnoverField(month))->SetAsFloat(amount);
        nap.FieldByName("IDEGEN")->SetAsString("Foreign " + code);
        nap.Post();
        db->CloseNapTable(nap);
    }

    // Appends one HOO row with ID 0: its type and name, then main, a comma-separated list that
    // adds and one that subtracts.
    void Define(const QString &type, const QString &name, const QString &main = {}, const QString &up = {},
                const QString &down = {})
    {
        TTable hoo;
        ASSERT_TRUE(db->OpenHooTable(hoo, Year));
        THaviOsszAdat row{0, type, name, main, up, down};
        ASSERT_TRUE(db->AddHooRow(hoo, row, false));
        db->CloseHooTable(hoo);
    }

    // AR03 holds the date as MMDD, AR08 the debit code, AR10 the credit code and AR18 the amount,
    // as the daily test uses them.
    void AddJournalRow(const QString &date, const QString &debit, const QString &credit, double amount)
    {
        TTable arc;
        ASSERT_TRUE(db->OpenArcTable(arc, Year));
        arc.Append();
        arc.FieldByName("AR03")->SetAsString(date);
        arc.FieldByName("AR08")->SetAsString(debit);
        arc.FieldByName("AR10")->SetAsString(credit);
        arc.FieldByName("AR18")->SetAsFloat(amount);
        arc.Post();
        db->CloseArcTable(arc);
    }

    // Returns 0 when lines were computed, 3 when only unknown types were defined and -1 when the
    // year's tables are missing or a month is out of range, as the tests below show.
    int Compute(THaviOsszParameterek &params)
    {
        DropHaviOsszTemp(result, detail);
        EXPECT_TRUE(CreateHaviOsszTemp(*listak, result, detail));
        return ComputeHaviOssz(*db, *listak, result, detail, params);
    }

    // Cumulative through the given month, non-zero sub-columns only, all other fields left at
    // their defaults.
    static THaviOsszParameterek Cumulative(const QString &month)
    {
        THaviOsszParameterek params;
        params.Ev = Year;
        params.Gongyolt = true;
        params.CsakNemNulla = true;
        params.HonapIg = month;
        return params;
    }

    QList<TLine> Lines()
    {
        QList<TLine> lines;
        for (result.First(); !result.Eof(); result.Next())
            lines.append({result.FieldByName("H02")->AsString(), result.FieldByName("H04")->AsString(),
                          result.FieldByName("Ertek")->AsFloat(), result.FieldByName("Gongy")->AsFloat()});
        return lines;
    }

    QList<TDetail> Details()
    {
        QList<TDetail> rows;
        for (detail.First(); !detail.Eof(); detail.Next())
            rows.append({detail.FieldByName("FSZ")->AsString(), detail.FieldByName("H04")->AsString(),
                         detail.FieldByName("Ertek")->AsFloat(), detail.FieldByName("Gongy")->AsFloat()});
        return rows;
    }

    std::unique_ptr<TListak> listak;
    TTable result;
    TTable detail;
};

// To April, "Anyag" under 51 adds April's 511 50 and 5111 0, giving 50. Cumulatively it adds 511
// 100+50 and 5111 10, giving 160. Lines of types B, A and U carry no amounts.
TEST_F(HaviOsszTest, SumLinesAddTheGroupAndListEachSubColumnWithItsOwnTurnover)
{
    Define("B", "Költségek");
    Define("S", "Anyag", "51");
    Define("A", "");
    Define("U", "");

    THaviOsszParameterek toApril = Cumulative("04");
    ASSERT_EQ(Compute(toApril), 0);
    EXPECT_EQ(Lines(), QList<TLine>({{"B", "Költségek", 0, 0}, {"S", "Anyag", 50, 160}, {"A", "", 0, 0},
                                     {"U", "", 0, 0}}));
    // 512 has no turnover: left out of a non-zero list.
    EXPECT_EQ(Details(), QList<TDetail>({{"511", "Oszlop 511", 50, 150}, {"5111", "Oszlop 5111", 0, 10}}));

    // Month 13 has no turnover, so the amounts are 0. The foreign names come from IDEGEN, and 512
    // appears with an empty name because SetTurnovers never wrote one for it.
    THaviOsszParameterek foreignAll = Cumulative("13");
    foreignAll.CsakNemNulla = false;
    foreignAll.Magyar = false;
    ASSERT_EQ(Compute(foreignAll), 0);
    EXPECT_EQ(Lines()[1], (TLine{"S", "Anyag", 0, 160}));
    EXPECT_EQ(Details(), QList<TDetail>({{"511", "Foreign 511", 0, 150}, {"5111", "Foreign 5111", 0, 10},
                                         {"512", "", 0, 0}}));

    // Reszletes off keeps the lines and lists no sub-columns.
    THaviOsszParameterek summary = Cumulative("13");
    summary.Reszletes = false;
    ASSERT_EQ(Compute(summary), 0);
    EXPECT_TRUE(Details().isEmpty());
}

// Months 3 to 5 are used. The increasing list adds 51 (511 100+50, 5111 10, 512 0) and 52's 7,
// which is 167, and subtracting 5111's 10 leaves 157. The second line subtracts 52 only, giving
// -7; its trailing comma adds nothing. No cumulative amount is asked for, so that column is 0.
TEST_F(HaviOsszTest, BalanceLinesSubtractTheDecreasingListOverTheInterval)
{
    Define("E", "Egyenleg", {}, "51,52", "5111");
    Define("E", "Csak csökkentő", {}, {}, "52,");

    THaviOsszParameterek params;
    params.Ev = Year;
    params.HonapTol = "03";
    params.HonapIg = "05";
    ASSERT_EQ(Compute(params), 0);
    EXPECT_EQ(Lines(), QList<TLine>({{"E", "Egyenleg", 157, 0}, {"E", "Csak csökkentő", -7, 0}}));

    // A start month above the end month sums nothing.
    params.HonapTol = "06";
    ASSERT_EQ(Compute(params), 0);
    EXPECT_EQ(Lines()[0].amount, 0);
}

// A line of unknown type gives 3. A year with no tables gives -1.
TEST_F(HaviOsszTest, OnlyUnknownTypesOrAMissingTableGiveNothingOrFailure)
{
    Define("X", "Ismeretlen");
    THaviOsszParameterek params = Cumulative("13");
    EXPECT_EQ(Compute(params), 3);
    params.Ev = 1999;
    EXPECT_EQ(Compute(params), -1);
}

TEST_F(HaviOsszTest, DailyCountsTheJournalRowsOfTheDatesAlone)
{
    Define("S", "Anyag", "51");
    Define("S", "Ismeretlen oszlop", "59");
    Define("E", "Bevétel", {}, "52");
    AddJournalRow("0215", "511", "52", 20);
    AddJournalRow("0331", "5111", "52", 5);
    AddJournalRow("0401", "511", "52", 1000);
    AddJournalRow("0110", "5999", "52", 1);

    THaviOsszParameterek params = Cumulative("13");
    params.Havi = false;
    params.DatumTol = "0101";
    params.DatumIg = "0331";
    ASSERT_EQ(Compute(params), 0);
    // The daily run clears Gongyolt in the parameters it was given, so no cumulative amount is
    // computed.
    EXPECT_FALSE(params.Gongyolt);
    EXPECT_EQ(Lines(), QList<TLine>({{"S", "Anyag", 25, 0}, {"S", "Ismeretlen oszlop", 1, 0},
                                     {"E", "Bevétel", 26, 0}}));
    // A column missing from the chart has no name.
    EXPECT_EQ(Details(), QList<TDetail>({{"511", "Oszlop 511", 20, 0}, {"5111", "Oszlop 5111", 5, 0},
                                         {"5999", "", 1, 0}}));
    EXPECT_EQ(HaviOsszDatabases(params), QStringLiteral("N2024arc.db"));
    EXPECT_EQ(HaviOsszTitlePrefix(params), QStringLiteral("2024.  0101-0331"));

    // A month past the fifteen turnovers reaching the sub-columns fails the run.
    params.DatumIg = "1531";
    EXPECT_EQ(Compute(params), -1);
}

// Decodes the bytes from code page 1250 and splits them at CRLF, so a mismatch shows up as whole
// lines.
QStringList TextLines(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes).split(QStringLiteral("\r\n"));
}

// The files are the writers' calls in the listing's order: compared with the same calls made
// by hand, line by line.
class HaviOsszFilesTest : public HaviOsszTest
{
protected:
    // Uses every line type the writers handle, computed cumulatively to April. The head gets a
    // fixed date so the expected files can be written in advance. The condensed on and off
    // settings are given as "chr(15)" and "chr(18)", and the text test expects them as the
    // characters 0x0F and 0x12.
    void SetUp() override
    {
        HaviOsszTest::SetUp();
        Define("K", "Kimutatás");
        Define("S", "Anyag", "51");
        Define("E", "Egyenleg", {}, "51,52", "5111");
        Define("A", "");
        Define("U", "");
        Define("J", "Vége");
        params = Cumulative("04");
        ASSERT_EQ(Compute(*params), 0);
        head = HaviOsszFileHead(*params, "12345678-2-42");
        head.Date = "2024.05.06";
        lists.LinesPerPage = 60;
        lists.CondensedOn = "chr(15)";
        lists.CondensedOff = "chr(18)";
    }

    // Made once the program context is up.
    std::optional<THaviOsszParameterek> params;
    TListingHead head;
    TNListak lists;
};

TEST_F(HaviOsszFilesTest, TheTextFileIsFramedByCondensedPrintAndFollowsTheLines)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    WriteHaviOsszText(lists, file, result, detail, *params, head);

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // One layout value is passed to every call, as it must be for the rows to line up the way the
    // writer's rows do.
    const int layout = 2;
    lists.WritePrinterControl(expected, true);
    lists.WriteTextPageHeader(expected, "Kelvar Win32", layout, 1, "12345678-2-42", "2024.05.06",
                              "2024.04.  HAVI ÖSSZESÍTŐ", "NAPLÓFŐKÖNYV", "N2024nap.db");
    lists.WriteTextRuleLine(expected, layout);
    lists.WriteTextColumnHeaders(expected, {"Megnevezés", "Havi összesen", "Göngyölt összesen"}, layout);
    lists.WriteTextRuleLine(expected, layout);
    lists.WriteTextCenterLine(expected, "Kimutatás", layout);
    // The "S" line comes first and then its sub-columns, as "- code  name".
    lists.WriteTextDataRow(expected, {"Anyag", "50,00", "160,00"}, layout);
    lists.WriteTextDataRow(expected, {"- 511  Oszlop 511", "50,00", "150,00"}, layout);
    lists.WriteTextDataRow(expected, {"- 5111  Oszlop 5111", "0,00", "10,00"}, layout);
    // The balance is 51's 50 plus 52's 0 minus 5111's 0, which is 50, and cumulatively 160 + 0 −
    // 10 = 150, since 52's 7 falls in May.
    lists.WriteTextDataRow(expected, {"Egyenleg", "50,00", "150,00"}, layout);
    lists.WriteTextDoubleRuleLine(expected, layout);
    lists.WriteTextBlankLine(expected, layout);
    lists.WriteTextRightLine(expected, "Vége", layout);
    lists.WriteTextEnd(expected, layout);
    lists.WritePrinterControl(expected, false);

    const QStringList lines = TextLines(file.data());
    EXPECT_EQ(lines, TextLines(expected.data()));
    // The file opens with condensed print switched on. It closes with condensed print switched
    // off, on the next-to-last line, because the final CRLF leaves an empty last element.
    EXPECT_EQ(lines.first(), QStringLiteral("\x0f"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("\x12"));
}

TEST_F(HaviOsszFilesTest, TheHtmlFileHighlightsTheSumLinesAndTotalsTheBalances)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    WriteHaviOsszHtml(file, result, detail, *params, head);

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    const int layout = 2;
    TNListak::WriteHtmlHead(expected, "Kelvar Win32 - Havi összesítő");
    TNListak::WriteHtmlBodyStart(expected);
    TNListak::WriteHtmlPageHeader(expected, "Kelvar Win32", "12345678-2-42", "2024.05.06",
                                  "2024.04.  HAVI ÖSSZESÍTŐ", "NAPLÓFŐKÖNYV", "N2024nap.db");
    TNListak::WriteHtmlColumnHeaders(expected, {"Megnevezés", "Havi összesen", "Göngyölt összesen"}, layout);
    TNListak::WriteHtmlCenterText(expected, "Kimutatás");
    // The last argument marks the row as highlighted: true for the "S" line and false for its
    // sub-columns.
    TNListak::WriteHtmlDataRow(expected, {"Anyag", "50,00", "160,00"}, layout, true);
    TNListak::WriteHtmlDataRow(expected, {"- 511  Oszlop 511", "50,00", "150,00"}, layout, false);
    TNListak::WriteHtmlDataRow(expected, {"- 5111  Oszlop 5111", "0,00", "10,00"}, layout, false);
    TNListak::WriteHtmlTotalRow(expected, {"Egyenleg", "50,00", "150,00"}, layout);
    TNListak::WriteHtmlRule(expected);
    TNListak::WriteHtmlBlankRow(expected, layout);
    TNListak::WriteHtmlRightText(expected, "Vége");
    TNListak::WriteHtmlEnd(expected);

    EXPECT_EQ(TextLines(file.data()), TextLines(expected.data()));
}

TEST_F(HaviOsszFilesTest, ThePdfListsTheLinesAndIndentsTheSubColumns)
{
    const QString fileName = root.path() + "/haviossz.pdf";
    {
        TPDFReport report;
        report.FileName = fileName;
        report.SetOrientation(0);
        report.SetPageNumbering(true);
        WriteHaviOsszPdf(report, result, detail, *params);
        report.FinishPages();
        ASSERT_TRUE(report.SavePdf());
    }
    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString text = pdf.PageText(1).simplified();
    for (const char *expected : {"Naplófőkönyv", "N2024nap.db", "2024.04. havi összesítő", "Havi összesen",
                                 "Göngyölt összesen", "Kimutatás", "Anyag", "- 511 Oszlop 511", "Egyenleg",
                                 "150,00", "Vége"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const PdfReadBack::Box detailBox = pdf.TextBox(1, "- 511");
    const PdfReadBack::Box lineBox = pdf.TextBox(1, "Anyag");
    ASSERT_TRUE(detailBox.found && lineBox.found);
    // A sub-column starts to the right of its line, which is the indent.
    EXPECT_GT(detailBox.left, lineBox.left);
}

// The window as the menu opens it for the open company.
class HaviOsszWindowTest : public HaviOsszTest
{
protected:
    void SetUp() override
    {
        HaviOsszTest::SetUp();
        // Adds a journal row of 0 before the main window opens; it changes no total.
        AddJournalRow("0101", "511", "52", 0);
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        HaviOsszTest::TearDown();
    }

    TfrmlHaviOssz *OpenFromMenu()
    {
        // The menu item must be enabled for the open company before it is triggered; the action
        // leaves the dialog in the global frmlHaviOssz.
        QAction *item = main->MenuItem("Rszletesfknyvikivonat1");
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return frmlHaviOssz;
    }

    // Preview collects the band texts of every page, and Return starts the listing. The list stays
    // empty when nothing reaches the preview, for example after a message.
    QStringList ScreenTexts(TfrmlHaviOssz &window)
    {
        QStringList texts;
        window.Dialogs.Preview = [&](const TQRPrinter &pages) {
            for (int page = 0; page < pages.AvailablePages(); ++page)
                for (const TQRPreparedBand &band : pages.Page(page).Bands)
                    texts << Texts(band);
        };
        QTest::keyClick(&window, Qt::Key_Return);
        return texts;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

// Untouched, the window lists cumulatively to month 13 with the non-zero sub-columns alone.
TEST_F(HaviOsszWindowTest, TheDefaultRunIsCumulativeToTheClosingMonthWithNonZeroSubColumns)
{
    Define("S", "Anyag", "51");
    TfrmlHaviOssz *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Havi összesítő"));
    EXPECT_EQ(window->rgrIntGongy->ItemIndex(), 1);
    EXPECT_TRUE(window->chbNemNulla->isChecked());
    EXPECT_FALSE(window->chedKezdHo->isEnabled());
    EXPECT_FALSE(window->chedKezdDat->isEnabled());

    const QStringList texts = ScreenTexts(*window);

    EXPECT_TRUE(texts.contains(QStringLiteral("2024.13.   HAVI ÖSSZESÍTŐ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Göngyölt összesen")));
    const qsizetype line = texts.indexOf(QStringLiteral("Anyag"));
    ASSERT_GE(line, 0);
    EXPECT_EQ(texts.mid(line, 3), QStringList({"Anyag", "0,00", "160,00"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("- 511  Oszlop 511")));
    EXPECT_TRUE(texts.contains(QStringLiteral("- 5111  Oszlop 5111")));
    EXPECT_FALSE(texts.contains(QStringLiteral("- 512  Oszlop 512")));
    EXPECT_EQ(texts.last(), QStringLiteral("*** Lista vége ***"));
    EXPECT_TRUE(messages.Entries().isEmpty());
    // The temporary tables used by the run must be gone from the work directory afterwards.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

// Index 0 of rgrIntGongy enables the start month. Index 1 of rgrLevTip replaces the months with
// start and end dates. Index 1 of rgrListaFajta disables the non-zero option.
TEST_F(HaviOsszWindowTest, TheVariantsEnableTheirFieldsAndUnknownTypesGiveMessage192)
{
    Define("X", "Ismeretlen");
    TfrmlHaviOssz *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->rgrIntGongy->SetItemIndex(0);
    EXPECT_TRUE(window->chedKezdHo->isEnabled());
    window->rgrLevTip->SetItemIndex(1);
    EXPECT_FALSE(window->chedVegHo->isEnabled());
    EXPECT_TRUE(window->chedKezdDat->isEnabled());
    EXPECT_TRUE(window->chedVegDat->isEnabled());
    window->rgrListaFajta->SetItemIndex(1);
    EXPECT_FALSE(window->chbNemNulla->isEnabled());

    // Only the message number matters here; the unknown type alone must produce 192.
    ScreenTexts(*window);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
}

} // namespace

namespace {

// The script expects the modal grid, checks its title and that it has rows, then closes it, and
// the button's call returns only after that.
TEST_F(HaviOsszWindowTest, TheDefinitionButtonRunsTheGridOfTheYearModally)
{
    Define("S", "Anyag", "51");
    TfrmlHaviOssz *window = OpenFromMenu();
    ASSERT_TRUE(window);
    {
        TModalScript script;
        script.Expect("frmHaviOsszGrid", [](QWidget &grid) {
            EXPECT_EQ(grid.windowTitle(), QStringLiteral("Havi összesítő paraméterezése"));
            EXPECT_TRUE(static_cast<TfrmHaviOsszGrid &>(grid).HasRows());
            grid.close();
        });
        window->btnHaviOsszParamClick();
    }
    // Deleting deferred objects clears the global grid pointer, so an open grid would still show
    // up here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmHaviOsszGrid);

    // Without the year's HOO file the button gives message 81 and opens no grid.
    ASSERT_TRUE(QFile::remove(dir + "/N2024HOO.db"));
    window->btnHaviOsszParamClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({81}));
    EXPECT_FALSE(frmHaviOsszGrid);
}

// An interval field left by a press with a value its check refuses, in the program's own box
// answered every way: the press does nothing (no listing, "Lista" not left pressed, the year
// list not opened) and the field keeps the focus; once the field is right, one click does its
// whole action: "Lista" runs the listing, the year list opens.
TEST_F(HaviOsszWindowTest, OneClickActsAfterTheBoxOfARefusedInterval)
{
    Define("S", "Anyag", "51");
    // The window has to be active first, so that clicks and focus behave as they do for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TfrmlHaviOssz *window = OpenFromMenu();
    ASSERT_TRUE(window);
    int runs = 0;
    window->Dialogs.Preview = [&runs](const TQRPrinter &) { ++runs; };
    const auto yearListOpen = [window] { return window->cbxEv->view()->isVisible(); };
    const struct
    {
        const char *name;
        QWidget *control;
        std::function<bool()> acted;
    } targets[] = {
        {"Lista", window->ListaBtn, [&runs] { return runs == 1; }},
        {"the year list", window->cbxEv, yearListOpen},
    };
    const struct
    {
        const char *name;
        int kind;
        TChEdit *field;
        const char *wrong;
        quint16 box;
        const char *right;
    } fields[] = {
        {"end month", 0, window->chedVegHo, "14", 43, "04"},
        {"start date", 1, window->chedKezdDat, "1332", 42, "0101"},
        {"end date", 1, window->chedVegDat, "1332", 43, "1231"},
    };
    // Every kind of box answer is tried against each target and each wrong field: 2 targets times
    // 3 fields per answer.
    for (const TBoxAnswer answer : AllBoxAnswers) {
        for (const auto &target : targets) {
            for (const auto &field : fields) {
                SCOPED_TRACE(std::string(field.name) + " left for " + target.name + ", answered by "
                             + NameOf(answer));
                // Index 0 enables the month fields and index 1 the date fields, so the field under
                // test can take focus.
                window->rgrLevTip->SetItemIndex(field.kind);
                WindowClicks::Click(field.field);
                field.field->selectAll();
                // "14" is refused as an end month and "1332" as a date, giving box 43 or 42 as
                // listed.
                QTest::keyClicks(field.field, field.wrong);
                runs = 0;
                TRealMessageBoxes boxes;
                boxes.AnswerBy(answer);
                // The press leaves the field with a wrong value, so its check opens exactly one
                // box before the target can act.
                boxes.HandClick(target.control);
                ASSERT_EQ(boxes.Numbers(), QList<quint16>({field.box}));
                EXPECT_EQ(runs, 0);
                EXPECT_FALSE(window->ListaBtn->isDown()) << "the press that opened the box left Lista pressed";
                ASSERT_FALSE(yearListOpen()) << "the press that opened the box opened the year list";
                ASSERT_EQ(QApplication::focusWidget(), field.field);

                field.field->selectAll();
                QTest::keyClicks(field.field, field.right);
                // After the correction a single click must do the target's whole action without a
                // second box appearing.
                WindowClicks::Click(target.control);
                EXPECT_TRUE(target.acted());
                EXPECT_EQ(boxes.Numbers(), QList<quint16>({field.box}));
                EXPECT_EQ(field.field->text(), QLatin1String(field.right));
                // The year list the click opened closes before the next round.
                window->cbxEv->hidePopup();
            }
        }
    }
}

} // namespace

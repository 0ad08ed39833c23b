/*
 * Tests the karton report from start to end. ComputeKarton fills a temporary result table from the
 * year's chart, and the text, HTML and PDF writers each turn that table into a file, which is then
 * read back and checked. KartonTest builds a small chart with known turnovers and foreign names,
 * and recreates the result table before every computation. The layout tests fill the result table
 * directly with synthetic columns whose amounts encode their own column and line, which makes page
 * breaks checkable. KartonWindowTest opens the window through the main menu and runs it to a
 * preview hook.
 */
#include "reportmainwindow.h"

#include "support/fixtures/bookfixture.h"
#include "support/readers/pdfreadback.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/records/fokszamadat.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/formatfloat.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "reports/karton/frmlkarton.h"
#include "reports/karton/kartondata.h"
#include "reports/karton/kartonoutput.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "platform/report/qrprinter.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QBuffer>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct Line
{
    QString name;
    QList<double> amounts;  // the fifteen turnovers
};

// A chart worked out by hand: non-bookable 51 with 5 of its own in March, bookable 511 with
// 100 in March, 5111 with 10 in January, bookable 52, all-zero non-bookable 53 with 531, and a
// one-character column 6.
class KartonTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The temporary result tables are created under Kini->Tmp, so pointing it inside the
        // fixture root keeps them there; the window test then checks that none are left behind.
        // mkpath creates the directory, because nothing else does.
        Kini->Tmp = root.path() + QStringLiteral("/work/");
        QDir().mkpath(Kini->Tmp);
        listak = std::make_unique<TListak>(dir);
        AddColumn("51", false, false);
        AddColumn("511");
        AddColumn("5111");
        AddColumn("52");
        AddColumn("53", false, false);
        AddColumn("531");
        AddColumn("6");
        // 53 gets an empty foreign name on purpose, so the HTML test can check for an empty name
        // cell.
        SetColumn("51", {{3, 5}}, "Group 51");
        SetColumn("511", {{3, 100}}, "Account 511");
        SetColumn("5111", {{1, 10}}, "Account 5111");
        SetColumn("52", {{0, 7}}, "Account 52");
        SetColumn("53", {}, "");
        SetColumn("6", {{12, 1.5}}, "Account 6");
    }
    void TearDown() override
    {
        // The result table is dropped before listak and the book it uses go away.
        DropKartonTemp(result);
        listak.reset();
        BookFixture::TearDown();
    }

    // Sets each (period, amount) pair, with periods 0 to 14, and writes the IDEGEN foreign name;
    // the ASSERT stops the test if code is not in the chart.
    void SetColumn(const QString &code, const QList<QPair<int, double>> &turnovers, const QString &foreign)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        for (const auto &[month, amount] : turnovers)
            nap.FieldByName(TurnoverField(month))->SetAsFloat(amount);
        nap.FieldByName("IDEGEN")->SetAsString(foreign);
        nap.Post();
        db->CloseNapTable(nap);
    }

    // Each call starts from an empty result table. The return value is 0 on success, 3 for an
    // empty chart, and -1 for the year 1999, as the tests below show.
    int Compute(bool detailed, bool hungarian, int year = Year)
    {
        DropKartonTemp(result);
        EXPECT_TRUE(CreateKartonTemp(*listak, result));
        TKartonParam params;
        params.Ev = qint16(year);
        params.Reszletes = detailed;
        // The Hungarian option lists the chart's own names (Oszlop 51); without it the IDEGEN
        // foreign names are listed instead.
        params.Magyar = hungarian;
        return ComputeKarton(*db, result, params);
    }

    QList<QPair<QString, QString>> Rows()
    {
        QList<QPair<QString, QString>> rows;
        for (result.First(); !result.Eof(); result.Next())
            rows.append({result.FieldByName("FSZ")->AsString(), result.FieldByName("Megn")->AsString()});
        return rows;
    }

    // Returns an empty list when code has no result row, so the comparison against Months fails
    // clearly instead of reading a wrong row.
    QList<double> Turnovers(const QString &code)
    {
        QList<double> values;
        if (result.FindKey({code})) {
            for (int month = 0; month <= 14; ++month)
                values << result.FieldByName(TurnoverField(month))->AsFloat();
        }
        return values;
    }

    std::unique_ptr<TListak> listak;
    TTable result;
};

using TRows = QList<QPair<QString, QString>>;

QList<double> Months(const QList<QPair<int, double>> &set)
{
    // Builds the 15 periods as zeros with the given ones set, for example {{3, 105}} puts 105 at
    // index 3; each period must be below 15.
    QList<double> values(15, 0.0);
    for (const auto &[month, amount] : set)
        values[month] = amount;
    return values;
}

TEST_F(KartonTest, SummaryListsTheMainColumnsWithTheirGroupsOnce)
{
    // The summary leaves out the sub-columns and the one-character column 6, while the all-zero
    // group 53 is still listed.
    ASSERT_EQ(Compute(false, true), 0);

    EXPECT_EQ(Rows(), TRows({{"51", "Oszlop 51"}, {"52", "Oszlop 52"}, {"53", "Oszlop 53"}}));
    // 51's own 5 counts once beside 511's 100.
    EXPECT_EQ(Turnovers("51"), Months({{1, 10}, {3, 105}}));
    // 52 has no sub-columns, so it shows only its own opening 7 in period 0.
    EXPECT_EQ(Turnovers("52"), Months({{0, 7}}));
    EXPECT_EQ(Turnovers("53"), Months({}));
}

TEST_F(KartonTest, DetailedAddsTheSubColumnsWithTurnoverInCodeOrder)
{
    ASSERT_EQ(Compute(true, false), 0);

    // 531 has no turnover and is left out, while 53 stays with its empty foreign name; 6 follows
    // in code order.
    EXPECT_EQ(Rows(), TRows({{"51", "Group 51"}, {"511", "Account 511"}, {"5111", "Account 5111"},
                            {"52", "Account 52"}, {"53", ""}, {"6", "Account 6"}}));
    EXPECT_EQ(Turnovers("511"), Months({{3, 100}}));
    EXPECT_EQ(Turnovers("6"), Months({{12, 1.5}}));
}

// Groups ending where the chart ends, one of them right after another group.
TEST_F(KartonTest, GroupsAtTheEndOfTheChartAreSummedToo)
{
    AddColumn("71", false, false);
    AddColumn("711");
    AddColumn("72", false, false);
    AddColumn("721");
    SetColumn("71", {{2, 1}}, "");
    SetColumn("711", {{2, 20}}, "");
    SetColumn("721", {{4, 300}}, "");

    ASSERT_EQ(Compute(false, true), 0);

    EXPECT_EQ(Turnovers("51"), Months({{1, 10}, {3, 105}}));
    // 71 sums its own 1 and 711's 20 in period 2, giving 21. 72 directly follows 71's group, ends
    // the chart, and still receives 721's 300.
    EXPECT_EQ(Turnovers("71"), Months({{2, 21}}));
    EXPECT_EQ(Turnovers("72"), Months({{4, 300}}));
}

TEST_F(KartonTest, AnEmptyChartGivesNothingToList)
{
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    nap.EmptyTable();
    db->CloseNapTable(nap);
    // An emptied chart makes the computation return 3, and a year with no data makes it return -1.
    EXPECT_EQ(Compute(true, true), 3);
    EXPECT_EQ(Compute(true, true, 1999), -1);
}

// The files hold code page 1250 (text) and ISO-8859-2 (HTML): the same bytes for every
// Hungarian letter.
QString FileText(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes);
}

QStringList TextLines(const QByteArray &bytes)
{
    // Lines end in CR LF, so this split yields exactly one entry per written line.
    return FileText(bytes).split(QStringLiteral("\r\n"));
}

TEST_F(KartonTest, TheTextFileHasThreeLinesPerColumnUnderTheCaptionBlock)
{
    ASSERT_EQ(Compute(true, true), 0);
    TNListak lists;
    lists.LinesPerPage = 55;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    TListingHead head = KartonFileHead(Year, QStringLiteral("12345678-2-42"));
    // A fixed date keeps the header text the same on every run.
    head.Date = QStringLiteral("2024.05.06");

    WriteKartonText(lists, file, result, head);

    const QStringList lines = TextLines(file.data());
    const QString margin(9, QLatin1Char(' '));
    // Rebuilds a data line: a nine-space margin, the name padded to 34 characters, then five
    // amounts right-aligned in 18 characters each. This makes three lines per column for the 15
    // periods.
    const auto row = [&](const QString &name, const QStringList &amounts) {
        QString line = margin + name.leftJustified(34);
        for (const QString &amount : amounts)
            line += amount.rightJustified(18);
        return line;
    };
    const QStringList zeros(5, QStringLiteral("0,00"));
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("NAPLÓFŐKÖNYV"));
    EXPECT_EQ(lines[7].trimmed(), QStringLiteral("2024.  00 - 14.  KARTON"));
    // The page header counts as 15 lines and writes 14; the caption block follows it.
    EXPECT_EQ(lines.mid(14, 5), QStringList({
        lines[14],
        row(QString(), {"Nyitó", "Január", "Február", "Március", "Április"}),
        row(QString(), {"Május", "Június", "Július", "Augusztus", "Szeptember"}),
        row(QStringLiteral("Megnevezés"), {"Október", "November", "December", "Záró 13. hó", "Záró 14.hó"}),
        lines[14]}));
    EXPECT_TRUE(lines[14].startsWith(margin + QStringLiteral("-----")));
    // In the detailed Hungarian listing sub-columns are indented with "  - ". 5111's 10 falls in
    // period 1, the second amount of its first line.
    EXPECT_EQ(lines.mid(19, 9), QStringList({
        row("Oszlop 51", {"0,00", "10,00", "0,00", "105,00", "0,00"}),
        row(QString(), zeros),
        row(QString(), zeros),
        row("  - Oszlop 511", {"0,00", "0,00", "0,00", "100,00", "0,00"}),
        row(QString(), zeros),
        row(QString(), zeros),
        row("  - Oszlop 5111", {"0,00", "10,00", "0,00", "0,00", "0,00"}),
        row(QString(), zeros),
        row(QString(), zeros)}));
    EXPECT_EQ(lines[34], row("Oszlop 6", zeros));
    EXPECT_EQ(lines[36], row(QString(), {"0,00", "0,00", "1,50", "0,00", "0,00"}));
    EXPECT_TRUE(lines[39].contains(QStringLiteral("Lista vége")));
}

QStringList HtmlCells(const QByteArray &bytes)
{
    const QString text = FileText(bytes);
    QStringList cells;
    static const QRegularExpression cell(
        QStringLiteral("<td[^>]*bgcolor=\"#82E0FF\" ><p[^>]*>(?:&nbsp;|<font[^>]*> (.*?) </font>)</p></td>"));
    for (auto match = cell.globalMatch(text); match.hasNext();) {
        const QString captured = match.next().captured(1);
        cells << (captured.isNull() ? QStringLiteral("&nbsp;") : captured);
    }
    return cells;
}

TEST_F(KartonTest, TheHtmlFileHighlightsEveryLineOfEveryColumn)
{
    ASSERT_EQ(Compute(false, false), 0);
    QBuffer file;
    file.open(QIODevice::WriteOnly);

    WriteKartonHtml(file, result, KartonFileHead(Year, QStringLiteral("12345678-2-42")));

    const QString html = FileText(file.data());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Kelvar Win32 - Karton</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("2024.  00 - 14.  KARTON")));
    EXPECT_TRUE(html.contains(QStringLiteral("Záró 14.hó")));
    const QStringList cells = HtmlCells(file.data());
    // Three summary columns, three lines each, and six cells per line (name plus five amounts)
    // give 54 cells.
    ASSERT_EQ(cells.size(), 3 * 3 * 6);
    EXPECT_EQ(cells.mid(0, 6), QStringList({"Group 51", "0,00", "10,00", "0,00", "105,00", "0,00"}));
    EXPECT_EQ(cells.mid(6, 6), QStringList({"&nbsp;", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    // 53 has no foreign name: an empty name cell, the amounts all the same.
    EXPECT_EQ(cells.mid(36, 6), QStringList({"&nbsp;", "0,00", "0,00", "0,00", "0,00", "0,00"}));
}

// A result of `count` (at most 99) columns, column i named name(i), with the turnovers
// 10 000 + i * 100 + period: every amount has the same width and names its column and line.
double TurnoverOf(int column, int period)
{
    // For example, column 7 in period 12 gives 10712. With at most 99 columns every value stays at
    // five digits, so each amount has the same width.
    return 10000 + column * 100 + period;
}

void FillKartonResult(TTable &result, int count, const std::function<QString(int)> &name)
{
    for (int i = 1; i <= count; ++i) {
        TFokSzamAdat column;
        // Codes start at "10", so the columns are listed in the order they are added.
        column.N04 = QStringLiteral("%1").arg(9 + i);
        column.N06 = name(i);
        for (int period = 0; period <= 14; ++period)
            column.GY[period] = TurnoverOf(i, period);
        AppendKartonRow(result, column, true);
    }
}

QString ColumnName(int i)
{
    return QStringLiteral("COLUMN%1").arg(i);
}

// The amount of column i on its line (0, 1, 2): its first one, GY00, GY05 or GY10.
QString LineAmount(int column, int line)
{
    return FormatFloat(QStringLiteral(",#0.00"), TurnoverOf(column, line * 5));
}

// The index of the first page that holds text; pages.size() when none does.
qsizetype PageOf(const QStringList &pages, const QString &text)
{
    // The offset of the first matching page from the start; it equals pages.size() when no page
    // matches.
    return std::find_if(pages.cbegin(), pages.cend(), [&](const QString &page) { return page.contains(text); })
        - pages.cbegin();
}

// An account's three lines never part: a column that would reach past the page's last line
// opens the next page whole, with its name; every page repeats the captions. With pages too
// short for three lines the lines go on as they fit.
TEST_F(KartonTest, AColumnsThreeLinesStayOnOneTextPage)
{
    const struct
    {
        int linesPerPage;
        int columns;
        QList<int> linesOnPages;   // the data lines of each page
        bool wholeColumns;
    } cases[] = {
        {55, 11, {30, 3}, true},      // the eleventh column would have its third line on page 2
        {52, 10, {27, 3}, true},      // the tenth would have two lines on page 2
        {56, 12, {33, 3}, true},      // eleven columns fill the page to its last line
        {25, 2, {2, 2, 2}, false},    // a page holds two data lines
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.linesPerPage);
        DropKartonTemp(result);
        ASSERT_TRUE(CreateKartonTemp(*listak, result));
        FillKartonResult(result, c.columns, ColumnName);
        TNListak lists;
        lists.LinesPerPage = c.linesPerPage;
        QBuffer file;
        file.open(QIODevice::WriteOnly);

        WriteKartonText(lists, file, result, KartonFileHead(Year, QString()));

        // Pages are separated by form feeds, so each split piece holds one page.
        const QStringList pages = FileText(file.data()).split(QLatin1Char('\f'));
        QList<int> linesOnPages;
        for (const QString &page : pages) {
            EXPECT_TRUE(page.contains(QStringLiteral("Nyitó")) && page.contains(QStringLiteral("Október")));
            // Every data line has five amounts, each containing ",00", and the caption lines have
            // none, so dividing the count by five gives the data lines on the page.
            linesOnPages << int(page.count(QStringLiteral(",00")) / 5);
        }
        EXPECT_EQ(linesOnPages, c.linesOnPages);
        for (int column = 1; c.wholeColumns && column <= c.columns; ++column) {
            // The trailing space keeps COLUMN1 from matching COLUMN10, because names are padded
            // with spaces.
            const qsizetype page = PageOf(pages, ColumnName(column) + QLatin1Char(' '));
            EXPECT_EQ(PageOf(pages, LineAmount(column, 1)), page) << column;
            EXPECT_EQ(PageOf(pages, LineAmount(column, 2)), page) << column;
        }
    }
}

QString PdfPageOf(PdfReadBack &pdf, const QString &text)
{
    for (int page = 1; page <= pdf.PageCount(); ++page) {
        if (pdf.PageText(page).contains(text))
            return QString::number(page);
    }
    return QStringLiteral("none");
}

// In the PDF too an account's lines stay on one page, also when its name takes two lines, and
// every page begins with the three caption lines.
TEST_F(KartonTest, AColumnsLinesStayOnOnePdfPageUnderTheCaptions)
{
    const struct
    {
        const char *name;
        QString (*columnName)(int);
    } cases[] = {
        {"one-line names", [](int i) { return QStringLiteral("Oszlop K%1").arg(i, 2, 10, QLatin1Char('0')); }},
        {"names of two lines",
         [](int i) { return QStringLiteral("MMMMM MMMMM MMMMM MMMMM K%1").arg(i, 2, 10, QLatin1Char('0')); }},
    };
    constexpr int Columns = 60;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DropKartonTemp(result);
        ASSERT_TRUE(CreateKartonTemp(*listak, result));
        FillKartonResult(result, Columns, c.columnName);
        const QString fileName = root.path() + QStringLiteral("/karton.pdf");
        {
            TPDFReport report;
            report.FileName = fileName;
            report.SetOrientation(0);
            report.SetPageNumbering(true);
            WriteKartonPdf(report, result, Year);
            report.FinishPages();
            ASSERT_TRUE(report.SavePdf());
        }

        PdfReadBack pdf(fileName);
        ASSERT_TRUE(pdf.Loaded());
        // Sixty columns must spread over at least three pages, so breaks between pages are
        // actually tested.
        ASSERT_GE(pdf.PageCount(), 3);
        for (int page = 1; page <= pdf.PageCount(); ++page) {
            SCOPED_TRACE(page);
            const PdfReadBack::Box opening = pdf.TextBox(page, QStringLiteral("Nyitó"));
            const PdfReadBack::Box may = pdf.TextBox(page, QStringLiteral("Május"));
            const PdfReadBack::Box closing = pdf.TextBox(page, QStringLiteral("Záró 14.hó"));
            const PdfReadBack::Box name = pdf.TextBox(page, QStringLiteral("Megnevezés"));
            ASSERT_TRUE(opening.found && may.found && closing.found && name.found);
            // The caption boxes must follow each other on the vertical axis in the order Nyitó,
            // Május, Záró 14.hó, and Megnevezés must end level with the last caption line, within
            // 1.0.
            EXPECT_GT(opening.bottom, may.top);
            EXPECT_GT(may.bottom, closing.top);
            EXPECT_NEAR(closing.bottom, name.bottom, 1.0);
        }
        for (int column = 1; column <= Columns; ++column) {
            SCOPED_TRACE(column);
            const QString tag = QStringLiteral("K%1").arg(column, 2, 10, QLatin1Char('0'));
            // Each column's three line amounts must be found on the same page as its tag,
            // including when its name wraps onto a second line.
            const QString page = PdfPageOf(pdf, tag);
            EXPECT_NE(page, QStringLiteral("none"));
            for (int line = 0; line < 3; ++line)
                EXPECT_EQ(PdfPageOf(pdf, LineAmount(column, line)), page) << line;
            // The captions stand above the column's first line.
            const int number = page.toInt();
            EXPECT_GT(pdf.TextBox(number, QStringLiteral("Megnevezés")).bottom,
                      pdf.TextBox(number, LineAmount(column, 0)).top);
        }
    }
}

} // namespace

namespace {

// The window as the menu opens it for the open company.
class KartonWindowTest : public KartonTest
{
protected:
    void SetUp() override
    {
        KartonTest::SetUp();
        // The main window is opened on the fixture's company directory and is closed again before
        // the base teardown.
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        KartonTest::TearDown();
    }

    void OpenFromMenu()
    {
        // The menu action must be enabled, and triggering it must set the global frmlKarton.
        QAction *item = main->MenuItem("Vevszllit1");
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_TRUE(frmlKarton);
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

TEST_F(KartonWindowTest, WithoutAnyArchiveTheWindowOpensEmptyAndCannotRun)
{
    // Removing every N*ARC.db archive leaves no year to offer, so the year box is empty and the
    // list button is disabled.
    for (const QString &file : QDir(dir).entryList({QStringLiteral("N*ARC.db")}))
        ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + file));

    OpenFromMenu();

    EXPECT_EQ(frmlKarton->cbxEv->count(), 0);
    EXPECT_FALSE(frmlKarton->ListaBtn->isEnabled());
    EXPECT_TRUE(messages.Entries().isEmpty());
    // Return then does nothing and raises no message, not even a warning.
    QTest::keyClick(frmlKarton, Qt::Key_Return);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// Enter runs the list on the screen with the chosen options; a second menu click opens no
// second window; Escape, pressed after the run as the user presses it, closes it.
TEST_F(KartonWindowTest, EnterListsOnTheScreenAndEscapeCloses)
{
    OpenFromMenu();
    TfrmlKarton *window = frmlKarton;
    EXPECT_EQ(window->cbxEv->currentText(), QStringLiteral("2024"));
    window->rgrListaFajta->SetItemIndex(1);
    QList<QStringList> pageTexts;
    // Replaces the preview dialog with a hook, which checks that the window is disabled while the
    // preview is shown and collects the text of every band on every page.
    window->Dialogs.Preview = [&](const TQRPrinter &pages) {
        EXPECT_FALSE(window->isEnabled());
        for (int page = 0; page < pages.AvailablePages(); ++page) {
            QStringList texts;
            for (const TQRPreparedBand &band : pages.Page(page).Bands)
                for (const TQRTextOp &text : band.Texts)
                    texts << text.Text;
            pageTexts << texts;
        }
    };

    ASSERT_TRUE(PressKey(*main, Qt::Key_Return));

    ASSERT_EQ(pageTexts.size(), 1);
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("2024. 00 - 14  KARTON")));
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("Záró 14. hó")));
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("105,00")));
    // The missing sub-column line shows that the chosen options produced a summary with Hungarian
    // names.
    EXPECT_FALSE(pageTexts[0].contains(QStringLiteral("  - Oszlop 511")));
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("*************** Lista vége *************")));
    EXPECT_TRUE(window->isEnabled());
    // After the run no TMP*.db result table is left in the temporary directory.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());

    main->MenuItem("Vevszllit1")->trigger();
    // A second menu click brings back the same window instead of opening another one.
    EXPECT_EQ(frmlKarton, window);
    ASSERT_TRUE(PressKey(*main, Qt::Key_Escape));
    // Escape closes the window, and the global pointer is cleared.
    EXPECT_FALSE(frmlKarton);
}

} // namespace

/*
 * Tests the report that sums chosen account turnovers into a charge, a payment and a balance per
 * definition, from the computation through its text, PDF and HTML files to the window opened from
 * the menu. KoltsKapcsTest builds a small chart with fixed turnovers. Define writes definition
 * rows into the year's KKA table. Compute ticks definitions, fills the parameters, rebuilds the
 * result and detail temp tables and runs ComputeKoltsKapcs. Totals and Months then read those
 * tables back. KoltsKapcsWindowTest puts the same fixture behind the main window, replacing the
 * preview dialog so the screen route's band texts can be checked without a modal preview.
 */
#include "reportmainwindow.h"

#include "support/dialogs/realmessageboxes.h"
#include "support/fixtures/bookfixture.h"
#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"

#include "controls/tchedit.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "database/records/koltskapcsadat.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/cp1250.h"
#include "reports/budget/columnlist.h"
#include "reports/budget/frmlkoltskapcs.h"
#include "reports/budget/koltskapcschoice.h"
#include "reports/budget/koltskapcsdata.h"
#include "reports/budget/koltskapcsoutput.h"
#include "reports/frame/radiogroup.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Lets GoogleTest print a QString as quoted text in failure messages instead of raw bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One result row as Totals reads it; the defaulted equality lets whole lists be compared with
// EXPECT_EQ.
struct TTotals
{
    QString name;
    double charge = 0;
    double payment = 0;
    bool operator==(const TTotals &) const = default;
};

// Prints a TTotals on one line so a failing list comparison shows the name, charge and payment of
// each row.
void PrintTo(const TTotals &row, std::ostream *out)
{
    *out << row.name.toStdString() << " " << row.charge << " " << row.payment;
}

// A chart worked out by hand: non-bookable 51 and 38 with nothing of their own, 511 with 10,
// 20 and 30 in periods 0..2, 7 in the closing period 13 and 1000 in period 14, 381 with 5 in
// each of periods 0..2.
class KoltsKapcsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The report's temp tables are created under Kini->Tmp, so it points into the fixture's
        // root; the screen test later checks that no TMP*.db is left there.
        Kini->Tmp = root.path() + QStringLiteral("/work/");
        QDir().mkpath(Kini->Tmp);
        listak = std::make_unique<TListak>(dir);
        // The two false arguments make 38 and 51 the non-bookable parents named in the class
        // comment; only 381 and 511 carry turnovers.
        AddColumn("38", false, false);
        AddColumn("381");
        AddColumn("51", false, false);
        AddColumn("511");
        // Period 14 holds 1000 so any sum that reads past the closing period 13 shows up at once
        // in the totals.
        SetTurnovers("511", {{0, 10}, {1, 20}, {2, 30}, {13, 7}, {14, 1000}});
        SetTurnovers("381", {{0, 5}, {1, 5}, {2, 5}});
    }
    void TearDown() override
    {
        // Drops the temp tables before listak is reset, because CreateKoltsKapcsTemp made them
        // through it.
        DropKoltsKapcsTemp(result, detail);
        listak.reset();
        BookFixture::TearDown();
    }

    // Finds the chart row by its code and overwrites the turnover field of each listed period in
    // one edit; periods not listed keep their value.
    void SetTurnovers(const QString &code, const QList<QPair<int, double>> &turnovers)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        for (const auto &[month, amount] : turnovers)
            nap.FieldByName(TurnoverField(month))->SetAsFloat(amount);
        nap.Post();
        db->CloseNapTable(nap);
    }

    // Returns the KK00 key given to the new row; tests use it to tick boxes and to pick detail
    // rows. A non-zero result from WriteKkaRow fails the test but still returns a key.
    int Define(const QString &name, const QString &up, const QString &down, const QString &paid,
               const QString &repaid = {})
    {
        TTable kka;
        EXPECT_TRUE(db->OpenKkaTable(kka, Year));
        TKoltsKapcsAdat row;
        row.KK02 = name;
        row.KK04 = up;
        row.KK06 = down;
        row.KK08 = paid;
        row.KK10 = repaid;
        EXPECT_EQ(db->WriteKkaRow(kka, row, true), 0);
        const int key = kka.FieldByName("KK00")->AsInteger();
        db->CloseKkaTable(kka);
        return key;
    }

    // Lists every definition of the year, all chosen, to the month.
    int Compute(int month, const QSet<int> &unticked = {})
    {
        TTable kka;
        EXPECT_TRUE(db->OpenKkaTable(kka, Year));
        QSet<int> ticked;
        for (kka.First(); !kka.Eof(); kka.Next())
            if (!unticked.contains(kka.FieldByName("KK00")->AsInteger()))
                ticked.insert(kka.FieldByName("KK00")->AsInteger());
        definitions = KoltsKapcsChoice::ReadDefinitions(*db, kka, ticked);
        db->CloseKkaTable(kka);
        // Chosen holds raw pointers into definitions, so definitions has to outlive every use of
        // params.
        params.emplace();
        params->Ev = Year;
        params->Honap = qint16(month);
        for (const auto &row : definitions)
            params->Chosen.append(row.get());
        // Drops the previous run's temp tables first, so one test can call Compute several times.
        DropKoltsKapcsTemp(result, detail);
        EXPECT_TRUE(CreateKoltsKapcsTemp(*listak, result, detail));
        // The tests show the codes it returns: 0 for a run, 3 when nothing is ticked and -1 for a
        // month past 13 or a year without a chart.
        return ComputeKoltsKapcs(*db, result, detail, *params);
    }

    // One entry per result row, in table order, with the name, the charge total (Tossz) and the
    // payment total (TBef).
    QList<TTotals> Totals()
    {
        QList<TTotals> rows;
        for (result.First(); !result.Eof(); result.Next())
            rows.append({result.FieldByName("Megn")->AsString(), result.FieldByName("Tossz")->AsFloat(),
                         result.FieldByName("TBef")->AsFloat()});
        return rows;
    }

    // Collects the detail rows whose ID matches a definition key. A definition that matches no
    // turnover gives an empty list.
    QList<QPair<QString, double>> Months(int id)
    {
        QList<QPair<QString, double>> rows;
        for (detail.First(); !detail.Eof(); detail.Next())
            if (detail.FieldByName("ID")->AsInteger() == id)
                rows.append({detail.FieldByName("Megn")->AsString(), detail.FieldByName("Ertek")->AsFloat()});
        return rows;
    }

    std::unique_ptr<TListak> listak;
    std::vector<std::unique_ptr<TKoltsKapcsAdat>> definitions;
    std::optional<TKKapcsParameterek> params;
    TTable result;
    TTable detail;
};

// Example for month 2: charge 10+20+30=60 from 511 under 51, and payment 5+5+5=15 from 381 under
// 38. For month 0 only the opening value counts, giving 10 and 5.
TEST_F(KoltsKapcsTest, TheChargeMonthByMonthThePaymentAndTheTotalsToTheMonth)
{
    const int tax = Define("Adó", "51", {}, "38");
    using TMonths = QList<QPair<QString, double>>;
    const struct
    {
        int month;
        TMonths months;
        double charge;
        double payment;
    } cases[] = {
        {2, {{"Nyitó érték:", 10}, {"01.hónap:", 20}, {"02.hónap:", 30}}, 60, 15},
        {0, {{"Nyitó érték:", 10}}, 10, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        ASSERT_EQ(Compute(c.month), 0);
        EXPECT_EQ(Totals(), QList<TTotals>({{"Adó", c.charge, c.payment}}));
        EXPECT_EQ(Months(tax), c.months);
    }

    // The closing period 13 is summed, period 14 never.
    ASSERT_EQ(Compute(13), 0);
    const TMonths months = Months(tax);
    ASSERT_EQ(months.size(), 14);
    EXPECT_EQ(months[3], (QPair<QString, double>{"03.hónap:", 0}));
    EXPECT_EQ(months[13], (QPair<QString, double>{"13.hónap:", 7}));
    EXPECT_EQ(Totals(), QList<TTotals>({{"Adó", 67, 15}}));
    // A month past the closing period is a failure, never a read past the turnovers.
    EXPECT_EQ(Compute(14), -1);
}

// A definition whose down list repeats its up list cancels to 0 each month but still gets its
// detail rows. One matching nothing still gets a total row, here a payment of -15 from its repaid
// list 38.
TEST_F(KoltsKapcsTest, ListsThatCancelOrMatchNothingStillGiveTheirRows)
{
    const int both = Define("Kiegyenlített", "511", "511,", {});
    const int none = Define("Semmi", "99", {}, {}, "38");
    const int unticked = Define("Kihagyott", "51", {}, {});
    ASSERT_EQ(Compute(2, {unticked}), 0);
    EXPECT_EQ(Totals(), QList<TTotals>({{"Kiegyenlített", 0, 0}, {"Semmi", 0, -15}}));
    EXPECT_EQ(Months(both), (QList<QPair<QString, double>>{{"Nyitó érték:", 0}, {"01.hónap:", 0}, {"02.hónap:", 0}}));
    EXPECT_TRUE(Months(none).isEmpty());

    // Nothing ticked: nothing to list; a year without its chart: a failure.
    EXPECT_EQ(Compute(2, {both, none, unticked}), 3);
    // Reuses the parameters of the previous Compute with a year that has no chart, calling the
    // computation directly.
    params->Ev = 1999;
    EXPECT_EQ(ComputeKoltsKapcs(*db, result, detail, *params), -1);
}

// CheckMonthText pads the text in place to two digits, also when it rejects it. Empty input
// becomes "00"; only 00..13 pass.
TEST(KoltsKapcsChoiceTest, TheMonthIsPaddedAndRunsFrom00To13)
{
    const struct
    {
        const char *typed;
        const char *padded;
        bool valid;
    } cases[] = {{"", "00", true}, {"5", "05", true}, {"13", "13", true}, {"14", "14", false}, {"20", "20", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(KoltsKapcsChoice::CheckMonthText(text), c.valid);
        EXPECT_EQ(text, QString::fromLatin1(c.padded));
    }
}

// The run's split lists answer every code as the column-list rule does.
TEST(KoltsKapcsColumnListTest, ContainsAnswersAsTheColumnListRule)
{
    // The lists cover empty, leading, trailing, doubled and lone commas. The codes include
    // prefixes and extensions of the listed ones, so any disagreement with IsInColumnList over
    // prefixes shows.
    const QStringList lists{"", "51", "51,", "51,381", "511,38,", ",51", "51,,38", ",", "5,", "5111", "38,51,,"};
    const QStringList codes{"5", "51", "511", "5111", "38", "381", "52", "3"};
    for (const QString &list : lists) {
        const TColumnList split(list);
        for (const QString &code : codes)
            EXPECT_EQ(split.Contains(code), TParam::IsInColumnList(list, code))
                << list.toStdString() << " " << code.toStdString();
    }
}

// Decodes the CP1250 bytes and splits on CRLF, so a mismatch shows the differing line rather than
// one long byte string.
QStringList TextLines(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes).split(QStringLiteral("\r\n"));
}

TEST_F(KoltsKapcsTest, TheTextFileLineByLine)
{
    Define("Adó", "51", {}, "38");
    Define("Semmi", "99", {}, "38");
    ASSERT_EQ(Compute(2), 0);
    TListingHead head = KoltsKapcsFileHead(*params, "12345678-2-42");
    // A fixed date makes the page header equal to the one written into expected.
    head.Date = "2024.05.06";
    TNListak lists;
    lists.LinesPerPage = 60;
    lists.CondensedOn = "chr(15)";
    lists.CondensedOff = "chr(18)";
    // The file is built in memory; the expected bytes are assembled from the same TNListak writers
    // in the order the report should call them.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    WriteKoltsKapcsText(lists, file, result, detail, head);

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // The same layout value goes to every writer on both sides, so only the content and order of
    // lines are compared.
    const int layout = 2;
    lists.WritePrinterControl(expected, true);
    lists.WriteTextPageHeader(expected, "Kelvar Win32", layout, 1, "12345678-2-42", "2024.05.06",
                              "2024.  00 - 02  KÖLTSÉGVETÉSI KAPCSOLATOK", "NAPLÓFŐKÖNYV", "N2024nap.db");
    lists.WriteTextRuleLine(expected, layout);
    lists.WriteTextColumnHeaders(expected, {"Megnevezés", "", "Érték"}, layout);
    lists.WriteTextRuleLine(expected, layout);
    lists.WriteTextDataRow(expected, {"Adó", "Nyitó érték:", "10,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "01.hónap:", "20,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "02.hónap:", "30,00"}, layout);
    lists.WriteTextDoubleRuleLine(expected, layout);
    lists.WriteTextDataRow(expected, {"", "Terhelés összesen:", "60,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "Befizetés összesen:", "15,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "Tartozik:", "45,00"}, layout);
    lists.WriteTextDoubleRuleLine(expected, layout);
    // A definition that matches no turnover prints its name with empty columns, then its totals: 0
    // charge, 15 payment and -15 owed.
    lists.WriteTextDataRow(expected, {"Semmi", "", ""}, layout);
    lists.WriteTextDoubleRuleLine(expected, layout);
    lists.WriteTextDataRow(expected, {"", "Terhelés összesen:", "0,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "Befizetés összesen:", "15,00"}, layout);
    lists.WriteTextDataRow(expected, {"", "Tartozik:", "-15,00"}, layout);
    lists.WriteTextDoubleRuleLine(expected, layout);
    lists.WriteTextEnd(expected, layout);
    lists.WritePrinterControl(expected, false);

    const QStringList lines = TextLines(file.data());
    EXPECT_EQ(lines, TextLines(expected.data()));
    // The first and next-to-last lines are the condensed-on and condensed-off controls. The last
    // element is whatever follows the final line break.
    EXPECT_EQ(lines.first(), QStringLiteral("\x0f"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("\x12"));
}

TEST_F(KoltsKapcsTest, ThePdfAndHtmlFilesCarryTheLinesAndTheTotals)
{
    Define("Adó", "51", {}, "38");
    ASSERT_EQ(Compute(2), 0);
    const QString fileName = root.path() + "/koltskapcs.pdf";
    {
        TPDFReport report;
        report.FileName = fileName;
        report.SetOrientation(0);
        report.SetPageNumbering(true);
        WriteKoltsKapcsPdf(report, result, detail, *params);
        report.FinishPages();
        ASSERT_TRUE(report.SavePdf());
    }
    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    // simplified collapses the header's double space, which is why the expected text is "2024. 00
    // - 02".
    const QString text = pdf.PageText(1).simplified();
    for (const char *expected : {"Költségvetési kapcsolat", "N2024nap.db", "2024. 00 - 02", "Megnevezés", "Érték",
                                 "Adó", "Nyitó érték:", "02.hónap:", "Terhelés összesen:", "Befizetés összesen:",
                                 "Tartozik:", "45,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    QBuffer html;
    html.open(QIODevice::WriteOnly);
    // The HTML head keeps the date KoltsKapcsFileHead gave it, and that same date goes into the
    // expected header.
    TListingHead head = KoltsKapcsFileHead(*params, "12345678-2-42");
    WriteKoltsKapcsHtml(html, result, detail, head);
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    const int layout = 2;
    TNListak::WriteHtmlHead(expected, "Kelvar Win32 - Költségvetési kapcsolatok");
    TNListak::WriteHtmlBodyStart(expected);
    TNListak::WriteHtmlPageHeader(expected, "Kelvar Win32", "12345678-2-42", head.Date,
                                  "2024.  00 - 02  KÖLTSÉGVETÉSI KAPCSOLATOK", "NAPLÓFŐKÖNYV", "N2024nap.db");
    TNListak::WriteHtmlColumnHeaders(expected, {"Megnevezés", "", "Érték"}, layout);
    TNListak::WriteHtmlDataRow(expected, {"Adó", "Nyitó érték:", "10,00"}, layout, true);
    TNListak::WriteHtmlDataRow(expected, {"", "01.hónap:", "20,00"}, layout, true);
    TNListak::WriteHtmlDataRow(expected, {"", "02.hónap:", "30,00"}, layout, true);
    TNListak::WriteHtmlTotalRow(expected, {"", "Terhelés összesen:", "60,00"}, layout);
    TNListak::WriteHtmlTotalRow(expected, {"", "Befizetés összesen:", "15,00"}, layout);
    TNListak::WriteHtmlTotalRow(expected, {"", "Tartozik:", "45,00"}, layout);
    TNListak::WriteHtmlEnd(expected);
    // Byte-for-byte comparison: the detail rows are written as data rows and the three totals as
    // total rows, in the same order.
    EXPECT_EQ(html.data(), expected.data());
}

// The window as the menu opens it for the open company.
class KoltsKapcsWindowTest : public KoltsKapcsTest
{
protected:
    // Shows the main window after the chart and tables exist, so the menu opens the report for
    // this company.
    void SetUp() override
    {
        KoltsKapcsTest::SetUp();
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        KoltsKapcsTest::TearDown();
    }

    // Returns the global frmlKoltsKapcs after the menu item fires. It is null when the window
    // refused to open.
    TfrmlKoltsKapcs *OpenFromMenu()
    {
        QAction *item = main->MenuItem("Folyszmlakimutats1");
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return frmlKoltsKapcs;
    }

    // The texts of the screen route that are not empty; none when no preview came.
    QStringList ScreenTexts(TfrmlKoltsKapcs &window)
    {
        QStringList texts;
        // Replaces the preview dialog with a collector of every non-empty band text on every page,
        // so Lista runs the screen route without a modal preview.
        window.Dialogs.Preview = [&](const TQRPrinter &pages) {
            for (int page = 0; page < pages.AvailablePages(); ++page)
                for (const TQRPreparedBand &band : pages.Page(page).Bands)
                    for (const QString &text : Texts(band))
                        if (!text.isEmpty())
                            texts << text;
        };
        window.ListaBtnClick();
        return texts;
    }

    // Finds boxes by their "tag" property rather than their position, matching how the window
    // pairs boxes with definition keys.
    void Tick(TfrmlKoltsKapcs &window, int key, bool ticked)
    {
        for (QCheckBox *box : window.CheckBoxes())
            if (box->property("tag").toInt() == key)
                box->setChecked(ticked);
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

TEST_F(KoltsKapcsWindowTest, TheScreenListsTheTickedDefinitions)
{
    Define("Adó", "51", {}, "38");
    const int other = Define("Másik", "381", {}, {});
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Költségvetési kapcsolatok"));
    ASSERT_EQ(window->CheckBoxes().size(), 2);
    EXPECT_EQ(window->CheckBoxes()[1]->text(), QStringLiteral("Másik"));
    EXPECT_TRUE(window->CheckBoxes()[1]->isChecked());
    EXPECT_TRUE(window->ListaBtn->isEnabled());
    // A fresh window shows the month as "00".
    EXPECT_EQ(window->chedHo->text(), QStringLiteral("00"));

    Tick(*window, other, false);
    window->chedHo->setText("2");
    const QStringList texts = ScreenTexts(*window);
    // Lista pads the typed "2" to "02" before running.
    EXPECT_EQ(window->chedHo->text(), QStringLiteral("02"));
    EXPECT_TRUE(texts.contains(QStringLiteral("2024. 00 - 02  KÖLTSÉGVETÉSI KAPCSOLAT")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Program:  Kelvar WIN32")));
    const qsizetype first = texts.indexOf(QStringLiteral("Adó"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, 5), QStringList({"Adó", "Nyitó érték:", "10,00", "01.hónap:", "20,00"}));
    const qsizetype totals = texts.indexOf(QStringLiteral("Terhelés összesen:"));
    ASSERT_GE(totals, 0);
    // The screen route labels the payment "Befizetett összesen:", while the text and HTML files
    // use "Befizetés összesen:".
    EXPECT_EQ(texts.mid(totals, 6), QStringList({"Terhelés összesen:", "60,00", "Befizetett összesen:", "15,00",
                                                  "Tartozik:", "45,00"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("Másik")));
    EXPECT_TRUE(texts.contains(QStringLiteral("*************** Lista vége *************")));
    EXPECT_TRUE(messages.Entries().isEmpty());
    // After the screen run the report leaves no TMP*.db files in the work directory.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

TEST_F(KoltsKapcsWindowTest, AWrongMonthStopsTheRunAndNothingTickedGives192)
{
    const int tax = Define("Adó", "51", {}, "38");
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // Month 20 fails the check: message 25 comes as a warning and no preview is produced.
    window->chedHo->setText("20");
    EXPECT_TRUE(ScreenTexts(*window).isEmpty());
    EXPECT_EQ(messages.Numbers(), QList<quint16>({25}));
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Warning);

    messages.Clear();
    // Month 13 is valid, so with the only definition unticked the run stops on message 192
    // instead.
    window->chedHo->setText("13");
    Tick(*window, tax, false);
    EXPECT_TRUE(ScreenTexts(*window).isEmpty());
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
}

// Boxes pair with their definitions by key: another process's add or delete between building
// the boxes and "Lista" leaves the others paired right.
TEST_F(KoltsKapcsWindowTest, DefinitionsAddedOrDeletedMeanwhileKeepTheBoxesPaired)
{
    const int first = Define("Első", "51", {}, {});
    const int second = Define("Második", "381", {}, {});
    Define("Harmadik", "511", {}, {});
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    Tick(*window, second, false);

    // A second handle deletes the first definition and Define adds a new one, standing in for
    // another process between building the boxes and pressing Lista.
    TTable other;
    ASSERT_TRUE(db->OpenKkaTable(other, Year));
    ASSERT_TRUE(other.FindKey({first}));
    other.Delete();
    db->CloseKkaTable(other);
    Define("Új", "51", {}, {});

    const QStringList texts = ScreenTexts(*window);
    EXPECT_TRUE(texts.contains(QStringLiteral("Harmadik")));
    // Első is gone, Második is unticked and Új has no box, so only Harmadik is listed.
    for (const char *left : {"Első", "Második", "Új"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(left))) << left;
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(KoltsKapcsWindowTest, AnotherYearShowsItsOwnDefinitionsAndWithoutThemTheWindowCloses)
{
    Define("Adó", "51", {}, "38");
    // A second year exists with an empty KKA table; switching the year combo rebuilds the boxes
    // and the Lista button's state.
    ASSERT_GE(db->CreateYear(2023, false), 0);
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->cbxEv->currentText(), QStringLiteral("2024"));
    ASSERT_EQ(window->CheckBoxes().size(), 1);

    window->cbxEv->setCurrentText("2023");
    EXPECT_TRUE(window->CheckBoxes().isEmpty());
    EXPECT_FALSE(window->ListaBtn->isEnabled());
    window->cbxEv->setCurrentText("2024");
    EXPECT_EQ(window->CheckBoxes().size(), 1);
    EXPECT_TRUE(window->ListaBtn->isEnabled());

    ASSERT_TRUE(QFile::remove(dir + "/N2023KKA.db"));
    window->cbxEv->setCurrentText("2023");
    // Lets the window scheduled for deletion be destroyed before frmlKoltsKapcs is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmlKoltsKapcs);
}

// A wrong month left by a press on the route "Képernyőre", its box "Hibás hónap!" answered
// every way: the route stays, its radio button is not left pressed and the month keeps the
// focus; once the month is right, one click on the route chooses it and one click on "Lista"
// shows the listing.
TEST_F(KoltsKapcsWindowTest, OneClickOnARouteChoosesItAfterTheBoxOfAWrongMonth)
{
    Define("Adó", "51", {}, "38");
    // Real mouse clicks and focus checks need the main window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    int runs = 0;
    window->Dialogs.Preview = [&runs](const TQRPrinter &) { ++runs; };
    const QList<QRadioButton *> routes = window->rgrTipus->findChildren<QRadioButton *>();
    ASSERT_EQ(routes.size(), 4);
    QRadioButton *screen = routes[int(TListingRoute::Screen)];
    // A radio button takes clicks on its circle and its text only.
    const QPoint circle(8, screen->height() / 2);
    // Each answer to box 25 starts from the PDF route with "20" typed into the month. The hand
    // click on the screen route raises the box, and the checks follow.
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        window->rgrTipus->SetItemIndex(int(TListingRoute::Pdf));
        WindowClicks::Click(window->chedHo);
        window->chedHo->selectAll();
        QTest::keyClicks(window->chedHo, "20");
        runs = 0;
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(screen, circle);
        // Checks that the box appeared exactly once, that focus went back to the month, that the
        // route stayed PDF and that the button was released.
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({25}));
        ASSERT_EQ(QApplication::focusWidget(), window->chedHo);
        ASSERT_EQ(window->Route(), TListingRoute::Pdf);
        EXPECT_FALSE(screen->isDown()) << "the press that opened the box left the radio button pressed";

        window->chedHo->selectAll();
        QTest::keyClicks(window->chedHo, "02");
        // With a valid month, one ordinary click must now select the route and one click on Lista
        // must give one preview with no new box.
        WindowClicks::Click(screen, circle);
        EXPECT_EQ(window->Route(), TListingRoute::Screen);
        WindowClicks::Click(window->ListaBtn);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({25}));
    }
}

TEST_F(KoltsKapcsWindowTest, WithoutDefinitionsListaStaysDisabledAndWithoutTheirTableTheWindowCloses)
{
    TfrmlKoltsKapcs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->CheckBoxes().isEmpty());
    EXPECT_FALSE(window->ListaBtn->isEnabled());
    window->close();
    // Flushes the deferred deletion of the closed window before the menu is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Without the year's KKA table the menu returns no window, and message 41 is shown once with
    // no icon.
    ASSERT_TRUE(QFile::remove(dir + "/N2024KKA.db"));
    EXPECT_FALSE(OpenFromMenu());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmlKoltsKapcs);
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].number, 41);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::None);
}

} // namespace

/*
 * Tests table evaluation from the stored rows to the hand-over. A runner evaluates table 1 over
 * chart columns with known turnovers, and its output only moves the received TSheetRun into
 * `output`, so each test reads the evaluated rows and every passed choice. The runner tests call
 * Run directly and check its end code, its single message and the margins it writes to its own ini
 * file. The dialog tests open the table in the table window, set an output so the list button
 * works, and let a modal script drive the selection dialog; the last test shows real message
 * boxes. Rows must be stored with StoreRows before each run.
 */
#include "sheetfixture.h"

#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/fixtures/turnovers.h"
#include "support/windows/clickways.h"

#include "tables/formula/kif.h"
#include "tables/frmselect.h"
#include "tables/frmsheetmain.h"
#include "tables/sheetrunner.h"

#include "tables/sheetsettings.h"

#include "controls/formfocus.h"
#include "database/context/messages.h"
#include "database/context/progdir.h"
#include "platform/ini/inifile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <optional>

namespace {

// The ini section where the dialog remembers its choices, read back after a dialog run.
const QString Section = QStringLiteral("TABLAZAT");

// Table 1 of the fixture (columns A and B shown) over a chart whose columns 3811 and 3812 turn
// over 1 and 10 forints times the month's number + 1, evaluated by a runner whose output only
// records what it was given.
class SheetRunTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        AddColumn(QStringLiteral("3811"));
        AddColumn(QStringLiteral("3812"));
        SetTurnovers(*db, Year, QStringLiteral("3811"), 1);
        SetTurnovers(*db, Year, QStringLiteral("3812"), 10);
        // The formula evaluator reads the chart through the fixture's database.
        kif.ZKDB = db.get();
        runner = std::make_unique<TSheetRunner>(kif, *db, ini);
        // Nothing is written; a run that reaches its output is kept in `output`.
        runner->Output = [this](TSheetRun &run) { return Capture(run); };
        // A fixed clock, so a heading's {dat} and {ido} fields come out as 2024.05.06 and
        // 08:09:10.
        runner->Now = [] { return QDateTime(QDate(2024, 5, 6), QTime(8, 9, 10)); };
        source.TableNumber = 1;
        source.Year = Year;
        source.DataDir = dir;
        source.Company = QStringLiteral("Minta Kft.");
        source.TaxNumber = QStringLiteral("12345678-2-41");
        // HtmlDir and PdfDir prefix the output file names, as in /lapok/merleg.htm and
        // /pdf/tablazatok.pdf below.
        source.HtmlDir = QStringLiteral("/lapok/");
        source.PdfDir = QStringLiteral("/pdf/");
    }

    // Returning true makes every captured run count as written. `output` stays empty whenever the
    // runner stops before its output.
    bool Capture(TSheetRun &run)
    {
        output = std::move(run);
        return true;
    }

    // Stores the rows in the given order as table 1 of the fixture's year. The table is closed
    // again before the runner opens it.
    void StoreRows(const QList<TTablazat2SorAdat> &rows)
    {
        TTablazatDB storage(dir);
        TTable table;
        ASSERT_TRUE(storage.OpenRowTable(table, Year, 1));
        for (TTablazat2SorAdat row : rows)
            ASSERT_TRUE(storage.AddRow(table, row, false));
        storage.CloseRowTable(table);
    }

    // A numbered "T" row titled "Sor n" whose column A and B formulas go in AK and BK; B stays
    // empty unless given.
    static TTablazat2SorAdat TableRow(int number, const QString &a, const QString &b = {})
    {
        TTablazat2SorAdat row = Row(QStringLiteral("T"), number, QStringLiteral("Sor %1").arg(number));
        row.AK = a;
        row.BK = b;
        return row;
    }

    // Only after checking that `output` holds a run; at() throws for an index past the last row.
    const TTablazat2SorAdat &Output(int index) const { return output->Tablazat->Rows.at(size_t(index)); }

    TKif kif;
    QTemporaryDir settingsDir;
    TIniFile ini{settingsDir.path() + QStringLiteral("/velkar32.ini")};
    std::unique_ptr<TSheetRunner> runner;
    TSheetSource source;
    std::optional<TSheetRun> output;
};

TEST_F(SheetRunTest, AMonthsRunHandsTheEvaluatedTableAndEveryChoiceToTheOutput)
{
    // A "K" heading row numbered -1, filled from the source and choices. Row 1 sums column 3811
    // over the chosen months in A, and the 381 columns of month 1 times 1000 in B.
    StoreRows({Row(QStringLiteral("K"), -1, QStringLiteral("{ceg} {ev}. {tol}-{ig}. hó, {dat} {ido}")),
               TableRow(1, QStringLiteral("SUM('3811'; TOL; IG)"), QStringLiteral("SUM('381'; 1; 1) * 1000"))});
    TSheetChoices choices;
    choices.FromMonth = 3;
    choices.ToMonth = 7;
    // Values come out in thousands, so 30 forints give 0 and 22000 give 22, and the title gets its
    // suffix.
    choices.Thousands = true;
    choices.Output = TSheetOutputKind::Html;
    // A bare name; the run adds HtmlDir in front and .htm after.
    choices.HtmlFileName = QStringLiteral("merleg");
    choices.ShowHtml = true;
    // The brace order is Top, Bottom, Left, Right, as the tuple below reads them.
    choices.Margins = {10, 20, 30, 40};
    source.Language = 1;

    EXPECT_EQ(runner->Run(source, choices), TSheetRunEnd::Close);

    ASSERT_TRUE(output);
    EXPECT_EQ(Output(0).K2, QStringLiteral("Minta Kft. 2024. 03-07. hó, 2024.05.06 08:09:10"));
    EXPECT_EQ(Output(1).A, 0) << "4+5+6+7+8 = 30 forints are 0 thousand";
    EXPECT_EQ(Output(1).B, 22) << "(2 + 20) * 1000 forints";
    EXPECT_EQ(output->TitleSuffix, QStringLiteral(" (Az értékek ezer forintban értendők)"));
    EXPECT_EQ(output->Output, TSheetOutputKind::Html);
    EXPECT_EQ(output->HtmlFileName, QStringLiteral("/lapok/merleg.htm"));
    EXPECT_TRUE(output->ShowHtml);
    EXPECT_EQ(output->Language, 1);
    EXPECT_EQ(std::tuple(output->Margins.Top, output->Margins.Bottom, output->Margins.Left, output->Margins.Right),
              std::tuple(10, 20, 30, 40));
    EXPECT_EQ(SheetSettings::ReadMargins(ini).Right, 40) << "the margins are remembered at every run";
    EXPECT_EQ(kif.NapTable, nullptr) << "the chart is closed after the run";
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(SheetRunTest, ADateRangeTurnsPeriodModeOnWhileTheTextsShowTheMonthFields)
{
    StoreRows({Row(QStringLiteral("B"), -1, QStringLiteral("{tol}-{ig}")), TableRow(1, QStringLiteral("TOL * 100 + IG"))});
    TSheetChoices choices;
    // With both dates eight digits the run sets period mode and both dates on the database. The
    // heading's month fields still come from FromMonth and ToMonth.
    choices.PeriodMode = true;
    choices.FromMonth = 3;
    choices.ToMonth = 7;
    choices.FromDate = QStringLiteral("20240101");
    choices.ToDate = QStringLiteral("20241231");

    EXPECT_EQ(runner->Run(source, choices), TSheetRunEnd::Close);

    ASSERT_TRUE(output);
    EXPECT_EQ(Output(0).K2, QStringLiteral("03-07"));
    EXPECT_EQ(Output(1).A, 12);
    EXPECT_TRUE(output->TitleSuffix.isEmpty());
    EXPECT_TRUE(db->PeriodMode);
    EXPECT_EQ(db->PeriodFrom, QStringLiteral("20240101"));
    EXPECT_EQ(db->PeriodTo, QStringLiteral("20241231"));
}

TEST_F(SheetRunTest, EveryRefusedRunShowsItsMessageAndOutputsNothing)
{
    // Row 2 refers to A99, which no row has, so its column A cannot be evaluated.
    StoreRows({TableRow(1, QStringLiteral("1")), TableRow(2, QStringLiteral("A1 + A99"))});
    struct Case
    {
        const char *name;
        std::function<void(TSheetChoices &)> choose;
        TSheetRunEnd end;
        quint16 message;  // 0: a composed text starting with message 18
        TMessageIcon icon;
    };
    // Dates of four and six digits give warning 54, each with its own end code. A blank HTML name
    // gives error 17, and the missing reference gives the composed error.
    const Case cases[] = {
        {"bad first date",
         [](TSheetChoices &c) {
             c.PeriodMode = true;
             c.FromDate = QStringLiteral("2024");
             c.ToDate = QStringLiteral("20241231");
         },
         TSheetRunEnd::BadFromDate, 54, TMessageIcon::Warning},
        {"bad last date",
         [](TSheetChoices &c) {
             c.PeriodMode = true;
             c.FromDate = QStringLiteral("20240101");
             c.ToDate = QStringLiteral("202412");
         },
         TSheetRunEnd::BadToDate, 54, TMessageIcon::Warning},
        {"no HTML name",
         [](TSheetChoices &c) {
             c.Output = TSheetOutputKind::Html;
             c.HtmlFileName = QStringLiteral("  ");
         },
         TSheetRunEnd::Close, 17, TMessageIcon::Error},
        {"missing row", [](TSheetChoices &) {}, TSheetRunEnd::Close, 0, TMessageIcon::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared per case, so each case must raise exactly one.
        messages.Clear();
        TSheetChoices choices;
        // An unusual top margin shows whether a case got as far as saving margins.
        choices.Margins.Top = 77;
        c.choose(choices);
        EXPECT_EQ(runner->Run(source, choices), c.end);
        EXPECT_FALSE(output);
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries()[0].number, c.message);
        EXPECT_EQ(messages.Entries()[0].icon, c.icon);
        // Message 18's text forms the first line, then the row number and title, the column, and
        // the evaluator's reason.
        if (c.message == 0) {
            EXPECT_EQ(messages.Entries()[0].text.section(u'\n', 0, 0), GetMessageText(18));
            EXPECT_TRUE(messages.Entries()[0].text.section(u'\n', 1).startsWith(QStringLiteral("2. sor (Sor 2), A oszlop: ")));
            EXPECT_TRUE(messages.Entries()[0].text.contains(QStringLiteral("Nem létező referencia")));
        } else {
            // Only the cases refused before evaluation are checked for unsaved margins.
            EXPECT_NE(SheetSettings::ReadMargins(ini).Top, 77) << "a refused run remembers nothing";
        }
    }
}

TEST_F(SheetRunTest, APdfRunAsksTheOptionsWithTheDefaultFileAndACancelStopsIt)
{
    StoreRows({TableRow(1, QStringLiteral("1"))});
    TSheetChoices choices;
    choices.Output = TSheetOutputKind::Pdf;
    THtmlPar asked;
    bool accept = false;
    // Keeps a copy of the offered options, then edits the font family to show that edits reach the
    // output. `accept` chooses between going on and cancelling.
    runner->AskPdf = [&](THtmlPar &par) {
        asked = par;
        par.FontFamily = 2;
        return accept;
    };
    // A cancelled options box ends with Close and outputs nothing.
    EXPECT_EQ(runner->Run(source, choices), TSheetRunEnd::Close);
    // The default name is PdfDir plus tablazatok.pdf, offered with Orientation 0.
    EXPECT_EQ(asked.FileName, QStringLiteral("/pdf/tablazatok.pdf"));
    EXPECT_EQ(asked.Orientation, 0);
    EXPECT_FALSE(output);

    accept = true;
    EXPECT_EQ(runner->Run(source, choices), TSheetRunEnd::Close);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->Output, TSheetOutputKind::Pdf);
    EXPECT_EQ(output->Par.FontFamily, 2);
    EXPECT_EQ(Output(0).A, 1);
}

// The dialog as "&Lista" of the table window opens it.
class SelectDialogTest : public SheetRunTest
{
protected:
    void SetUp() override
    {
        SheetRunTest::SetUp();
        // Without the program's own ini the dialog starts from its defaults: left margin 25 and
        // five passes.
        QFile::remove(ConfigDir() + QStringLiteral("velkar32.ini"));
        window = std::make_unique<TfrmSheetMain>();
        // The window keeps a raw pointer to the fixture's database.
        window->ZKDB = db.get();
        window->SetDataDir(dir);
    }
    void TearDown() override
    {
        // The window goes first, since it points into the database the base fixture holds.
        window.reset();
        SheetRunTest::TearDown();
    }

    QPushButton *ListButton() const { return window->findChild<QPushButton *>(QStringLiteral("btnLista")); }

    // A missing child is reported as a failure and comes back as null.
    template <typename T>
    static T *Child(QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    // Radio buttons are matched by their visible caption; none matching is a failure and null.
    static QRadioButton *Radio(QWidget &dialog, const QString &caption)
    {
        for (QRadioButton *button : dialog.findChildren<QRadioButton *>()) {
            if (button->text() == caption)
                return button;
        }
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }

    std::unique_ptr<TfrmSheetMain> window;
};

TEST_F(SelectDialogTest, ListaIsEnabledOnlyWithAnOutputAndRendbenRunsWithTheRememberedPasses)
{
    // A chain of four references settles in five passes, the number written when FORIG is missing.
    StoreRows({TableRow(1, QStringLiteral("A2")), TableRow(2, QStringLiteral("A3")), TableRow(3, QStringLiteral("A4")),
               TableRow(4, QStringLiteral("A5")), TableRow(5, QStringLiteral("42"))});
    ASSERT_TRUE(window->OpenTablazat(1, Year));
    // The list button stays disabled until an output is set.
    EXPECT_FALSE(ListButton()->isEnabled());
    window->SetSheetOutput([this](TSheetRun &run) { return Capture(run); });
    ASSERT_TRUE(ListButton()->isEnabled());

    TModalScript script;
    // click() below blocks in the modal dialog; the script finds the dialog by object name and
    // works it meanwhile.
    script.Expect(QStringLiteral("frmSelect"), [](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("saveHo,"));
        EXPECT_EQ(dialog.property("helpContext").toInt(), 156);
        EXPECT_EQ(static_cast<TfrmSelect &>(dialog).Passes(), 5);
        EXPECT_EQ(Child<QSpinBox>(dialog, "seLeftMargin")->value(), 25);
        EXPECT_FALSE(Child<QLineEdit>(dialog, "eHTMLName")->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(dialog, "ChFrom")->isVisible());
        Child<QSpinBox>(dialog, "seLeftMargin")->setValue(12);
        // Return accepts the dialog, which runs the table with the changed margin.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ListButton()->click();

    TIniFile settings(ConfigDir() + QStringLiteral("velkar32.ini"));
    // Both the pass count and the margin land in the TABLAZAT section of the program's ini.
    EXPECT_EQ(settings.ReadInteger(Section, QStringLiteral("FORIG"), -1), 5);
    EXPECT_EQ(settings.ReadInteger(Section, QStringLiteral("LEFT"), -1), 12);
    ASSERT_TRUE(output);
    // Row 1 shows 42 only if the passes carried the value back through every link of the chain.
    EXPECT_EQ(Output(0).A, 42);
    EXPECT_EQ(output->Margins.Left, 12);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(SelectDialogTest, ABadDateKeepsTheDialogOpenOnItsFieldAndEscapeCancels)
{
    StoreRows({TableRow(1, QStringLiteral("1"))});
    ASSERT_TRUE(window->OpenTablazat(1, Year));
    window->SetSheetOutput([this](TSheetRun &run) { return Capture(run); });

    TModalScript script;
    script.Expect(QStringLiteral("frmSelect"), [this](QWidget &dialog) {
        // "Napi" switches to dates: the from-date field shows and the month spinner hides.
        Radio(dialog, QStringLiteral("Napi"))->click();
        auto *from = Child<QLineEdit>(dialog, "ChFrom");
        EXPECT_TRUE(from->isVisible());
        EXPECT_FALSE(Child<QSpinBox>(dialog, "nedHonapTol")->isVisible());
        from->clear();
        // The x is dropped, leaving six digits, too few for a date.
        QTest::keyClicks(from, QStringLiteral("2024x01"));
        EXPECT_EQ(from->text(), QStringLiteral("202401")) << "the date fields take digits only";
        Radio(dialog, QStringLiteral("HTML lapra"))->click();
        EXPECT_TRUE(Child<QLineEdit>(dialog, "eHTMLName")->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "cbShowHTML")->isEnabled());
        // BitBtn2 runs the table. With the six-digit date it shows message 54 and keeps the dialog
        // open with the focus on the date field.
        Child<QPushButton>(dialog, "BitBtn2")->click();

        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), from);
        EXPECT_EQ(messages.Numbers(), QList<quint16>{54});
        // Escape cancels, so nothing is output, yet period mode was already set on the database.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ListButton()->click();

    EXPECT_FALSE(output);
    EXPECT_TRUE(db->PeriodMode) << "the list type stays as chosen";
}

// A bad date is not checked while another window has the focus; Tab to the next field checks it:
// its message, the focus back.
TEST_F(SelectDialogTest, ABadDateIsCheckedWhenLeftForTheNextFieldNotForAnotherWindow)
{
    StoreRows({TableRow(1, QStringLiteral("1"))});
    ASSERT_TRUE(window->OpenTablazat(1, Year));
    window->SetSheetOutput([this](TSheetRun &run) { return Capture(run); });

    TModalScript script;
    script.Expect(QStringLiteral("frmSelect"), [&](QWidget &dialog) {
        Radio(dialog, QStringLiteral("Napi"))->click();
        auto *from = Child<QLineEdit>(dialog, "ChFrom");
        // The Tab reason makes the focus look as if the keyboard brought it.
        from->setFocus(Qt::TabFocusReason);
        from->clear();
        QTest::keyClicks(from, QStringLiteral("2024"));
        // Another program takes the focus.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(messages.Entries().isEmpty());
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        // Only leaving the field for the next one by Tab checks it. The dialog losing activation
        // above raised no message.
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(messages.Numbers(), QList<quint16>{54});
        EXPECT_EQ(QApplication::focusWidget(), from);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ListButton()->click();
    EXPECT_FALSE(output);
}

// A bad date in the program's own box, the click on "Rendben" that left it sent through the
// dialog: its release is lost to the box, nothing runs. Once the box is answered, whichever
// way, and the date is right, one click runs the table and closes the dialog.
TEST_F(SelectDialogTest, OneClickOnRendbenRunsAfterTheBoxOfABadDate)
{
    StoreRows({TableRow(1, QStringLiteral("1"))});
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    // Installs the program's focus model, then tries every way of answering the box. Each pass
    // gets a fresh dialog and an empty `output`.
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        output.reset();
        TfrmSelect dialog(kif, *db, ini, source);
        dialog.SetOutput([this](TSheetRun &run) { return Capture(run); });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Radio(dialog, QStringLiteral("Napi"))->click();
        // A valid end date, so only the start date can be refused.
        Child<QLineEdit>(dialog, "ChTo")->setText(QStringLiteral("20241231"));
        auto *from = Child<QLineEdit>(dialog, "ChFrom");
        from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        from->selectAll();
        QTest::keyClicks(from, QStringLiteral("2024"));
        auto *run = Child<QPushButton>(dialog, "BitBtn2");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        // The hand click leaves the bad field, so the box opens while the button is still held.
        // The box answers by `answer`, and the run does not happen.
        boxes.HandClick(run);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>{54});
        ASSERT_EQ(QApplication::focusWidget(), from);
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_FALSE(output);

        // After the box the date is corrected, and a single click must both pass the check and
        // run.
        from->selectAll();
        QTest::keyClicks(from, QStringLiteral("20240301"));
        WindowClicks::Click(run);
        // Still one box: the corrected date raises none.
        EXPECT_EQ(boxes.Numbers(), QList<quint16>{54});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(output);
        EXPECT_EQ(db->PeriodFrom, QStringLiteral("20240301"));
    }
}

} // namespace

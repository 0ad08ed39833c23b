/*
 * Tests the VAT analytics report window and its computed text, HTML and PDF output against a small
 * supplier year that SetUp builds. Each window test opens the report through the main window's
 * menu, fills its fields and presses the listing button. It then checks the messages recorded by
 * the messages member, the pages that the preview hook collects into pageTexts and pageNumbers, or
 * a PDF read back from disk. AfaAnalTextTest leaves the window aside: Compute fills the register
 * tables and the unsettled-item temporary tables, and Text writes them as paged text. Its TearDown
 * drops those tables before the window fixture's own TearDown closes the main window.
 */
#include "afaanalfixture.h"
#include "reportmainwindow.h"

#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include "controls/tchedit.h"
#include "masterdata/autocodes/frmnakkgrid.h"
#include "masterdata/masterdatacommands.h"
#include "output/windows/frmpdfall.h"
#include "platform/report/qrprinter.h"
#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afaanaloutput.h"
#include "reports/afaanal/afafolydata.h"
#include "reports/afaanal/frmlafaanal.h"
#include "reports/frame/radiogroup.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A supplier year: two VAT columns and a column that is none, one booked supplier invoice of
// each column and one unsettled supplier document of the current account.
class AfaAnalWindowTest : public AfaAnalFixture
{
protected:
    // Three columns are added and only the two 466x codes are flagged as VAT. One booked row goes
    // to each VAT column at rate 27 with VAT 270 and 540. Two current-account items of document S1
    // go to the one partner. The main window is shown last, after all data is in place.
    void SetUp() override
    {
        AfaAnalFixture::SetUp();
        for (const char *code : {"3111", "4661", "4662"}) {
            AddColumn(QLatin1String(code));
            // The flag comes from a text comparison of the code, so 3111 gets false and 4661 and
            // 4662 get true.
            SetVatColumn(QLatin1String(code), QLatin1String(code) != QLatin1String("3111"));
        }
        const int key = AddRate(27, QStringLiteral("Általános"));
        partner = AddPartner(QStringLiteral("Szállító Bt"));
        // The second booked row, 2 000 base and 540 VAT, plus this one give the books totals of 3
        // 000 and 810 that the gross-totals test expects.
        AddAna("0310", AddVoucher("K-1", partner, "vétel"), "4661", 1000, 27, key, 270);
        AddAna("0311", AddVoucher("K-2", partner, "vétel"), "4662", 2000, 27, key, 540);
        // The totals test expects these two items of S1 to come out as base 10 000, VAT 2 700 and
        // gross 12 700 from the current account.
        AddFolyo({{partner, "S1", "S", Date(3, 20), 12700, Date(3, 5)}, {partner, "S1", "Z", Date(3, 25), 2700}}, key);
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        AfaAnalFixture::TearDown();
    }

    void SetVatColumn(const QString &code, bool vat)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName("N18")->SetAsString(vat ? QStringLiteral("I") : QStringLiteral("N"));
        nap.Post();
        db->CloseNapTable(nap);
    }

    // Returns the window that the global frmlAfaAnal points to after the menu action. EXPECT
    // rather than ASSERT is used here, so callers check for null themselves.
    TfrmlAfaAnal *OpenFromMenu()
    {
        main->MenuItem("FAanalitika1")->trigger();
        EXPECT_TRUE(frmlAfaAnal);
        return frmlAfaAnal;
    }

    // Suppliers of March with the unsettled items closed on 31 March.
    TfrmlAfaAnal *OpenForSuppliers()
    {
        TfrmlAfaAnal *window = OpenFromMenu();
        if (!window)
            return nullptr;
        // Item 1 is the kind whose choice disables the deferral field and enables the closing
        // date, as the first test checks.
        window->rgrVevoSzallito->SetItemIndex(1);
        window->chedKezdDat->setText(QStringLiteral("0301"));
        window->chedVegDat->setText(QStringLiteral("0331"));
        // With 466 both K-1 of column 4661 and K-2 of 4662 are listed, and the PDF heading shows
        // the list as typed.
        window->chedOszlopok->setText(QStringLiteral("466"));
        // The PDF test expects both of these dates in the heading of the unsettled page.
        window->medSzallAnalKezdDat->setText(DateTimeUtil::DateToStr(Date(1, 1)));
        window->medZarDat->setText(DateTimeUtil::DateToStr(Date(3, 31)));
        return window;
    }

    // The texts of each page the preview gets, with the number it shows.
    void RecordPreview(TfrmlAfaAnal &window)
    {
        // Replaces the preview dialog, so nothing is shown. The band texts of each page are
        // flattened into one list and appended together with the page number. pageTexts and
        // pageNumbers therefore stay index-aligned and keep growing across runs until a test
        // clears them.
        window.Dialogs.Preview = [this](const TQRPrinter &pages) {
            for (int page = 0; page < pages.AvailablePages(); ++page) {
                QStringList texts;
                for (const TQRPreparedBand &band : pages.Page(page).Bands)
                    texts << Texts(band);
                pageTexts << texts;
                pageNumbers << pages.Page(page).PageNumber;
            }
        };
    }

    // Declared before main, so it is constructed before the main window and destroyed after it.
    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
    // Key returned by AddPartner. Both vouchers and both current-account items use it.
    int partner = 0;
    QList<QStringList> pageTexts;
    QList<int> pageNumbers;
};

TEST_F(AfaAnalWindowTest, EachPartnerKindKeepsItsColumnListAndItsFields)
{
    TfrmlAfaAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->NapTable().RecordCount(), 2) << "only the VAT columns";
    EXPECT_TRUE(window->chedHalaszt->isEnabled());
    EXPECT_FALSE(window->medZarDat->isEnabled());

    window->chedOszlopok->setText(QStringLiteral("4661"));
    // With the list at 4661 and the grid moved to 4662, Enter appends the grid's current column
    // instead of running the listing.
    window->NapTable().FindKey({QStringLiteral("4662")});
    QTest::keyClick(window->chedOszlopok, Qt::Key_Return);
    EXPECT_EQ(window->chedOszlopok->text(), QStringLiteral("4661,4662"));
    EXPECT_TRUE(messages.Entries().isEmpty()) << "Enter in the list does not run the listing";
    // A trailing comma gives no empty entry: Enter still yields 4661,4662.
    window->chedOszlopok->setText(QStringLiteral("4661,"));
    QTest::keyClick(window->chedOszlopok, Qt::Key_Return);
    EXPECT_EQ(window->chedOszlopok->text(), QStringLiteral("4661,4662"));

    // Switching the partner kind clears the list and swaps which of the deferral and closing date
    // fields is enabled.
    window->rgrVevoSzallito->SetItemIndex(1);
    EXPECT_EQ(window->chedOszlopok->text(), QString());
    EXPECT_FALSE(window->chedHalaszt->isEnabled());
    EXPECT_TRUE(window->medZarDat->isEnabled());
    // Typing a column code moves the grid onto that column.
    QTest::keyClicks(window->chedOszlopok, QStringLiteral("4662"));
    EXPECT_EQ(window->NapTable().FieldByName("N04")->AsString(), QStringLiteral("4662"));
    // Leaving the field stores the list for this kind. Switching back to kind 0 restores the list
    // that kind had before.
    window->chedOszlopokExit();
    window->rgrVevoSzallito->SetItemIndex(0);
    EXPECT_EQ(window->chedOszlopok->text(), QStringLiteral("4661,4662"));

    // A fresh TKini over the same file reads both lists back, which shows each kind's list was
    // written to the file and not only held by the window.
    TKini restarted(Kini->FileName());
    restarted.ReadAfaAnalColumns();
    EXPECT_EQ(restarted.Vevok, QStringLiteral("4661,4662"));
    EXPECT_EQ(restarted.Szallitok, QStringLiteral("4662"));
}

// A wrong date left for another MDI child warns of nothing then nor when its window comes back,
// whichever way: once, when the next field of its window is entered.
// F2 brings back the column list last left as if typed: the grid stands on its last column, as
// typing the list puts it.
TEST_F(AfaAnalWindowTest, F2PutsTheGridBackOnTheListLastLeft)
{
    // Focus changes only reach the window's handlers once the main window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TfrmlAfaAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // Uses tab-reason focus and processes events, so the field's focus-in and focus-out handlers
    // run as if the user had tabbed.
    const auto enter = [](QWidget *field) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    enter(window->chedOszlopok);
    QTest::keyClicks(window->chedOszlopok, QStringLiteral("4661"));
    // Leaving for the deferral field and coming back makes 4661 the list last left. The 4662 typed
    // afterwards is not left yet.
    enter(window->chedHalaszt);
    enter(window->chedOszlopok);
    ASSERT_EQ(QApplication::focusWidget(), window->chedOszlopok);
    window->chedOszlopok->selectAll();
    QTest::keyClicks(window->chedOszlopok, QStringLiteral("4662"));
    ASSERT_EQ(window->NapTable().FieldByName("N04")->AsString(), QStringLiteral("4662"));
    // F2 restores the left list and puts the grid back on 4661, its last column.
    QTest::keyClick(window->chedOszlopok, Qt::Key_F2);
    EXPECT_EQ(window->chedOszlopok->text(), QStringLiteral("4661"));
    EXPECT_EQ(window->NapTable().FieldByName("N04")->AsString(), QStringLiteral("4661"));
}

TEST_F(AfaAnalWindowTest, AFieldLeftThroughAnotherWindowWarnsWhenTheNextFieldIsEntered)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TfrmlAfaAnal *window = OpenForSuppliers();
    ASSERT_TRUE(window);
    // The report lives in an MDI subwindow. A second subwindow holding a plain line edit gives
    // somewhere to click away to.
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QMdiSubWindow *other = frame->mdiArea()->addSubWindow(new QLineEdit);
    other->show();
    const struct
    {
        QLineEdit *field;
        const char *text;
        quint16 message;
    } fields[] = {{window->medZarDat, "2024.13.01", 54}, {window->chedVegDat, "1332", 43}};
    for (const auto &field : fields) {
        // Every way back listed in MdiWays is tried for each field.
        for (const MdiWays::TWayBack &way : MdiWays::WaysBack) {
            SCOPED_TRACE(field.field->objectName().toStdString() + ", " + way.Name);
            // Each round starts with the report's subwindow active, the wrong field focused and
            // the message list cleared.
            frame->mdiArea()->setActiveSubWindow(frame);
            field.field->setFocus();
            messages.Clear();
            field.field->setText(QLatin1String(field.text));
            QTest::mouseClick(other->widget(), Qt::LeftButton);
            way.Back(frame);
            QApplication::processEvents();
            // Neither leaving the window nor coming back may warn, and focus must be back in the
            // wrong field.
            EXPECT_TRUE(messages.Entries().isEmpty());
            EXPECT_TRUE(field.field->hasFocus());
            // Only this click into the column list brings the single warning.
            QTest::mouseClick(window->chedOszlopok, Qt::LeftButton);
            EXPECT_EQ(messages.Numbers(), QList<quint16>({field.message}));
        }
    }
}

// The deferral days come from the general parameters' customer-debt days whole, however many
// digits they have: the field, the listing's run and its heading hold all of them.
TEST_F(AfaAnalWindowTest, TheDeferralDaysAreTheParametersDaysWhole)
{
    // Three digits, so a truncated value would show up in the field, in Params().Halasztas and in
    // the first page's text.
    Param->AltPar.VEVNAP = 120;
    TfrmlAfaAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->chedHalaszt->text(), QStringLiteral("120"));
    RecordPreview(*window);
    window->chedKezdDat->setText(QStringLiteral("0301"));
    window->chedVegDat->setText(QStringLiteral("0331"));
    window->chedOszlopok->setText(QStringLiteral("466"));
    // The preview hook has filled pageTexts by the time ListaBtnClick returns, so the checks
    // follow at once.
    window->ListaBtnClick();
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(window->Params().Halasztas, 120);
    ASSERT_FALSE(pageTexts.isEmpty());
    EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("120"))) << pageTexts[0].join(u'|').toStdString();
}

// Deferral days the general parameters' customer-debt days may not be are shown as they are,
// stored by an older file or typed, and refused before anything runs: nothing is listed with
// other days than the field shows.
TEST_F(AfaAnalWindowTest, DeferralDaysOutsideTheParametersDaysAreRefused)
{
    const struct
    {
        qint16 stored;
        const char *typed;  // empty: the stored days stand
        const char *shown;
    } cases[] = {{-5, "", "-5"}, {-10000, "", "-10000"}, {30, "99999", "99999"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        Param->AltPar.VEVNAP = c.stored;
        TfrmlAfaAnal *window = OpenFromMenu();
        ASSERT_TRUE(window);
        RecordPreview(*window);
        messages.Clear();
        pageTexts.clear();
        if (*c.typed) {
            window->chedHalaszt->selectAll();
            QTest::keyClicks(window->chedHalaszt, QLatin1String(c.typed));
        }
        EXPECT_EQ(window->chedHalaszt->text(), QLatin1String(c.shown));
        window->chedKezdDat->setText(QStringLiteral("0301"));
        window->chedVegDat->setText(QStringLiteral("0331"));
        window->chedOszlopok->setText(QStringLiteral("466"));
        // Each case expects exactly one warning, no page, and focus back on the deferral field.
        window->ListaBtnClick();
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().at(0).text, QStringLiteral("A halasztás napjainak száma 0 és 32767 között lehet!"));
        EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
        EXPECT_TRUE(pageTexts.isEmpty());
        EXPECT_EQ(window->focusWidget(), window->chedHalaszt);
        // The window is closed after each case, so the next OpenFromMenu builds a new one that
        // reads the next stored value.
        window->KilepBtnClick();
        QApplication::processEvents();
        ASSERT_FALSE(frmlAfaAnal);
    }
}

TEST_F(AfaAnalWindowTest, BadInputIsRefusedBeforeAnythingRuns)
{
    struct Case
    {
        // Index set on the radio group: 0 or 1.
        int kind;
        bool unsettled;
        const char *from, *to, *deferral, *closing;
        QList<quint16> messages;
        const char *focus;
    };
    // Used as the closing date by every case whose closing text is empty.
    const QString closing = DateTimeUtil::DateToStr(Date(3, 31));
    // The first five cases each fail on one field and expect focus there. The last one runs
    // because its dates are compared as strings.
    const Case cases[] = {
        {0, true, "0301", "1331", "30", "", {54}, "chedVegDat"},
        {0, false, "0000", "0331", "30", "", {54}, "chedKezdDat"},
        {0, false, "0301", "0331", "", "", {166}, "chedHalaszt"},
        {1, true, "0301", "1331", "", "", {54}, "chedVegDat"},
        {1, true, "0301", "0331", "", "2024.13.01", {54}, "medZarDat"},
        {1, false, "0000", "1331", "", "", {}, nullptr},  // string-compared: runs to the preview
    };
    TfrmlAfaAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    RecordPreview(*window);
    // Set once, because the same window is reused for every case.
    window->medSzallAnalKezdDat->setText(DateTimeUtil::DateToStr(Date(1, 1)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.focus ? c.focus : "runs");
        messages.Clear();
        pageTexts.clear();
        // Every field is set again per case, so no value is carried over from the case before.
        window->rgrVevoSzallito->SetItemIndex(c.kind);
        window->cbfolyo->setChecked(c.unsettled);
        window->chedOszlopok->setText(QStringLiteral("466"));
        window->chedKezdDat->setText(QLatin1String(c.from));
        window->chedVegDat->setText(QLatin1String(c.to));
        window->chedHalaszt->setText(QLatin1String(c.deferral));
        window->medZarDat->setText(*c.closing ? QLatin1String(c.closing) : closing);
        window->ListaBtnClick();
        EXPECT_EQ(messages.Numbers(), c.messages);
        if (c.focus) {
            EXPECT_TRUE(pageTexts.isEmpty());
            EXPECT_EQ(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
        } else {
            EXPECT_FALSE(pageTexts.isEmpty());
        }
    }
    // Neither refusals nor runs leave a TMP*.db file in the temp directory.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

// A field of the listing left by a press on "Lista" with a value its check warns of, or with
// one the run refuses, the box answered every way: the press does nothing, "Lista" is not left pressed, and Escape closes the
// listing; then the first click on "Bővít" of the automatic codes grid, open behind it, opens
// the new code's dialog.
TEST_F(AfaAnalWindowTest, AfterTheBoxAndEscapeTheFirstClickInAnotherWindowActs)
{
    RegisterMasterDataCommands(*main);
    // The menu follows the commands registered.
    KozosWinTools->EnableMenus(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The automatic codes grid opens first, so it sits behind the report window that each round
    // opens later.
    main->MenuItem("Automatakontrkdok1")->trigger();
    ASSERT_TRUE(frmNAkkGrid);
    auto *bovit = frmNAkkGrid->findChild<QPushButton *>("bbtnUj");
    ASSERT_TRUE(bovit);
    const struct
    {
        const char *name;
        // Picks the field once the window is open. The deferral row first switches to kind 0,
        // because kind 1 leaves the deferral field disabled.
        QLineEdit *(*field)(TfrmlAfaAnal &);
        const char *wrong;
        quint16 box;
        // The check puts the focus back into the field; the other one only warns.
        bool keepsFocus;
    } rows[] = {
        {"end date", [](TfrmlAfaAnal &w) -> QLineEdit * { return w.chedVegDat; }, "1332", 43, true},
        {"closing date", [](TfrmlAfaAnal &w) -> QLineEdit * { return w.medZarDat; }, "2024.13.01", 54, false},
        {"deferral days",
         [](TfrmlAfaAnal &w) -> QLineEdit * {
             w.rgrVevoSzallito->SetItemIndex(0);
             return w.chedHalaszt;
         },
         "99999", 0, true},
    };
    for (const auto &row : rows) {
        // Every answer in AllBoxAnswers is tried, each with a freshly opened window.
        for (const TBoxAnswer answer : AllBoxAnswers) {
            SCOPED_TRACE(std::string(row.name) + ", answered by " + NameOf(answer));
            TfrmlAfaAnal *window = OpenForSuppliers();
            ASSERT_TRUE(window);
            int runs = 0;
            // Only counts preview runs. Any run at all fails the ASSERT after the box.
            window->Dialogs.Preview = [&runs](const TQRPrinter &) { ++runs; };
            QLineEdit *field = row.field(*window);
            // Clicks into the field, selects everything in it and types the wrong value, as a user
            // would.
            WindowClicks::Click(field);
            field->selectAll();
            QTest::keyClicks(field, row.wrong);
            {
                // The block keeps the boxes' answering to the press on Lista alone.
                TRealMessageBoxes boxes;
                boxes.AnswerBy(answer);
                // A press and release on Lista, the route by which the box appears in the middle
                // of the click.
                boxes.HandClick(window->ListaBtn);
                ASSERT_EQ(boxes.Numbers(), QList<quint16>({row.box}));
            }
            ASSERT_EQ(runs, 0);
            EXPECT_FALSE(window->ListaBtn->isDown()) << "the press that opened the box left Lista pressed";
            // The window manager gives the main window back its activation after a box the
            // click's release opened.
            QApplication::setActiveWindow(main.get());
            if (row.keepsFocus) {
                ASSERT_EQ(QApplication::focusWidget(), field);
            }
            // Escape is sent through the main window and must close the report.
            ASSERT_TRUE(PressKey(*main, Qt::Key_Escape));
            ASSERT_FALSE(frmlAfaAnal) << "Escape closes the listing";

            // The script expects the frmNAkk dialog and rejects it. Played shows the dialog came
            // from the first click on the button.
            TModalScript script;
            script.Expect("frmNAkk", Reject);
            WindowClicks::Click(bovit);
            EXPECT_EQ(script.Played(), QStringList({"frmNAkk"}));
            // The window manager gives the main window back its activation once the dialog is gone.
            QApplication::setActiveWindow(main.get());
        }
    }
    // Across all rounds nothing reaches the recording service.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(AfaAnalWindowTest, TheUnsettledItemsFollowOnPagesNumberedFromOne)
{
    TfrmlAfaAnal *window = OpenForSuppliers();
    ASSERT_TRUE(window);
    RecordPreview(*window);
    window->ListaBtnClick();
    EXPECT_TRUE(messages.Entries().isEmpty());
    // Two pages, both numbered 1, because the unsettled items start their own numbering.
    ASSERT_EQ(pageNumbers, QList<int>({1, 1}));
    for (const char *expected : {"ÁFA NYILVÁNTARTÁS", "K-1", "K-2", "S1", "ÁFA alap összesen:", "Könyvelésből össz.:"})
        EXPECT_TRUE(pageTexts[0].contains(QString::fromUtf8(expected))) << expected;
    // 10 000,00 is the current-account base that the text totals test also expects.
    for (const char *expected : {"Nem rendezett szállítói tételek", "Szállító Bt", "10 000,00", "Összesen:"})
        EXPECT_TRUE(pageTexts[1].contains(QString::fromUtf8(expected))) << expected;

    // Customers never get the unsettled items, ticked or not.
    pageTexts.clear();
    pageNumbers.clear();
    // The column list is typed again because switching the kind clears it, as the first test
    // shows.
    window->rgrVevoSzallito->SetItemIndex(0);
    window->chedKezdDat->setText(QStringLiteral("0301"));
    window->chedOszlopok->setText(QStringLiteral("466"));
    window->ListaBtnClick();
    EXPECT_EQ(pageNumbers, QList<int>({1}));
}

TEST_F(AfaAnalWindowTest, AFailingUnsettledPartGivesMessage4AndNoOutput)
{
    TfrmlAfaAnal *window = OpenForSuppliers();
    ASSERT_TRUE(window);
    RecordPreview(*window);
    // Closing the window's partner table makes the unsettled part fail. The run then reports
    // message 4 and previews nothing.
    window->PartnerTable().Close();
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({4}));
    EXPECT_TRUE(pageTexts.isEmpty());
}

TEST_F(AfaAnalWindowTest, ThePdfHeadsTheUnsettledItemsWithBothDates)
{
    TfrmlAfaAnal *window = OpenForSuppliers();
    ASSERT_TRUE(window);
    // Item 3 of the type group sends the listing to a PDF through the AskPdf hook.
    window->rgrTipus->SetItemIndex(3);
    const QString fileName = root.path() + QStringLiteral("/afaanal.pdf");
    // Checks the proposed file name, redirects it into the test root, turns off showing the file
    // and returns true so the run goes on.
    window->Dialogs.AskPdf = [&](THtmlPar &options) {
        EXPECT_TRUE(options.FileName.endsWith(QStringLiteral("afaanal.pdf")));
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };
    window->ListaBtnClick();
    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString first = pdf.PageText(1);
    for (const char *expected : {"ÁFA analitika", "Intervallum: 2024. 0301-0331", "ÁFA oszlopok: 466", "K-1"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    // The first page has no deferral line. The two dates appear only in the heading of the
    // unsettled page.
    EXPECT_FALSE(first.contains(QStringLiteral("Halasztás")));
    const QString second = pdf.PageText(2);
    for (const char *expected : {"Nem rendezett szállítói tételek", "Intervallum: 2024. 0301-0331",
                                 "Szállítói analitika kezdete: 2024.01.01", "ÁFA zárás dátuma: 2024.03.31", "S1"})
        EXPECT_TRUE(second.contains(QString::fromUtf8(expected))) << expected;
}

// The register and its unsettled items computed straight, for the file routes.
class AfaAnalTextTest : public AfaAnalWindowTest
{
protected:
    // Fills the register for March, columns 466, suppliers, in the given order. It then fills the
    // unsettled tables from 1 January to 31 March, closing on 31 March, through the fixture's
    // partner table. Each compute must return 0.
    void Compute(int rendezes = AfaAnalOrder::PerKey)
    {
        params = Params("0301", "0331", "466", rendezes, AfaAnalPartners::Suppliers);
        ASSERT_TRUE(CreateAfaAnalTemp(*listak, result, detail));
        ASSERT_EQ(ComputeAfaAnal(*db, result, detail, params), 0);
        ASSERT_TRUE(db->OpenPartnerTable(partnerTable));
        TVevoSzallitoParam folyo;
        folyo.PartnerFajta = 2;
        folyo.DatumTol = Date(1, 1);
        folyo.DatumIg = Date(3, 31);
        folyo.AfaZarasDatum = Date(3, 31);
        folyo.PartnerTable = &partnerTable;
        ASSERT_TRUE(CreateAfaFolyTemp(*listak, partners, items));
        ASSERT_EQ(ComputeAfaFoly(*db, partners, items, folyo), 0);
    }
    // Drops both pairs of temp tables and closes the partner table before the window fixture
    // closes the main window.
    void TearDown() override
    {
        DropAfaAnalTemp(result, detail);
        DropAfaFolyTemp(partners, items);
        db->ClosePartnerTable(partnerTable);
        AfaAnalWindowTest::TearDown();
    }

    // Writes the register as paged text into a memory buffer. The unsettled tables are attached
    // only when asked, so false gives the register alone.
    QByteArray Text(int linesPerPage, bool withUnsettled)
    {
        TNListak lists;
        lists.LinesPerPage = linesPerPage;
        TAfaAnalTables tables{result, detail};
        if (withUnsettled) {
            tables.FolyoPartners = &partners;
            tables.FolyoItems = &items;
        }
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        WriteAfaAnalText(lists, text, tables, params, QString());
        return text.data();
    }

    TAFAAnalParam params;
    TTable result, detail, partnerTable, partners, items;
};

// The unsettled items' head block (18 lines) follows the register on its page when it and a
// line fit there, and their pages count from 1; no page runs past its lines.
TEST_F(AfaAnalTextTest, TheUnsettledItemsGoOnUnderTheRegisterOnlyWhereTheyFit)
{
    Compute();
    // At 22 lines the 18-line head block plus a line does not fit under the register, so the
    // unsettled items start a new page. At 55 and 80 they follow on the register's page.
    for (int linesPerPage : {22, 55, 80}) {
        SCOPED_TRACE(linesPerPage);
        const QByteArray text = Text(linesPerPage, true);
        const QList<int> lengths = TextPageLengths(text);
        for (int length : lengths)
            EXPECT_LE(length, linesPerPage);
        // Decodes from code page 1250 and splits pages on form feed followed by CRLF.
        const QStringList pages = Cp1250::Decode(text).split(QStringLiteral("\f\r\n"));
        const auto pageOf = [&](const QString &needle) {
            for (int page = 0; page < pages.size(); ++page) {
                if (pages[page].contains(needle))
                    return page;
            }
            return -1;
        };
        // The first page holding the grand total caption marks the end of the register.
        const int registerEnd = pageOf(QStringLiteral("Összesen:"));
        const int unsettled = pageOf(QStringLiteral("NEM RENDEZETT SZÁLÍTÓI TÉTELEK"));
        ASSERT_GE(registerEnd, 0);
        if (linesPerPage == 22)
            EXPECT_GT(unsettled, registerEnd);
        else
            EXPECT_EQ(unsettled, registerEnd);
        // The text before the unsettled heading on its page carries page number 1.
        EXPECT_TRUE(pages[unsettled].section(QStringLiteral("NEM RENDEZETT"), 0, 0).contains(QStringLiteral("1.oldal")));
    }
    // Without the unsettled tables no unsettled heading is written at all.
    const QString alone = Cp1250::Decode(Text(55, false));
    EXPECT_FALSE(alone.contains(QStringLiteral("NEM RENDEZETT")));
}

// A booked row whose gross is not its base plus VAT: every route shows the gross totals.
TEST_F(AfaAnalTextTest, TheGrandTotalsShowTheGrossTotals)
{
    TTable ana;
    ASSERT_TRUE(db->OpenAnaTable(ana, Year));
    ana.First();
    ana.Edit();
    // The gross becomes 1 300 instead of 1 270. The books gross is then 1 300 + 2 540 = 3 840
    // rather than 3 810, while base 3 000 and VAT 810 stay.
    ana.FieldByName("AFA8")->SetAsFloat(1300);  // base 1 000, VAT 270
    ana.Post();
    db->CloseAnaTable(ana);
    Compute();
    const QStringList lines = TextLines(Text(80, false));
    // Returns the first line holding the caption with its spaces collapsed, or an empty string if
    // none holds it.
    const auto line = [&](const QString &caption) {
        for (const QString &l : lines) {
            if (l.contains(caption))
                return l.simplified();
        }
        return QString();
    };
    EXPECT_TRUE(line(QStringLiteral("Könyvelésből össz.:")).endsWith(QStringLiteral("3 000,00 810,00 3 840,00")))
        << line(QStringLiteral("Könyvelésből össz.:")).toStdString();
    EXPECT_TRUE(line(QStringLiteral("Folyószámlából össz:")).endsWith(QStringLiteral("10 000,00 2 700,00 12 700,00")));
    // The grand total adds books and current account: 3 000 + 10 000, 810 + 2 700 and 3 840 + 12
    // 700.
    EXPECT_TRUE(line(QStringLiteral("Összesen:")).endsWith(QStringLiteral("13 000,00 3 510,00 16 540,00")));
}

// Per column each group lists the items of its column, the current account's with the books'.
TEST_F(AfaAnalTextTest, PerColumnEachGroupListsItsOwnItemsInTheFiles)
{
    // Per column, K-1 and S1 are expected before the first column footer and K-2 between the two
    // footers.
    Compute(AfaAnalOrder::PerColumn);
    QBuffer html;
    html.open(QIODevice::WriteOnly);
    WriteAfaAnalHtml(html, {result, detail, &partners, &items}, params, QString());
    const QString page = Cp1250::Decode(html.data());
    const qsizetype firstFooter = page.indexOf(QStringLiteral("ÁFA oszlop összesen:"));
    const qsizetype secondFooter = page.indexOf(QStringLiteral("ÁFA oszlop összesen:"), firstFooter + 1);
    ASSERT_GT(secondFooter, firstFooter);
    const auto cell = [&](const char *text) {
        // Matches a cell by its exact HTML form, with the text padded by a space on each side
        // before the closing font tag.
        const qsizetype at = page.indexOf(QStringLiteral("> ") + QLatin1String(text) + QStringLiteral(" </font>"));
        EXPECT_GE(at, 0) << text;
        return at;
    };
    EXPECT_LT(cell("K-1"), firstFooter);
    EXPECT_LT(cell("S1"), firstFooter);
    EXPECT_GT(cell("K-2"), firstFooter);
    EXPECT_LT(cell("K-2"), secondFooter);
    // The unsettled section comes after both column groups, and the page has only one closing html
    // tag.
    EXPECT_GT(page.indexOf(QStringLiteral("NEM RENDEZETT SZÁLÍTÓI TÉTELEK")), secondFooter);
    EXPECT_EQ(page.count(QStringLiteral("</html>"), Qt::CaseInsensitive), 1);
}

} // namespace

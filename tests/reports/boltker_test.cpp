/*
 * Checks the retail VAT listing's text and HTML output and its window. BoltKerOutputTest fills the
 * fixture's result and detail tables through Computation or Details, then renders them with
 * WriteBoltKerText or WriteBoltKerHtml into a buffer and compares the decoded lines.
 * BoltKerWindowTest opens the window from the main window's menu and swaps its preview for a
 * recorder, so each listing run adds one entry to screens, while messages records the warnings.
 * The window tests cover interval and month validation, the Return and Escape keys, and the
 * coefficient surviving a closed window.
 */
#include "reportmainwindow.h"
#include "shopvatfixture.h"

#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "controls/tnumedit.h"
#include "output/lists/nlistak.h"
#include "platform/report/qrprinter.h"
#include "reports/frame/radiogroup.h"
#include "reports/shopvat/boltkeroutput.h"
#include "reports/shopvat/frmlboltker.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

class BoltKerOutputTest : public ShopVatFixture
{
protected:
    QString Html()
    {
        QBuffer html;
        html.open(QIODevice::WriteOnly);
        WriteBoltKerHtml(html, result, detail, params, BoltKerFileHead(params, QStringLiteral("12345678-1-12"), false));
        // The writer produces code page 1250 bytes, so they are decoded before any text
        // comparison.
        return Cp1250::Decode(html.data());
    }

    QStringList Text(int linesPerPage = 60)
    {
        TNListak lists;
        lists.LinesPerPage = linesPerPage;
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        WriteBoltKerText(lists, text, result, detail, params, BoltKerFileHead(params, QString(), true));
        return TextLines(text.data());
    }

    // Returns an empty string when no line matches, so a missing line shows up as a failed
    // comparison rather than a crash.
    static QString LineWith(const QStringList &lines, const QString &start)
    {
        for (const QString &line : lines)
            if (line.trimmed().startsWith(start))
                return line;
        return QString();
    }
};

TEST_F(BoltKerOutputTest, TheComputationHasEightColumnsInTextAndHtml)
{
    AddOpenItems({{0, "SZ-1", 12000, 20, Date(1, 10), "262"}});
    AddTurnovers("911", {{0, 10000}, {1, 20000}});
    AddTurnovers("467", {{1, 4000}});
    // Month 1 takes the 911 sales of periods 0 and 1 (10 000 + 20 000 = 30 000) and the 12 000
    // gross open item on 262. Of the 5 000 payable, 4 000 is already on 467, which leaves 1 000 to
    // book.
    ASSERT_EQ(Computation(1), 0);

    const QStringList lines = Text();
    EXPECT_EQ(LineWith(lines, "Nyitó + beszerzes I. hó").simplified(),
              "Nyitó + beszerzes I. hó 0,00 0,00 12 000,00 12 000,00 30 000,00 1,000 30 000,00");
    EXPECT_EQ(LineWith(lines, "Összesen:").simplified(),
              "Összesen: 0,00 0,00 12 000,00 12 000,00 30 000,00 30 000,00");
    EXPECT_EQ(LineWith(lines, "A(z) 01-ik").simplified(), "A(z) 01-ik hónapig fizetendő ÁFA: 5 000,00");
    EXPECT_EQ(LineWith(lines, "Eddig lekönyvelve:").simplified(), "Eddig lekönyvelve: 4 000,00");
    EXPECT_EQ(LineWith(lines, "Könyvelendő:").simplified(), "Könyvelendő: 1 000,00");
    EXPECT_TRUE(lines.contains("Adatbázisok: Nfolyo.db; N2024ana.db"));
    EXPECT_FALSE(lines.join('\n').contains("\x1b"));  // no printer control lines

    const QString html = Html();
    EXPECT_TRUE(html.contains("Kelvar Win32 - 2024.  00 - 01   AZ ÉRTÉKESÍTÉST TERHELŐ FIZETENDŐ ÁFA MEGÁLLAPÍTÁSA"));
    EXPECT_TRUE(html.contains("Ertékesítés"));
    EXPECT_TRUE(html.contains("Nfolyo.db; N2024ana.db; "));
    EXPECT_EQ(html.count("<td"), 2 + 8 * 6) << "the company line, then the captions, one row, the total and three results";
}

TEST_F(BoltKerOutputTest, TheDetailsShowItemsRateTotalsAndTheRatio)
{
    const int partner = AddPartner(QStringLiteral("Nagy Kft."));
    AddOpenItems({{partner, "SZ-1", 12000, 20, Date(3, 15), "262"}});
    // The 12 000 gross at 20 % splits into 10 000 net and 2 000 VAT. The ratio 2 000 / 12 000 ×
    // 100 × the 1,000 coefficient gives 16,6667.
    ASSERT_EQ(Details(3, 3), 0);

    const QStringList lines = Text();
    EXPECT_EQ(LineWith(lines, "2024.03.15").simplified(), "2024.03.15 SZ-1 Nagy Kft. 10 000,00 20,00 2 000,00 12 000,00");
    EXPECT_EQ(LineWith(lines, "ÁFA alap összesen:").simplified(), "ÁFA alap összesen: 10 000,00 2 000,00 12 000,00");
    EXPECT_EQ(LineWith(lines, "Bolti kisker.").simplified(), "Bolti kisker.(ÁFA/Bruttó*1,000) 16,6667");
    const QString html = Html();
    EXPECT_TRUE(html.contains("2024.  03-03   BOLTI KISKERESKEDELMI ÁFA KIMUTATÁSA ANALITIKUSAN"));
    EXPECT_TRUE(html.contains("16,6667"));
    // Three neighbouring page sizes move the break onto different lines. Each page, counted by
    // TextPageLengths up to its form feed, must stay within the size.
    for (int linesPerPage : {24, 25, 26}) {
        TNListak lists;
        lists.LinesPerPage = linesPerPage;
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        WriteBoltKerText(lists, text, result, detail, params, BoltKerFileHead(params, QString(), true));
        for (int length : TextPageLengths(text.data()))
            EXPECT_LE(length, linesPerPage) << linesPerPage;
    }
}

class BoltKerWindowTest : public ShopVatFixture
{
protected:
    void SetUp() override
    {
        ShopVatFixture::SetUp();
        Param->AltPar.K01 = lists.K01;
        Param->AltPar.K02 = lists.K02;
        Param->AltPar.K03 = lists.K03;
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        // frmlBoltKer is empty once the window has been deleted, as the Escape test shows. A
        // window still open is closed before the main window goes.
        if (frmlBoltKer)
            frmlBoltKer->close();
        CloseReportMainWindow(main);
        ShopVatFixture::TearDown();
    }

    TfrmlBoltKer *OpenFromMenu()
    {
        // The menu action creates the window and sets frmlBoltKer. The preview hook is installed
        // only if it did.
        main->MenuItem("Fknyvitrzsrszleteslekrdezse1")->trigger();
        EXPECT_TRUE(frmlBoltKer);
        if (frmlBoltKer)
            frmlBoltKer->Dialogs.Preview = [this](const TQRPrinter &pages) {
                screens << QStringList();
                for (int page = 0; page < pages.AvailablePages(); ++page)
                    for (const TQRPreparedBand &band : pages.Page(page).Bands)
                        screens.last() << Texts(band);
            };
        return frmlBoltKer;
    }

    bool TempTablesLeft() const
    {
        // The listing's temporary tables are TMP*.db files in the work directory. Any file left
        // means a run did not drop them.
        return !QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty();
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
    QList<QStringList> screens;
};

TEST_F(BoltKerWindowTest, The2006IntervalAcrossAugustIsRefusedAndEachHalfRuns)
{
    // 2006 gets a year of its own, whose listings split at August. An interval may lie in January
    // to August or in September to the end, but may not cross between them.
    ASSERT_GE(db->CreateYear(2006, false), 0);
    AddRate(20, 1200, 600, 2006);
    TfrmlBoltKer *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->cbxEv->setCurrentText(QStringLiteral("2006"));
    struct Case
    {
        const char *from, *to;
        bool runs;
    };
    // 08-09 crosses the split and must give exactly one message and no screen. The two halves list
    // without a message.
    for (const Case &c : {Case{"08", "09", false}, Case{"01", "08", true}, Case{"09", "13", true}}) {
        messages.Clear();
        screens.clear();
        window->chedKezdHo->setText(c.from);
        window->chedVegHo->setText(c.to);
        window->ListaBtnClick();
        EXPECT_EQ(screens.size(), c.runs ? 1 : 0) << c.from << '-' << c.to;
        EXPECT_EQ(messages.Entries().size(), c.runs ? 0 : 1) << c.from << '-' << c.to;
        if (!c.runs && !messages.Entries().isEmpty()) {
            EXPECT_EQ(messages.Entries().first().text, "Ezt az intervallumot ebben az évben nem adhatja meg!");
        }
        // Whether refused or run, the window is enabled again and no temporary table remains.
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(TempTablesLeft());
    }
    // The last run, 09-13, leaves its start month in the window's parameters.
    EXPECT_EQ(window->Params().HonapTol, 9);
}

TEST_F(BoltKerWindowTest, AMonthPastDecemberStopsTheComputation)
{
    AddTurnovers("911", {{1, 100}});
    TfrmlBoltKer *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // Item 1 switches to the one-month computation: the interval group is disabled and the month
    // field is enabled.
    window->rgrListTip->SetItemIndex(1);
    EXPECT_FALSE(window->grbHaviInt->isEnabled());
    EXPECT_TRUE(window->chedHonap->isEnabled());

    window->chedHonap->setText("13");
    window->ListaBtnClick();
    // Month 13 is refused with message 25 before anything is listed.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({25}));
    EXPECT_TRUE(screens.isEmpty());

    messages.Clear();
    window->chedHonap->setText("0");
    window->ListaBtnClick();
    // 0 is padded to two digits and refused with message 192.
    EXPECT_EQ(window->chedHonap->text(), "00");
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));

    messages.Clear();
    window->chedHonap->setText("1");
    window->ListaBtnClick();
    ASSERT_EQ(screens.size(), 1);
    for (const char *expected : {"2024.  00 - 01   AZ ÉRTÉKESÍTÉST TERHELŐ FIZETENDŐ ÁFA MEGÁLLAPÍTÁSA",
                                 "Nfolyo.db; N2024ana.db; ", "Nyitó + beszerzes I. hó", "Mód. értékesít",
                                 "A(z) 01-ik hónapig fizetendő ÁFA:", "Könyvelendő:"})
        EXPECT_TRUE(screens[0].contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(BoltKerWindowTest, TheScreenOfTheDetailsAndTheCoefficientKeptForTheNextWindow)
{
    AddRate(20, 1200, 0);
    TfrmlBoltKer *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->chedAruBe->text(), "26");
    EXPECT_FALSE(window->grbEgyebek->isEnabled());
    window->chedKezdHo->setText("00");
    window->chedVegHo->setText("13");
    window->nedKoeff->setText(QStringLiteral("0,5"));
    // nedKoeff takes the typed 0,5 on OnExit, as leaving the field would, before Return starts the
    // listing.
    window->nedKoeff->OnExit();
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    ASSERT_EQ(screens.size(), 1);
    // The rate 20 opening stock of gross 1 200 shows net 1 000 and VAT 200. Its ratio 200 / 1 200
    // × 100, halved by the coefficient, gives 8,3333.
    for (const char *expected : {"2024.  00-13   BOLTI KISKERESKEDELMI ÁFA KIMUTATÁSA ANALITIKUSAN", "Nyitó",
                                 "1 000,00", "ÁFA alap összesen:", "Bolti kisker. (ÁFA/Bruttó*0,500):", "8,3333"})
        EXPECT_TRUE(screens[0].contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(window->Params().Koef, 0.5);

    QTest::keyClick(window, Qt::Key_Escape);
    // Posting the deferred deletes destroys the window closed by Escape, which empties
    // frmlBoltKer. A new window from the menu then shows the 0,5 kept from the last one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmlBoltKer);
    TfrmlBoltKer *next = OpenFromMenu();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->nedKoeff->Value(), 0.5);
}

} // namespace

/*
 * Drives the statistics window against a fixture database: the pure date proposal, the year and
 * user lists it builds on opening, the enabling of the detailed option, date checks when a field
 * is left, and the two reports it previews. Open builds the window on the fixture's database,
 * routes previews into `previewed` instead of showing them, opens the tables and makes one check
 * box per user before showing the window, so each test adds its data first and calls Open after.
 * The `messages` recorder collects the numbered messages shown, which the tests compare instead of
 * boxes.
 */
#include "support/dialogs/realmessageboxes.h"
#include "support/fixtures/statfixture.h"

#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"

#include "controls/formfocus.h"
#include "output/windows/frmstatbejablak.h"
#include "platform/report/qrprinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(StatWindowDatesTest, TheDatesProposedForTheYearShown)
{
    // One row: the year shown in the window, the day taken as today, and the two date texts
    // expected.
    struct Case
    {
        int year;
        QDate today;
        QString from;
        QString to;
    };
    // Worked rows: the current year proposes today at both ends; an earlier year keeps today's
    // month and day and runs to its last day; a leap day has no match in 2023, so that year starts
    // on January 1; year 0 gives two empty texts.
    const Case cases[] = {
        {2024, QDate(2024, 5, 17), "2024.05.17", "2024.05.17"},
        {2023, QDate(2024, 5, 17), "2023.05.17", "2023.12.31"},
        {2023, QDate(2024, 2, 29), "2023.01.01", "2023.12.31"},
        {0, QDate(2024, 5, 17), "", ""},
    };
    for (const Case &c : cases) {
        // DefaultDates is static, so no window is needed here.
        const auto [from, to] = TfrmStatBejAblak::DefaultDates(c.year, c.today);
        EXPECT_EQ(from, c.from) << c.year;
        EXPECT_EQ(to, c.to) << c.year;
    }
}

class StatWindowTest : public StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        // The id returned by AddUser is kept so visits can be added for this user.
        anna = AddUser("anna", "Alma Anna");
        AddUser("bela", "Bodor Béla");
    }

    void TearDown() override
    {
        // `window` is a QPointer, so when the window already closed and deleted itself this
        // deletes nothing; the flush then runs any pending deleteLater before the fixture closes
        // the database.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StatFixture::TearDown();
    }

    void Open()
    {
        window = new TfrmStatBejAblak(*db, stat);
        // Each preview appends the pages to `previewed`, so tests count lists by its size.
        window->SetPreviewRoute([this](const TQRPrinter &pages) { previewed << pages; });
        // A failed ASSERT here only leaves Open; the calling test runs on.
        ASSERT_TRUE(window->OpenTables());
        window->CreateUserCheckBoxes();
        window->show();
        // The window is made active and awaited so focus changes and key clicks reach its fields.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QCheckBox *UserBox(const QString &name) const
    {
        // Matches the shown user name; returns nullptr when no box carries it.
        for (QCheckBox *box : window->UserBoxes) {
            if (box->text() == name)
                return box;
        }
        return nullptr;
    }

    void Select(const QString &from, const QString &to, std::initializer_list<int> options)
    {
        // `from` goes to medDatumTol and `to` to medDatumIg.
        window->medDatumTol->setText(from);
        window->medDatumIg->setText(to);
        // Options are counted from 1: option 1 checks OptionBoxes[0]. Boxes are only checked here,
        // never cleared.
        for (const int option : options)
            window->OptionBoxes[option - 1]->setChecked(true);
    }

    // The temporary tables left in the work directory.
    static QStringList TempTables()
    {
        QStringList names;
        // Only TMP*.db files in Kini->Tmp are listed, as full paths.
        QDirIterator files(Kini->Tmp, {"TMP*.db"}, QDir::Files);
        while (files.hasNext())
            names << files.next();
        return names;
    }

    int anna = 0;
    QPointer<TfrmStatBejAblak> window;
    QList<TQRPrinter> previewed;
    RecordingMessageService messages;
};

TEST_F(StatWindowTest, TheWindowListsTheYearsAndUsersAndProposesTheDates)
{
    Open();

    EXPECT_EQ(window->objectName(), "frmStatBejAblak");
    EXPECT_EQ(window->windowTitle(), "Adatrögzítési statisztika ");
    EXPECT_EQ(window->property("helpContext").toInt(), 157);
    EXPECT_TRUE(window->rbIdoszaki->isChecked());
    // The fixture has statistics for one year only, so the combo holds that single year.
    ASSERT_EQ(window->cbEv->count(), 1);
    EXPECT_EQ(window->cbEv->currentText(), "2024");
    // The expectation is computed with the real current date, so the result does not depend on the
    // day the test runs.
    const auto [from, to] = TfrmStatBejAblak::DefaultDates(Year, QDate::currentDate());
    EXPECT_EQ(window->medDatumTol->text(), from);
    EXPECT_EQ(window->medDatumIg->text(), to);
    QStringList names;
    QList<QRect> places;
    for (const QCheckBox *box : window->UserBoxes) {
        // Each entry is the box text and its "tag" property, which holds the user's id: the
        // fixture's own user is 1, then anna 2 and bela 3.
        names << box->text() + "/" + box->property("tag").toString();
        places << box->geometry();
    }
    // The users come in the order of their login names.
    EXPECT_EQ(names, QStringList({"Alma Anna/2", "Bodor Béla/3", "Tulajdonos/1"}));
    // The boxes are 15 high and stacked from y = 1: 1, 16, 31.
    EXPECT_EQ(places, QList<QRect>({QRect(1, 1, 150, 15), QRect(1, 16, 150, 15), QRect(1, 31, 150, 15)}));
}

TEST_F(StatWindowTest, TheDetailedListGoesWithTheOptionsAboutVisits)
{
    Open();
    // Index 5 is option 6, the detailed list, disabled until option 1 is on.
    QCheckBox *detailed = window->OptionBoxes[5];
    EXPECT_FALSE(detailed->isEnabled());

    window->OptionBoxes[0]->click();
    EXPECT_TRUE(detailed->isEnabled());
    detailed->click();
    // Option 5 does not touch the detailed box; only clearing option 1 disables and unchecks it.
    window->OptionBoxes[4]->click();
    EXPECT_TRUE(detailed->isChecked());
    window->OptionBoxes[0]->click();
    EXPECT_FALSE(detailed->isEnabled());
    EXPECT_FALSE(detailed->isChecked());
}

TEST_F(StatWindowTest, LeavingADateFieldWithAWrongDateKeepsTheFocus)
{
    Open();
    window->medDatumTol->setFocus();
    // February 30 does not exist, so leaving the field must be refused.
    window->medDatumTol->setText("2024.02.30");

    QTest::keyClick(window->medDatumTol, Qt::Key_Tab);
    // Lets the queued focus handling run before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(messages.Numbers(), QList<quint16>({54}));
    EXPECT_TRUE(window->medDatumTol->hasFocus());

    messages.Clear();
    // An empty field passes the check, so Tab moves the focus on with no message.
    window->medDatumTol->clear();
    QTest::keyClick(window->medDatumTol, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_FALSE(window->medDatumTol->hasFocus());
}

// A wrong date left for "Lista" by a click is refused before the click acts, however the click
// comes: its message once, the focus back, nothing listed.
TEST_F(StatWindowTest, AWrongDateLeftForTheListButtonListsNothing)
{
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    // The second top-level window is handed to each click way that first moves the activation
    // elsewhere.
    QWidget otherWindow;
    otherWindow.show();
    Open();
    for (const ClickWays::TWay &way : ClickWays::All) {
        SCOPED_TRACE(way.Name);
        messages.Clear();
        // The date is typed again each round, since the refused one stays in the field and keeps
        // the focus.
        window->medDatumTol->setFocus();
        window->medDatumTol->setText("2024.02.30");
        way.Click(window->bbtnLista, &otherWindow);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({54}));
        EXPECT_TRUE(window->medDatumTol->hasFocus());
        // `previewed` must stay empty through every way.
        EXPECT_TRUE(previewed.isEmpty());
    }
}

// A wrong date refused in the program's own box as a click on "Lista" leaves it, the click sent
// through the window: its release is lost to the box, nothing is listed. Once the box is
// answered, whichever way, and the date is right, one click lists.
TEST_F(StatWindowTest, OneClickOnListaListsAfterTheBoxOfAWrongDate)
{
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    // One March visit for anna gives the report something to list once the date is right.
    AddVisit(anna, 0, Day(3, 4, 8), Day(3, 4, 12));
    Open();
    UserBox("Alma Anna")->setChecked(true);
    // Previews expected so far; each round adds exactly one.
    qsizetype lists = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        // Select re-checks option 1 and resets both dates; the wrong date is then typed key by key
        // as a user would.
        Select("2024.03.01", "2024.03.31", {1});
        window->medDatumTol->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        window->medDatumTol->selectAll();
        QTest::keyClicks(window->medDatumTol, "2024.02.30");
        QPushButton *list = window->bbtnLista;
        // `boxes` answers each real message box by `answer` and records its number.
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(list);
        // ASSERT stops the whole test at the first answer that fails.
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({54}));
        ASSERT_EQ(QApplication::focusWidget(), window->medDatumTol);
        ASSERT_EQ(previewed.size(), lists);

        window->medDatumTol->selectAll();
        QTest::keyClicks(window->medDatumTol, "2024.03.01");
        // With the date corrected, a single window click must list and show no new box.
        WindowClicks::Click(list);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({54}));
        ASSERT_EQ(previewed.size(), ++lists);
    }
    // Real boxes were used here, so the recorder stays empty.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(StatWindowTest, ThePeriodReportIsPreviewedAndItsTablesGo)
{
    AddVisit(anna, 0, Day(3, 4, 8), Day(3, 4, 12));
    Open();

    // With no user checked the click shows message 127 and previews nothing.
    window->bbtnLista->click();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({127}));

    messages.Clear();
    UserBox("Alma Anna")->setChecked(true);
    UserBox("Tulajdonos")->setChecked(true);
    Select("2024.03.01", "2024.03.31", {1, 6});
    window->bbtnLista->click();
    EXPECT_TRUE(messages.Entries().isEmpty());
    ASSERT_EQ(previewed.size(), 1);
    // Two pages, one for each checked user.
    EXPECT_EQ(previewed[0].AvailablePages(), 2);
    // Band 3 is the first visit band, after the page header, user band and visit header.
    EXPECT_EQ(previewed[0].Page(0).Bands[3].Name, "VisitBand");
    // The temporary tables are gone once the preview is done.
    EXPECT_TRUE(TempTables().isEmpty());
    EXPECT_TRUE(window->isEnabled());

    // A user removed since the window opened is no user to list.
    TTable npass;
    // The user bela is deleted from the user table while the window still shows his box.
    ASSERT_TRUE(db->OpenUserTable(npass));
    ASSERT_TRUE(db->LocateUser(npass, "bela"));
    npass.Delete();
    db->CloseUserTable(npass);
    UserBox("Tulajdonos")->setChecked(false);
    UserBox("Alma Anna")->setChecked(false);
    UserBox("Bodor Béla")->setChecked(true);
    window->bbtnLista->click();
    // Message 196 and no new preview: the count stays at 1.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({196}));
    EXPECT_EQ(previewed.size(), 1);
}

TEST_F(StatWindowTest, TheJournalCountIsPreviewedWhenSomethingWasPosted)
{
    Open();
    // rbNaplonkent switches to the journal count report.
    window->rbNaplonkent->setChecked(true);

    window->bbtnLista->click();
    // Nothing is posted yet, so message 196 and no preview.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({196}));

    // One posted item in journal 1 is enough for one landscape page.
    AddEntry(1, "02", "B-1");
    window->bbtnLista->click();
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_EQ(previewed[0].Orientation(), QPageLayout::Landscape);
    EXPECT_EQ(previewed[0].Page(0).Bands[1].Texts[0].Text, "1. fiók");
    EXPECT_TRUE(TempTables().isEmpty());
}

// Enter lists from whichever field has the focus, and Escape leaves the window.
TEST_F(StatWindowTest, EnterListsAndEscapeLeaves)
{
    AddEntry(1, "02", "B-1");
    Open();
    window->rbNaplonkent->setChecked(true);
    // One field of each kind: the year combo, a date field, a radio button, a user box and an
    // option box.
    QWidget *const fields[] = {window->cbEv, window->medDatumTol, window->rbNaplonkent,
                               window->UserBoxes.first(), window->OptionBoxes[0]};
    for (QWidget *field : fields) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setFocus();
        const qsizetype before = previewed.size();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(previewed.size(), before + 1);
    }
    // Keypad Enter lists too, so the total is five Returns plus one.
    QTest::keyClick(window->cbEv, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(previewed.size(), qsizetype(std::size(fields)) + 1);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // Escape closes the window; after the deferred delete runs the QPointer is null.
    QTest::keyClick(window->medDatumIg, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(StatWindowTest, AYearWithoutStatisticsClosesTheWindow)
{
    // Creating only the "ARC" table named for the previous year makes that year a choice in cbEv.
    TTable arc;
    arc.SetDatabaseName(dir);
    arc.SetTableName(TZKDB::YearTableName(Year - 1, "ARC"));
    arc.FieldDefs().Add("AR00", TFieldType::ftAutoInc);
    arc.CreateTable();
    Open();
    window->cbEv->setCurrentText(QString::number(Year - 1));
    UserBox("Alma Anna")->setChecked(true);
    Select("2023.03.01", "2023.03.31", {5});

    window->bbtnLista->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Message 127 is shown, and both the test's pointer and the global frmStatBejAblak end null.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({127}));
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frmStatBejAblak.isNull());
}

} // namespace

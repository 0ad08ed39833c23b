/*
 * Drives the work-number extract window, opened from the main window's menu, and its work-number
 * picker dialog through gtest fixtures built on WorkNumberFixture. MunkszWindowTest adds the
 * example year and one voucher, opens the window, and replaces its Preview hook so that every
 * prepared band's texts go into `screen`; the tests then check listed texts instead of a visible
 * preview. Choose replaces the window's ShowModal hook so the picker is driven without a modal
 * loop. MunkszPickerTest builds and fills the two choice tables itself and shows the picker
 * directly on them. Its TearDown destroys the dialog before the picker and the picker before the
 * tables are dropped.
 */
#include "reportmainwindow.h"
#include "worknumberfixture.h"

#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "output/lists/nlistak.h"
#include "output/windows/frmpdfall.h"
#include "platform/report/qrprinter.h"
#include "reports/frame/radiogroup.h"
#include "reports/worknumber/frmlmunksz.h"
#include "reports/worknumber/frmmunkszkijel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The extract as the menu opens it, over the example year and a voucher of the closing.
class MunkszWindowTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        AddExampleYear();
        // The voucher is dated 1400 under document Z1, so the default interval leaves it out and
        // DatesArePaddedAndOnlyWarn reaches it only with an end date of 1400.
        AddVoucher({"1400", "511", "381", 90, "Z1"}, {{"W2", 90}});
        main = ShowReportMainWindow(dir);
        // Triggering the menu item creates the window and sets the global frmlMunksz, which the
        // next line reads; the assertion stops the test if the menu opened nothing.
        main->MenuItem("Munkaszmoskivonat1")->trigger();
        window = frmlMunksz;
        ASSERT_TRUE(window);
        // `screen` is never cleared, so a later check in a test also sees the texts of every
        // earlier run in that test.
        window->Dialogs.Preview = [this](const TQRPrinter &printed) {
            for (int page = 0; page < printed.AvailablePages(); ++page)
                for (const TQRPreparedBand &band : printed.Page(page).Bands)
                    screen << Texts(band);
        };
    }
    void TearDown() override
    {
        // The main window is closed before the fixture tears down its data.
        CloseReportMainWindow(main);
        WorkNumberFixture::TearDown();
    }

    // Only the texts are set here; padding and warnings happen when a list runs.
    void SetDates(const QString &from, const QString &to)
    {
        window->chedKezdHo->setText(from);
        window->chedVegHo->setText(to);
    }

    // Moves the named work numbers right in the picker the window shows.
    void Choose(const QStringList &workNumbers)
    {
        // The lambda runs in place of the picker's modal loop. For each code it types the code
        // into the search field, selects the row the search moved to, and clicks the move button,
        // because a move acts on selected rows.
        window->ShowModal = [workNumbers](QDialog &dialog) {
            // The cast holds only because this button opens a TfrmMunkszKiJel.
            auto &picker = static_cast<TfrmMunkszKiJel &>(dialog);
            for (const QString &workNumber : workNumbers) {
                picker.Keres1Edit->setText(workNumber);
                picker.MDBGrid1->selectRow(picker.MDBGrid1->currentIndex().row());
                picker.KivalButtClick();
            }
        };
        // A disabled button ignores click(), so callers first set rgrMunksz to item 1, which
        // enables it.
        window->btnMunkszKij->click();
    }

    // Records every message the code shows; tests compare the recorded numbers.
    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
    // Not owned; it points at the form that the main window's menu created.
    TfrmlMunksz *window = nullptr;
    QStringList screen;
};

TEST_F(MunkszWindowTest, OpensWithItsDefaultsAndListsTheColumnsOnTheScreen)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Munkaszámos kivonat"));
    EXPECT_EQ(window->chedKezdHo->text(), QStringLiteral("0000"));
    // The default end is today's month and day, so the expected value changes every day.
    EXPECT_EQ(window->chedVegHo->text(), QDate::currentDate().toString(QStringLiteral("MMdd")));
    EXPECT_EQ(window->chedOszloptol->text(), QStringLiteral("00"));
    EXPECT_EQ(window->chedOszlopig->text(), QStringLiteral("99"));
    EXPECT_FALSE(window->btnMunkszKij->isEnabled());
    // All three work numbers of the example year start unchosen.
    EXPECT_EQ(window->Picker().NotChosen().RecordCount(), 3);
    EXPECT_EQ(window->Picker().Chosen().RecordCount(), 0);
    SetDates("0101", "1231");

    // Return runs the list on the default output, which the Preview hook captures.
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    for (const char *expected : {"2024.  0101-1231   Munkaszámos kivonat", "00 - 99", "W1, W2, W3, ",
                                 "      - 381  Oszlop 381", "1 700,00", "*************** Lista vége *************"})
        EXPECT_TRUE(screen.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(screen.contains(QStringLiteral("Első munka")));
    // After the run, the only TMP tables left are the two choice tables the open window keeps.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).size() == 2) << "only the choice tables";
}

// The checks pad and warn; "Lista" goes on with the padded texts.
TEST_F(MunkszWindowTest, DatesArePaddedAndOnlyWarn)
{
    window->rgrListaFajta->SetItemIndex(3);
    // "101" has three digits and is padded to "0101"; "1400" is kept as it is.
    SetDates("101", "1400");
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({43}));
    EXPECT_EQ(window->chedKezdHo->text(), QStringLiteral("0101"));
    // Params() shows that the run used the padded text, not the typed one.
    EXPECT_EQ(window->Params().DatumTol, QStringLiteral("0101"));
    EXPECT_TRUE(screen.contains(QStringLiteral("Z1"))) << "the closing row dated 1400";

    // The first run left the focus in the end field, where its warning had put it: the start's
    // warning takes the focus from there, and leaving the end field warns once more.
    SetDates("0601", "0501");
    window->ListaBtnClick();
    // Numbers accumulate, so the list begins with the first run's 43.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({43, 42, 43, 43, 192}));
}

// The choice holds between runs and picker openings; an empty one lists nothing (192).
TEST_F(MunkszWindowTest, ChosenWorkNumbersOnly)
{
    // Item 1 restricts the list to chosen work numbers and enables the picker button.
    window->rgrMunksz->SetItemIndex(1);
    EXPECT_TRUE(window->btnMunkszKij->isEnabled());
    SetDates("0000", "1231");
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));

    Choose({QStringLiteral("W2")});
    window->rgrListaFajta->SetItemIndex(2);
    window->ListaBtnClick();
    // Still a single 192: the second run, now with W2 chosen, recorded no message.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
    EXPECT_TRUE(screen.contains(QStringLiteral("Második munka")));
    EXPECT_FALSE(screen.contains(QStringLiteral("Első munka")));
    EXPECT_TRUE(screen.contains(QStringLiteral("W2, ")));

    QStringList shown;
    // This hook only inspects the picker as it opens: two rows are left unchosen and W2 heads the
    // chosen grid, which shows the choice survived the earlier picker session.
    window->ShowModal = [&shown](QDialog &dialog) {
        auto &picker = static_cast<TfrmMunkszKiJel &>(dialog);
        shown << QString::number(picker.MDBGrid1->model()->rowCount())
              << picker.MDBGrid2->model()->index(0, 0).data().toString();
    };
    window->btnMunkszKij->click();
    EXPECT_EQ(shown, QStringList({"2", "W2"}));

    // Read before close(), because the window is deleted afterwards.
    const QString dir = window->Picker().Chosen().DatabaseName();
    const QString chosenName = window->Picker().Chosen().TableName();
    window->close();
    // Flushing deferred deletes runs the window's destructor, which clears frmlMunksz and removes
    // the chosen table's file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmlMunksz);
    EXPECT_FALSE(QFile::exists(dir + chosenName + QStringLiteral(".db")));
}

TEST_F(MunkszWindowTest, EachKindWritesItsOwnPdf)
{
    // Item 3 is the PDF route, which calls AskPdf.
    window->rgrTipus->SetItemIndex(3);
    SetDates("0000", "1331");
    // Items 0 and 1 propose the same default file name; items 2 and 3 each propose their own.
    const QList<std::pair<int, QString>> cases = {{0, "msz1.pdf"}, {1, "msz1.pdf"}, {2, "msz2.pdf"}, {3, "msz3.pdf"}};
    for (const auto &[item, name] : cases) {
        SCOPED_TRACE(item);
        window->rgrListaFajta->SetItemIndex(item);
        const QString fileName = root.path() + QStringLiteral("/out%1.pdf").arg(item);
        // The hook checks the proposed name, redirects the output to a per-item file under root,
        // clears Megjelenit, and returns true so that the run goes on.
        window->Dialogs.AskPdf = [&](THtmlPar &options) {
            EXPECT_TRUE(options.FileName.endsWith(name)) << options.FileName.toStdString();
            options.FileName = fileName;
            options.Megjelenit = false;
            return true;
        };
        window->ListaBtnClick();
        PdfReadBack pdf(fileName);
        ASSERT_TRUE(pdf.Loaded());
        EXPECT_TRUE(pdf.PageText(1).contains(QStringLiteral("Munkaszámos kivonat")));
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

namespace {

// The picker on the two choice tables, as the extract window makes them.
class MunkszPickerTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        // The codes are added out of order; the grid later shows A10 first, so the table comes out
        // in code order.
        for (const char *code : {"B20", "A10", "C30", "D40"})
            AddWorkNumber(QString::fromLatin1(code), QStringLiteral("Munka ") + QString::fromLatin1(code));
        // Both tables are set exclusive before they are created.
        notChosen.SetExclusive(true);
        chosen.SetExclusive(true);
        ASSERT_TRUE(TNListak::CreateWorkNumberTempTables(*listak, notChosen, chosen));
        ASSERT_TRUE(TNListak::FillWorkNumberTempTable(*db, notChosen, munksz));
        picker = std::make_unique<TListPicker>(notChosen, chosen, WorkNumberPickerLayout());
        // The dialog keeps a reference to the picker, which is why TearDown resets the dialog
        // first.
        dialog = std::make_unique<TfrmMunkszKiJel>(*picker);
        dialog->show();
        // Processing events lets the shown grids fill before the test reads them.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        dialog.reset();
        picker.reset();
        // The tables are dropped only after nothing refers to them any more.
        TNListak::DropWorkNumberTempTables(notChosen, chosen);
        WorkNumberFixture::TearDown();
    }

    // Code, name and foreign name of each row.
    static QStringList Rows(TTable &table)
    {
        QStringList rows;
        // Walking the table moves its cursor, so it ends past the last row. An empty M04 leaves a
        // trailing slash, for example "B20/Munka B20/".
        for (table.First(); !table.Eof(); table.Next())
            rows << table.FieldByName("M01")->AsString() + "/" + table.FieldByName("M02")->AsString() + "/"
                        + table.FieldByName("M04")->AsString();
        return rows;
    }

    TTable notChosen;
    TTable chosen;
    std::unique_ptr<TListPicker> picker;
    std::unique_ptr<TfrmMunkszKiJel> dialog;
    RecordingMessageService messages;
};

TEST_F(MunkszPickerTest, ShowsCodeAndNameUnderCaptionsWithoutTitles)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Munkaszámok kijelölése"));
    EXPECT_EQ(dialog->Label2->text(), QStringLiteral("Ki nem választott munkaszámok"));
    EXPECT_EQ(dialog->Label3->text(), QStringLiteral("Kiválasztott munkaszámok"));
    EXPECT_EQ(dialog->Label4->text(), QStringLiteral("(Ctrl+K keresés)"));
    EXPECT_FALSE(dialog->MDBGrid1->horizontalHeader()->isVisible());
    // Only code and name are shown; M04 has no column.
    EXPECT_EQ(dialog->MDBGrid1->model()->columnCount(), 2);
    EXPECT_EQ(dialog->MDBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("A10"));
    EXPECT_EQ(dialog->MDBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Munka A10"));
}

// A move copies code and name only.
TEST_F(MunkszPickerTest, AWorkNumberMovedRightAndBackLosesItsForeignName)
{
    EXPECT_EQ(Rows(notChosen).first(), QStringLiteral("A10/Munka A10/Foreign A10"));
    // Row 1 is B20 in code order.
    dialog->MDBGrid1->selectRow(1);
    dialog->KivalButt->click();
    EXPECT_EQ(Rows(chosen), QStringList({"B20/Munka B20/"}));
    dialog->MDBGrid2->selectRow(0);
    dialog->VisszavonButt->click();
    EXPECT_TRUE(Rows(chosen).isEmpty());
    // B20 returns to its place in code order but without its M04 text.
    EXPECT_EQ(Rows(notChosen),
              QStringList({"A10/Munka A10/Foreign A10", "B20/Munka B20/", "C30/Munka C30/Foreign C30",
                           "D40/Munka D40/Foreign D40"}));
}

TEST_F(MunkszPickerTest, ALetterFindsTheFirstCodeNotBelowItAndClearingStays)
{
    // "B" positions the unchosen table on B20, the first code not below it.
    QTest::keyClicks(dialog->Keres1Edit, QStringLiteral("B"));
    EXPECT_EQ(notChosen.FieldByName("M01")->AsString(), QStringLiteral("B20"));
    // Clearing the field does not move the cursor.
    dialog->Keres1Edit->clear();
    EXPECT_EQ(notChosen.FieldByName("M01")->AsString(), QStringLiteral("B20"));
    // "C30" sorts below "C4" because '3' < '4', so the first code not below it is D40, at row 3.
    QTest::keyClicks(dialog->Keres1Edit, QStringLiteral("C4"));
    EXPECT_EQ(dialog->MDBGrid1->currentIndex().row(), 3);
}

TEST_F(MunkszPickerTest, OnlyCtrlKMovesTheFocusAndADropOnItsOwnGridMovesNothing)
{
    dialog->MDBGrid2->setFocus();
    // Ctrl together with Shift or Alt must leave the focus on the grid.
    for (Qt::KeyboardModifiers other : {Qt::ShiftModifier, Qt::AltModifier}) {
        QTest::keyClick(dialog->MDBGrid2, Qt::Key_K, Qt::ControlModifier | other);
        EXPECT_EQ(dialog->focusWidget(), dialog->MDBGrid2);
    }
    QTest::keyClick(dialog->MDBGrid2, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(dialog->focusWidget(), dialog->Keres2Edit);

    dialog->MDBGrid1->selectRow(0);
    // With the same grid as both arguments, nothing moves.
    dialog->GridDropped(dialog->MDBGrid1, dialog->MDBGrid1);
    EXPECT_TRUE(Rows(chosen).isEmpty());
    // With MDBGrid2 first and MDBGrid1 second, the selected A10 goes to the chosen table, carrying
    // code and name only.
    dialog->GridDropped(dialog->MDBGrid2, dialog->MDBGrid1);
    EXPECT_EQ(Rows(chosen), QStringList({"A10/Munka A10/"}));
}

} // namespace


/*
 * Tests the listing frame. RunListing runs create, compute, route and drop steps, then the test
 * checks DropListingTables, the interval field checks and the text pager's page breaks.
 * ListingRunTest points the temporary directory at a work folder and installs a recording
 * main-window view. After each run it inspects leftover tables and lock files, the window's
 * enabled state and the last status calls. Compute results and the HTML dialog are faked per case.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmainwindowview.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "reports/frame/fieldchecks.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/frame/textpager.h"
#include "controls/tchedit.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

namespace {

void DefineOneField(TFieldDefs &fields)
{
    // Every temporary table in these tests has this one 4-character string field.
    fields.Add(QStringLiteral("FSZ"), TFieldType::ftString, 4);
}

// A listing whose builders are fakes around a real temporary table and a real HTML route.
class ListingRunTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        workDir = root.path() + QStringLiteral("/work/");
        QDir().mkpath(workDir);
        // Temporary tables are made under Kini->Tmp, so pointing it at workDir lets
        // TemporaryTables find leftovers.
        Kini->Tmp = workDir;
        listak = std::make_unique<TListak>(dir);
        // Progress and status calls go to the recorded view; TearDown removes it before the member
        // is destroyed.
        KozosWinTools->SetView(&view);
    }
    void TearDown() override
    {
        KozosWinTools->SetView(nullptr);
        listak.reset();
        BookFixture::TearDown();
    }

    QStringList TemporaryTables() const
    {
        // Temporary tables are the TMP*.db files in the work folder.
        return QDir(workDir).entryList({QStringLiteral("TMP*.db")}, QDir::Files);
    }

    QString workDir;
    std::unique_ptr<TListak> listak;
    TNListak nlistak;
    RecordingMainWindowView view;
    RecordingMessageService messages;
};

struct RunCase
{
    const char *name;
    std::function<int()> compute;
    bool cancelDialog;
    bool unwritableFile;
    QList<quint16> messages;
    bool fileWritten;
};

TEST_F(ListingRunTest, EveryRunDropsItsTablesAndGivesTheWindowBack)
{
    // A throwing computation must end like a failed one, with message 4.
    const auto throwing = []() -> int { throw std::runtime_error("engine failure"); };
    const RunCase cases[] = {
        {"data runs the route", [] { return 0; }, false, false, {}, true},
        {"nothing to list", [] { return 3; }, false, false, {192}, false},
        {"failed computation", [] { return -1; }, false, false, {4}, false},
        {"a computation that throws", throwing, false, false, {4}, false},
        {"a file that cannot be written", [] { return 0; }, false, true, {0}, false},
        {"a cancelled dialog", [] { return 0; }, true, false, {}, false},
    };
    for (const RunCase &test : cases) {
        SCOPED_TRACE(test.name);
        messages.Clear();
        view.ClearCalls();
        QWidget window;
        TTable result;
        // The missing subfolder makes the file impossible to write.
        const QString fileName = test.unwritableFile ? workDir + QStringLiteral("missing/list.html")
                                                     : workDir + QStringLiteral("list.html");
        // Removed first, so the existence check reflects only this run.
        QFile::remove(fileName);
        TRouteDialogs dialogs;
        dialogs.AskHtml = [&](TNListak &lists) {
            lists.FileName = fileName;
            lists.ShowOrPrint = false;
            // Returning false plays a cancelled dialog.
            return !test.cancelDialog;
        };
        bool windowDisabledInRoute = false;
        RunListing(window, dir, {
            .Create = [&] {
                return listak->CreateTempTables({{&result, {DefineOneField, QStringLiteral("FSZ"), {}, {}}}}, true);
            },
            .Compute = [&] {
                KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
                KozosWinTools->StartProgress(1, 10);
                return test.compute();
            },
            .Route = [&] {
                // Records whether the window was disabled while the route ran.
                windowDisabledInRoute = !window.isEnabled();
                WriteHtmlListing(nlistak, dialogs, [](QIODevice &file) { TNListak::WriteHtmlEnd(file); });
            },
            .Drop = [&] { DropListingTables({&result}); },
        });

        EXPECT_EQ(messages.Numbers(), test.messages);
        if (test.unwritableFile) {
            ASSERT_EQ(messages.Entries().size(), 1);
            EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Warning);
            EXPECT_TRUE(messages.Entries()[0].text.contains(fileName));
        }
        EXPECT_EQ(QFile::exists(fileName), test.fileWritten);
        // Whatever the outcome, no temporary table or lock file may be left.
        EXPECT_TRUE(TemporaryTables().isEmpty()) << TemporaryTables().join(' ').toStdString();
        const QStringList reservations = QDir(workDir).entryList({QStringLiteral("TMP*.lck")}, QDir::Files);
        EXPECT_TRUE(reservations.isEmpty()) << reservations.join(' ').toStdString();
        EXPECT_TRUE(window.isEnabled());
        // The last two view calls must hide the progress and reset the status.
        EXPECT_EQ(view.Calls().mid(view.Calls().size() - 2), QStringList({"hide progress", "status 2 "}));
        // Only cases that reach the route are checked for a disabled window.
        if (test.messages.isEmpty() || test.unwritableFile) {
            EXPECT_TRUE(windowDisabledInRoute);
        }
    }
}

// The drop step goes on past a table it cannot delete.
TEST_F(ListingRunTest, DroppingContinuesPastATableThatCannotBeDeleted)
{
    TTable first, second;
    ASSERT_TRUE(listak->CreateTempTables(first, {DefineOneField, QStringLiteral("FSZ"), {}, {}}, second,
                                         {DefineOneField, QStringLiteral("FSZ"), {}, {}}));
    // Closed first, so its file can be replaced below.
    first.Close();
    // A directory in place of the first table's file: it cannot be deleted as a table.
    const QString baseName = QFileInfo(first.TableName()).completeBaseName();
    ASSERT_TRUE(baseName.startsWith(QStringLiteral("TMP")));
    const QString firstFile = workDir + baseName + QStringLiteral(".db");
    ASSERT_TRUE(QFile::remove(firstFile));
    // A directory with content in place of the table file makes its deletion fail.
    ASSERT_TRUE(QDir().mkpath(firstFile + QStringLiteral("/blocked")));

    DropListingTables({&first, &second});

    EXPECT_TRUE(QFileInfo::exists(firstFile));
    // The second table is still dropped after the first fails.
    EXPECT_FALSE(second.Exists());
    QDir(firstFile + QStringLiteral("/blocked")).removeRecursively();
    QDir(workDir).rmdir(baseName + QStringLiteral(".db"));
}

struct CheckCase
{
    TIntervalKind kind;
    int tag;
    QString text;
    QString other;
    QString padded;
    quint16 message;
};

TEST(IntervalCheckTest, FieldsArePaddedAndCheckedAsStrings)
{
    using K = TIntervalKind;
    // Tag 1 is the start and tag 2 the end; 42 refuses the start and 43 the end. For example, "5"
    // is padded to "05" and passes against "13", while "07" against "03" gives 42.
    const CheckCase cases[] = {
        {K::Month, 1, "5", "13", "05", 0},
        {K::Month, 2, "", "00", "00", 0},
        {K::Month, 1, "14", "14", "14", 42},
        {K::Month, 2, "14", "00", "14", 43},
        {K::Month, 1, "07", "03", "07", 42},
        {K::Month, 2, "03", "07", "03", 43},
        {K::Date, 1, "231", "1331", "0231", 0},
        {K::Date, 2, "1300", "0231", "1300", 0},
        {K::Date, 2, "1332", "0000", "1332", 43},
    };
    for (const CheckCase &test : cases) {
        SCOPED_TRACE(test.text.toStdString() + " tag " + std::to_string(test.tag));
        QString text = test.text;
        EXPECT_EQ(CheckIntervalText(test.kind, test.tag, text, test.other), test.message);
        EXPECT_EQ(text, test.padded);
    }
}

// On the window the check pads the field, warns and puts the focus back; the fields take
// digits only.
TEST(IntervalCheckTest, AFailedFieldWarnsAndGetsTheFocusBack)
{
    RecordingMessageService messages;
    QWidget window;
    // The extra line edit gives the focus somewhere else to go, so getting it back is observable.
    TChEdit *start = CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, &window);
    TChEdit *end = CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, &window);
    new QLineEdit(&window);
    window.show();
    start->setText(QStringLiteral("7"));
    end->setText(QStringLiteral("03"));

    // "7" is padded to "07", which is after "03", so the check fails with 42.
    EXPECT_FALSE(CheckIntervalField(TIntervalKind::Month, *start, *end));

    EXPECT_EQ(start->text(), QStringLiteral("07"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({42}));
    EXPECT_EQ(window.focusWidget(), start);
    EXPECT_EQ(end->maxLength(), 2);
    EXPECT_EQ(end->CharSet(), QStringLiteral("0123456789"));
}

// Rows per page of a text listing: "ROW" lines counted between the form feeds.
QList<int> RowsPerPage(int linesPerPage, int blockLines, int rows)
{
    TNListak lists;
    lists.LinesPerPage = linesPerPage;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The callback writes blockLines - 15 rule lines, so the block takes blockLines lines in all.
    TTextPager pager(lists, buffer, 3, {}, blockLines, [&] {
        for (int i = 15; i < blockLines; ++i)
            lists.WriteTextRuleLine(buffer, 3);
    });
    pager.Start();
    for (int i = 0; i < rows; ++i)
        pager.WriteDataRow({QStringLiteral("ROW")});
    QList<int> counts;
    // Pages are split at form feeds, counting the ROW lines on each page.
    for (const QByteArray &page : buffer.data().split('\f'))
        counts << int(page.count("ROW"));
    return counts;
}

TEST(TextPagerTest, PagesBreakWhenFourLinesAreLeft)
{
    EXPECT_EQ(RowsPerPage(55, 18, 70), QList<int>({34, 34, 2}));
    // With 21 lines per page and an 18-line block, the first page holds no row, and each later
    // page holds one.
    EXPECT_EQ(RowsPerPage(21, 18, 3), QList<int>({0, 1, 1, 1}));
    EXPECT_EQ(RowsPerPage(55, 20, 33), QList<int>({32, 1}));
}

} // namespace

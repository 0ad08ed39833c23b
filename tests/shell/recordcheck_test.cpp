/*
 * Drives the main window's record check, reached through the menu item
 * "Archvadatokpsgnekellenrzse1", against a book with one row each in the year's ARC and ANA tables
 * and in nfolyo. Each test either changes a stored amount behind the program's back or deletes a
 * table file. It then runs the check and compares the messages RecordingMessageService captured
 * with the lines the error-list window showed. RunClosingErrorWindow polls for that window every 5
 * ms and closes it, so a check that opens it cannot block the test.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/records/soradat.h"
#include "platform/tableengine/tablefile.h"
#include "shell/services/frmcrchiba.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>

namespace {

class RecordCheckTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        TSorAdat entry;
        entry.A02 = "3";
        entry.A04 = "7";
        TTable table;
        ASSERT_TRUE(db->OpenArcTable(table, Year));
        // Each append returns 0 on success; one TTable is reopened for all three tables and closed
        // once at the end.
        ASSERT_EQ(db->AppendArcRow(table, entry, "3811", "9110", 1000), 0);
        ASSERT_TRUE(db->OpenAnaTable(table, Year));
        ASSERT_EQ(db->AppendAnaRow(table, entry), 0);
        ASSERT_TRUE(db->OpenNfolyoTable(table));
        ASSERT_EQ(db->AppendNfolyoRow(table, entry, 1000, "Z"), 0);
        db->CloseTable(table);

        window = new TfrmMain;
        // The window gets its own TZKDB on the fixture's directory, so its commands read the rows
        // just written.
        window->ZKDB = std::make_unique<TZKDB>(dir);
        // The menu rules are not under test here.
        window->MenuItem("Archvadatokpsgnekellenrzse1")->setEnabled(true);
    }

    void TearDown() override
    {
        // The window is deleted before the fixture's teardown, while the book it opened still
        // exists.
        delete window;
        BookFixture::TearDown();
    }

    void Tamper(const QString &tableName, const QString &column)
    {
        TTable table;
        ASSERT_TRUE(db->OpenTable(tableName, QString(), table));
        table.Edit();
        // Raising the column by 1 changes only the stored data and not the row's check characters,
        // so the next check sees the row as changed.
        table.FieldByName(column)->SetAsFloat(table.FieldByName(column)->AsFloat() + 1);
        table.Post();
        db->CloseTable(table);
    }

    // Runs the command and closes the error-list window if it comes up; its lines, or
    // "(no window)".
    QStringList RunClosingErrorWindow(const std::function<void()> &command)
    {
        QStringList shown{"(no window)"};
        QTimer watcher;
        // A QTimer only fires inside an event loop, so the polling happens while command runs the
        // error window's modal loop; accept() ends that loop and lets command return.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *errors = window->findChild<TfrmCrcHiba *>();
            if (errors && errors->isVisible()) {
                shown = errors->Lines();
                errors->accept();
            }
        });
        watcher.start(5);
        command();
        return shown;
    }

    void CheckFromTheMenu()
    {
        window->MenuItem("Archvadatokpsgnekellenrzse1")->trigger();
    }

    RecordingMessageService messages;
    TfrmMain *window = nullptr;
};

TEST_F(RecordCheckTest, ChangedRowsAreReportedAndTheServiceChordRestampsThem)
{
    const std::pair<QString, QString> tables[] = {
        {TZKDB::YearTableName(Year, "ARC"), "AR18"},
        {TZKDB::YearTableName(Year, "ANA"), "AFA5"},
        {"nfolyo", "F06"}};
    const QStringList reports{"Archív rekord szintű hiba!", "Áfa rekord szintű hiba!",
                              "Folyó rekord szintű hiba!"};
    const QString noError = "Az ellenőrző program a könyvelt tételekben nem talált hibát!";
    for (int i = 0; i < 3; ++i) {
        Tamper(tables[i].first, tables[i].second);
        // A changed row is reported by message only, so neither the check nor the restamp opens
        // the error window.
        EXPECT_EQ(RunClosingErrorWindow([this] { CheckFromTheMenu(); }), QStringList{"(no window)"});
        EXPECT_EQ(RunClosingErrorWindow(window->OnRestampCheckCharacters), QStringList{"(no window)"});
        CheckFromTheMenu();
        // Three entries per pass: the check's warning, the restamp's information and the recheck's
        // "no error" information; Clear at the end keeps each pass's count separate.
        ASSERT_EQ(messages.Entries().size(), 3);
        EXPECT_EQ(messages.Numbers(), QList<quint16>({116, 114, 114}));
        EXPECT_EQ(messages.Entries().at(0).text, reports[i]);
        EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
        EXPECT_EQ(messages.Entries().at(2).text, noError);
        EXPECT_EQ(messages.Entries().at(1).icon, TMessageIcon::Information);
        EXPECT_EQ(messages.Entries().at(2).icon, TMessageIcon::Information);
        messages.Clear();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RecordCheckTest, MissingTableIsListedInTheErrorWindowAndReported)
{
    const std::pair<QString, QString> cases[] = {
        {"nfolyo", "A folyó állományt nem lehet megnyitni!"},
        {TZKDB::YearTableName(Year, "ANA"), "Az áfát tartalmazó állományt nem lehet megnyitni!"},
        {TZKDB::YearTableName(Year, "ARC"), "Az archív állományt nem lehet megnyitni!"}};
    for (const auto &[table, report] : cases) {
        // Removed files stay removed, so each case relies on the check stopping at the first table
        // it cannot open, reaching ARC before ANA and ANA before nfolyo.
        ASSERT_TRUE(QFile::remove(TableFile::FindPath(dir, table)));
        EXPECT_EQ(RunClosingErrorWindow([this] { CheckFromTheMenu(); }),
                  QStringList{"Tábla megnyitási hiba " + window->ZKDB->DataDir + table + ".DB"});
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().at(0).number, 115);
        EXPECT_EQ(messages.Entries().at(0).text, report);
        messages.Clear();
    }
}

} // namespace

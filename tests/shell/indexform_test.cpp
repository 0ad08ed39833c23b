/*
 * Tests the re-indexing dialog on a fixture company that also gets year LateYear, created in
 * SetUp. A table counts as rebuilt once the empty .px file that Mark placed beside it is gone, so
 * each test marks tables, clicks the index button and checks which markers survive. CheckBox1
 * chooses all tables and disables the two partial choices; unchecking it lets CheckBox2 pick the
 * company tables and CheckBox3 the open year. Failures are captured by the recording message
 * service rather than shown.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "shell/year/indexform.h"
#include "shell/backup/restorestaging.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// A year past 2030, so the all-tables run is checked beyond that boundary.
constexpr int LateYear = 2031;

class IndexingTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // A negative result from CreateYear means failure; the dialog is built only after the year
        // exists.
        ASSERT_GE(db->CreateYear(LateYear, false), 0);
        dialog = std::make_unique<Tindexform>(*db);
    }

    void TearDown() override
    {
        // The dialog is destroyed before the fixture tears down the database it was built on.
        dialog.reset();
        BookFixture::TearDown();
    }

    // An index file of the old engine beside the table; a rebuild of the table removes it.
    void Mark(const QString &table)
    {
        QFile file(db->DataDir + table + QStringLiteral(".px"));
        // Opening for writing creates an empty file; only its existence matters.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    bool Rebuilt(const QString &table) const
    {
        return !QFile::exists(db->DataDir + table + QStringLiteral(".px"));
    }

    QCheckBox *Box(const char *name) const { return dialog->findChild<QCheckBox *>(name); }

    void Index()
    {
        dialog->show();
        dialog->findChild<QPushButton *>("index")->click();
        // Accepted and hidden together show the run finished and closed the dialog by itself.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
    }

    RecordingMessageService messages;
    std::unique_ptr<Tindexform> dialog;
};

TEST_F(IndexingTest, PartialChoicesCountOnlyWithoutAllTables)
{
    EXPECT_EQ(dialog->windowTitle(), "Indexelés");
    EXPECT_TRUE(Box("CheckBox1")->isChecked());
    EXPECT_FALSE(Box("CheckBox2")->isEnabled());
    EXPECT_FALSE(Box("CheckBox3")->isEnabled());
    Box("CheckBox1")->click();
    EXPECT_TRUE(Box("CheckBox2")->isEnabled());
    EXPECT_TRUE(Box("CheckBox3")->isEnabled());
    Box("CheckBox1")->click();
    EXPECT_FALSE(Box("CheckBox2")->isEnabled());
}

TEST_F(IndexingTest, AllTablesCoverEveryYearThatExistsAlsoAfter2030)
{
    for (const char *table : {"nfolyo", "N2024ZAS", "N2031ZAS", "N2040ZAS"})
        Mark(table);
    Index();
    EXPECT_TRUE(Rebuilt("nfolyo"));
    EXPECT_TRUE(Rebuilt("N2024ZAS"));
    EXPECT_TRUE(Rebuilt("N2031ZAS"));
    // No year 2040 exists in the company, so that marker must survive while the tables of the
    // existing years 2024 and 2031 are rebuilt.
    EXPECT_FALSE(Rebuilt("N2040ZAS"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(IndexingTest, PartialChoicesRebuildTheCompanyTablesOrTheOpenYear)
{
    const struct {
        bool companyTables;
        bool openYear;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto &choice : cases) {
        // A fresh dialog for each case, since Index accepted and closed the previous one.
        dialog = std::make_unique<Tindexform>(*db);
        for (const char *table : {"nfolyo", "N2024ZAS", "N2031ZAS"})
            Mark(table);
        Box("CheckBox1")->click();
        Box("CheckBox2")->setChecked(choice.companyTables);
        Box("CheckBox3")->setChecked(choice.openYear);
        Index();
        EXPECT_EQ(Rebuilt("nfolyo"), choice.companyTables);
        EXPECT_EQ(Rebuilt("N2024ZAS"), choice.openYear);
        // A partial run never touches the 2031 year's table; the open-year choice covers the 2024
        // table only.
        EXPECT_FALSE(Rebuilt("N2031ZAS"));
    }
}

TEST_F(IndexingTest, FailedRebuildIsReportedAndTheRunGoesOn)
{
    // An archive table file holding plain text, so rebuilding it fails.
    QFile arc(db->DataDir + QStringLiteral("N2024ARC.db"));
    ASSERT_TRUE(arc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arc.write("nem tábla");
    arc.close();
    Mark("N2024ZAS");
    Mark("N2031ZAS");

    Index();
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).text, "Indexelési hiba: " + db->DataDir + "N2024ARC.db");
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::None);
    // The failed year's table keeps its marker, while the next year is still rebuilt.
    EXPECT_FALSE(Rebuilt("N2024ZAS"));
    EXPECT_TRUE(Rebuilt("N2031ZAS"));
}

// The re-indexing removes what killed processes left: a restore's staging folder nobody holds
// (one a running restore holds stays) and a super-journal no rollback journal names.
TEST_F(IndexingTest, ReindexingRemovesWhatKilledProcessesLeft)
{
    const QString abandoned = root.path() + QStringLiteral("/.ceg-visszatoltes-Ab12Cd");
    ASSERT_TRUE(QDir().mkpath(abandoned + QStringLiteral("/.lock")));
    QFile(abandoned + QStringLiteral("/npass.db")).open(QIODevice::WriteOnly);
    // running holds its own staging folder while in scope, so that folder must outlive the
    // re-indexing.
    TRestoreStaging running;
    ASSERT_TRUE(running.Make(dir));
    const QString superJournal = db->DataDir + QStringLiteral("nfolyo.db-mj0A1B2C93D");
    QFile orphan(superJournal);
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    // The super-journal lists one journal path, NUL-terminated; no such journal file is created
    // here.
    orphan.write(QFile::encodeName(db->DataDir + QStringLiteral("nfolyo.db-journal")) + '\0');
    orphan.close();
    Index();
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo(running.Path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(superJournal));
}

} // namespace

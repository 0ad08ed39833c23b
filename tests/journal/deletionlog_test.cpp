/*
 * Tests the deletion log: copying the NNAPLO rows whose DELDAT falls in a period into a work
 * table, reading them back as printable lines, and writing them as a PDF report. It also covers
 * the TfrmTnaplo window that drives the listing and the dialog that asks for a deletion note. The
 * fixture writes log rows directly, so each test controls the deletion dates, partners, notes and
 * gross amounts that it then looks for in the lines and on the first PDF page. The expected date
 * strings take Year to be 2024.
 */
#include "archivefixture.h"
#include "support/readers/pdfreadback.h"

#include "database/context/kini.h"
#include "journal/archive/deletionlog.h"
#include "journal/archive/frmtnaplo.h"
#include "journal/archive/frmtorolnotes.h"
#include "output/lists/listak.h"
#include "controls/tdateedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class DeletionLogTest : public ArchiveFixture
{
protected:
    // A log row as a deletion on `deleted` writes it.
    void AddLogRow(int key, TDateTime deleted, int partner, const QString &note, double gross = 100)
    {
        TTable log;
        ASSERT_TRUE(db->OpenTable(QStringLiteral("NNAPLO"), QString(), log));
        log.Append();
        log.FieldByName(QStringLiteral("EV"))->SetAsInteger(Year);
        log.FieldByName(QStringLiteral("KULCS"))->SetAsInteger(key);
        log.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1);
        // Every row gets the same entry month and day (03, 15), so rows differ only in key,
        // DELDAT, partner, note and gross amount.
        log.FieldByName(QStringLiteral("A02"))->SetAsString(QStringLiteral("03"));
        log.FieldByName(QStringLiteral("A04"))->SetAsString(QStringLiteral("15"));
        log.FieldByName(QStringLiteral("A08"))->SetAsString(QStringLiteral("521"));
        log.FieldByName(QStringLiteral("A10"))->SetAsString(QStringLiteral("381"));
        log.FieldByName(QStringLiteral("A12"))->SetAsString(QStringLiteral("B-%1").arg(key));
        log.FieldByName(QStringLiteral("A18"))->SetAsString(QStringLiteral("Leírás %1").arg(key));
        log.FieldByName(QStringLiteral("PKOD"))->SetAsInteger(partner);
        // A partner name is written only for a non-zero partner, so a row with partner 0 has an
        // empty PNEV.
        log.FieldByName(QStringLiteral("PNEV"))->SetAsString(partner ? QStringLiteral("Partner Kft") : QString());
        log.FieldByName(QStringLiteral("A20"))->SetAsFloat(gross);
        log.FieldByName(QStringLiteral("DELDAT"))->SetAsDateTime(deleted);
        log.FieldByName(QStringLiteral("DELNOTES"))->SetAsString(note);
        log.Post();
        db->CloseTable(log);
    }

    static TDateTime Day(int year, int month, int day) { return DateTimeUtil::EncodeDate(year, month, day); }

    // Rows on the first and the last day of the year, and one day outside at each end.
    void AddYearEdges()
    {
        // Keys 1 and 4 fall one day outside the year at each end. Keys 2 and 3 are inside, with
        // gross amounts 1250 and 300.5, which add up to the 1550,50 total the report is expected
        // to show.
        AddLogRow(1, Day(Year - 1, 12, 31), 0, QStringLiteral("előtte"));
        AddLogRow(2, Day(Year, 1, 1), 0, QStringLiteral("első nap"), 1250);
        AddLogRow(3, Day(Year, 12, 31), 7, QStringLiteral("utolsó nap"), 300.5);
        AddLogRow(4, Day(Year + 1, 1, 1), 0, QStringLiteral("utána"));
    }

    QList<DeletionLog::TEntryLines> Copied(const DeletionLog::TPeriod &period, int expectedRows)
    {
        TTable copy;
        copy.SetDatabaseName(root.path());
        // The copy goes into the test's root directory under a fixed name.
        copy.SetTableName(QStringLiteral("TMP0001.DB"));
        // EXPECT rather than ASSERT, so the rows read back are still returned when the count is
        // off.
        EXPECT_EQ(DeletionLog::CopyDeletedEntries(dir, period, copy), expectedRows);
        return DeletionLog::ReadEntries(copy);
    }

    QString WritePdf(const QList<DeletionLog::TEntryLines> &entries)
    {
        THtmlPar options;
        options.FileName = root.path() + QStringLiteral("/delbiz.pdf");
        // The period text is a fixed literal that only feeds the report header; it is not taken
        // from the entries.
        EXPECT_TRUE(DeletionLog::WriteReport(entries, options, QStringLiteral("2024.01.01 - 2024.12.31")));
        PdfReadBack pdf(options.FileName);
        EXPECT_TRUE(pdf.Loaded());
        // An unloaded PDF yields empty text, so the contains checks that follow fail instead of
        // reading a page that is not there.
        return pdf.Loaded() ? pdf.PageText(1) : QString();
    }
};

} // namespace

// Both end days count; an entry without partner shows its description.
TEST_F(DeletionLogTest, TheYearsPeriodTakesItsFirstAndLastDayOnly)
{
    AddYearEdges();
    // Only keys 2 and 3 have a DELDAT inside the year, so two rows are copied; the entry date
    // shows the row's 03.15, not the deletion day.
    const QList<DeletionLog::TEntryLines> entries = Copied(DeletionLog::YearPeriod(Year), 2);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).Entry.at(0), QStringLiteral("2024.03.15"));
    EXPECT_EQ(entries.at(0).Entry.at(4), QStringLiteral("B-2"));
    // Field 7 shows the description for key 2, which has no partner, and the partner name for key
    // 3 (partner 7).
    EXPECT_EQ(entries.at(0).Entry.at(7), QStringLiteral("Leírás 2"));
    EXPECT_EQ(entries.at(1).Entry.at(7), QStringLiteral("Partner Kft"));
    // Amounts print with two decimals and a decimal comma, so 300.5 becomes 300,50.
    EXPECT_EQ(entries.at(1).Entry.at(8), QStringLiteral("300,50"));
    EXPECT_EQ(entries.at(0).Deletion, QStringList({"Törölve", "2024.01.01", "első nap"}));
    EXPECT_EQ(entries.at(1).Deletion.at(1), QStringLiteral("2024.12.31"));

    const QString text = WritePdf(entries);
    for (const char *expected : {"Törlési napló", "A törlés dátuma szerinti időintervallum: 2024.01.01 - 2024.12.31",
                                 "NNAPLO.DB", "K. dát.", "Partner / Megnev.", "Leírás 2", "Partner Kft", "Törölve",
                                 "utolsó nap", "Összesen:", "1550,50"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)));
    }
    // The note of key 1, deleted the day before the year, must not reach the report.
    EXPECT_FALSE(text.contains(QStringLiteral("előtte")));
}

// A period ending before it starts selects nothing: the header, the rule and a total of 0,
// without the captions that come with the first row.
TEST_F(DeletionLogTest, AnEmptyPeriodGivesTotalZeroWithoutCaptions)
{
    AddYearEdges();
    // June 1 to May 31 ends before it starts, so no DELDAT can lie between its bounds and zero
    // rows are expected.
    const QList<DeletionLog::TEntryLines> entries = Copied({Day(Year, 6, 1), Day(Year, 5, 31)}, 0);
    EXPECT_TRUE(entries.isEmpty());
    const QString text = WritePdf(entries);
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen:")));
    EXPECT_TRUE(text.contains(QStringLiteral("0,00")));
    // The column captions come only with a first row, so they must be absent here while the total
    // still prints.
    EXPECT_FALSE(text.contains(QStringLiteral("K. dát.")));
}

TEST_F(DeletionLogTest, TheDatesAreBoundNotWrittenIntoTheStatement)
{
    const QStringList lines = DeletionLog::QueryLines();
    // The statement's last two lines compare DELDAT with placeholders, so the period's dates are
    // passed as bound values rather than written into the SQL text.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"DELDAT >= ?", "AND DELDAT <= ?"}));
}

// The window lists the open year, reports a failing query with its reason, and deletes its
// work table on closing.
TEST_F(DeletionLogTest, TheWindowListsAndDeletesItsWorkTableOnClosing)
{
    AddYearEdges();
    // The window is expected to place its work table under Kini->Tmp, so the test points it at a
    // directory it creates and can inspect.
    Kini->Tmp = root.path() + QStringLiteral("/work/");
    ASSERT_TRUE(QDir().mkpath(Kini->Tmp));
    TListak listak(dir);
    THtmlPar options;
    options.FileName = root.path() + QStringLiteral("/delbiz.pdf");
    QString workTable;
    {
        TfrmTnaplo window(listak);
        // With no input, the window opens on the first and last day of the fixture year.
        EXPECT_EQ(window.KezdDatMaskEdit->Date(), Day(Year, 1, 1));
        EXPECT_EQ(window.VegDatMaskEdit->Date(), Day(Year, 12, 31));
        ASSERT_TRUE(window.ListTo(options));
        EXPECT_TRUE(window.LogCopy().Exists());
        // The path is kept so the file can be checked after the exit click, while the window
        // object still exists.
        workTable = window.LogCopy().FilePath();
        EXPECT_EQ(window.LogCopy().DatabaseName(), Kini->Tmp);
        window.KilepBtn->click();
        EXPECT_FALSE(QFile::exists(workTable));
    }
    // A successful listing and closing show no message.
    EXPECT_TRUE(messages.Entries().isEmpty());

    // Removing the log table makes the next listing's query fail.
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/NNAPLO.db")));
    TfrmTnaplo window(listak);
    EXPECT_FALSE(window.ListTo(options));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(messages.Entries().at(0).text.startsWith(QStringLiteral("Végzetes hiba!\n")));
    // The message must be longer than its fixed prefix, so the failure's reason follows the line
    // break.
    EXPECT_GT(messages.Entries().at(0).text.size(), QStringLiteral("Végzetes hiba!\n").size());
}

// OK keeps at most 200 characters; "&Mégsem" leaves the row; a second dialog is not opened.
TEST_F(DeletionLogTest, TheNoteDialogKeepsTwoHundredCharactersAndCancelLeavesTheRow)
{
    TSorAdat row;
    row.DELNOTES = QStringLiteral("régi");
    bool secondOpened = true;
    // The zero-delay timer fires once the modal note dialog runs its own event loop, so the lambda
    // acts on the open dialog; its nested call tries to open a second dialog while one is up and
    // must return false.
    QTimer::singleShot(0, [&] {
        secondOpened = AskDeletionNote(row, nullptr);
        // 250 characters are typed; OK keeps only the first 200.
        frmTorolNotes->Edit1->setText(QString(250, QLatin1Char('x')));
        frmTorolNotes->RendbenBtn->click();
    });
    EXPECT_TRUE(AskDeletionNote(row, nullptr));
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(row.DELNOTES, QString(200, QLatin1Char('x')));

    // Cancel after changing the text leaves the row's earlier 200-character note in place.
    QTimer::singleShot(0, [] {
        frmTorolNotes->Edit1->setText(QStringLiteral("más"));
        frmTorolNotes->MegsemBtn->click();
    });
    EXPECT_FALSE(AskDeletionNote(row, nullptr));
    EXPECT_EQ(row.DELNOTES, QString(200, QLatin1Char('x')));
    // The dialog pointer is null again once the dialog has closed.
    EXPECT_FALSE(frmTorolNotes);
}

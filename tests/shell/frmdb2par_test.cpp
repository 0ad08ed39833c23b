/*
 * Tests the window that writes the open year's AFT table to a parameter-set file. SetUp makes a
 * company directory under the program directory, creates the year's AFT table by SQL with one row,
 * and builds Tfrmdb2par over that database. Convert types a name and clicks BitBtn1. Checks use
 * the recorded messages, file content decoded from CP1250, and Files(), which lists the root
 * folder as well as the sets in the program directory, so a file landing in either place is seen.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "shell/year/frmdb2par.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int Year = 2024;

class Frmdb2parTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        const QString progDir = root.path() + "/prog";
        const QString companyDir = progDir + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(companyDir));
        SetProgDir(progDir);
        // TZKDB::AftTableName(Year) gives the table name the fixture creates, and the failure test
        // finds it in its message as K2024AFT.
        Param->Ev = Year;
        db = std::make_unique<TZKDB>(companyDir);
        CreateAftTable();
        window = std::make_unique<Tfrmdb2par>(*db);
    }
    void TearDown() override
    {
        // Window first, then database: the reverse of how SetUp built them.
        window.reset();
        db.reset();
        FinalizeProgramContext();
    }

    void CreateAftTable()
    {
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        // AFAKEY is AutoInc, so the single row gets key 1, which appears second in the written
        // fields line.
        query.SQL() << "CREATE TABLE " + TZKDB::AftTableName(Year) << "(" << "AFAszazalek Numeric,"
                    << "AFAKEY AutoInc," << "NEV Char(20)," << "Hasznalt Smallint," << "NH1 Integer,"
                    << "NH2 Integer," << "PRIMARY KEY (AFAszazalek,AFAKEY)" << ")";
        query.ExecSQL();
        SetVatName("Általános");
    }

    void SetVatName(const QString &name)
    {
        TTable aft;
        ASSERT_TRUE(db->OpenTable(TZKDB::AftTableName(Year), QString(), aft));
        // Appends a row with AFAszazalek 27 when the table is empty and otherwise edits the first
        // row, so later calls rename that same row.
        if (aft.IsEmpty()) {
            aft.Append();
            aft.FieldByName("AFAszazalek")->SetAsFloat(27);
        } else {
            aft.First();
            aft.Edit();
        }
        aft.FieldByName("NEV")->SetAsString(name);
        aft.Post();
    }

    void Convert(const QString &name)
    {
        window->findChild<QLineEdit *>("EDparnev")->setText(name);
        Button("BitBtn1")->click();
    }

    QPushButton *Button(const char *name) const { return window->findChild<QPushButton *>(name); }

    static QString Content(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? Cp1250::Decode(file.readAll()) : QString();
    }

    // The files beside the program directory and the sets in it.
    QStringList Files() const
    {
        // Only files in the root itself are listed; the prog folder and the company data beneath
        // it are directories and are skipped.
        QStringList files = QDir(root.path()).entryList(QDir::Files);
        const QDir prog(ProgDir());
        for (const QString &name : prog.entryList({"*.ZVK*"}, QDir::Files))
            files << "prog/" + name;
        return files;
    }

    QTemporaryDir root;
    RecordingMessageService messages;
    std::unique_ptr<TZKDB> db;
    std::unique_ptr<Tfrmdb2par> window;
};

TEST_F(Frmdb2parTest, ShowsCaptionPrefilledNameAndButtons)
{
    EXPECT_EQ(window->objectName(), "frmdb2par");
    EXPECT_EQ(window->windowTitle(), "Napló paraméterek konvertálása  évnyitáshoz");
    EXPECT_EQ(window->property("helpContext").toInt(), 175);
    const QLabel *label = window->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Paraméter megnevezése");
    EXPECT_EQ(window->findChild<QLineEdit *>("EDparnev")->text(), "Kelvar win32 paraméterek");
    EXPECT_EQ(Button("BitBtn1")->text(), "Konvertál");
    EXPECT_EQ(Button("BitBtn2")->text(), "Be&zár");

    window->show();
    Button("BitBtn2")->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Frmdb2parTest, BlankNameIsAskedFor)
{
    // A name of blanks only counts as empty: one notice, not a question, and no file.
    Convert("   ");

    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_FALSE(messages.Entries().at(0).question);
    EXPECT_EQ(messages.Entries().at(0).text, "Adjon a paraméternek nevet!");
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
}

TEST_F(Frmdb2parTest, NamesThatLeaveTheProgramDirectoryAreRefused)
{
    // Each name holds a path separator, "..", or a control character (newline, tab, 0x7f), and
    // each is refused with the same opening notice before anything is written.
    for (const QString &name : {QString("../kint"), QString("al/mappa"), QString("al\\mappa"), QString("a..b"),
                                QString("sor\ntörés"), QString("tab\tulátor"), QString(QChar(0x7f))}) {
        SCOPED_TRACE(name.toStdString());
        messages.Clear();
        Convert(name);

        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_FALSE(messages.Entries().at(0).question);
        EXPECT_TRUE(messages.Entries().at(0).text.startsWith("A paraméter neve nem tartalmazhat"));
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    }
}

TEST_F(Frmdb2parTest, NewNameKeepsItsBlanksAndIsWrittenWithoutAQuestion)
{
    Convert(" Teszt ő ");

    EXPECT_TRUE(messages.Entries().isEmpty());
    // Leading and trailing blanks stay in both the file name and the ^name line. Each keyword is
    // padded to 10 characters: here "^name" takes five blanks before the name's own leading blank.
    // Lines end in CRLF, and the fields line lists the row as 27|1|Általános|0|0|0| with a
    // separator after each of its six values.
    EXPECT_EQ(Content(ProgDir() + " Teszt ő .ZVK"), "^name      Teszt ő \r\n"
                                                    ";ÁFA típus\r\n"
                                                    "^tablenameAFT\r\n"
                                                    "^fields   27|1|Általános|0|0|0|\r\n");
    EXPECT_TRUE(Button("BitBtn1")->isEnabled());
}

TEST_F(Frmdb2parTest, ExistingFileIsReplacedOnlyAfterYes)
{
    const QString path = ProgDir() + "Teszt.ZVK";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(Cp1250::Encode("régi tartalom"));
    old.close();

    // Answering no leaves the old content untouched; the question names the full path and defaults
    // to No.
    messages.QueueAnswers({false});
    Convert("Teszt");
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(messages.Entries().at(0).question);
    EXPECT_EQ(messages.Entries().at(0).text, path + " fájl létezik. Felülírjam?");
    EXPECT_EQ(messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);
    EXPECT_EQ(Content(path), "régi tartalom");

    messages.Clear();
    messages.QueueAnswers({true});
    Convert("Teszt");
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(Content(path).startsWith("^name     Teszt\r\n;ÁFA típus\r\n"));
    // The replacement leaves no other file beside it or in the root.
    EXPECT_EQ(Files(), QStringList({"prog/Teszt.ZVK"}));
}

TEST_F(Frmdb2parTest, EnterConvertsAndEscapeCloses)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *name = window->findChild<QLineEdit *>("EDparnev");
    name->setFocus();
    name->setText("Teszt");
    // Return in the name field converts without closing the window, while Escape closes it as
    // rejected.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Files(), QStringList({"prog/Teszt.ZVK"}));
    EXPECT_TRUE(window->isVisible());

    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(Frmdb2parTest, WriteFailureIsShownAndNothingIsWritten)
{
    // The fields line separates values with '|', and an AFT name containing one makes the write
    // fail: the error names the table and the value, no file is left, and the button stays
    // enabled.
    SetVatName("Bank|Pénztár");

    Convert("Teszt");

    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Error);
    EXPECT_TRUE(messages.Entries().at(0).text.contains("K2024AFT"));
    EXPECT_TRUE(messages.Entries().at(0).text.contains("Bank|Pénztár"));
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    EXPECT_TRUE(Button("BitBtn1")->isEnabled());
}

} // namespace

/*
 * Tests the year-opening dialog on a book fixture whose database already holds an open Year. SetUp
 * makes a program directory under the fixture root, names the current company and builds the
 * Tevnyitform over the database. WriteFile and WriteParamSet put set files into that directory,
 * and the dialog offers them as bases. Open drives the year spin box, basis combo and ok button,
 * and Codes reads back the N04 values of a year's nap table to show what was carried over.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/progdir.h"
#include "database/context/tceg.h"
#include "shell/year/evnyitform.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>

namespace {

class YearOpeningTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        const QString progDir = root.path() + QStringLiteral("/prog");
        ASSERT_TRUE(QDir().mkpath(progDir));
        SetProgDir(progDir);
        AktCeg->DisplayName = QStringLiteral("Minta Kft.");
        dialog = std::make_unique<Tevnyitform>(*db);
    }

    void TearDown() override
    {
        // The dialog was built from *db, so it is destroyed before the fixture's own teardown
        // runs.
        dialog.reset();
        BookFixture::TearDown();
    }

    static void WriteFile(const QString &name)
    {
        // Only the name matters: the file is created empty and closed when QFile leaves scope.
        QFile file(ProgDir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The open year's master tables as a parameter-set file of the program directory.
    void WriteParamSet(const QString &fileName)
    {
        TTable table;
        QString error;
        // Writes the fixture's open Year to fileName in the program directory, printing the error
        // text if the write fails.
        ASSERT_TRUE(db->WriteParamSet(table, Year, QStringLiteral("Készlet"), ProgDir() + fileName,
                                      error))
            << error.toStdString();
    }

    QStringList Codes(int year)
    {
        TTable nap;
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void; rows are collected in table order.
        EXPECT_TRUE(db->OpenNapTable(nap, year));
        QStringList codes;
        for (nap.First(); !nap.Eof(); nap.Next())
            codes << nap.FieldByName(QStringLiteral("N04"))->AsString();
        return codes;
    }

    QSpinBox *YearField() const { return dialog->findChild<QSpinBox *>("SpinEdit1"); }
    QComboBox *Bases() const { return dialog->findChild<QComboBox *>("CB1"); }
    QPushButton *Button(const char *name) const { return dialog->findChild<QPushButton *>(name); }

    QStringList BaseItems() const
    {
        QStringList items;
        for (int i = 0; i < Bases()->count(); ++i)
            items << Bases()->itemText(i);
        return items;
    }

    // Shows the dialog, picks year and basis and confirms.
    void Open(int year, const QString &basis)
    {
        dialog->show();
        YearField()->setValue(year);
        Bases()->setCurrentText(basis);
        // This assert stops the test before ok is clicked whenever the combo does not end up on
        // the requested basis.
        ASSERT_EQ(Bases()->currentText(), basis);
        Button("ok")->click();
    }

    RecordingMessageService messages;
    std::unique_ptr<Tevnyitform> dialog;
};

TEST_F(YearOpeningTest, ProposesTheNextYearWithThePreviousYearFirstThenTheSets)
{
    // Sets with upper- and lower-case extensions are listed without their extension after the
    // previous-year entry, while the .txt file is left out.
    WriteFile(QStringLiteral("Alap.ZVK"));
    WriteFile(QStringLiteral("kicsi.zvk"));
    WriteFile(QStringLiteral("jegyzet.txt"));
    dialog->show();

    EXPECT_EQ(dialog->objectName(), "evnyitform");
    EXPECT_EQ(dialog->windowTitle(), "Évnyitás Minta Kft.");
    EXPECT_EQ(dialog->property("helpContext").toInt(), 311);
    // 2025 is one past the fixture's open year, and the previous-year entry starts selected.
    EXPECT_EQ(YearField()->value(), 2025);
    EXPECT_EQ(BaseItems(), QStringList({"Az előző év", "Alap", "kicsi"}));
    EXPECT_EQ(Bases()->currentIndex(), 0);
    EXPECT_TRUE(Button("ok")->isEnabled());

    YearField()->setValue(2027);
    // For 2027 the previous-year entry drops out and the selection falls to the first set.
    EXPECT_EQ(BaseItems(), QStringList({"Alap", "kicsi"}));
    EXPECT_EQ(Bases()->currentText(), "Alap");
}

TEST_F(YearOpeningTest, WithoutAnOpenYearTheCurrentYearIsProposedAndNoBasisDisablesOpening)
{
    Param->Ev = 0;
    dialog->show();
    EXPECT_EQ(YearField()->value(), QDate::currentDate().year());

    YearField()->setValue(2031);
    // No set files were written and 2031 has no previous year, so no basis is offered and ok is
    // disabled.
    EXPECT_TRUE(BaseItems().isEmpty());
    EXPECT_FALSE(Button("ok")->isEnabled());
}

TEST_F(YearOpeningTest, OpensFromThePreviousYearAndLeavesTheOpenYear)
{
    // The column added to the open year becomes 2025's only N04 code once 2025 is opened from the
    // previous year.
    AddColumn(QStringLiteral("381"));
    Open(2025, QStringLiteral("Az előző év"));

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(db->YearExists(2025));
    EXPECT_EQ(Codes(2025), QStringList({"381"}));
    EXPECT_EQ(db->ParamSetName, "Az előző év");
    // Opening a year does not switch the program to it.
    EXPECT_EQ(Param->Ev, Year);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// Sets copied from another system come with the extension in lower case too.
TEST_F(YearOpeningTest, OpensFromAParameterSetWhoseExtensionIsInLowerCase)
{
    AddColumn(QStringLiteral("466"));
    // The set holds the open year's 466 column, and its lower-case .zvk extension still lists it
    // as the basis kicsi.
    WriteParamSet(QStringLiteral("kicsi.zvk"));
    Open(2026, QStringLiteral("kicsi"));

    EXPECT_TRUE(db->YearExists(2026));
    EXPECT_EQ(db->ParamSetName, "kicsi");
    EXPECT_EQ(Codes(2026), QStringList({"466"}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(YearOpeningTest, CancelOpensNothing)
{
    dialog->show();
    Button("sese")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(db->YearExists(2025));
}

TEST_F(YearOpeningTest, RefusedAndFailedOpeningsAreReported)
{
    // OpenYear is called without the dialog: year 0 and the already open year are both refused,
    // giving messages 15 then 16 in call order.
    OpenYear(*db, 0, QStringLiteral("Alap"));
    OpenYear(*db, Year, QStringLiteral("Alap"));
    ASSERT_EQ(messages.Numbers(), QList<quint16>({15, 16}));
    EXPECT_EQ(messages.Entries().at(1).text, "Ezt az évet már megnyitotta!");
    messages.Clear();

    // 2026 has no previous year to carry over.
    OpenYear(*db, 2026, QStringLiteral("Az előző év"));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_EQ(messages.Entries().at(0).text,
              "Végzetes hiba!\r\n\r\nHiba az előző év adatainak átvételekor!");
}

} // namespace

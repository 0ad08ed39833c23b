/*
 * Tests the general parameters window and the AltParRules functions behind it. The tests check how
 * the year's parameter row and the evaluate-interval setting are loaded, checked, converted and
 * stored. StoreRow and StoredRow write and read that row apart from the window. ShowActivated
 * builds, loads and shows a TfrmAltPar, so a test prepares the row first and then opens the
 * window. Several tests also call the rule functions InputOf, RecordOf, CheckInput and Store
 * directly.
 */
#include "masterdatafixture.h"
#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"

#include "database/context/kini.h"
#include "database/records/naploaltparadat.h"
#include "masterdata/parameters/altparrules.h"
#include "masterdata/parameters/frmaltpar.h"

#include "platform/tableengine/sqlitedb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using namespace AltParRules;

class GeneralParametersTest : public MasterDataFixture
{
protected:
    void TearDown() override
    {
        window.reset();
        MasterDataFixture::TearDown();
    }

    void StoreRow(const std::function<void(TNaploAltParAdat &)> &change)
    {
        TTable table;
        ASSERT_TRUE(db->OpenAltTable(table, Year));
        TNaploAltParAdat params;
        // The stored row is read, changed and written back, so fields that the change leaves alone
        // keep their values.
        db->ReadAltRow(table, params);
        change(params);
        ASSERT_EQ(db->WriteAltRow(table, params), 0);
        db->CloseAltTable(table);
    }

    TNaploAltParAdat StoredRow()
    {
        TTable table;
        TNaploAltParAdat params;
        EXPECT_TRUE(db->OpenAltTable(table, Year));
        table.First();
        // The fields are read straight from the table columns, so the check does not depend on
        // ReadAltRow.
        params.Munkaszam = qint16(table.FieldByName("Munkaszam")->AsInteger());
        params.Afaint = qint16(table.FieldByName("Afaint")->AsInteger());
        params.VEVNAP = qint16(table.FieldByName("VEVNAP")->AsInteger());
        params.AP08 = table.FieldByName("AP08")->AsString();
        db->CloseAltTable(table);
        return params;
    }

    void ShowActivated(bool readOnly = false)
    {
        window = std::make_unique<TfrmAltPar>(*db);
        // Parameters must load before SetReadOnly and before the window is shown; the read-only
        // message depends on this order.
        ASSERT_TRUE(window->LoadParameters());
        window->SetReadOnly(readOnly);
        ShowActive(*window);
        // A short wait lets the events from showing the window be handled before the test acts.
        QTest::qWait(10);
    }

    QPushButton *Button(const char *name) const { return window->findChild<QPushButton *>(name); }

    std::unique_ptr<TfrmAltPar> window;
};

TEST_F(GeneralParametersTest, ReadOnlyShowsMessage93AndStoresNothing)
{
    StoreRow([](TNaploAltParAdat &params) { params.AP08 = QStringLiteral("381"); });
    ShowActivated(true);
    // Opening read-only shows warning 93 while the stored values are still displayed.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({93}));
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_FALSE(Button("bbtnTarol")->isEnabled());
    EXPECT_FALSE(window->findChild<QLineEdit *>("chedPenztarNov")->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit *>("chedPenztarNov")->text(), "381");
    EXPECT_TRUE(Button("bbtnMegse")->isEnabled());
}

TEST_F(GeneralParametersTest, IntervalInSecondsFromAndToTheSettings)
{
    // The setting is kept in milliseconds, and the spin box shows seconds: 5000 ms appears as 5.
    Kini->WriteEvaluateInterval(5000);
    ShowActivated();
    auto *interval = window->findChild<QSpinBox *>("updFrissit");
    EXPECT_EQ(interval->value(), 5);
    interval->setValue(7);
    Button("bbtnTarol")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Kini->ReadEvaluateInterval(), 7000);
    EXPECT_EQ(Param->EvaluateInterval, 7000);

    const struct
    {
        int ms, seconds;
    } cases[] = {{2500, 2}, {3500, 4}, {-1000, 0}, {9999000, 3600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(InputOf({}, c.ms).IntervalSeconds, c.seconds);
    }
}

TEST_F(GeneralParametersTest, UnknownModesAreStoredBackAsNoWorkNumbersAndMonthly)
{
    StoreRow([](TNaploAltParAdat &params) {
        // 3 and 0 are outside the known modes. The window shows them as NoWorkNumbers and Monthly,
        // and storing writes them back as 4 and 1.
        params.Munkaszam = 3;
        params.Afaint = 0;
    });
    ShowActivated();
    EXPECT_EQ(window->Input().WorkNumberItem, NoWorkNumbers);
    EXPECT_EQ(window->Input().VatIntervalItem, Monthly);
    Button("bbtnTarol")->click();
    EXPECT_EQ(StoredRow().Munkaszam, 4);
    EXPECT_EQ(StoredRow().Afaint, 1);
    EXPECT_EQ(Param->AltPar.Munkaszam, 4);
}

TEST_F(GeneralParametersTest, DaysThatAreNoIntegerAreStoredAsZero)
{
    const struct
    {
        const char *text;
        int days;
    } cases[] = {{"15", 15}, {"12,5", 0}, {"abc", 0}, {"", 0}, {"99999", 0}, {" 8 ", 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TInput input;
        input.DaysText = QString::fromUtf8(c.text);
        EXPECT_EQ(RecordOf(input).VEVNAP, c.days);
    }
}

// The deferral days of the VAT analysis are these days whole, so no others are stored.
TEST_F(GeneralParametersTest, CustomerDebtDaysOutsideZeroTo32767AreRefused)
{
    StoreRow([](TNaploAltParAdat &params) { params.VEVNAP = 15; });
    const struct
    {
        const char *typed;
        TBoxAnswer answer;
    } cases[] = {{"-5", TBoxAnswer::Enter}, {"99999", TBoxAnswer::Click}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ShowActivated();
        auto *days = window->findChild<QLineEdit *>("nedVevNap");
        WindowClicks::Click(days);
        days->selectAll();
        QTest::keyClicks(days, QLatin1String(c.typed));
        {
            TRealMessageBoxes boxes;
            boxes.AnswerBy(c.answer);
            boxes.HandClick(Button("bbtnTarol"));
            // The range box carries no message number, so it is recorded as 0.
            ASSERT_EQ(boxes.Numbers(), QList<quint16>({0}));
        }
        EXPECT_NE(window->result(), QDialog::Accepted);
        EXPECT_EQ(StoredRow().VEVNAP, 15);
        EXPECT_EQ(Param->AltPar.VEVNAP, 15);

        WindowClicks::Click(days);
        days->selectAll();
        QTest::keyClicks(days, QStringLiteral("120"));
        WindowClicks::Click(Button("bbtnTarol"));
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(StoredRow().VEVNAP, 120);
        // The row is reset to 15 so that the next case starts from the same stored value.
        StoreRow([](TNaploAltParAdat &params) { params.VEVNAP = 15; });
    }
    TInput input;
    input.DaysText = QStringLiteral("-5");
    // Checked directly, the same refusal is recorded with its full text.
    EXPECT_FALSE(CheckInput(input));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).text,
              QStringLiteral("A(z) „Vevői tartozás áfára kiható napok” mezőbe 0 és 32767 közötti egész szám írható!"));
}

TEST_F(GeneralParametersTest, ColumnListsTakeDigitsAndCommasOnly)
{
    TTable table;
    ASSERT_TRUE(db->OpenAltTable(table, Year));
    TInput input;
    input.Lists[CashIn] = QStringLiteral("381,382");
    input.Lists[BankOut] = QStringLiteral("384;385");
    // The semicolon in the bank-decreasing list fails the check, so Store writes nothing and AP08
    // stays empty.
    EXPECT_FALSE(Store(*db, table, input));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(messages.Entries().at(0).text.contains("Bankot csökkentő oszlopok"));
    EXPECT_EQ(StoredRow().AP08, "");
    db->CloseAltTable(table);
}

// The program never posts with parameters that were not stored.
TEST_F(GeneralParametersTest, FailedWriteLeavesParamAsStored)
{
    Kini->WriteEvaluateInterval(5000);
    StoreRow([](TNaploAltParAdat &params) { params.AP08 = QStringLiteral("381"); });
    ShowActivated();
    {
        // The trigger makes every update of the year's parameter table fail, so writing the row
        // fails. The file is closed at the end of the scope, before Tárol is clicked.
        SqliteDb file(dir + QStringLiteral("/N2024ALT.db"), false);
        file.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON data BEGIN SELECT RAISE(ABORT, 'no'); END"));
    }
    window->findChild<QLineEdit *>("chedPenztarNov")->setText("389");
    window->findChild<QSpinBox *>("updFrissit")->setValue(9);
    Button("bbtnTarol")->click();
    // Message 4 is shown, and the window keeps the typed values. Neither Param nor the setting
    // takes the new 389 or 9 s.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({4}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLineEdit *>("chedPenztarNov")->text(), "389");
    EXPECT_EQ(Param->AltPar.AP08, "381");
    EXPECT_EQ(Param->EvaluateInterval, 5000);
    EXPECT_EQ(Param->Ev, Year);
    EXPECT_EQ(Kini->ReadEvaluateInterval(), 5000);
}

TEST_F(GeneralParametersTest, EnterMovesOnAndFromTheLastFieldToStore)
{
    ShowActivated();
    auto *pages = window->findChild<QTabWidget *>("PageControl1");
    // The column fields are on the second page, which must be current for them to take focus.
    pages->setCurrentIndex(1);
    auto *first = window->findChild<QLineEdit *>("chedPenztarNov");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit *>("chedPenztarCsokk"));
    auto *last = window->findChild<QLineEdit *>("chedBankCsokk");
    last->setFocus();
    // Enter in the last column field moves to Tárol instead of wrapping around.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Button("bbtnTarol"));
    EXPECT_EQ(window->findChild<QLabel *>("pFelirat")->text(), "Pénztár, bank");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

} // namespace

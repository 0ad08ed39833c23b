/*
 * Tests three master-data windows of the year's books on top of MasterDataFixture: the tax-band
 * grid with its two tables, the VAT-rate store rules and dialog, and the interest-rate store rules
 * and dialog. Each fixture opens what it needs in SetUp and releases it in TearDown before the
 * base fixture runs. Dialog tests drive real widgets, focus changes and clicks, including several
 * ways of clicking and real message boxes. They then compare the recorded message numbers, the
 * focus widget and the table's row count.
 */
#include "masterdatafixture.h"
#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "database/records/afaadat.h"
#include "masterdata/vatrates/afarules.h"
#include "masterdata/vatrates/frmafakulcs.h"
#include "masterdata/taxbands/frmado.h"
#include "masterdata/taxbands/frmadogrid.h"
#include "masterdata/interestrates/frmkeskamat.h"
#include "masterdata/interestrates/keskamatrules.h"
#include "controls/tnumedit.h"

#include "platform/tableengine/datetime.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class TaxBandTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // The grid has no parent and is held only by a QPointer.
        // ATableThatCannotBeOpenedClosesTheWindow relies on the window deleting itself, which the
        // pointer then reads as null.
        grid = new TfrmAdoGrid(*db);
    }
    void TearDown() override
    {
        // The pointer is already null when a test made the window delete itself.
        if (grid)
            grid->close();
        // Windows queued for deletion are destroyed here, before the base fixture's own teardown
        // runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataFixture::TearDown();
    }

    // Adds a band through the dialog, as the user does.
    void AddBand(double lower, double upper)
    {
        // The script answers the modal "frmAdo" dialog once it is shown: it fills lower, upper and
        // two fixed values and stores. EditClicked(1) is the call these tests use to add a row.
        TModalScript script;
        script.Expect("frmAdo", [&](QWidget &shown) {
            auto &dialog = static_cast<TfrmAdo &>(shown);
            dialog.SetInput({lower, upper, 10, 500});
            dialog.bbtnTarolClick();
        });
        grid->EditClicked(1);
    }

    // Collects H02 of every row of the grid's current table, from first to end.
    QList<double> ShownLowerValues()
    {
        QList<double> values;
        TTable &table = grid->Table();
        // The walk moves the grid's cursor, so the row it stood on is remembered and restored.
        // With no valid bookmark, as on an empty table, the cursor is left at the end.
        const TBookmark mark = table.GetBookmark();
        for (table.First(); !table.Eof(); table.Next())
            values << table.FieldByName("H02")->AsFloat();
        if (mark.Valid)
            table.GotoBookmark(mark);
        return values;
    }

    // A QPointer, so a window that deleted itself reads as null rather than dangling.
    QPointer<TfrmAdoGrid> grid;
};

TEST_F(TaxBandTest, TheTwoTablesShowDisjointBands)
{
    ASSERT_TRUE(grid->OpenAdoTable());
    ShowActive(*grid);
    AddBand(0, 100);
    AddBand(100, 200);
    grid->SelectTable(2);
    EXPECT_TRUE(ShownLowerValues().isEmpty());
    AddBand(5000, 1000);   // any values, a lower one above the upper one too
    EXPECT_EQ(grid->Record().SORSZAM, 2);
    // The inverted band was stored without a message, as the empty message list at the end
    // confirms.
    EXPECT_EQ(ShownLowerValues(), QList<double>({5000}));
    grid->SelectTable(1);
    EXPECT_EQ(ShownLowerValues(), QList<double>({0, 100}));
    EXPECT_EQ(grid->Record().SORSZAM, 1);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(TaxBandTest, DeletingTheLastBandDisablesModifyAndDelete)
{
    ASSERT_TRUE(grid->OpenAdoTable());
    ShowActive(*grid);
    grid->SelectTable(2);
    AddBand(1, 2);
    auto *remove = grid->findChild<QPushButton *>("bbtnTorol");
    auto *modify = grid->findChild<QPushButton *>("bbtnModosit");
    EXPECT_TRUE(remove->isEnabled() && modify->isEnabled());
    // Answers yes to the question the delete asks.
    messages.QueueAnswers({true});
    grid->DeleteClicked();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(modify->isEnabled());
    // The year's ADO table holds the bands of both tables. Table 1 was never filled, so 0 rows
    // means the only band is gone.
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, "ADO")), 0);
}

TEST_F(TaxBandTest, ATableThatCannotBeOpenedClosesTheWindow)
{
    // Points the year at 2031, for which OpenAdoTable returns false. The grid then closes, and the
    // deferred-delete pass destroys it, which the QPointer shows.
    Param->Ev = 2031;
    EXPECT_FALSE(grid->OpenAdoTable());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(grid);
}

class VatRateTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Every VAT test works on this one table, which is empty at the start: the click test
        // below expects 0 rows.
        ASSERT_TRUE(db->OpenAfaTable(table, Year));
    }
    void TearDown() override
    {
        db->CloseAfaTable(table);
        MasterDataFixture::TearDown();
    }

    // Stores a new rate with an empty old record and zero for the two other inputs. It returns the
    // row the table stands on after the store, which NewRateGetsTheNextKeyUnused treats as the new
    // row.
    TAfaAdat AddRate(double percent, const QString &name)
    {
        EXPECT_TRUE(AfaRules::Store(*db, table, TEditMode::New, {}, {percent, name, 0, 0}));
        TAfaAdat row;
        db->ReadAfa(table, row);
        return row;
    }

    TTable table;
};

TEST_F(VatRateTest, PercentFromZeroUpToBelowHundred)
{
    const struct
    {
        double percent;
        // Accepted range is 0 up to but not including 100. 100, -1 and 100.5 are refused with
        // message 144; 99.99 and 0 are stored.
        bool stored;
    } cases[] = {{100, false}, {-1, false}, {100.5, false}, {99.99, true}, {0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        // Cleared per case so the message list compares against this case alone.
        messages.Clear();
        const int before = table.RecordCount();
        EXPECT_EQ(AfaRules::Store(*db, table, TEditMode::New, {}, {c.percent, "Kulcs", 0, 0}), c.stored);
        EXPECT_EQ(messages.Numbers(), c.stored ? QList<quint16>() : QList<quint16>({144}));
        EXPECT_EQ(table.RecordCount(), before + (c.stored ? 1 : 0));
    }
}

// A percent typed and left for "Tárol" by a click is checked once, before the click acts,
// however the click comes: the focus goes back and nothing is stored.
TEST_F(VatRateTest, APercentLeftForTarolIsCheckedBeforeTheClickActs)
{
    QWidget otherWindow;
    otherWindow.show();
    for (const ClickWays::TWay &way : ClickWays::All) {
        SCOPED_TRACE(way.Name);
        messages.Clear();
        TfrmAfaKulcs dialog(*db);
        dialog.SetTable(&table);
        dialog.SetTag(int(TEditMode::New));
        ShowActive(dialog);
        dialog.findChild<QLineEdit *>("nedNev")->setText("Kulcs");
        auto *percent = dialog.findChild<TNumEdit *>("nedAfaSzazalek");
        // The percent field must hold the focus first, so that the click is what makes it lose it.
        ASSERT_TRUE(percent->hasFocus());
        // "150" is outside the accepted range.
        QTest::keyClicks(percent, "150");
        way.Click(dialog.findChild<QPushButton *>("bbtnTarol"), &otherWindow);
        // Lets the queued focus and click events run before the results are read.
        QApplication::processEvents();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({144}));
        EXPECT_TRUE(percent->hasFocus());
        // Stays 0 across all click ways because no way stores anything.
        EXPECT_EQ(table.RecordCount(), 0);
    }
}

// A refused percent with the program's own box and the click on "Tárol" sent through the
// window: the click's release is lost to the box; once the box is answered, whichever way, and
// the percent is right, one click stores.
TEST_F(VatRateTest, OneClickStoresAfterTheBoxOfARefusedPercent)
{
    // One right percent per box answer, indexed by round, so AllBoxAnswers may have at most four
    // entries.
    const char *rightPercents[] = {"27", "18", "5", "12"};
    int round = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        const char *right = rightPercents[round++];
        TfrmAfaKulcs dialog(*db);
        dialog.SetTable(&table);
        dialog.SetTag(int(TEditMode::New));
        ShowActive(dialog);
        dialog.findChild<QLineEdit *>("nedNev")->setText("Kulcs");
        auto *percent = dialog.findChild<TNumEdit *>("nedAfaSzazalek");
        ASSERT_TRUE(percent->hasFocus());
        // Selects the field's text so the typed digits replace the text rather than add to it.
        percent->selectAll();
        QTest::keyClicks(percent, "150");
        const int rows = table.RecordCount();
        auto *store = dialog.findChild<QPushButton *>("bbtnTarol");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        // Opens the real box through a click sent to the window. Its release goes to the box, so
        // the dialog must still be open (Rejected) with the focus back on the percent.
        boxes.HandClick(store);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({144}));
        ASSERT_EQ(QApplication::focusWidget(), percent);
        ASSERT_EQ(table.RecordCount(), rows);
        ASSERT_EQ(dialog.result(), QDialog::Rejected);

        percent->selectAll();
        QTest::keyClicks(percent, right);
        // Checks the field parses what was typed, e.g. "27" reads as 27.0, before clicking again.
        ASSERT_EQ(dialog.Input().Percent, QByteArray(right).toDouble());
        WindowClicks::Click(store);
        // Still the single 144 from the first click: the right percent opens no second box.
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({144}));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Re-reads the table so the dialog's store shows in RecordCount.
        table.Refresh();
        EXPECT_EQ(table.RecordCount(), rows + 1);
        ASSERT_TRUE(table.Locate("NEV", {"Kulcs"}));
        TAfaAdat stored;
        db->ReadAfa(table, stored);
        EXPECT_EQ(stored.Afaszazalek, QByteArray(right).toDouble());
        // Removes this round's row, so the next round's Locate on "Kulcs" finds only its own row
        // and its row count starts where this one did.
        table.Delete();
    }
}

TEST_F(VatRateTest, NewRateGetsTheNextKeyUnused)
{
    const TAfaAdat first = AddRate(27, "Általános");
    const TAfaAdat second = AddRate(5, "Kedvezményes");
    // The new key is one above the previous rate's key, and a new rate starts as unused.
    EXPECT_EQ(second.AFAKEY, first.AFAKEY + 1);
    EXPECT_EQ(second.Hasznalt, 0);
}

TEST_F(VatRateTest, UsedRateKeepsItsPercentAndCannotBeDeleted)
{
    AddRate(18, "Használt");
    ASSERT_TRUE(table.Locate("NEV", {"Használt"}));
    TAfaAdat used;
    db->ReadAfa(table, used);
    // Marks the rate as used; it is read again so `used` carries the marker that Store checks.
    ASSERT_TRUE(db->SetAfaUsed(table, used.AFAKEY, 18));
    db->ReadAfa(table, used);

    // Changing the percent of a used rate is refused with message 2.
    EXPECT_FALSE(AfaRules::Store(*db, table, TEditMode::Modify, used, {20, "Használt", 0, 0}));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));
    // The same percent with a new name and numbers is accepted. The numbers are kept as whole
    // values: 1234.4 becomes 1234 and 99.5 becomes 100.
    EXPECT_TRUE(AfaRules::Store(*db, table, TEditMode::Modify, used, {18, "Új név", 1234.4, 99.5}));
    TAfaAdat after;
    ASSERT_TRUE(db->FindAfa(table, used.AFAKEY, 18));
    db->ReadAfa(table, after);
    EXPECT_EQ(after.NEV, "Új név");
    EXPECT_EQ(after.NH1, 1234);
    EXPECT_EQ(after.NH2, 100);
    EXPECT_EQ(after.Hasznalt, 1);

    messages.Clear();
    // A used rate is not deleted: exactly one message, number 5, shown as information.
    EXPECT_EQ(DeleteRow(table, AfaRules::Rules(*db), after), TDeleteResult::Used);
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).number, 5);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Information);
}

class InterestRateTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        ASSERT_TRUE(db->OpenKkamatTable(table));
        // Every interest test starts with a rate from 2024.01.01, so that date is always taken.
        // The rate is typed with a decimal comma.
        ASSERT_TRUE(KesKamatRules::Store(*db, table, TEditMode::New, {}, {"2024.01.01", "13,5"}));
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the table, so it goes before the table is closed.
        dialog.reset();
        db->CloseKkamatTable(table);
        MasterDataFixture::TearDown();
    }

    // The dialog as the grid shows it, with the date left for the rate.
    void LeaveDate(TEditMode mode, const QString &dateText)
    {
        // Replacing the pointer destroys the previous case's dialog.
        dialog = std::make_unique<TfrmKesKamat>(*db);
        dialog->SetTag(int(mode));
        dialog->SetTable(&table);
        dialog->SetInput({dateText, "10"});
        ShowActive(*dialog);
        auto *date = dialog->findChild<QLineEdit *>("medErvKezd");
        // The focus is set on the date first, then moved to the rate with a Tab reason, so the
        // date is left as a Tab would leave it. The short wait lets any queued check run.
        date->setFocus();
        dialog->findChild<TNumEdit *>("nedKesKamat")->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
    }

    TTable table;
    std::unique_ptr<TfrmKesKamat> dialog;
};

TEST_F(InterestRateTest, LeavingTheDateWarnsOfATakenOrBadDate)
{
    const struct
    {
        const char *name;
        TEditMode mode;
        QString date;
        QList<quint16> messages;
    } cases[] = {
        {"taken, new", TEditMode::New, "2024.01.01", {22}},
        {"free, new", TEditMode::New, "2024.07.01", {}},
        {"unchanged, modify", TEditMode::Modify, "2024.01.01", {}},
        {"no date", TEditMode::New, "2024.13.40", {54}},
        {"empty", TEditMode::New, "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        LeaveDate(c.mode, c.date);
        EXPECT_EQ(messages.Numbers(), c.messages);
        if (!c.messages.isEmpty()) {
            // After a warning the focus is back on the date field.
            EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit *>("medErvKezd"));
        }
    }
}

// A start date left for "Tárol" by a click is checked before the click acts, however the click
// comes: a taken or a bad date gives its message once, keeps the focus and stores nothing.
TEST_F(InterestRateTest, TheDateLeftForTarolIsCheckedBeforeTheClickActs)
{
    QWidget otherWindow;
    otherWindow.show();
    const struct
    {
        const char *name;
        QString date;
        quint16 message;
    } dates[] = {{"taken", "2024.01.01", 22}, {"no date", "2024.13.40", 54}};
    for (const auto &date : dates) {
        for (const ClickWays::TWay &way : ClickWays::All) {
            SCOPED_TRACE(std::string(date.name) + ", " + way.Name);
            messages.Clear();
            dialog = std::make_unique<TfrmKesKamat>(*db);
            dialog->SetTag(int(TEditMode::New));
            dialog->SetTable(&table);
            dialog->SetInput({date.date, "10"});
            int stores = 0;
            // Counts the store calls instead of storing; a refused date must keep the count at 0.
            dialog->OnStore = [&stores] {
                ++stores;
                return true;
            };
            ShowActive(*dialog);
            auto *field = dialog->findChild<QLineEdit *>("medErvKezd");
            // The date field holds the focus at first, so the click is what leaves it.
            ASSERT_TRUE(field->hasFocus());
            way.Click(dialog->findChild<QPushButton *>("bbtnTarol"), &otherWindow);
            QApplication::processEvents();
            EXPECT_EQ(messages.Numbers(), QList<quint16>({date.message}));
            EXPECT_TRUE(field->hasFocus());
            EXPECT_EQ(stores, 0);
        }
    }
}

// A refused start date with the program's own box and the click on "Tárol" sent through the
// window: the click's release is lost to the box; once the box is answered, whichever way, and
// the date is free, one click stores the rate.
TEST_F(InterestRateTest, OneClickStoresAfterTheBoxOfARefusedDate)
{
    const struct
    {
        const char *name;
        QString date;
        quint16 message;
    } dates[] = {{"taken", "2024.01.01", 22}, {"no date", "2024.13.40", 54}};
    // Bumped before each round, so the free dates run 2024.02.01, 2024.03.01 and on. With two
    // refused dates the month stays at most 12 only while there are at most five box answers.
    int month = 1;
    for (const auto &date : dates) {
        for (const TBoxAnswer answer : AllBoxAnswers) {
            SCOPED_TRACE(std::string(date.name) + ", answered by " + NameOf(answer));
            ++month;
            dialog = std::make_unique<TfrmKesKamat>(*db);
            dialog->SetTag(int(TEditMode::New));
            dialog->SetTable(&table);
            dialog->SetInput({date.date, "10"});
            // Stores for real with what the dialog holds, so the row count and FindKey below can
            // see the result.
            dialog->OnStore = [this] {
                return KesKamatRules::Store(*db, table, TEditMode::New, {}, dialog->Input());
            };
            ShowActive(*dialog);
            auto *field = dialog->findChild<QLineEdit *>("medErvKezd");
            ASSERT_TRUE(field->hasFocus());
            const int rows = table.RecordCount();
            auto *store = dialog->findChild<QPushButton *>("bbtnTarol");
            TRealMessageBoxes boxes;
            boxes.AnswerBy(answer);
            boxes.HandClick(store);
            ASSERT_EQ(boxes.Numbers(), QList<quint16>({date.message}));
            ASSERT_EQ(QApplication::focusWidget(), field);
            ASSERT_EQ(table.RecordCount(), rows);
            ASSERT_EQ(dialog->result(), QDialog::Rejected);

            // Zero-padded to two digits, e.g. month 2 gives "2024.02.01". It is a date no earlier
            // round and not SetUp used.
            const QString free = QStringLiteral("2024.%1.01").arg(month, 2, 10, QLatin1Char('0'));
            field->selectAll();
            QTest::keyClicks(field, free);
            ASSERT_EQ(dialog->Input().DateText, free);
            WindowClicks::Click(store);
            // Still only the one message from the first click.
            EXPECT_EQ(boxes.Numbers(), QList<quint16>({date.message}));
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            table.Refresh();
            EXPECT_EQ(table.RecordCount(), rows + 1);
            // The key is the encoded start date, so the stored row is found by the date typed.
            EXPECT_TRUE(table.FindKey({DateTimeUtil::EncodeDate(2024, month, 1)}));
        }
    }
}

TEST_F(InterestRateTest, StoreConvertsWithoutThrowing)
{
    // Each bad input is turned into a message and a false result rather than an exception.
    const struct
    {
        const char *name;
        KesKamatRules::TInput input;
        QList<quint16> messages;
    } cases[] = {
        {"taken date stored anyway", {"2024.01.01", "9"}, {4}},
        {"empty date", {"    .  .  ", "9"}, {70}},
        {"no date", {"2024.02.30", "9"}, {54}},
        {"rate no number", {"2024.03.01", ","}, {0}},
        {"stored", {"2024.03.01", "9,25"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const int before = table.RecordCount();
        const bool stored = KesKamatRules::Store(*db, table, TEditMode::New, {}, c.input);
        EXPECT_EQ(messages.Numbers(), c.messages);
        // The table grows by one exactly when Store returns true, and Store returns true exactly
        // when no message was given.
        EXPECT_EQ(table.RecordCount(), before + (stored ? 1 : 0));
        EXPECT_EQ(stored, c.messages.isEmpty());
    }
    TKesedelmiKamatAdat row;
    ASSERT_TRUE(table.FindKey({DateTimeUtil::EncodeDate(2024, 3, 1)}));
    db->ReadKesKamat(table, row);
    // The comma in "9,25" is read as the decimal point.
    EXPECT_EQ(row.KesKamat, 9.25);
}

} // namespace

/*
 * Tests the control-record dialog TfrmVezer, which shows one flag per period of the year in
 * columns T00 to T12, 13 in all as the expected lists show. The fixture writes flags straight into
 * the first row of the year's control table and reads them back, and it reads the dialog through
 * its rbIgenN radio buttons and its group boxes. The dialog must open its table and be shown and
 * activated, as ShowActivated does, before it fills its controls. After a store, Param->PeriodOpen
 * follows the stored flags.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "masterdata/parameters/frmvezer.h"
#include "masterdata/masterdatacommands.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "shell/menudispatch.h"

#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString PeriodColumn(int period)
{
    // Pads the period to two digits: 3 gives "T03" and 12 gives "T12".
    return QStringLiteral("T%1").arg(period, 2, 10, QLatin1Char('0'));
}

class ControlRecordTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        dialog = std::make_unique<TfrmVezer>(*db);
    }

    void TearDown() override
    {
        // The dialog is destroyed before the book fixture tears down the database.
        dialog.reset();
        BookFixture::TearDown();
    }

    // Stores the flags straight into the year's control record.
    void StoreFlags(const QList<QPair<int, int>> &flags)
    {
        TTable table;
        ASSERT_TRUE(db->OpenVezerloTable(table, Year));
        // Only the first row is written; the tests take it as the year's one control record.
        table.First();
        table.Edit();
        for (const auto &[period, flag] : flags)
            table.FieldByName(PeriodColumn(period))->SetAsInteger(flag);
        table.Post();
        db->CloseVezerloTable(table);
    }

    QList<int> StoredFlags()
    {
        TTable table;
        EXPECT_TRUE(db->OpenVezerloTable(table, Year));
        table.First();
        QList<int> flags;
        // Reads all PeriodCount columns, so a flag the store left alone still shows.
        for (int period = 0; period < TfrmVezer::PeriodCount; ++period)
            flags << table.FieldByName(PeriodColumn(period))->AsInteger();
        db->CloseVezerloTable(table);
        return flags;
    }

    // The periods whose "Igen" is chosen.
    QList<int> OpenPeriods() const
    {
        QList<int> periods;
        for (int period = 0; period < TfrmVezer::PeriodCount; ++period) {
            if (Yes(period)->isChecked())
                periods << period;
        }
        return periods;
    }

    QRadioButton *Yes(int period) const
    {
        // Returns null if the period has no such button.
        return dialog->findChild<QRadioButton *>(QStringLiteral("rbIgen%1").arg(period));
    }
    QPushButton *Button(const char *name) const { return dialog->findChild<QPushButton *>(name); }

    QList<bool> BoxesEnabled() const
    {
        QList<bool> enabled;
        for (const QGroupBox *box : dialog->findChildren<QGroupBox *>())
            enabled << box->isEnabled();
        return enabled;
    }

    // Opens and shows the window and lets its first activation run.
    void ShowActivated()
    {
        // Fails the test if the year's control table cannot be opened.
        ASSERT_TRUE(dialog->OpenVezerloTable());
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // The short wait lets work the window queues on its first activation run before the test
        // checks the controls.
        QTest::qWait(10);
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmVezer> dialog;
};

TEST_F(ControlRecordTest, ShowsTheStoredFlagsWithNemForAnyOtherValue)
{
    // Before activation no "Igen" button is checked, whatever is stored.
    EXPECT_EQ(OpenPeriods(), QList<int>());
    StoreFlags({{0, 1}, {2, 2}, {12, 1}});
    ShowActivated();

    EXPECT_EQ(dialog->objectName(), "frmVezer");
    EXPECT_EQ(dialog->windowTitle(), "Vezérlő rekord");
    EXPECT_EQ(dialog->property("helpContext").toInt(), 112);
    // A stored 2 in period 2 shows as "Nem", like any value other than 1, while
    // Param->PeriodOpen[2] still holds the 2, since nothing has been stored yet.
    EXPECT_EQ(OpenPeriods(), QList<int>({0, 12}));
    EXPECT_EQ(BoxesEnabled(), QList<bool>(TfrmVezer::PeriodCount, true));
    EXPECT_TRUE(Button("bbtnTarol")->isEnabled());
    EXPECT_EQ(Param->PeriodOpen[2], 2);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// The journal entry may post to January at once: Param follows the stored row.
TEST_F(ControlRecordTest, StoringWritesEveryFlagAndOpensThePeriodsAtOnce)
{
    // Periods 0 and 2 start open.
    StoreFlags({{0, 1}, {2, 2}});
    ShowActivated();
    Yes(1)->click();
    dialog->findChild<QRadioButton *>("rbNem0")->click();
    Button("bbtnTarol")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The store writes every period: period 1 becomes 1, period 0 becomes 0, and period 2's
    // unchosen value of 2 becomes 0 because "Nem" was showing for it.
    EXPECT_EQ(StoredFlags(), QList<int>({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Param->PeriodOpen[0], 0);
    EXPECT_EQ(Param->PeriodOpen[1], 1);
    EXPECT_EQ(Param->PeriodOpen[2], 0);
}

// The flags chosen are not lost: the window stays open to try again or cancel.
TEST_F(ControlRecordTest, FailedStoreShowsItsMessageAndKeepsTheWindowOpen)
{
    ShowActivated();
    Yes(4)->click();
    {
        TTable table;
        ASSERT_TRUE(db->OpenVezerloTable(table, Year));
        table.First();
        // Deleting the row out from under the dialog makes the store fail, with message 4.
        table.Delete();
        db->CloseVezerloTable(table);
    }
    Button("bbtnTarol")->click();
    ASSERT_EQ(messages.Numbers(), QList<quint16>({4}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(OpenPeriods(), QList<int>({4}));
}

TEST_F(ControlRecordTest, CancelStoresNothing)
{
    ShowActivated();
    Yes(3)->click();
    Button("bbtnMegse")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The fixture's year starts with every flag at 0, and cancelling leaves it so.
    EXPECT_EQ(StoredFlags(), QList<int>(TfrmVezer::PeriodCount, 0));
}

TEST_F(ControlRecordTest, ReadOnlyShowsTheFlagsAndRefusesChanges)
{
    StoreFlags({{5, 1}});
    // Read-only must be set before activation: the flags are still shown, a warning numbered 92 is
    // raised, every group box and the store button are disabled, and only cancel is left.
    dialog->SetReadOnly(true);
    ShowActivated();

    EXPECT_EQ(OpenPeriods(), QList<int>({5}));
    ASSERT_EQ(messages.Numbers(), QList<quint16>({92}));
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_EQ(BoxesEnabled(), QList<bool>(TfrmVezer::PeriodCount, false));
    EXPECT_FALSE(Button("bbtnTarol")->isEnabled());
    EXPECT_TRUE(Button("bbtnMegse")->isEnabled());
}

TEST_F(ControlRecordTest, YearWithoutControlRecordCannotBeOpened)
{
    // The book has no control record for that year, so opening fails.
    Param->Ev = 2031;
    EXPECT_FALSE(dialog->OpenVezerloTable());
}

// The menu item opens the window modally, read-only while another window is open, and
// reports a year whose control record cannot be opened.
TEST_F(ControlRecordTest, MenuItemOpensTheWindowForTheOpenCompany)
{
    QFile::remove(Kini->FileName());
    auto window = std::make_unique<TfrmMain>();
    window->OnFirstActivation = nullptr;
    window->DorvinDB = std::make_unique<TDorvinDB>(dir);
    // The item is still waiting for its handler before RegisterMasterDataCommands runs.
    EXPECT_TRUE(window->Dispatch().IsWaiting("Vezerlorekord1"));
    RegisterMasterDataCommands(*window);
    CegNyitva = true;
    Param->Rights.Fill(true);
    KozosWinTools->EnableMenus(true);
    QAction *item = window->MenuItem("Vezerlorekord1");
    ASSERT_TRUE(item->isEnabled());

    // Triggers the item, catches the modal dialog, records whether it was read-only and rejects
    // it.
    const auto shownReadOnly = [&] {
        bool readOnly = false;
        TModalScript script;
        script.Expect("frmVezer", [&](QWidget &shown) {
            const auto *vezer = qobject_cast<TfrmVezer *>(&shown);
            ASSERT_NE(vezer, nullptr);
            readOnly = vezer->ReadOnly();
            Reject(shown);
        });
        item->trigger();
        return readOnly;
    };
    EXPECT_FALSE(shownReadOnly());
    // Any open MDI subwindow, even an empty widget, makes the next opening read-only.
    window->MdiClient()->addSubWindow(new QWidget)->show();
    EXPECT_TRUE(shownReadOnly());

    Param->Ev = 2031;
    {
        // A year without a control record opens no dialog and ends with message 81.
        TModalScript noDialog;
        item->trigger();
    }
    EXPECT_EQ(messages.Numbers().last(), 81);
}

} // namespace

/*
 * Checks the two service dialogs, TfrmFolyokipontoz and TfrmArchFokEgyez, on the fixture's book.
 * Escape closes them with nothing changed, Return runs their service and closes them, and a
 * failing service shows message 4. ClosedByKey runs each dialog's modal loop with a TModalScript
 * that presses the key once the dialog is shown. The last test opens both from the main window's
 * menu with every right granted.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "shell/services/frmarchfokegyez.h"
#include "shell/services/frmfolyokipontoz.h"
#include "shell/mainwindow.h"

#include "platform/tableengine/tablefile.h"

#include <QPushButton>
#include <QTest>

namespace {

class ServiceDialogsTest : public BookFixture
{
protected:
    // An open item of partner 1: an invoice ("V") or a settlement ("Z") of document number.
    void AddOpenItem(const QString &number, const QString &kind, double amount)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
        nfolyo.Append();
        nfolyo.FieldByName(QStringLiteral("F02"))->SetAsString(number);
        nfolyo.FieldByName(QStringLiteral("F03"))->SetAsString(kind);
        nfolyo.FieldByName(QStringLiteral("PKOD"))->SetAsInteger(1);
        nfolyo.FieldByName(QStringLiteral("F06"))->SetAsFloat(amount);
        nfolyo.FieldByName(QStringLiteral("KIPONT"))->SetAsInteger(0);
        nfolyo.Post();
    }

    QList<int> Flags()
    {
        TTable nfolyo;
        EXPECT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
        QList<int> flags;
        // Flags come back in the table's row order, one per item.
        for (nfolyo.First(); !nfolyo.Eof(); nfolyo.Next())
            flags << nfolyo.FieldByName(QStringLiteral("KIPONT"))->AsInteger();
        return flags;
    }

    // A turnover out of step with the journal, which has no rows.
    void SetStaleTurnover()
    {
        // AddColumn gives account "381" its row; GY01 is set to 500 while the journal stays empty,
        // so Turnover("381", 1) reads 500 until a rebuild.
        AddColumn(QStringLiteral("381"));
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({QStringLiteral("381")}));
        nap.Edit();
        nap.FieldByName(QStringLiteral("GY01"))->SetAsFloat(500);
        nap.Post();
    }

    // Shows the dialog as the menu does and presses key in it; false when it stayed open.
    static bool ClosedByKey(QDialog &dialog, Qt::Key key)
    {
        TModalScript script;
        // The script matches the dialog by object name and presses the key inside exec()'s modal
        // loop.
        script.Expect(dialog.objectName(), [key](QWidget &shown) {
            QTest::keyClick(&shown, key);
        });
        dialog.exec();
        // A dialog still visible after exec() returns means the key left it open.
        return !dialog.isVisible();
    }

    RecordingMessageService messages;
};

TEST_F(ServiceDialogsTest, EnterFlagsTheSettledItems)
{
    // SZ1 has an invoice and a settlement of equal amount, SZ2 only an invoice: Return flags the
    // SZ1 pair with 1 and leaves SZ2 at 0.
    AddOpenItem(QStringLiteral("SZ1"), QStringLiteral("V"), 10000);
    AddOpenItem(QStringLiteral("SZ1"), QStringLiteral("Z"), 10000);
    AddOpenItem(QStringLiteral("SZ2"), QStringLiteral("V"), 2000);
    TfrmFolyokipontoz dialog(*db);
    ASSERT_TRUE(ClosedByKey(dialog, Qt::Key_Escape));
    EXPECT_EQ(Flags(), QList<int>({0, 0, 0}));
    ASSERT_TRUE(ClosedByKey(dialog, Qt::Key_Return));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Flags(), QList<int>({1, 1, 0}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(ServiceDialogsTest, EnterRebuildsTheOpenYearsTurnovers)
{
    SetStaleTurnover();
    TfrmArchFokEgyez dialog(*db);
    ASSERT_TRUE(ClosedByKey(dialog, Qt::Key_Escape));
    // Escape leaves the stale 500; Return rebuilds it from the empty journal to 0.
    EXPECT_EQ(Turnover(QStringLiteral("381"), 1), 500);
    ASSERT_TRUE(ClosedByKey(dialog, Qt::Key_Return));
    EXPECT_EQ(Turnover(QStringLiteral("381"), 1), 0);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// A service that cannot run says "Végzetes hiba!", and the dialog closes all the same.
TEST_F(ServiceDialogsTest, FailingServiceShowsMessage4AndTheDialogCloses)
{
    // Without nfolyo the flagging service cannot run; the dialog still closes and stays enabled.
    TableFile::Delete(TableFile::FindPath(dir, QStringLiteral("nfolyo")));
    TfrmFolyokipontoz flagging(*db);
    ASSERT_TRUE(ClosedByKey(flagging, Qt::Key_Return));
    EXPECT_TRUE(flagging.isEnabled());
    EXPECT_EQ(messages.Numbers(), QList<quint16>({4}));
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);

    messages.Clear();
    // Moving the open year to Year + 1 makes the rebuild fail the same way.
    Param->Ev = Year + 1;
    TfrmArchFokEgyez rebuild(*db);
    ASSERT_TRUE(ClosedByKey(rebuild, Qt::Key_Return));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({4}));
}

TEST_F(ServiceDialogsTest, MenuItemsOpenTheDialogsForTheOpenCompany)
{
    QFile::remove(Kini->FileName());
    auto window = std::make_unique<TfrmMain>();
    // Clearing OnFirstActivation keeps the window's first-activation handler from running during
    // the test.
    window->OnFirstActivation = nullptr;
    window->ZKDB = std::make_unique<TZKDB>(dir);
    // CegNyitva is global, so it is set back to false once the window is gone.
    CegNyitva = true;
    Param->Rights.Fill(true);
    KozosWinTools->EnableMenus(true);
    SetStaleTurnover();
    {
        TModalScript script;
        // The flagging dialog is only rejected; the rebuild dialog is confirmed with its OK
        // button, which rebuilds the stale turnover.
        script.Expect("frmFolyokipontoz", Reject);
        script.Expect("frmArchFokEgyez", [](QWidget &shown) {
            EXPECT_EQ(shown.windowTitle(), "Archív és főkönyvi törzs egyesztetése");
            shown.findChild<QPushButton *>("bbtnOk")->click();
        });
        window->MenuItem("Rendezettszmlkkipontozsa1")->trigger();
        window->MenuItem("Archvsfknyvitrzsegyesztetse1")->trigger();
    }
    EXPECT_EQ(Turnover(QStringLiteral("381"), 1), 0);
    window.reset();
    CegNyitva = false;
}

} // namespace

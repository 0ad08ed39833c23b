/*
 * Tests the company data grid window and the company and contact dialogs it opens. SetUp builds a
 * master database object on the fixture's directory, opens the company and contact tables through
 * the grid and shows it. The dialogs are modal, so TModalScript registers a callback by dialog
 * object name that runs while the dialog is shown. The helpers fill the controls and press "Tárol"
 * from inside that callback. Stored values are read back through freshly opened tables rather than
 * through the grid.
 */
#include "masterdatafixture.h"
#include "support/dialogs/modalscript.h"

#include "database/company/dorvindb.h"
#include "database/context/tceg.h"
#include "masterdata/company/frmcegadat.h"
#include "masterdata/company/frmcegadatgrid.h"
#include "masterdata/company/frmdolgozo.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class CompanyDataTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        master = std::make_unique<TDorvinDB>(dir);
        // Held by a QPointer, so the pointer becomes null if the window is deleted; TearDown
        // checks it before closing.
        grid = new TfrmCegAdatGrid(*master, *db);
        ASSERT_TRUE(grid->OpenCegadatTable());
        ASSERT_TRUE(grid->OpenDolgozoTable());
        ShowActive(*grid);
    }
    void TearDown() override
    {
        if (grid)
            grid->close();
        // Runs pending deferred deletions before the master database is released, so no deleted
        // window is left waiting after the database objects it was given are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        master.reset();
        MasterDataFixture::TearDown();
    }

    // Reads the current company row through its own table, independent of the grid's open table.
    TCegadat StoredCompany()
    {
        TTable table;
        TCegadat company;
        EXPECT_TRUE(db->OpenCegadatTable(table));
        db->ReadCegadat(table, company);
        db->CloseCegadatTable(table);
        return company;
    }

    QList<TDolgozoAdat> StoredContacts()
    {
        TTable table;
        QList<TDolgozoAdat> contacts;
        EXPECT_TRUE(db->OpenDolgozoTable(table));
        for (table.First(); !table.Eof(); table.Next()) {
            TDolgozoAdat contact;
            db->ReadDolgozo(table, contact);
            contacts << contact;
        }
        db->CloseDolgozoTable(table);
        return contacts;
    }

    // Runs the company dialog: `edit` changes the controls, then "Tárol".
    void ModifyCompany(const std::function<void(QWidget &)> &edit)
    {
        TModalScript script;
        // If the store is refused, the dialog stays visible; rejecting it lets the modal call in
        // ModifyCompany return.
        script.Expect("frmCegAdat", [&edit](QWidget &shown) {
            edit(shown);
            static_cast<TfrmCegAdat &>(shown).bbtnTarolClick();
            if (shown.isVisible())
                static_cast<QDialog &>(shown).reject();
        });
        // Blocks in the modal dialog until the script's callback closes it.
        grid->ModifyCompany();
    }

    void AddContact(const QString &name, const QString &phone, const QString &email)
    {
        TModalScript script;
        script.Expect("frmDolgozo", [&](QWidget &shown) {
            auto &dialog = static_cast<TfrmDolgozo &>(shown);
            // The newline splits the note into two lines, which are stored as a two-item list.
            dialog.SetInput({name, phone, email, QStringLiteral("első\nmásodik")});
            dialog.bbtnTarolClick();
        });
        // Used with 1 to add a contact; LongEmailSurvivesAModify uses 0 to change the current
        // contact.
        grid->EditClicked(1);
    }

    std::unique_ptr<TDorvinDB> master;
    QPointer<TfrmCegAdatGrid> grid;
};

// Storing an unchanged dialog raises no message. An empty company name is refused with 77, but a
// name of spaces passes and is stored as typed.
TEST_F(CompanyDataTest, UnchangedStoreNeverAsksAndBlankNamesPass)
{
    const TCegadat before = StoredCompany();
    ModifyCompany([](QWidget &) {});
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(StoredCompany().Ceg_Nev, before.Ceg_Nev);

    ModifyCompany([](QWidget &dialog) { dialog.findChild<QLineEdit *>("edCegNev")->clear(); });
    EXPECT_EQ(messages.Numbers(), QList<quint16>({77}));
    messages.Clear();
    ModifyCompany([](QWidget &dialog) {
        dialog.findChild<QLineEdit *>("edCegNev")->setText("   ");
        dialog.findChild<QLineEdit *>("edTorzsszam")->setText("TB-42");
    });
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(StoredCompany().Ceg_Nev, "   ");
    EXPECT_EQ(StoredCompany().Ceg_TBTorzsszam, "TB-42");
}

TEST_F(CompanyDataTest, AnotherUsersChangeAsks121)
{
    const QString name = StoredCompany().Ceg_Nev;
    messages.QueueAnswers({false});
    ModifyCompany([&](QWidget &dialog) {
        // The peer changes the tax number while the dialog is open, so the store finds the row
        // changed and asks 121. The queued "no" keeps the peer's value and drops this dialog's
        // bank account change.
        PeerEdit("nceg", name, "Ceg_Adoszam", "99999999-1-01");
        dialog.findChild<QLineEdit *>("edBankszam")->setText("11111111-22222222");
    });
    EXPECT_EQ(messages.Numbers(), QList<quint16>({121}));
    EXPECT_EQ(StoredCompany().Ceg_Adoszam, "99999999-1-01");
    EXPECT_EQ(StoredCompany().Ceg_Bankszam, "");
}

// A Qt edit cuts a text longer than its limit when filled: the e-mail edit takes all 50.
TEST_F(CompanyDataTest, LongEmailSurvivesAModify)
{
    // Padded with 'x' to 45 characters, under the e-mail edit's limit of 50, so the modify must
    // not cut it.
    const QString email = QStringLiteral("kapcsolattarto.nagyon.hosszu.nev@pelda.hu").leftJustified(45, u'x');
    AddContact(QStringLiteral("Kovács Anna"), QStringLiteral("+36 1 234 5678"), email);
    ASSERT_EQ(StoredContacts().size(), 1);
    TModalScript script;
    script.Expect("frmDolgozo", [](QWidget &shown) {
        shown.findChild<QLineEdit *>("edTelefon")->setText("+36 30 111 2222");
        static_cast<TfrmDolgozo &>(shown).bbtnTarolClick();
    });
    grid->EditClicked(0);
    const QList<TDolgozoAdat> contacts = StoredContacts();
    ASSERT_EQ(contacts.size(), 1);
    EXPECT_EQ(contacts.at(0).EMAIL, email);
    EXPECT_EQ(contacts.at(0).TELEFON, "+36 30 111 2222");
    EXPECT_EQ(contacts.at(0).Megjegyzes, QStringList({"első", "második"}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(CompanyDataTest, DeletingTheLastContactDisablesItsButtons)
{
    AddContact(QStringLiteral("Nagy Béla"), QString(), QString());
    auto *remove = grid->findChild<QPushButton *>("bbtnTorol");
    auto *search = grid->findChild<QLineEdit *>("edKeres");
    EXPECT_TRUE(remove->isEnabled() && search->isEnabled());
    // Answers "yes" to the delete confirmation. With no contact left, the delete, modify and
    // search controls must all be disabled.
    messages.QueueAnswers({true});
    grid->DeleteClicked();
    EXPECT_TRUE(StoredContacts().isEmpty());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(grid->findChild<QPushButton *>("bbtnModosit")->isEnabled());
    EXPECT_FALSE(search->isEnabled());
}

TEST_F(CompanyDataTest, ClosingLeavesTheNewDataInBothDatabaseObjects)
{
    ModifyCompany([](QWidget &dialog) {
        dialog.findChild<QLineEdit *>("edCegNev")->setText("Új Cégnév Kft.");
        dialog.findChild<QLineEdit *>("edAdoszam")->setText("12345678-2-41");
    });
    // The current company's display name changes at the store. Closing the grid must leave the new
    // values in both database objects and in Param.
    EXPECT_EQ(AktCeg->DisplayName, "Új Cégnév Kft.");
    grid->close();
    EXPECT_EQ(master->Cegadat.Ceg_Nev, "Új Cégnév Kft.");
    EXPECT_EQ(db->Cegadat.Ceg_Nev, "Új Cégnév Kft.");
    EXPECT_EQ(db->Cegadat.Ceg_Adoszam, "12345678-2-41");
    EXPECT_EQ(Param->Cegadat.Ceg_Adoszam, "12345678-2-41");
}

} // namespace

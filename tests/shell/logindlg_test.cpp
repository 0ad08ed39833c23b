/*
 * Tests the login dialog that LoginUser shows, on a company whose tables are freshly created in a
 * temporary directory. TModalScript queues one action for each expected appearance of the dialog
 * named LoginDlg; each action fills the name and password fields and presses OK, or rejects.
 * LoginUser returns true on a successful login and false once the dialog is rejected. Failed
 * attempts are counted through the recording message service. The last login name goes through
 * Kini, whose file SetUp deletes so that each test starts without one.
 */
#include "support/dialogs/modalscript.h"
#include "support/peers/loginpeer.h"
#include "support/recorders/recordingmessageservice.h"
#include "testcompanies.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "controls/captionwidth.h"
#include "shell/company/logindlg.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString FailedLogin = QStringLiteral("Hibás név vagy jelszó!");

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program context must exist before Kini, Param and AktCeg are used; TearDown releases
        // the database before finalizing it.
        InitProgramContext();
        QFile::remove(Kini->FileName());
        ASSERT_TRUE(m_root.isValid());
        m_dir = m_root.path() + "/ceg";
        ASSERT_TRUE(QDir().mkpath(m_dir));
        m_db = std::make_unique<TZKDB>(m_dir);
        ASSERT_EQ(m_db->CreateCompanyTables(), 0);
        // The company name the dialog shows in its title.
        AktCeg->DisplayName = "Minta Kft.";
    }

    void TearDown() override
    {
        m_db.reset();
        FinalizeProgramContext();
    }

    // The second argument is passed as null; every test drives the dialog only through the modal
    // script.
    bool Login() { return LoginUser(*m_db, nullptr); }

    QString OwnerPasswordHash()
    {
        TTable users;
        EXPECT_TRUE(m_db->OpenUserTable(users));
        EXPECT_TRUE(m_db->LocateUser(users, "Tulajdonos"));
        // The owner's stored password value, which the peer needs to log in as the same user.
        return users.FieldByName("Pass_Jelszo")->AsString();
    }

    QTemporaryDir m_root;
    QString m_dir;
    std::unique_ptr<TZKDB> m_db;
    RecordingMessageService m_messages;
};

QLineEdit *NameField(QWidget &dialog)
{
    return dialog.findChild<QLineEdit *>("Edit1");
}

QLineEdit *PasswordField(QWidget &dialog)
{
    return dialog.findChild<QLineEdit *>("Edit2");
}

TModalScript::TAction Attempt(const QString &name, const QString &password)
{
    // The strings are captured by value, so the action stays valid after the caller's temporaries
    // are gone.
    return [name, password](QWidget &dialog) {
        NameField(dialog)->setText(name);
        PasswordField(dialog)->setText(password);
        Button(dialog, "OKBtn")->click();
    };
}

TEST_F(LoginTest, OwnerOfANewCompanyLogsInWithTheOfferedNameAndNoPassword)
{
    // The first dialog offers "Tulajdonos" as the name; OK with an empty password logs the owner
    // of a new company in as user number 1.
    TModalScript script;
    script.Expect("LoginDlg", [](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Bejelentkezés - Minta Kft.");
        EXPECT_EQ(NameField(dialog)->text(), "Tulajdonos");
        EXPECT_EQ(PasswordField(dialog)->echoMode(), QLineEdit::Password);
        Button(dialog, "OKBtn")->click();
    });
    EXPECT_TRUE(Login());
    EXPECT_EQ(Param->UserNo, 1);
    EXPECT_TRUE(m_messages.Entries().isEmpty());
    // A successful login leaves a login lock held; it is released before teardown.
    m_db->ReleaseLoginLock();
}

// Every failure asks again, as often as it takes, offering the last stored login name again
// and keeping the password typed.
TEST_F(LoginTest, FailedAttemptsAskAgainWithTheStoredName)
{
    Kini->WriteLastLogin("Kata");
    const struct {
        const char *name;
        const char *password;
    } failures[] = {
        {"tulajdonos", ""},      // letter case counts
        {"Tulajdonos", "rossz"},
        {"", ""},
        {"Kata", ""},            // no such user
        {"Tulajdonos", "titok"},
    };
    TModalScript script;
    for (const auto &failure : failures) {
        // Each retry must offer the stored name "Kata", not the name typed on the attempt before.
        script.Expect("LoginDlg", [failure](QWidget &dialog) {
            EXPECT_EQ(NameField(dialog)->text(), "Kata") << failure.name;
            Attempt(failure.name, failure.password)(dialog);
        });
    }
    script.Expect("LoginDlg", [](QWidget &dialog) {
        EXPECT_EQ(NameField(dialog)->text(), "Kata");
        EXPECT_EQ(PasswordField(dialog)->text(), "titok");
        Attempt("Tulajdonos", "")(dialog);
    });

    EXPECT_TRUE(Login());
    // Five failures, one message each; the sixth attempt succeeds and stores its name as the last
    // login.
    ASSERT_EQ(m_messages.Entries().size(), 5);
    for (const RecordingMessageService::Entry &entry : m_messages.Entries())
        EXPECT_EQ(entry.text, FailedLogin);
    EXPECT_EQ(Kini->ReadLastLogin(), "Tulajdonos");
    m_db->ReleaseLoginLock();
}

// A dialog the user has moved comes back where he left it.
TEST_F(LoginTest, RetryKeepsTheDialogsPlace)
{
    const QPoint dragged(123, 77);
    TModalScript script;
    script.Expect("LoginDlg", [dragged](QWidget &dialog) {
        // As the window manager moves it: the dialog learns of it from the window system.
        dialog.windowHandle()->setFramePosition(dragged);
        // qWaitFor processes events and polls until the window system's report of the move reaches
        // pos, or it times out.
        ASSERT_TRUE(QTest::qWaitFor([&dialog, dragged] { return dialog.pos() == dragged; }));
        Attempt("Tulajdonos", "rossz")(dialog);
    });
    script.Expect("LoginDlg", [dragged](QWidget &dialog) {
        EXPECT_EQ(dialog.pos(), dragged);
        Reject(dialog);
    });
    EXPECT_FALSE(Login());
}

TEST_F(LoginTest, TheDialogIsAsWideAsItsCaption)
{
    const QString names[] = {
        "Minta Kft.",
        "Nagyon Hosszú Nevű Építőipari és Kereskedelmi Korlátolt Felelősségű Társaság",
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        AktCeg->DisplayName = name;
        TModalScript script;
        script.Expect("LoginDlg", [](QWidget &dialog) {
            // The size is fixed (minimum equals maximum) and must still leave room for the full
            // caption, even with the long company name.
            EXPECT_GE(dialog.width(), CaptionWidth(dialog.windowTitle()));
            EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
            Reject(dialog);
        });
        EXPECT_FALSE(Login());
    }
}

TEST_F(LoginTest, ANameLoggedInElsewhereIsRefusedUntilCancel)
{
    // The peer is expected to answer "locked" once it holds the owner's login, before the dialog
    // ever opens.
    TLoginPeer peer(m_dir, "Tulajdonos", OwnerPasswordHash());
    ASSERT_EQ(peer.Answer(), "locked");
    TModalScript script;
    script.Expect("LoginDlg", Attempt("Tulajdonos", "")).Expect("LoginDlg", Reject);

    EXPECT_FALSE(Login());
    ASSERT_EQ(m_messages.Entries().size(), 2);
    EXPECT_EQ(m_messages.Entries().at(0).number, 155);
    EXPECT_EQ(m_messages.Entries().at(1).text, FailedLogin);
}

} // namespace

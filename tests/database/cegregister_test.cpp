/*
 * Drives the company register against a real table in a temporary data root. SetUp must run
 * InitProgramContext, then SetProgDir, then CreateCegTable before OpenCegTable can succeed, and
 * TearDown closes the table before the context is finalized. Each test adds, renames or flags
 * companies through AddCeg, RenameCeg and FlagDeleted. It then checks the rows read back through
 * tblCeg, the CegN directories under ProgDir, the current company AktCeg, and the message numbers
 * the recorder caught. Register and GoTo prepare states; ListedNames reads what the cursor shows,
 * which depends on SetShowDeleted.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/cegregister.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "platform/tableengine/datetime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CegRegisterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        SetProgDir(m_root.path());
        TCegRegister::CreateCegTable();
        ASSERT_TRUE(m_register.OpenCegTable());
    }
    void TearDown() override
    {
        m_register.CloseCegTable();
        FinalizeProgramContext();
    }

    // Registers the names in order; the ones listed in deleted are then flagged deleted.
    void Register(const QStringList &names, const QStringList &deleted = {})
    {
        // A failed add stops the helper, because the tests that follow assume every listed name
        // was registered.
        for (const QString &name : names)
            ASSERT_TRUE(m_register.AddCeg(name)) << name.toStdString();
        for (const QString &name : deleted) {
            // GoTo moves the cursor, so FlagDeleted acts on the row just found.
            ASSERT_TRUE(GoTo(name)) << name.toStdString();
            ASSERT_TRUE(m_register.FlagDeleted());
        }
        // Cleared so that each test sees only the messages its own steps produce.
        m_messages.Clear();
    }

    bool GoTo(const QString &name)
    {
        // Locate moves the table's cursor onto the row whose CegNev matches; the result tells
        // whether one was found.
        return m_register.tblCeg().Locate("CegNev", {name});
    }

    QStringList ListedNames()
    {
        QStringList names;
        TTable &list = m_register.tblCeg();
        // Walks the cursor from the first row to the end, so the names come in the table's order
        // and include only the rows it currently shows.
        for (list.First(); !list.Eof(); list.Next())
            names << list.FieldByName("CegNev")->AsString();
        return names;
    }

    // Members are built in order and destroyed in reverse, so the temporary data root exists
    // before the register and outlives it.
    QTemporaryDir m_root;
    RecordingMessageService m_messages;
    TCegRegister m_register;
};

TEST_F(CegRegisterTest, FirstCompanyGetsCodeOneItsDirectoryAndBecomesCurrent)
{
    ASSERT_TRUE(m_register.AddCeg("Alfa Kft."));

    TTable &list = m_register.tblCeg();
    EXPECT_EQ(list.FieldByName("Cegkod")->AsInteger(), 1);
    EXPECT_EQ(list.FieldByName("Datum")->AsDateTime(), DateTimeUtil::Today());
    EXPECT_TRUE(list.FieldByName("Torolt")->IsNull());
    // ProgDir already ends with a separator, as the percent-sign test shows when it compares
    // DataDir with root plus /Ceg1, so plain concatenation gives the directory path.
    EXPECT_TRUE(QDir(ProgDir() + "Ceg1").exists());
    EXPECT_EQ(AktCeg->Cegkod, 1);
    EXPECT_EQ(AktCeg->CegNev, "Alfa Kft.");
    EXPECT_EQ(AktCeg->DataDir, ProgDir() + "Ceg1");
    EXPECT_TRUE(m_messages.Entries().isEmpty());
}

// A file where the company's directory should go makes its creation fail.
TEST_F(CegRegisterTest, CompanyWhoseDirectoryCannotBeMadeIsNotRegistered)
{
    QFile blocker(ProgDir() + "Ceg1");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Zeroed so that a 0 still there after the failed add shows that the refused company never
    // became current.
    AktCeg->Cegkod = 0;

    EXPECT_FALSE(m_register.AddCeg("Alfa Kft."));
    ASSERT_EQ(m_messages.Entries().size(), 1);
    EXPECT_EQ(m_messages.Entries().first().icon, TMessageIcon::Warning);
    EXPECT_TRUE(m_messages.Entries().first().text.contains(ProgDir() + "Ceg1"));
    EXPECT_TRUE(ListedNames().isEmpty());
    EXPECT_EQ(AktCeg->Cegkod, 0);

    // Once the way is clear the same name registers, into a directory of its own.
    ASSERT_TRUE(blocker.remove());
    ASSERT_TRUE(m_register.AddCeg("Alfa Kft."));
    EXPECT_EQ(ListedNames(), QStringList({"Alfa Kft."}));
    EXPECT_TRUE(QFileInfo(AktCeg->DataDir).isDir());
}

TEST_F(CegRegisterTest, NewNamesAreCheckedWithoutRegardToCase)
{
    // Alfa stays live and Béta is flagged deleted, so the cases can tell a clash with a live name
    // (117) from a clash with a deleted one (118).
    Register({"Alfa Kft.", "Béta Bt."}, {"Béta Bt."});
    struct Case
    {
        QString name;
        bool added;
        QList<quint16> messages;
    };
    const QList<Case> cases = {
        {"ALFA KFT.", false, {117}},
        {"alfa kft.", false, {117}},
        {"BÉTA BT.", false, {118}},
        {"", false, {119}},
        {"Alfa", true, {}},        // a prefix of a registered name is another name
        {"   ", true, {}},         // blanks are a name; only the empty one is refused
        {"Gamma Zrt.", true, {}},
    };
    for (const Case &c : cases) {
        m_messages.Clear();
        EXPECT_EQ(m_register.AddCeg(c.name), c.added) << c.name.toStdString();
        EXPECT_EQ(m_messages.Numbers(), c.messages) << c.name.toStdString();
    }
    m_register.SetShowDeleted(true);
    // The two rows from Register plus the three accepted names (Alfa, the blanks and Gamma Zrt.)
    // make 5, counted with deleted rows shown.
    EXPECT_EQ(m_register.tblCeg().RecordCount(), 5);
}

TEST_F(CegRegisterTest, RenameChecksOtherCompaniesOnly)
{
    Register({"Alfa Kft.", "Béta Bt.", "Gamma Zrt."}, {"Gamma Zrt."});
    struct Case
    {
        QString newName;
        QString stored;
        QList<quint16> messages;
    };
    const QList<Case> cases = {
        {"ALFA kft.", "ALFA kft.", {}},    // its own name in another case, stored as typed
        {"Béta BT.", "ALFA kft.", {117}},
        {"gamma zrt.", "ALFA kft.", {118}},
        {"", "ALFA kft.", {119}},
        {"Delta Kft.", "Delta Kft.", {}},
    };
    // The cursor stays on Alfa, code 1, through every case, so a refused rename leaves the name
    // from the previous accepted case.
    ASSERT_TRUE(GoTo("Alfa Kft."));
    for (const Case &c : cases) {
        m_messages.Clear();
        EXPECT_EQ(m_register.RenameCeg(c.newName), c.messages.isEmpty()) << c.newName.toStdString();
        EXPECT_EQ(m_messages.Numbers(), c.messages) << c.newName.toStdString();
        // Refresh re-reads the current row, so the check sees the stored name.
        m_register.tblCeg().Refresh();
        EXPECT_EQ(m_register.tblCeg().FieldByName("CegNev")->AsString(), c.stored);
        EXPECT_EQ(m_register.tblCeg().FieldByName("Cegkod")->AsInteger(), 1);
    }
}

TEST_F(CegRegisterTest, ListIsInHungarianOrderWithoutRegardToCase)
{
    // Expected order: á sorts with a, Ö comes after O, and Alfa precedes ALMA because f comes
    // before m once case is ignored.
    Register({"beta", "Alfa", "ALMA", "cica", "Öböl", "Ozon", "ábra"});
    EXPECT_EQ(ListedNames(), QStringList({"ábra", "Alfa", "ALMA", "beta", "cica", "Ozon", "Öböl"}));
}

TEST_F(CegRegisterTest, DeletedCompaniesAreListedOnlyWhenAskedFor)
{
    Register({"Alfa", "Béta", "Gamma"});
    m_register.SetShowDeleted(false);
    ASSERT_TRUE(GoTo("Béta"));
    ASSERT_TRUE(m_register.FlagDeleted());

    EXPECT_EQ(ListedNames(), QStringList({"Alfa", "Gamma"}));
    m_register.SetShowDeleted(true);
    EXPECT_EQ(ListedNames(), QStringList({"Alfa", "Béta", "Gamma"}));
    // Flagging only hides the row; Béta's directory stays on disk.
    EXPECT_TRUE(QDir(ProgDir() + "Ceg2").exists());
}

TEST_F(CegRegisterTest, SecondCursorSeesCompaniesOfAnotherInstance)
{
    // A second register object opens its own cursor on the same ceg table, acting as another
    // program instance.
    TCegRegister other;
    ASSERT_TRUE(other.OpenCegTable());
    ASSERT_TRUE(other.AddCeg("Alfa"));

    // The name check already sees the other object's row, while the listed names are compared only
    // after Refresh.
    EXPECT_FALSE(m_register.AddCeg("ALFA"));
    EXPECT_EQ(m_messages.Numbers(), QList<quint16>({117}));
    m_register.Refresh();
    EXPECT_EQ(ListedNames(), QStringList({"Alfa"}));
    other.CloseCegTable();
}

TEST(CegRegisterCreateTest, DataRootNamedWithPercentSignsHoldsTheRegisterAndTheCompanies)
{
    QTemporaryDir parent;
    InitProgramContext();
    // The root's name holds %1 and %2, which QString::arg would replace if a path were built by
    // formatting. The last check shows that nothing else was made beside it in the parent.
    const QString root = parent.path() + "/adat %1%2";
    ASSERT_TRUE(QDir().mkdir(root));
    SetProgDir(root);
    TCegRegister::CreateCegTable();
    TCegRegister cegRegister;
    ASSERT_TRUE(cegRegister.OpenCegTable());
    ASSERT_TRUE(cegRegister.AddCeg("Alfa"));

    EXPECT_EQ(AktCeg->DataDir, root + "/Ceg1");
    EXPECT_TRUE(QFileInfo(root + "/Ceg1").isDir());
    EXPECT_TRUE(QFile::exists(root + "/ceg.db"));
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"adat %1%2"});
    cegRegister.CloseCegTable();
    FinalizeProgramContext();
}

TEST(CegRegisterCreateTest, CreatesTheRegisterInTheDataRoot)
{
    QTemporaryDir root;
    InitProgramContext();
    SetProgDir(root.path());
    // Before CreateCegTable the data root holds no register file, so the check must report false.
    EXPECT_FALSE(TCegRegister::CegTableExists());
    TCegRegister::CreateCegTable();
    EXPECT_TRUE(TCegRegister::CegTableExists());
    EXPECT_TRUE(QFile::exists(root.path() + "/ceg.db"));
    FinalizeProgramContext();
}

} // namespace

/*
 * Tests the store and delete protocol on the work-number table: MunkaszamRules::Store, and the
 * generic StoreRow and DeleteRow under the work-number rules. The fixture keeps one table handle
 * open for each test. Snapshot reads a row as an edit dialog holds it. A case list covers each
 * refusal message and each successful store, and the other tests let a peer process edit or delete
 * the row between the snapshot and the store.
 */
#include "masterdatafixture.h"

#include "masterdata/worknumbers/munkaszamrules.h"

// The family's store protocol, on the work numbers.
namespace {

using MunkaszamRules::TInput;

class StoreProtocolTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        AddStartingRows();
        ASSERT_TRUE(db->OpenMunkszTable(table));
    }
    // Starting rows: A1 and A2 unused, U1 used.
    void AddStartingRows()
    {
        AddWorkNumber("A1", "Első");
        AddWorkNumber("A2", "Második");
        AddWorkNumber("U1", "Használt", 1);
    }
    void RestoreStartingRows()
    {
        // Delete moves the cursor on by itself, so the loop has no Next.
        for (table.First(); !table.Eof();)
            table.Delete();
        AddStartingRows();
        // The rows were added through a separate handle, so this handle is refreshed to see them.
        table.Refresh();
    }
    void TearDown() override
    {
        db->CloseMunkszTable(table);
        MasterDataFixture::TearDown();
    }

    // The row as a dialog shows it when opened on that code.
    TMunkaszam Snapshot(const QString &code)
    {
        EXPECT_TRUE(table.FindKey({code}));
        TMunkaszam row;
        db->ReadMunkaszam(table, row);
        return row;
    }

    TTable table;
};

TEST_F(StoreProtocolTest, StoresOrRefusesWithTheMemberMessages)
{
    const QStringList before = WorkNumbers();
    struct Case
    {
        const char *name;
        TEditMode mode;
        // An empty snapshot selects a default-built TMunkaszam, as a new row's dialog would hold.
        QString snapshot;   // empty: a new row
        TInput input;
        QList<quint16> messages;
        // For example, "new number" adds B1, which lands between A2 and U1 in code order.
        QStringList changed;   // rows expected instead of the starting ones; empty: none changed
    };
    const QList<Case> cases = {
        {"blank number", TEditMode::New, {}, {"   ", "x", "y"}, {7}, {}},
        {"existing number", TEditMode::New, {}, {"A1", "x", "y"}, {3}, {}},
        {"rename onto a taken number", TEditMode::Modify, "A1", {"A2", "Első", "Első (en)"}, {3}, {}},
        {"used number recoded", TEditMode::Modify, "U1", {"U9", "Használt", "Használt (en)"}, {2}, {}},
        {"character outside the code page", TEditMode::New, {}, {"B1", "Ω", ""}, {0}, {}},
        {"new number", TEditMode::New, {}, {"B1", "Új", "New"}, {},
         {"A1|Első|Első (en)|0", "A2|Második|Második (en)|0", "B1|Új|New|0", "U1|Használt|Használt (en)|1"}},
        {"renamed to a free number keeps names and flag", TEditMode::Modify, "A2", {"C2", "Második", "Második (en)"},
         {}, {"A1|Első|Első (en)|0", "C2|Második|Második (en)|0", "U1|Használt|Használt (en)|1"}},
        {"used number renamed", TEditMode::Modify, "U1", {"U1", "Más név", "Other"}, {},
         {"A1|Első|Első (en)|0", "A2|Második|Második (en)|0", "U1|Más név|Other|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TMunkaszam snapshot = c.snapshot.isEmpty() ? TMunkaszam{} : Snapshot(c.snapshot);
        messages.Clear();
        const bool stored = MunkaszamRules::Store(*db, table, c.mode, snapshot, c.input);
        // A store is expected to succeed exactly when the case lists changed rows.
        EXPECT_EQ(stored, c.changed.size() > 0);
        EXPECT_EQ(messages.Numbers(), c.messages);
        EXPECT_EQ(WorkNumbers(), c.changed.isEmpty() ? before : c.changed);
        // Only a successful store changes the table, so only then is it restored, and every case
        // starts from A1, A2 and U1.
        if (stored)
            RestoreStartingRows();
    }
}

// The dialog keeps the key of its row: the store finds that row, wherever the cursor stands.
TEST_F(StoreProtocolTest, ChangedByAnotherProcessAsksAndDeletedIsRefused)
{
    const TMunkaszam snapshot = Snapshot("A2");
    PeerEdit("munksz", "A2", "M02", "Máshol írt");
    // Moving the cursor away shows that the store finds the row by the snapshot's key, not by
    // where the cursor stands.
    table.First();

    messages.QueueAnswers({false});
    // The peer changed the row after the snapshot, so the store asks question 121; answering No
    // keeps the peer's name.
    EXPECT_FALSE(MunkaszamRules::Store(*db, table, TEditMode::Modify, snapshot, {"A2", "Enyém", ""}));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({121}));
    EXPECT_TRUE(messages.Entries().at(0).question);
    EXPECT_TRUE(WorkNumbers().contains("A2|Máshol írt|Második (en)|0"));

    messages.QueueAnswers({true});
    EXPECT_TRUE(MunkaszamRules::Store(*db, table, TEditMode::Modify, snapshot, {"A2", "Enyém", ""}));
    // Yes writes the input as given, including its empty foreign name.
    EXPECT_TRUE(WorkNumbers().contains("A2|Enyém||0"));
    EXPECT_TRUE(WorkNumbers().contains("A1|Első|Első (en)|0"));

    messages.Clear();
    const TMunkaszam gone = Snapshot("A1");
    PeerDelete("munksz", "A1");
    // After the peer's delete, the refresh drops A1 from this handle; the store with A1's snapshot
    // is then refused with message 2 and writes nothing.
    table.Refresh();
    EXPECT_FALSE(MunkaszamRules::Store(*db, table, TEditMode::Modify, gone, {"A1", "Felülírna", ""}));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));
    EXPECT_EQ(WorkNumbers(), QStringList({"A2|Enyém||0", "U1|Használt|Használt (en)|1"}));
}

// A row another user's posting flagged meanwhile: judged on the row as it is at the store.
TEST_F(StoreProtocolTest, RowUsedMeanwhileKeepsItsCodeAndIsNotDeleted)
{
    const TMunkaszam snapshot = Snapshot("A1");
    PeerEdit("munksz", "A1", "Munkaszam_Hasznalt", "1");
    // The snapshot still shows A1 as unused, but the flag the peer set meanwhile blocks the
    // recode, with message 2.
    EXPECT_FALSE(MunkaszamRules::Store(*db, table, TEditMode::Modify, snapshot, {"A9", "Első", "Első (en)"}));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));

    messages.Clear();
    // Deleting with the same outdated snapshot also judges the current row: it returns Used with
    // message 1.
    EXPECT_EQ(DeleteRow(table, MunkaszamRules::Rules(*db), snapshot), TDeleteResult::Used);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({1}));
    EXPECT_TRUE(WorkNumbers().contains("A1|Első|Első (en)|1"));

    messages.Clear();
    EXPECT_EQ(DeleteRow(table, MunkaszamRules::Rules(*db), Snapshot("A2")), TDeleteResult::Deleted);
    EXPECT_EQ(DeleteRow(table, MunkaszamRules::Rules(*db), Snapshot("A1")), TDeleteResult::Used);
    // A2 goes, A1 stays as Used, and A1 and U1 are left.
    EXPECT_EQ(WorkNumbers().size(), 2);
}

// The row is judged and written under the file's write lock: another user's posting that flags
// it used waits until the store is done instead of coming between the judgement and the write.
TEST_F(StoreProtocolTest, AnotherWriterWaitsWhileTheRowIsJudgedAndWritten)
{
    const TMunkaszam snapshot = Snapshot("A1");
    QProcess peer;
    bool peerDoneWhileJudging = true;
    // The callback runs while the row is being judged, with the write lock held. The peer started
    // inside it cannot finish within 1.5 seconds, and returning an empty TMessageRef lets the
    // store go on.
    const bool stored = StoreRow<TMunkaszam>(
        table, MunkaszamRules::Rules(*db), TEditMode::Modify, snapshot, [&](TMunkaszam &row) {
            peer.start(QStringLiteral(TABLEENGINE_PEER), {"edit", dir, "munksz", "A1", "Munkaszam_Hasznalt", "1"});
            peerDoneWhileJudging = peer.waitForFinished(1500);
            row.M02 = "Enyém";
            return TMessageRef{};
        });
    EXPECT_TRUE(stored);
    EXPECT_FALSE(peerDoneWhileJudging);
    ASSERT_TRUE(peer.waitForFinished(20000));
    EXPECT_EQ(peer.exitCode(), 0);
    // The peer's flag lands only after the store, so both changes survive.
    EXPECT_TRUE(WorkNumbers().contains("A1|Enyém|Első (en)|1"));
}

TEST(EditModeTest, OnlyZeroAndOneAreModes)
{
    // EditModeOf maps 0 to Modify and 1 to New, and any other value, negatives included, to
    // nullopt.
    EXPECT_EQ(EditModeOf(0), TEditMode::Modify);
    EXPECT_EQ(EditModeOf(1), TEditMode::New);
    EXPECT_EQ(EditModeOf(2), std::nullopt);
    EXPECT_EQ(EditModeOf(-1), std::nullopt);
}

} // namespace

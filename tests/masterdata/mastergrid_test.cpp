#include "masterdatafixture.h"

#include "masterdata/family/mastergrid.h"

#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"

#include <QPushButton>

namespace {

// A grid on a table its caller owns, the way a listing window hands its definitions over.
class TCallerTableGrid final : public TMasterGrid
{
public:
    TCallerTableGrid() : TMasterGrid(QStringLiteral("frmCallerGrid"), QStringLiteral("Hívó táblája"), 0, nullptr) {}

    void Show(TTable &table) { ShowCallerTable(table, {{QStringLiteral("N04"), QStringLiteral("Oszl.")}}); }

protected:
    // The table is the caller's: nothing of the window's own to close.
    void CloseTables() override {}
    void EditRow(TEditMode) override {}
};

using MasterGridTest = MasterDataFixture;

TEST_F(MasterGridTest, ACallerOwnedTableIsShownButNeverClosed)
{
    AddColumn("51");
    AddColumn("52");
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    auto *grid = new TCallerTableGrid;
    grid->Show(nap);
    EXPECT_EQ(&grid->Table(), &nap);
    EXPECT_TRUE(grid->HasRows());
    EXPECT_EQ(grid->Grid()->model()->rowCount(), 2);
    EXPECT_TRUE(grid->findChild<QPushButton *>("bbtnModosit")->isEnabled());
    grid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(nap.Active());
    nap.First();
    EXPECT_FALSE(nap.Eof());
    db->CloseNapTable(nap);
}

} // namespace

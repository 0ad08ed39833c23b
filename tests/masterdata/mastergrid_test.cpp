#include "masterdatafixture.h"

#include "masterdata/family/mastergrid.h"

#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"

#include <QKeySequence>
#include <QPushButton>
#include <QTest>

namespace {

// A grid on a table its caller owns, the way a listing window hands its definitions over.
class TCallerTableGrid final : public TMasterGrid
{
public:
    TCallerTableGrid() : TMasterGrid(QStringLiteral("frmCallerGrid"), QStringLiteral("Hívó táblája"), 0, nullptr) {}

    void Show(TTable &table) { ShowCallerTable(table, {{QStringLiteral("N04"), QStringLiteral("Oszl.")}}); }

    // The edit dialogs asked for, in order.
    QList<TEditMode> Edits;

protected:
    // The table is the caller's: nothing of the window's own to close.
    void CloseTables() override {}
    void EditRow(TEditMode mode) override { Edits.append(mode); }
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

// Escape presses "Bezár" wherever the focus is; Enter presses the focused button, and on the
// grid opens the current row as the double click does.
TEST_F(MasterGridTest, EscapeClosesAndEnterPressesTheFocusedButtonOrOpensTheRow)
{
    AddColumn("51");
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    const struct
    {
        const char *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<TEditMode> edits;
        bool closed;
    } cases[] = {
        {"DBGrid1", Qt::Key_Escape, Qt::NoModifier, {}, true},
        {"bbtnModosit", Qt::Key_Escape, Qt::NoModifier, {}, true},
        {"bbtnBezar", Qt::Key_Return, Qt::NoModifier, {}, true},
        {"bbtnBezar", Qt::Key_Enter, Qt::KeypadModifier, {}, true},
        {"DBGrid1", Qt::Key_Return, Qt::NoModifier, {TEditMode::Modify}, false},
        {"DBGrid1", Qt::Key_Enter, Qt::KeypadModifier, {TEditMode::Modify}, false},
        {"bbtnUj", Qt::Key_Return, Qt::NoModifier, {TEditMode::New}, false},
        {"bbtnModosit", Qt::Key_Return, Qt::NoModifier, {TEditMode::Modify}, false},
        // Ctrl+Enter is left to the window's shortcuts.
        {"DBGrid1", Qt::Key_Return, Qt::ControlModifier, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString()
                                        << " on " << c.focus);
        QPointer<TCallerTableGrid> grid = new TCallerTableGrid;
        grid->Show(nap);
        ShowActive(*grid);
        auto *focus = grid->findChild<QWidget *>(QString::fromLatin1(c.focus));
        ASSERT_TRUE(focus);
        focus->setFocus();
        ASSERT_EQ(grid->focusWidget(), focus);
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(grid->Edits, c.edits);
        EXPECT_EQ(!grid->isVisible(), c.closed);
        grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(grid);
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
    db->CloseNapTable(nap);
}

} // namespace

/*
 * Tests the partner picker: TfrmPartKiJel shows TListPicker over a listing's two partner work
 * tables and moves rows between them with the buttons, drops and Ctrl+K search. The fixture adds
 * four partners out of name order and fills the unchosen table from the partner table, which also
 * holds Tulajdonos, so five rows start on the left in name order. Dialog() creates the window only
 * when a test asks for it; the failure test calls picker->Move directly with no window. ClickRow
 * sends real mouse clicks so that selection follows the grid's own rules.
 */
#include "openitemsfixture.h"

#include "support/recorders/recordingmessageservice.h"

#include "controls/tmdbgrid.h"
#include "output/lists/nlistak.h"
#include "reports/picker/frmpartkijel.h"
#include "reports/picker/listpicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Makes gtest print QString values in quotes when an assertion fails.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Name, code and tax number of a picker row.
struct TPicked
{
    QString name;
    int code;
    QString taxNumber;
    bool operator==(const TPicked &) const = default;
};

void PrintTo(const TPicked &row, std::ostream *out)
{
    *out << row.name.toStdString() << "/" << row.code << "/" << row.taxNumber.toStdString();
}

// A listing window's two partner work tables, every partner not chosen, and the picker on them.
class PickerTest : public OpenItemsFixture
{
protected:
    void SetUp() override
    {
        OpenItemsFixture::SetUp();
        // Added out of name order, so name ordering is visible in the tables.
        cezar = AddPartner(QStringLiteral("Cézár Bt"), QStringLiteral("11111111-1-11"));
        alfa = AddPartner(QStringLiteral("Alfa Kft"), QStringLiteral("22222222-2-22"));
        beta = AddPartner(QStringLiteral("Béta Zrt"), QStringLiteral("33333333-3-33"));
        delta = AddPartner(QStringLiteral("Delta Kft"), QStringLiteral("44444444-4-44"));
        notChosen.SetExclusive(true);
        chosen.SetExclusive(true);
        // Exclusive mode is set before the tables are created and filled.
        ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, notChosen, chosen));
        TTable partners;
        ASSERT_TRUE(db->OpenPartnerTable(partners));
        ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, notChosen, partners));
        db->ClosePartnerTable(partners);
        picker = std::make_unique<TListPicker>(notChosen, chosen, PartnerPickerLayout());
    }
    void TearDown() override
    {
        // The dialog goes before the picker it refers to, and both go before the tables are
        // dropped.
        dialog.reset();
        picker.reset();
        TNListak::DropPartnerTempTables(notChosen, chosen);
        OpenItemsFixture::TearDown();
    }

    TfrmPartKiJel &Dialog()
    {
        if (!dialog) {
            dialog = std::make_unique<TfrmPartKiJel>(*picker);
            dialog->show();
            QCoreApplication::processEvents();
        }
        return *dialog;
    }

    static QList<TPicked> Rows(TTable &table)
    {
        QList<TPicked> rows;
        for (table.First(); !table.Eof(); table.Next())
            rows.append({table.FieldByName("Partner_Nev")->AsString(), table.FieldByName("Partner_Kod")->AsInteger(),
                         table.FieldByName("Partner_Adoszam")->AsString()});
        return rows;
    }

    static QStringList Names(TTable &table)
    {
        QStringList names;
        for (const TPicked &row : Rows(table))
            names << row.name;
        return names;
    }

    // Clicks a grid's row as the user does, Ctrl held to add it to the selection.
    static void ClickRow(TMDBGrid *grid, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        // The click goes to the centre of the row's first cell on the viewport, where the grid
        // receives mouse input.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    int alfa = 0, beta = 0, cezar = 0, delta = 0;
    TTable notChosen;
    TTable chosen;
    std::unique_ptr<TListPicker> picker;
    std::unique_ptr<TfrmPartKiJel> dialog;
    RecordingMessageService messages;
};

TEST_F(PickerTest, APartnerMovedRightAndBackKeepsItsDataInNameOrder)
{
    TfrmPartKiJel &window = Dialog();
    ClickRow(window.MDBGrid1, 1);
    window.KivalButt->click();

    EXPECT_EQ(Rows(chosen), QList<TPicked>({{"Béta Zrt", beta, "33333333-3-33"}}));
    // The moved partner keeps its code and tax number, and the remaining names stay in name order.
    EXPECT_EQ(Names(notChosen), QStringList({"Alfa Kft", "Cézár Bt", "Delta Kft", "Tulajdonos"}));

    ClickRow(window.MDBGrid2, 0);
    window.VisszavonButt->click();

    EXPECT_TRUE(Rows(chosen).isEmpty());
    EXPECT_EQ(Rows(notChosen).mid(0, 2),
              QList<TPicked>({{"Alfa Kft", alfa, "22222222-2-22"}, {"Béta Zrt", beta, "33333333-3-33"}}));
    // All five partners are back on the left.
    EXPECT_EQ(window.MDBGrid1->model()->rowCount(), 5);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// No selection moves nothing; a drop counts only from the other grid.
TEST_F(PickerTest, NothingSelectedOrADropOnItsOwnGridMovesNothing)
{
    TfrmPartKiJel &window = Dialog();
    window.KivalButt->click();
    EXPECT_TRUE(Rows(chosen).isEmpty());

    ClickRow(window.MDBGrid1, 0);
    // A drop from the same grid, and a drop with the search field as the second argument, are both
    // ignored.
    window.GridDropped(window.MDBGrid1, window.MDBGrid1);
    window.GridDropped(window.MDBGrid2, window.Keres1Edit);
    EXPECT_TRUE(Rows(chosen).isEmpty());

    window.GridDropped(window.MDBGrid2, window.MDBGrid1);
    EXPECT_EQ(Names(chosen), QStringList({"Alfa Kft"}));
}

TEST_F(PickerTest, ThreeCtrlClickedRowsMoveTogetherAndBothSelectionsClear)
{
    TfrmPartKiJel &window = Dialog();
    ClickRow(window.MDBGrid1, 0);
    window.KivalButt->click();
    // The click on MDBGrid2 comes first, so the later checks also show that its selection is
    // cleared.
    ClickRow(window.MDBGrid2, 0);
    ClickRow(window.MDBGrid1, 0);
    // After Alfa left, the rows are Béta, Cézár, Delta and Tulajdonos, so rows 0, 2 and 3 exclude
    // only Cézár.
    ClickRow(window.MDBGrid1, 2, Qt::ControlModifier);
    ClickRow(window.MDBGrid1, 3, Qt::ControlModifier);
    ASSERT_EQ(window.MDBGrid1->SelectedRows().size(), 3);

    window.KivalButt->click();

    EXPECT_EQ(Names(chosen), QStringList({"Alfa Kft", "Béta Zrt", "Delta Kft", "Tulajdonos"}));
    EXPECT_EQ(Names(notChosen), QStringList({"Cézár Bt"}));
    EXPECT_TRUE(window.MDBGrid1->SelectedRows().isEmpty());
    EXPECT_TRUE(window.MDBGrid2->SelectedRows().isEmpty());
}

TEST_F(PickerTest, CtrlKGoesToTheSearchFieldOfTheFocusedListAndTheSearchPositions)
{
    TfrmPartKiJel &window = Dialog();
    window.MDBGrid2->setFocus();
    // Ctrl+Shift+K does not count as Ctrl+K.
    QTest::keyClick(window.MDBGrid2, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.focusWidget(), window.MDBGrid2);
    QTest::keyClick(window.MDBGrid2, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.focusWidget(), window.Keres2Edit);
    // From a search field the key goes to the left one, where a line edit would cut the text.
    window.Keres2Edit->setText(QStringLiteral("x"));
    QTest::keyClick(window.Keres2Edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.focusWidget(), window.Keres1Edit);
    EXPECT_EQ(window.Keres2Edit->text(), QStringLiteral("x"));

    QTest::keyClicks(window.Keres1Edit, QStringLiteral("Cs"));
    // In the table's order Cézár Bt sorts below "Cs", so the cursor lands on Delta Kft.
    EXPECT_EQ(notChosen.FieldByName("Partner_Nev")->AsString(), QStringLiteral("Delta Kft"));
    window.Keres1Edit->clear();
    // Clearing the search field leaves the cursor where it was.
    EXPECT_EQ(notChosen.FieldByName("Partner_Nev")->AsString(), QStringLiteral("Delta Kft"));
    QTest::keyClicks(window.Keres1Edit, QStringLiteral("b"));
    // Lowercase "b" finds Béta Zrt, at grid row 1.
    EXPECT_EQ(notChosen.FieldByName("Partner_Nev")->AsString(), QStringLiteral("Béta Zrt"));
    EXPECT_EQ(window.MDBGrid1->currentIndex().row(), 1);
}

// The third row named went away meanwhile: the two rows already copied are taken back.
TEST_F(PickerTest, AFailureInsideAMoveLeavesBothTablesAsTheyWere)
{
    QList<TBookmark> rows;
    notChosen.First();
    rows << notChosen.GetBookmark();
    notChosen.Next();
    rows << notChosen.GetBookmark();
    notChosen.Next();
    rows << notChosen.GetBookmark();
    // Delete removes the third bookmarked row, so its bookmark no longer names a record.
    notChosen.Delete();
    const QList<TPicked> before = Rows(notChosen);

    // The move fails on the third row, and the two rows already copied are taken back.
    EXPECT_FALSE(picker->Move(notChosen, chosen, rows));

    EXPECT_EQ(Rows(notChosen), before);
    EXPECT_TRUE(Rows(chosen).isEmpty());
    // The first two bookmarks still hold, and those rows move.
    EXPECT_TRUE(picker->Move(notChosen, chosen, rows.mid(0, 2)));
    EXPECT_EQ(Names(chosen), QStringList({"Alfa Kft", "Béta Zrt"}));
}

} // namespace

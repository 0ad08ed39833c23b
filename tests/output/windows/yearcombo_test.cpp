/*
 * Tests FillYearCombo: it replaces any old items with the list's years, selects the item at the
 * list's index, with -1 selecting none, and returns false for an empty list, leaving the combo
 * empty. TListak::SelectedYear reads the combo's text, giving 0 when nothing is chosen.
 */
#include "output/lists/listak.h"
#include "output/windows/yearcombo.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(YearComboTest, ShowsTheListInPlaceOfTheItemsWithItsCurrentYearChosen)
{
    QComboBox combo;
    combo.addItem("régi");

    // With index -1 no item is current, so the current text is empty and SelectedYear gives 0.
    ASSERT_TRUE(FillYearCombo(combo, TYearList{{"2003", "2005"}, -1}));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "2003");
    EXPECT_EQ(combo.itemText(1), "2005");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(TListak::SelectedYear(combo.currentText()), 0);

    // Index 1 picks the second year, "2005", which SelectedYear turns into 2005.
    ASSERT_TRUE(FillYearCombo(combo, TYearList{{"2003", "2005"}, 1}));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "2005");
    EXPECT_EQ(TListak::SelectedYear(combo.currentText()), 2005);
}

TEST(YearComboTest, AnEmptyListLeavesTheComboEmpty)
{
    QComboBox combo;
    combo.addItem("2003");
    // The old item is removed even though the call fails.
    EXPECT_FALSE(FillYearCombo(combo, TYearList{}));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(TListak::SelectedYear(combo.currentText()), 0);
}

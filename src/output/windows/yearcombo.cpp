/*
 * Replaces the combo's items with the list's years and selects its current year.
 */
#include "yearcombo.h"

#include "output/lists/listak.h"

#include <QComboBox>

bool FillYearCombo(QComboBox &combo, const TYearList &list)
{
    combo.clear();
    combo.addItems(list.Years);
    combo.setCurrentIndex(list.Current);
    return combo.count() > 0;
}

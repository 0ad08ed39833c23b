/*
 * Builds a framed radio group whose buttons carry their item index as the QButtonGroup id. The
 * checked id is therefore the chosen index, and toggles turn into ItemIndexChanged.
 */
#include "reports/frame/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    // Buttons fill column by column: 4 items in 2 columns give 2 rows, with items 0–1 in column 0
    // and items 2–3 in column 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    // Checked before the connection exists, so the first choice emits no ItemIndexChanged.
    SetItemIndex(0);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit ItemIndexChanged(id);
    });
}

int TRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index with no button is ignored, and the current choice stays.
    if (QAbstractButton *button = m_buttons->button(index))
        button->setChecked(true);
}

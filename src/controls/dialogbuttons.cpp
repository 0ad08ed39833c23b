/*
 * Makes dialog buttons and their row; the stretch added first takes all spare width, which pushes
 * the buttons to the right edge.
 */
#include "dialogbuttons.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton *CreateButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Otherwise a button with the focus would act as the default and take Enter.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *CreateButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

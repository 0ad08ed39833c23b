#include "journal/archive/frmdelidegadat.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the choice dialog. It has three radio buttons whose order must match TChoice, because
// Choice and SetChoice use the list index as the enum value.
TfrmDelIdegAdat::TfrmDelIdegAdat(QWidget *parent)
    : QDialog(parent),
      bbtnTorol(new QPushButton(QStringLiteral("&Törlés  "), this)),
      KilepBtn(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmDelIdegAdat"));
    setWindowTitle(QStringLiteral("Idegen adatok törlése"));
    setProperty("helpContext", 133);
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("rgrDelKrit"));
    auto *items = new QVBoxLayout(group);
    for (const QString &caption : {QStringLiteral("Adott tétel törlése"),
                                   QStringLiteral("Adott könyvelési típus idegen adatainak törlése"),
                                   QStringLiteral("Minden könyvelési típus idegen adatainak törlése")}) {
        auto *item = new QRadioButton(caption, group);
        items->addWidget(item);
        m_items.append(item);
    }
    // The current row is the default choice, so "Törlés" without any change deletes just one row.
    m_items.first()->setChecked(true);
    bbtnTorol->setObjectName(QStringLiteral("bbtnTorol"));
    KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
    bbtnTorol->setDefault(true);
    connect(bbtnTorol, &QPushButton::clicked, this, &QDialog::accept);
    connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnTorol);
    buttons->addWidget(KilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

TfrmDelIdegAdat::TChoice TfrmDelIdegAdat::Choice() const
{
    // The checked button's index becomes the TChoice: index 1 gives PageKind.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isChecked())
            return TChoice(i);
    }
    // This is reached only when no button is checked, and the dialog then reads as the narrowest
    // choice.
    return TChoice::CurrentRow;
}

void TfrmDelIdegAdat::SetChoice(TChoice choice)
{
    // The radio buttons share one group box, so checking one unchecks the one that was checked
    // before.
    m_items[int(choice)]->setChecked(true);
}

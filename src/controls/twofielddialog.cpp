/*
 * Builds the two-field dialog: both edits sit in a form under their labels, with OK and the cancel
 * button in a row below.
 */
#include "twofielddialog.h"

#include "dialogbuttons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTwoFieldDialog::TTwoFieldDialog(const QString &label1, const QString &label2, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(CreateButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Mégsem")))
{
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    // Only cancel is connected here. Nothing in this file connects OK, which, as the default
    // button, is what Enter presses.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(label1, Edit1);
    fields->addRow(label2, Edit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow({OKBtn, CancelBtn}));
}

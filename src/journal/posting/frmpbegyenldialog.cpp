/*
 * Builds the balance-basis dialog: two list edits with their captions in a grid, above a
 * right-aligned row with the Rendben and Mégsem buttons. The caller fills the title, the captions
 * and the starting lists through Setup, runs the dialog, and after acceptance reads the lists back
 * through Increasing and Decreasing. Rendben passes both lists through Balances::BasisListText
 * before accepting; Mégsem rejects and changes nothing.
 */
#include "journal/posting/frmpbegyenldialog.h"

#include "journal/posting/balances.h"

#include "controls/keyboard.h"
#include "controls/tchedit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// QPointer clears itself when the dialog is destroyed, so a null test tells whether one is still
// open.
QPointer<Tfrmpbegyenldialog> frmpbegyenldialog;

namespace {

// One cap serves the editors' maximum length and the truncation in Setup, Increasing and
// Decreasing, so text set or read in code stays within what typing allows.
constexpr int ListLength = 80;

TChEdit *ListEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    // Only digits and the comma can be typed into a list.
    edit->SetCharSet(QStringLiteral("0123456789,"));
    edit->setMaxLength(ListLength);
    edit->setMinimumWidth(360);
    return edit;
}

} // namespace

Tfrmpbegyenldialog::Tfrmpbegyenldialog(QWidget *parent)
    : QDialog(parent),
      N(ListEdit(this, QStringLiteral("N"))),
      C(ListEdit(this, QStringLiteral("C"))),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      RendbenBtn(new QPushButton(QStringLiteral("Rendben"), this)),
      MegsemBtn(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("frmpbegyenldialog"));
    setProperty("helpContext", 341);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setBuddy(N);
    Label2->setBuddy(C);
    RendbenBtn->setObjectName(QStringLiteral("RendbenBtn"));
    MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
    // Neither button becomes a default, so Enter has no implicit target and keyPressEvent alone
    // decides what it does.
    RendbenBtn->setAutoDefault(false);
    MegsemBtn->setAutoDefault(false);
    connect(RendbenBtn, &QPushButton::clicked, this, &Tfrmpbegyenldialog::RendbenBtnClick);
    connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(N, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(C, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegsemBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void Tfrmpbegyenldialog::Setup(const QString &caption, const QString &increasingLabel,
                               const QString &decreasingLabel, const QString &increasing,
                               const QString &decreasing)
{
    setWindowTitle(caption);
    Label1->setText(increasingLabel);
    Label2->setText(decreasingLabel);
    N->setText(increasing.left(ListLength));
    C->setText(decreasing.left(ListLength));
}

QString Tfrmpbegyenldialog::Increasing() const
{
    return N->text().left(ListLength);
}

QString Tfrmpbegyenldialog::Decreasing() const
{
    return C->text().left(ListLength);
}

void Tfrmpbegyenldialog::RendbenBtnClick()
{
    // The field still holding the focus keeps a pasted text that its leaving would empty.
    RendbenBtn->setFocus();
    // The lists are normalised only here; after a reject the fields keep what was typed.
    N->setText(Balances::BasisListText(N->text()));
    C->setText(Balances::BasisListText(C->text()));
    accept();
}

// Enter walks the two fields and presses a focused button; Escape cancels (QDialog's own).
void Tfrmpbegyenldialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (N->hasFocus() || C->hasFocus())) {
        // The list gives the walking order: N, C, then the two buttons.
        FocusNextControl(focusWidget(), {N, C, RendbenBtn, MegsemBtn});
        return;
    }
    if (enter && (RendbenBtn->hasFocus() || MegsemBtn->hasFocus())) {
        // The test above makes the focus widget one of the two buttons, which this cast relies on.
        static_cast<QPushButton *>(focusWidget())->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Asks for a new password twice with hidden echo and reports whether the two entries match.
 * OkClick tells the user when they differ but accepts the dialog all the same, so AskNewPassword
 * checks Matches again after exec and copies the text out only when both tests pass.
 */
#include "jelszodlg.h"

#include "database/context/messageservice.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int FieldWidth = 200;

} // namespace

TJelszoDlg::TJelszoDlg(QWidget *parent)
    : TTwoFieldDialog(QStringLiteral("Jelszó:"), QStringLiteral("Jelszó ell:"), parent)
{
    setObjectName(QStringLiteral("JelszoDlg"));
    setWindowTitle(QStringLiteral("Jelszó beállítás"));
    // Both fields hide what is typed and get the same minimum width.
    for (QLineEdit *edit : {Edit1, Edit2}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(FieldWidth);
    }
    connect(OKBtn, &QPushButton::clicked, this, &TJelszoDlg::OkClick);
    // The fixed-size constraint makes the dialog take the size its layout asks for.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TJelszoDlg::Matches() const
{
    // The comparison is exact, with no trimming or case folding.
    return Edit1->text() == Edit2->text();
}

QString TJelszoDlg::Password() const
{
    return Edit1->text();
}

void TJelszoDlg::OkClick()
{
    if (!Matches())
        MessageService().ShowText(QStringLiteral("Hibás jelszó!"));
    accept();
}

bool AskNewPassword(QString &password, QWidget *parent)
{
    TJelszoDlg dialog(parent);
    // The match is checked again because OkClick accepts even when the two texts differ.
    if (dialog.exec() != QDialog::Accepted || !dialog.Matches())
        return false;
    // The text is copied out while the dialog still exists, since it is destroyed when the
    // function returns.
    password = dialog.Password();
    return true;
}

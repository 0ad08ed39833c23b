/*
 * A password dialog with two masked fields: the password and its repetition. AskNewPassword runs
 * it modally. It hands back the first field's text only when the dialog was accepted and both
 * fields match; otherwise the caller's string is left unchanged. OkClick tells the user about a
 * mismatch before closing.
 */
#include "jelszodlg.h"

#include "dialogbuttons.h"

#include "database/messageservice.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int FieldWidth = 200;

} // namespace

TJelszoDlg::TJelszoDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(CreateButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Mégsem")))
{
    setObjectName(QStringLiteral("JelszoDlg"));
    setWindowTitle(QStringLiteral("Jelszó beállítás"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit *edit : {Edit1, Edit2}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(FieldWidth);
    }
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TJelszoDlg::OkClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Jelszó:"), Edit1);
    fields->addRow(QStringLiteral("Jelszó ell:"), Edit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow({OKBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TJelszoDlg::Matches() const
{
    // An exact comparison, letter case included; two empty fields match.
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
    // The dialog closes either way. AskNewPassword's own Matches test decides whether the password
    // is used.
    accept();
}

bool AskNewPassword(QString &password, QWidget *parent)
{
    TJelszoDlg dialog(parent);
    // A cancel or a mismatch returns false before password is touched.
    if (dialog.exec() != QDialog::Accepted || !dialog.Matches())
        return false;
    password = dialog.Password();
    return true;
}

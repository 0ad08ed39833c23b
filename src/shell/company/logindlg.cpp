#include "logindlg.h"

#include "controls/captionwidth.h"
#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString FailedLogin = QStringLiteral("Hibás név vagy jelszó!");

// The password goes to the check as typed: the check compares it with the stored hash.
bool TryLogin(TZKDB &db, const QString &name, const QString &password)
{
    return !name.isEmpty() && db.Login(name, password);
}

} // namespace

TLoginDlg::TLoginDlg(QWidget *parent)
    : TTwoFieldDialog(QStringLiteral("Név:"), QStringLiteral("Jelszó:"), parent)
{
    setObjectName(QStringLiteral("LoginDlg"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    Edit2->setEchoMode(QLineEdit::Password);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    FitToCaption();
}

void TLoginDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowTitleChange || type == QEvent::FontChange
        || type == QEvent::StyleChange)
        FitToCaption();
}

// A fixed dialog border, wide enough for the company's name in the caption.
void TLoginDlg::FitToCaption()
{
    const QSize hint = sizeHint();
    setFixedSize(qMax(hint.width(), CaptionWidth(windowTitle())), hint.height());
}

void TLoginDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
}

bool LoginUser(TZKDB &db, QWidget *parent)
{
    TLoginDlg dialog(parent);
    for (;;) {
        dialog.setWindowTitle(QStringLiteral("Bejelentkezés - ") + AktCeg->DisplayName);
        dialog.Edit1->setText(Kini->ReadLastLogin());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QString name = dialog.Edit1->text();
        if (TryLogin(db, name, dialog.Edit2->text())) {
            Kini->WriteLastLogin(name);
            return true;
        }
        MessageService().ShowText(FailedLogin);
        // A dialog counts as placed only when moved from code: without this it would be
        // centred again, wherever the user dragged it.
        dialog.move(dialog.pos());
    }
}

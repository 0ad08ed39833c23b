/*
 * Builds the about window, a picture filling a fixed 401×252 client area with two labels over it,
 * and serves it in two roles through the shared AboutBox pointer: a frameless, non-modal start-up
 * splash and a modal dialog. The window deletes itself on close, and closeEvent clears the
 * pointer, so the next ShowSplash or ShowAboutModal builds a fresh one. ShowAboutModal closes a
 * splash first, so a splash window is never run as the modal dialog.
 */
#include "aboutbox.h"

#include "shell/serviceresources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

// As a QPointer it also turns null if the window is deleted without passing through closeEvent.
QPointer<TAboutBox> AboutBox;

namespace {

constexpr int ClientWidth = 401;
constexpr int ClientHeight = 252;

// With CustomizeWindowHint only the listed hints apply: a title, a system menu and a close button.
constexpr Qt::WindowFlags ModalFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                       | Qt::WindowStaysOnTopHint;
constexpr Qt::WindowFlags SplashFlags = Qt::SplashScreen | Qt::FramelessWindowHint
                                        | Qt::WindowStaysOnTopHint;

QLabel *CreateTextLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("color: #1f3d5c;"));
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, ModalFlags)
{
    // Resources are registered before the picture is loaded from ":/aboutbox".
    InitServiceResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ClientWidth, ClientHeight);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/aboutbox/about.jpg")));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setGeometry(0, 0, ClientWidth, ClientHeight);

    // Both labels sit on the picture, in the free band below the program name.
    ProductName = CreateTextLabel(this, QStringLiteral("ProductName"), QRect(94, 196, 290, 20));
    ProductName->setText(QStringLiteral("Kelvar Win32 v2.14.1.15"));
    Comments = CreateTextLabel(this, QStringLiteral("Comments"), QRect(94, 218, 290, 20));
    Comments->clear();
}

void TAboutBox::ShowAsSplash()
{
    m_splash = true;
    // setWindowFlags hides the widget, so show() below is needed to bring it back.
    setWindowFlags(SplashFlags);
    setModal(false);
    show();
    // The message loop starts only after the main window is built: paint now.
    QCoreApplication::processEvents();
    repaint();
}

void TAboutBox::closeEvent(QCloseEvent *event)
{
    // Compared with this, so a closing older window cannot clear the pointer to a newer one.
    if (AboutBox == this)
        AboutBox = nullptr;
    QDialog::closeEvent(event);
}

void ShowSplash()
{
    if (!AboutBox)
        AboutBox = new TAboutBox;
    AboutBox->ShowAsSplash();
}

void CloseSplash()
{
    if (AboutBox && AboutBox->IsSplash())
        AboutBox->close();
}

void ShowAboutModal(QWidget *parent)
{
    CloseSplash();
    // An existing window in the modal role is reused. A new one gets `parent`, and exec blocks
    // until it closes.
    if (!AboutBox)
        AboutBox = new TAboutBox(parent);
    AboutBox->exec();
}

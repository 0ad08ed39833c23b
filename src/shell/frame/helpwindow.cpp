/*
 * Serves the program's compiled-in help pages in a single help window, held in the HelpWindow
 * pointer. The Show functions create the window on demand, load the page, attach it to an active
 * modal dialog and bring it to the front. Its buttons drive the browser's history, and the
 * browser's history signals keep the Back and Forward buttons enabled in step. The window deletes
 * itself on close, and closeEvent clears the pointer, so the next request builds a new window.
 */
#include "helpwindow.h"

#include "shell/serviceresources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

QPointer<THelpWindow> HelpWindow;

namespace {

QUrl PageUrl(const QString &fileName)
{
    // Resources are registered first, so the qrc URL can be resolved.
    InitServiceResources();
    return QUrl(QStringLiteral("qrc:/help/") + fileName);
}

QPushButton *AddButton(QHBoxLayout *row, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Over a modal dialog the help window belongs to the dialog, so the dialog does not block it.
void FollowModalDialog(THelpWindow &help)
{
    const QWidget *modal = QApplication::activeModalWidget();
    // winId() forces the native window to be created, so windowHandle() is not null before the
    // first show.
    help.winId();
    // With no modal dialog the transient parent is cleared, so a link to an earlier, closed dialog
    // does not stay.
    help.windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
}

void ShowInHelpWindow(const QUrl &url)
{
    if (!HelpWindow)
        HelpWindow = new THelpWindow;
    HelpWindow->ShowPage(url);
    FollowModalDialog(*HelpWindow);
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}

} // namespace

QUrl HelpContentsUrl()
{
    return PageUrl(QStringLiteral("contents.html"));
}

QUrl HelpIndexUrl()
{
    return PageUrl(QStringLiteral("index.html"));
}

QUrl HelpContextUrl(int context)
{
    const QUrl page = PageUrl(QString::number(context) + QStringLiteral(".html"));
    // Example: context 12 gives "qrc:/help/12.html", whose path is checked as ":/help/12.html"; if
    // that page is missing, or the context is 0 or less, the contents page is used.
    if (context > 0 && QFile::exists(QLatin1Char(':') + page.path()))
        return page;
    return HelpContentsUrl();
}

THelpWindow::THelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    InitServiceResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Súgó"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);

    // The browser is created before CreateButtonRow, because the connections made there use it.
    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links outside the help pages go to the system's browser; links between help pages stay in
    // this window.
    m_browser->setOpenExternalLinks(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(CreateButtonRow());
    layout->addWidget(m_browser);
}

QHBoxLayout *THelpWindow::CreateButtonRow()
{
    auto *row = new QHBoxLayout;
    QPushButton *contents = AddButton(row, QStringLiteral("btnTartalom"),
                                      QStringLiteral("&Tartalom"));
    QPushButton *index = AddButton(row, QStringLiteral("btnTargymutato"),
                                   QStringLiteral("Tár&gymutató"));
    QPushButton *back = AddButton(row, QStringLiteral("btnVissza"), QStringLiteral("&Vissza"));
    QPushButton *forward = AddButton(row, QStringLiteral("btnElore"), QStringLiteral("&Előre"));
    row->addStretch();
    // Back and Forward start disabled; backwardAvailable and forwardAvailable enable them once
    // there is history.
    back->setEnabled(false);
    forward->setEnabled(false);

    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(HelpContentsUrl()); });
    connect(index, &QPushButton::clicked, this, [this] { ShowPage(HelpIndexUrl()); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    return row;
}

void THelpWindow::ShowPage(const QUrl &url)
{
    m_browser->setSource(url);
}

QUrl THelpWindow::CurrentPage() const
{
    return m_browser->source();
}

void THelpWindow::closeEvent(QCloseEvent *event)
{
    // Compared with this, so a closing older window cannot clear the pointer to a newer one.
    if (HelpWindow == this)
        HelpWindow = nullptr;
    QWidget::closeEvent(event);
}

void THelpWindow::keyPressEvent(QKeyEvent *event)
{
    // Only Escape without modifiers closes the window; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShowHelpContext(int context)
{
    ShowInHelpWindow(HelpContextUrl(context));
}

void ShowHelpContents()
{
    ShowInHelpWindow(HelpContentsUrl());
}

void ShowHelpIndex()
{
    ShowInHelpWindow(HelpIndexUrl());
}

void CloseHelp()
{
    if (HelpWindow)
        HelpWindow->close();
}

#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class QTextBrowser;

// The help pages compiled into the program: one page per help context, the contents page and
// the keyword index ("Tárgymutató").
QUrl HelpContentsUrl();
QUrl HelpIndexUrl();
// The page of `context`; the contents when the context has no page of its own (0 included).
QUrl HelpContextUrl(int context);

// The one help window ("Súgó"): shows a page and follows the links between the pages.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(QWidget *parent = nullptr);

    void ShowPage(const QUrl &url);
    QUrl CurrentPage() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QHBoxLayout *CreateButtonRow();

    QTextBrowser *m_browser;
};

// The help window while it is open; cleared when it closes.
extern QPointer<THelpWindow> HelpWindow;

void ShowHelpContext(int context);
void ShowHelpContents();
void ShowHelpIndex();
void CloseHelp();

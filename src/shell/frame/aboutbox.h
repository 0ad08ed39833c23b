#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

// The about window ("Névjegy"), also shown as the start-up splash. It stays on top and frees
// itself when closed.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // Created in the modal role: a dialog with a system menu.
    explicit TAboutBox(QWidget *parent = nullptr);

    // Frameless, stays on top, non-modal, painted before this returns.
    void ShowAsSplash();
    bool IsSplash() const { return m_splash; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Comments;
    bool m_splash = false;
};

// The about window while it exists; cleared when the window closes.
extern QPointer<TAboutBox> AboutBox;

// Creates AboutBox when needed and shows it as the splash.
void ShowSplash();
// Closes AboutBox when it is the splash; the about window in its modal role is left alone.
void CloseSplash();
// Closes a splash first, then shows the about window modally over `parent`.
void ShowAboutModal(QWidget *parent);

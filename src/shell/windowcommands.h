#pragma once

#include "database/context/messageservice.h"

#include <QPointer>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>

class QComboBox;
class QMdiSubWindow;
class QWidget;
class TfrmMain;

// What the main menu's commands do with the windows they open. A command picks one pattern
// and describes its window: how it is created from the open company's objects, its opening
// routine and the message of a failed opening. The windows of every layer above the shell
// register their commands this way (TMenuDispatch::SetCommand). As every window of the
// program, a window opened so clears its global when it closes.
//
//   child window   created once, opened again and brought to the front on every command;
//                  a failed opening closes it (message 81, the journal entry windows 143)
//   report window  one at a time, nothing when it is open; created with its year list
//                  filled, then its own routines; a failure leaves it open (message 41 or none)
//   modal window   created for one use; message 81 when its tables cannot be opened, a
//                  check after the opening may refuse it (message 173); a parameter dialog
//                  is read-only while another window is open

// The message numbers of failed openings.
namespace OpeningMessages {
// "Sikertelen állomány megnyitás!": a table of the window cannot be opened.
inline constexpr quint16 OpenFailed = 81;
// "A lista nem futtatható!": a list has no year or no tables to run on.
inline constexpr quint16 ListCannotRun = 41;
// The journal entry windows' failure: a table is locked by another user or damaged.
inline constexpr quint16 EntryTablesFailed = 143;
// "Az előző év zárása még nem történt meg!": the accounting opening needs a closed year.
inline constexpr quint16 PreviousYearNotClosed = 173;
} // namespace OpeningMessages

// A message shown after a failed opening; number 0 shows none.
struct TOpeningMessage
{
    quint16 Number = 0;
    TMessageIcon Icon = TMessageIcon::Warning;
};

template <class TWindow>
struct TChildWindow
{
    // Creates the window for the open company's objects; nullptr when they are missing, and
    // the command then does nothing.
    std::function<TWindow *()> Create = {};
    // The opening routine, run on every command; false when a table cannot be opened.
    std::function<bool(TWindow &)> Open = {};
    quint16 FailureMessage = OpeningMessages::OpenFailed;
    // The frame's title-bar buttons; Qt's default frame when empty.
    Qt::WindowFlags Frame = {};
};

template <class TWindow>
struct TReportWindow
{
    std::function<TWindow *()> Create = {};
    // The window's list of the years that have posted data; none when null.
    QComboBox *TWindow::*YearList = nullptr;
    // The window's own opening routines, run after the year list; none when empty.
    std::function<bool(TWindow &)> Open = {};
    TOpeningMessage Failure = {};
    Qt::WindowFlags Frame = {};
    // A list that cannot work without what its routines open closes when they fail, instead
    // of staying open with what it could show.
    bool CloseOnFailure = false;
};

template <class TDialog>
struct TModalWindow
{
    std::function<std::unique_ptr<TDialog>()> Create = {};
    std::function<bool(TDialog &)> Open = {};
    // A condition after a successful opening; none when empty.
    std::function<bool(TDialog &)> Check = {};
    quint16 CheckMessage = OpeningMessages::PreviousYearNotClosed;
};

// Closes a window of the client area with its frame; true when it closed.
bool CloseChildWindow(QWidget &window);

namespace WindowCommands {
// Wraps the window in a frame of the client area; the frame closes once the window is gone.
QMdiSubWindow *AddToClientArea(TfrmMain &main, QWidget &window, Qt::WindowFlags frame);
void BringToFront(QWidget &window);
// The open company's years with posted data; false when there is none.
bool FillYearList(TfrmMain &main, QComboBox &yearList);
// Logs the failed opening of the named window and shows its message.
void ReportFailure(const QString &windowName, TOpeningMessage message);
// Any window besides the main window and dialog: a child window that is not closing, or a
// dialog on the screen.
bool OtherWindowsOpen(TfrmMain &main, const QWidget &dialog);

template <class TDialog>
bool OpenForShowing(TDialog &dialog, const TModalWindow<TDialog> &how)
{
    if (!how.Open(dialog)) {
        ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed});
        return false;
    }
    if (how.Check && !how.Check(dialog)) {
        ReportFailure(dialog.objectName(), {how.CheckMessage});
        return false;
    }
    return true;
}
} // namespace WindowCommands

// window: the window's global, empty while it does not exist.
template <class TWindow>
void OpenChildWindow(TfrmMain &main, QPointer<TWindow> &window, const TChildWindow<TWindow> &how)
{
    if (!window) {
        window = how.Create();
        if (!window)
            return;
        WindowCommands::AddToClientArea(main, *window, how.Frame);
    }
    const QString name = window->objectName();
    if (how.Open(*window)) {
        WindowCommands::BringToFront(*window);
        return;
    }
    // A routine may have closed its window already; a closing window is never used again.
    if (window && CloseChildWindow(*window))
        window = nullptr;
    WindowCommands::ReportFailure(name, {how.FailureMessage});
}

template <class TWindow>
void OpenReportWindow(TfrmMain &main, QPointer<TWindow> &window, const TReportWindow<TWindow> &how)
{
    if (window)
        return;
    window = how.Create();
    if (!window)
        return;
    WindowCommands::AddToClientArea(main, *window, how.Frame);
    const QString name = window->objectName();
    const bool opened =
        (!how.YearList || WindowCommands::FillYearList(main, *((*window).*how.YearList)))
        && (!how.Open || how.Open(*window));
    if (!opened && how.CloseOnFailure && window && CloseChildWindow(*window))
        window = nullptr;
    // Shown once its routines have built it (widgets added later would stay hidden), with
    // what it could show, unless it was closed.
    if (window)
        WindowCommands::BringToFront(*window);
    if (!opened)
        WindowCommands::ReportFailure(name, how.Failure);
}

template <class TDialog>
void ShowModalWindow(const TModalWindow<TDialog> &how)
{
    const std::unique_ptr<TDialog> dialog = how.Create();
    if (dialog && WindowCommands::OpenForShowing(*dialog, how))
        dialog->exec();
}

// A dialog that changes parameters of the open company (TParamDialog) never changes data
// another window works with: it is read-only while any other window is open.
template <class TDialog>
void ShowParamDialog(TfrmMain &main, const TModalWindow<TDialog> &how)
{
    const std::unique_ptr<TDialog> dialog = how.Create();
    if (!dialog || !WindowCommands::OpenForShowing(*dialog, how))
        return;
    dialog->SetReadOnly(WindowCommands::OtherWindowsOpen(main, *dialog));
    dialog->exec();
}

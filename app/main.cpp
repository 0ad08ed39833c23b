/*
 * Starts Qt and its translation, then runs the program: the program context and default
 * parameters, a single-instance lock, a splash, a message-box message service, and a main window
 * with four command groups registered on it. After the event loop the window is deleted, the
 * service is unset and the context is finalized, and the loop's exit code is returned. A
 * std::exception that escapes the run is shown in a plain box and ends the process with
 * EXIT_FAILURE.
 */
#include "database/books/defaultparamset.h"
#include "database/context/messageservice.h"
#include "database/context/programcontext.h"
#include "journal/journalcommands.h"
#include "masterdata/masterdatacommands.h"
#include "reports/reportcommands.h"
#include "shell/frame/aboutbox.h"
#include "shell/mainwindow.h"
#include "shell/messageboxservice.h"
#include "shell/frame/qttranslation.h"
#include "shell/frame/singleinstance.h"
#include "tables/tablescommands.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <exception>

namespace {

// The message service is not there yet, or no longer: a box of its own.
void ShowPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kelvar Win32"), text, QMessageBox::Ok);
    // Plain text stops an exception's message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int RunProgram()
{
    InitProgramContext();
    InstallDefaultParamSet();
    const TSingleInstanceLock instance = AcquireSingleInstance(SingleInstanceLockPath());
    if (!instance.IsHeld()) {
        ShowPlainMessage(instance.AnotherInstanceRuns() ? QStringLiteral("Már fut a program")
                                                        : instance.Failure());
        FinalizeProgramContext();
        return EXIT_FAILURE;
    }
    ShowSplash();
    TMessageBoxService messageBoxes;
    SetMessageService(&messageBoxes);
    frmMain = new TfrmMain;
    RegisterMasterDataCommands(*frmMain);
    RegisterReportCommands(*frmMain);
    RegisterJournalCommands(*frmMain);
    RegisterTablesCommands(*frmMain);
    frmMain->show();
    const int result = QApplication::exec();
    // Windows closed in the loop's last turn go now, while the context they use still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete frmMain.data();
    // Unset while messageBoxes, a local, still exists and before the context is finalized.
    SetMessageService(nullptr);
    FinalizeProgramContext();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallQtTranslation();
    try {
        return RunProgram();
    } catch (const std::exception &error) {
        ShowPlainMessage(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}

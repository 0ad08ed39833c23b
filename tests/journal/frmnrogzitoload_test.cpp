/*
 * Tests loading a hand-over text file into the monthly entry window while drawer 6 is selected. A
 * load can start from the window's new button or from the main tool bar's button. SetUp opens
 * every period, opens the window from "MenuItem21" and selects the sixth drawer. A 10 ms timer
 * watches for the modal error list, keeps its caption and text, and closes it so the blocked click
 * can return. AnswerLoadWindow must run before each click: it hooks LoadDialogShown so that the
 * load window first gets a missing file name and then the real one.
 */
#include "handoverfile.h"
#include "journalmainwindow.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "journal/textload/frmbetolt.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/journalcommands.h"
#include "shell/mainwindow.h"
#include "controls/tmdbgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace HandOver;

// The monthly entry window of a fresh company, in drawer 6.
class EntryWindowLoadTest : public HandOverBook
{
protected:
    void SetUp() override
    {
        HandOverBook::SetUp();
        QFile::remove(Kini->FileName());
        OpenEveryPeriod();
        main = ShowJournalMainWindow(dir);
        main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
        window = frmNRogzito;
        ASSERT_TRUE(window);
        // Qt emits activated only on user interaction, so the test emits it itself to run the
        // window's drawer handler.
        window->cbxPBFiok->setCurrentIndex(5);
        emit window->cbxPBFiok->activated(5);
        // The modal error list is read and closed as soon as it shows.
        QObject::connect(&closer, &QTimer::timeout, &closer, [this] {
            // The error list is modal and blocks inside the click, so only a timer can read it;
            // the object name check leaves other modal windows alone.
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == u"frmRogzHibaModal") {
                errorCaption = modal->windowTitle();
                errorLines = modal->findChild<QPlainTextEdit *>()->toPlainText();
                modal->close();
            }
        });
        closer.start(10);
    }

    void TearDown() override
    {
        // Stopped first, so the poller does not run during teardown.
        closer.stop();
        if (window)
            window->close();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        // PeriodOpen is global, so it is zeroed to keep the next test from starting with periods
        // open.
        Param->PeriodOpen.fill(0);
        HandOverBook::TearDown();
    }

    QString WriteFile(const QByteArray &content)
    {
        const QString path = root.filePath(QStringLiteral("feladas.txt"));
        QFile file(path);
        // Truncate removes anything an earlier write left in the file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    // Fills the load window when it shows: the file name, then "&Betöltés".
    void AnswerLoadWindow(const QString &path, bool addPartners = false)
    {
        // The old connection is dropped so that each load window gets answered once, by the latest
        // path.
        QObject::disconnect(loadConnection);
        // path and addPartners are captured by value because the slot fires after AnswerLoadWindow
        // has returned. The steps are queued with a zero timer so they run inside the load
        // window's modal loop once it is showing.
        loadConnection = QObject::connect(window, &TfrmNRogzito::LoadDialogShown, window, [=, this](QDialog &dialog) {
            auto &load = static_cast<TfrmBetolt &>(dialog);
            QTimer::singleShot(0, &load, [&load, path, addPartners, this] {
                // The first try uses a name that does not exist, so the test can record whether
                // the window stays open after it. The tests expect message 134 for this try.
                load.edFNev->setText(path + QStringLiteral(".hiányzik"));
                load.bbtnBetoltes->click();
                missingFileKeptOpen = load.isVisible();
                load.edFNev->setText(path);
                load.chbPartFelv->setChecked(addPartners);
                load.bbtnBetoltes->click();
            });
        });
    }

    int GridRows() const { return window->dbgridSeged->model()->rowCount(); }

    std::unique_ptr<TfrmMain> main;
    // QPointer becomes null if the window is deleted, which TearDown relies on.
    QPointer<TfrmNRogzito> window;
    QTimer closer;
    QMetaObject::Connection loadConnection;
    QString errorCaption;
    QString errorLines;
    bool missingFileKeptOpen = false;
};

// A default cash line; only the partner and reference change.
TLine Cash(const QString &partner = QString(), const QString &reference = QString())
{
    TLine line;
    line.Partner = partner;
    line.Reference = reference;
    return line;
}

} // namespace

// The new button of drawer 6 opens the load window; a missing file gives 134 and the window
// stays; a clean file shows its rows in the grid.
TEST_F(EntryWindowLoadTest, TheNewButtonLoadsAFileIntoTheGrid)
{
    ASSERT_TRUE(window->bbtnBovit->isEnabled());
    AnswerLoadWindow(WriteFile(File({Cash(), Cash(), Cash()})));
    window->bbtnBovit->click();
    // Even after the missing-file try, the three lines of the real file reach both the grid and
    // input table A, and no error list appears.
    EXPECT_TRUE(missingFileKeptOpen);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{134});
    EXPECT_EQ(GridRows(), 3);
    EXPECT_TRUE(errorCaption.isEmpty());
    EXPECT_EQ(RowCount(InputName(u'A')), 3);
}

// The main tool bar's button loads too; a refused file is listed modally and writes nothing.
TEST_F(EntryWindowLoadTest, ARefusedFileIsListedAndNothingIsWritten)
{
    QToolButton *button = main->ToolButton(QStringLiteral("spbtnBetoltFromTxt"));
    ASSERT_TRUE(button->isVisibleTo(main.get()));
    AnswerLoadWindow(WriteFile(File({Cash(), Cash(QStringLiteral("Béta Bt."), QStringLiteral("SZ-1"))})));
    button->click();
    EXPECT_EQ(errorCaption, QStringLiteral("Betöltési hibák"));
    EXPECT_EQ(errorLines, QStringLiteral("A partner nem található a törzsben a(z)2. sorban"));
    EXPECT_EQ(GridRows(), 0);
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{134});
}

// A short line: the list, then "Sikertelen betöltés!".
TEST_F(EntryWindowLoadTest, ABadFileEndsInSikertelenBetoltes)
{
    TLine shortLine;
    // Text cuts the normally 190-character line to 100 characters, which gives the short line.
    shortLine.Length = 100;
    AnswerLoadWindow(WriteFile(File({Cash(), shortLine})));
    window->bbtnBovit->click();
    EXPECT_EQ(errorLines, QStringLiteral("Rövid sor a(z)2. sorban\nHibás feladási fájl!"));
    ASSERT_FALSE(messages.Entries().isEmpty());
    EXPECT_EQ(messages.Entries().last().text, QStringLiteral("Sikertelen betöltés!"));
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
}

/*
 * Tests ShowPdfFile in its three modes: it loads the file into a modal viewer window, it reports a
 * file the viewer cannot load with a warning and no window, it leaves an already existing window
 * alone, and with Kini->Kulso set to 1 it hands the file's URL to the opener. The recording
 * message service and opener capture what ShowPdfFile reports or opens, so no real dialog or
 * desktop viewer appears. Because the window runs its own modal loop, the checks on it run from a
 * zero-delay timer that fires inside that loop.
 */
#include "support/recorders/recordingmessageservice.h"
#include "support/recorders/recordingopener.h"

#include "database/context/kini.h"
#include "database/context/programcontext.h"
#include "output/windows/pdfview.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class ShowPdfFileTest : public ::testing::Test
{
protected:
    // Each test gets its own program context, initialised before it and finalised after it, so a
    // setting such as Kini->Kulso does not carry over.
    void SetUp() override { InitProgramContext(); }
    void TearDown() override { FinalizeProgramContext(); }

    // A two-page PDF, in a folder whose name needs quoting on a command line.
    QString WritePdf()
    {
        // The name mixes spaces, an accented letter, an ampersand and quotes.
        const QString fileName = dir.filePath(QStringLiteral("lista ő & 'x'.pdf"));
        QPdfWriter writer(fileName);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Főkönyvi kivonat"));
        // The second page makes the page count of 2 that the modal-window test expects.
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Lista vége"));
        // The painter is destroyed before the writer when the function returns, which ends
        // painting and completes the file before the caller uses the name.
        return fileName;
    }

    QString WriteText(const QString &name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is not a PDF, so loading fails even though the name ends in .pdf.
        file.write("nem PDF");
        return file.fileName();
    }

    QTemporaryDir dir;
    RecordingMessageService messages;
    RecordingOpener opener;
};

TEST_F(ShowPdfFileTest, InsideTheProgramTheViewerWindowShowsTheFileModally)
{
    const QString fileName = WritePdf();
    bool checked = false;
    // ShowPdfFile blocks in the window's modal loop, so this callback runs inside it; closing the
    // window ends the loop and lets ShowPdfFile return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmPdfView);
        EXPECT_TRUE(frmPdfView->isVisible() && frmPdfView->isModal());
        EXPECT_EQ(frmPdfView->windowTitle(), "PDF megtekintése " + fileName);
        EXPECT_EQ(frmPdfView->Document()->pageCount(), 2);
        const QRect screen = frmPdfView->screen()->geometry();
        // The frame spans the full screen width and the screen height less 30 pixels.
        EXPECT_EQ(frmPdfView->frameGeometry(), QRect(screen.topLeft(), QSize(screen.width(), screen.height() - 30)));
        checked = true;
        frmPdfView->close();
    });

    EXPECT_TRUE(ShowPdfFile(fileName));

    EXPECT_TRUE(checked);
    // The window frees itself on close, so the guarded pointer frmPdfView is null afterwards.
    EXPECT_TRUE(frmPdfView.isNull());
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(ShowPdfFileTest, AFileTheViewerCannotLoadIsReportedWithoutAWindow)
{
    // Two failing cases: a text file named .pdf and a file that does not exist.
    for (const QString &fileName : {WriteText("lista.pdf"), dir.filePath("hianyzik.pdf")}) {
        messages.Clear();
        QTimer guard;
        // The repeating zero-interval timer closes any modal widget that shows up, so a stray
        // dialog cannot hang the test.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(0);

        EXPECT_FALSE(ShowPdfFile(fileName));

        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Warning);
        EXPECT_EQ(messages.Entries()[0].text, "Az Acrobat Reader nem indítható!");
        EXPECT_TRUE(frmPdfView.isNull());
    }
}

TEST_F(ShowPdfFileTest, AnOpenViewerWindowIsLeftAsItIs)
{
    // With a window already present, ShowPdfFile returns true but neither shows it nor loads the
    // file into it.
    frmPdfView = new TfrmPdfView;
    EXPECT_TRUE(ShowPdfFile(WritePdf()));
    EXPECT_FALSE(frmPdfView->isVisible());
    EXPECT_EQ(frmPdfView->Document()->pageCount(), 0);
    EXPECT_TRUE(messages.Entries().isEmpty());
    // The test created the window, so it deletes it itself.
    delete frmPdfView;
}

TEST_F(ShowPdfFileTest, AnExternalReaderIsTheDesktopsViewerOpenedWithTheFilesUrl)
{
    Kini->Kulso = 1;
    const QString fileName = WritePdf();
    // Both answers of the opener are tried: true for a started viewer and false for a failed
    // start.
    for (bool started : {true, false}) {
        messages.Clear();
        opener.opened.clear();
        opener.answer = started;

        EXPECT_EQ(ShowPdfFile(fileName), started);

        EXPECT_EQ(opener.opened, QList<QUrl>({QUrl::fromLocalFile(fileName)}));
        // The round trip from URL back to a local path must give the same name despite its special
        // characters.
        EXPECT_EQ(opener.opened[0].toLocalFile(), fileName);
        EXPECT_TRUE(frmPdfView.isNull());
        if (started) {
            EXPECT_TRUE(messages.Entries().isEmpty());
        } else {
            ASSERT_EQ(messages.Entries().size(), 1);
            EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Information);
            EXPECT_EQ(messages.Entries()[0].text, "Az Acrobat Reader valószínűleg hiányzik vagy hibás!");
        }
    }
}

} // namespace

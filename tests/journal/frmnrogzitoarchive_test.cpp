/*
 * Tests the maintenance window that the "Archvadatokkarbantartsa1" menu action opens on a year
 * holding three posted cash entries. The tests cover searching on the document number, correcting
 * a number and its note, and deleting an entry with a deletion note. SetUp posts the entries,
 * shows the main window and triggers the action, then takes the window from the global
 * frmNRogzitoKarb. TearDown closes that window and destroys the main window, and it flushes
 * deferred deletions before the base fixture tears down.
 */
#include "archivefixture.h"
#include "journalmainwindow.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/archive/frmtorolnotes.h"
#include "journal/journalcommands.h"
#include "output/lists/listak.h"
#include "controls/tlinklabel.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The maintenance window as the menu opens it on a year with posted entries.
class ArchiveWindowTest : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // The tests rely on this order: the window opens on BIZ-1, and a search for "biz" meets
        // ABC between the two hits.
        for (const char *docNumber : {"BIZ-1", "ABC", "biz-2"})
            Post(CashEntry(QString::fromLatin1(docNumber)));
        // Removes the file Kini names, so settings saved by an earlier run cannot change what the
        // window shows.
        QFile::remove(Kini->FileName());
        main = ShowJournalMainWindow(dir);
        main->Listak = std::make_unique<TListak>(dir);
        QAction *action = main->MenuItem(QStringLiteral("Archvadatokkarbantartsa1"));
        ASSERT_TRUE(action);
        action->trigger();
        // The action leaves the opened window only in the global; if the ASSERT fails, googletest
        // skips the test body.
        window = frmNRogzitoKarb;
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        // Checked because SetUp may have stopped before the window was opened.
        if (frmNRogzitoKarb)
            frmNRogzitoKarb->close();
        main.reset();
        // Widgets queued with deleteLater are destroyed here, so none of them is still pending
        // when the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        ArchiveFixture::TearDown();
    }

    QString ShownDocNumber() const { return window->ArchiveFields.DocNumber->text(); }

    std::unique_ptr<TfrmMain> main;
    TfrmNRogzito *window = nullptr;
};

} // namespace

// "biz" matches BIZ-1 and biz-2, so the match ignores case, and it skips ABC. After the first hit
// the tooltip reads "Tovább keresés". A third click finds nothing more: it gives message 142,
// leaves biz-2 shown and sets the tooltip back to "Keresés". Only ABC contains "a", so the new
// text finds it.
TEST_F(ArchiveWindowTest, SearchingBizOnTheDocumentNumberWalksTheHits)
{
    EXPECT_TRUE(window->labeltnaplo->isEnabled());
    window->cbxFindField->setCurrentIndex(window->cbxFindField->findText(QStringLiteral("Biz. szám")));
    window->edFindTxt->setText(QStringLiteral("biz"));
    window->spbtnFind->click();
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("BIZ-1"));
    EXPECT_EQ(window->spbtnFind->toolTip(), QStringLiteral("Tovább keresés"));
    window->spbtnFind->click();
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("biz-2"));
    window->spbtnFind->click();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{142});
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("biz-2"));
    EXPECT_EQ(window->spbtnFind->toolTip(), QStringLiteral("Keresés"));
    window->edFindTxt->setText(QStringLiteral("a"));
    window->spbtnFind->click();
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("ABC"));
}

// Módosít, a new document number, Tárol: the posted rows carry it.
TEST_F(ArchiveWindowTest, ACorrectedDocumentNumberIsStored)
{
    ASSERT_EQ(ShownDocNumber(), QStringLiteral("BIZ-1"));
    window->bbtnKarbModosit->click();
    // In edit mode the document number is open to editing while the description stays locked.
    ASSERT_TRUE(window->ArchiveFields.DocNumber->isEnabled());
    EXPECT_FALSE(window->ArchiveFields.Description->isEnabled());
    window->ArchiveFields.DocNumber->setText(QStringLiteral("BIZ-11"));
    window->ArchiveFields.Note->setText(QStringLiteral("javítva"));
    window->bbtnKarbTarol->click();
    EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse);
    EXPECT_TRUE(messages.Entries().isEmpty());
    // Column reads the field from every row in order, so only the first row carries the new
    // number.
    EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"BIZ-11", "ABC", "biz-2"}));
    // The note lands in AR12 of the edited row only; the other rows stay empty.
    EXPECT_EQ(Column(Arc, QStringLiteral("AR12")), QStringList({"javítva", "", ""}));
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("BIZ-11"));
}

// Töröl: the note, Yes, the voucher is gone and logged; the screen shows the next row.
TEST_F(ArchiveWindowTest, DeletingAPostedEntryAsksItsNoteAndLogsIt)
{
    ASSERT_TRUE(window->btntorol2->isEnabled());
    // This answers Yes to the confirmation that follows the notes window.
    messages.QueueAnswers({true});
    // click() blocks in the notes window's modal loop, so a zero timer is needed to fill it and
    // press Rendben from inside that loop.
    QTimer::singleShot(0, [] {
        frmTorolNotes->Edit1->setText(QStringLiteral("Kétszer rögzítve"));
        frmTorolNotes->RendbenBtn->click();
    });
    window->btntorol2->click();
    // Exactly two messages are recorded, 14 and then 0; the last carries the success text.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({14, 0}));
    EXPECT_EQ(messages.Entries().last().text, QStringLiteral("A törlés sikeres!"));
    EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"ABC", "biz-2"}));
    EXPECT_EQ(Column(QStringLiteral("NNAPLO"), QStringLiteral("DELNOTES")), QStringList({"Kétszer rögzítve"}));
    EXPECT_EQ(ShownDocNumber(), QStringLiteral("ABC"));

    messages.Clear();
    // Pressing Megsem in the notes window records no message and leaves both rows in place, so the
    // notes window comes before any confirmation.
    QTimer::singleShot(0, [] { frmTorolNotes->MegsemBtn->click(); });
    window->btntorol2->click();
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(RowCount(Sav), 2);
}

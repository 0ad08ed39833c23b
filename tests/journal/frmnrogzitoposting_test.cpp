#include "journalfixture.h"

#include "database/kini.h"
#include "database/kozoswintools.h"
#include "database/programcontext.h"
#include "database/vezerlo.h"
#include "journal/frmellossz.h"
#include "journal/frmnrogzito.h"
#include "journal/frmrogzhiba.h"
#include "journal/journalcommands.h"
#include "shell/mainwindow.h"
#include "shell/tnumedit.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

// The monthly window opened from the menu, posting drawer 1 with a check of the test's own.
class EntryWindowPostingTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        AddColumn(QStringLiteral("381"));
        AddColumn(QStringLiteral("911"), true);
        TTable til;
        ASSERT_TRUE(db->OpenVezerloTable(til, Year));
        TVezerlo rec;
        rec.PeriodFlags.fill(1);
        ASSERT_EQ(db->WriteVezerlo(til, rec), 0);
        db->CloseVezerloTable(til);
        main = std::make_unique<TfrmMain>();
        main->OnFirstActivation = nullptr;
        main->ZKDB = std::make_unique<TZKDB>(dir);
        main->Stat.Db = main->ZKDB.get();
        RegisterJournalCommands(*main);
        CegNyitva = true;
        Param->Rights.Fill(true);
        Param->Bizonylat = 0;
        Param->EllenorzoErtek = 0;
        KozosWinTools->EnableMenus(true);
        main->show();
    }
    void TearDown() override
    {
        if (frmNRogzito)
            frmNRogzito->close();
        RogzHiba::Close();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        JournalFixture::TearDown();
    }

    TfrmNRogzito *Open()
    {
        main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
        return frmNRogzito;
    }

    std::unique_ptr<TfrmMain> main;
};

TEST_F(EntryWindowPostingTest, PostingWaitsForTheRowCheckAndCountsThePostedEntriesAtClose)
{
    AddCashRow(1, QStringLiteral("03"));
    AddCashRow(1, QStringLiteral("04"));
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->bbtnKonyvel->isEnabled()) << "the window checks every row as storing does";
    window->SetPostingRowChecks({}, {});
    EXPECT_FALSE(window->bbtnKonyvel->isEnabled());
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
    EXPECT_TRUE(window->bbtnKonyvel->isEnabled());
    window->bbtnKonyvel->click();
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_EQ(window->PostedEntries(), 2);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->bbtnKonyvel->isEnabled());

    const QString visits = TZKDB::YearTableName(Year, QStringLiteral("STA"));
    window->close();
    TTable table;
    ASSERT_TRUE(db->OpenTable(visits, QString(), table));
    table.Last();
    EXPECT_EQ(table.FieldByName(QStringLiteral("SRec"))->AsInteger(), 2);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Mkod"))->AsInteger(), 1);
}

TEST_F(EntryWindowPostingTest, ARefusedRowShowsItsLinesInTheErrorWindow)
{
    AddCashRow(1, QStringLiteral("03"));
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{QStringLiteral("Hibás hónap")}; }, {});
    window->bbtnKonyvelClick();
    ASSERT_TRUE(frmRogzHiba);
    EXPECT_EQ(frmRogzHiba->windowTitle(), QStringLiteral("Rögzitési hibák"));
    EXPECT_EQ(frmRogzHiba->Lines(), QStringList{QStringLiteral("Hibás hónap")});
    EXPECT_EQ(RowCount(InputName(u'A')), 1);
}

TEST_F(EntryWindowPostingTest, AControlTotalThatDiffersPostsNothing)
{
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 1000);
    Param->EllenorzoErtek = 1;
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
    double shown = -1;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmEllOssz *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        shown = dialog->nedOssz->Value();
        dialog->nedEllOssz->SetValue(1000.01);
        dialog->bbtnEll->click();
    });
    window->bbtnKonyvelClick();
    EXPECT_EQ(shown, 1000);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{120});
    EXPECT_EQ(RowCount(InputName(u'A')), 1);
}

} // namespace

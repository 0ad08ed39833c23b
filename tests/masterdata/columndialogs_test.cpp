#include "chartfixture.h"
#include "support/dialogs/modalscript.h"

#include "database/context/kozoswintools.h"
#include "masterdata/autocodes/frmnakk.h"
#include "masterdata/autocodes/frmnakkgrid.h"
#include "masterdata/chart/frmnfoto.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "masterdata/masterdatacommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "controls/tchedit.h"
#include "controls/tnumedit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace {

class ColumnDialogTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        Param->Rights.Fill(true);
    }
    void TearDown() override
    {
        dialog.reset();
        db->CloseNapTable(nap);
        ChartFixture::TearDown();
    }

    void Open(TEditMode mode, const QString &code = {})
    {
        if (!code.isEmpty()) {
            ASSERT_TRUE(nap.FindKey({code}));
        }
        dialog = std::make_unique<TfrmNFoTo>(*db);
        dialog->SetTable(&nap);
        dialog->SetTag(int(mode));
        ASSERT_TRUE(dialog->OpenTables());
        ShowActive(*dialog);
    }
    template <class T>
    T *Child(const char *name) const
    {
        return dialog->findChild<T *>(name);
    }
    // Moves the focus as the user does and lets the check run.
    void Focus(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    }

    TTable nap;
    std::unique_ptr<TfrmNFoTo> dialog;
};

TEST_F(ColumnDialogTest, NewSubColumnTakesItsMainColumnsSettings)
{
    Open(TEditMode::New);
    EXPECT_EQ(QApplication::focusWidget(), Child<TChEdit>("chedOszlop"));
    Child<TChEdit>("chedOszlop")->setText("381");
    Focus(Child<QLineEdit>("edMegnevHu"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({157}));
    NapRules::TInput input = dialog->Input();
    EXPECT_TRUE(input.Bookable);
    EXPECT_FALSE(input.Credit);
    EXPECT_TRUE(input.VatContent);
    EXPECT_EQ(input.VatMainColumn, "46");
    EXPECT_TRUE(Child<TChEdit>("chedAfaFooszlop")->isEnabled());

    input.NameHu = "Házipénztár";
    dialog->SetInput(input);
    messages.Clear();
    dialog->bbtnTarolClick();
    // The VAT main column 46 is a credit column: a warning that does not stop the store.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({163}));
    EXPECT_EQ(StoredColumn("381").N22, "46");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ColumnDialogTest, TwoDigitCodeInheritsNothingAndATakenCodeIsRefused)
{
    const struct
    {
        QString code;
        QList<quint16> messages;
    } cases[] = {{"39", {}}, {"46", {160}}, {"0", {158}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        messages.Clear();
        Open(TEditMode::New);
        Child<TChEdit>("chedOszlop")->setText(c.code);
        Focus(Child<QLineEdit>("edMegnevHu"));
        EXPECT_EQ(messages.Numbers(), c.messages);
        EXPECT_FALSE(dialog->Input().Bookable);
        EXPECT_EQ(QApplication::focusWidget() == Child<TChEdit>("chedOszlop"), !c.messages.isEmpty());
    }
}

TEST_F(ColumnDialogTest, PasteOfAnythingButDigitsIsRefused)
{
    Open(TEditMode::New);
    auto *code = Child<TChEdit>("chedOszlop");
    code->clear();
    QApplication::clipboard()->setText("3a");
    code->paste();
    EXPECT_EQ(code->text(), "");
    QApplication::clipboard()->setText("38");
    code->paste();
    EXPECT_EQ(code->text(), "38");
}

TEST_F(ColumnDialogTest, UsedColumnFixesItsCodeAndSide)
{
    PeerEdit(NapName(), "911", "Hasznalt", "1");
    nap.Refresh();
    Open(TEditMode::Modify, "911");
    for (const char *name : {"chedOszlop", "chbKonyvelheto", "chbTartozik", "chbKovetel"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled());
    }
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>("edMegnevHu"));
}

TEST_F(ColumnDialogTest, ColumnUsedByAnotherProcessMeanwhileRefusesARecode)
{
    Open(TEditMode::Modify, "455");
    PeerEdit(NapName(), "455", "Hasznalt", "1");
    NapRules::TInput input = dialog->Input();
    input.Code = "456";
    dialog->SetInput(input);
    dialog->bbtnTarolClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Input().Code, "456");
    EXPECT_EQ(StoredColumn("455").N04, "455");
    EXPECT_EQ(StoredColumn("456").N04, "");
}

TEST_F(ColumnDialogTest, VatPercentLeftMustBeInTheList)
{
    Open(TEditMode::Modify, "466");
    auto *percent = Child<TNumEdit>("nedAfaSzaz");
    ASSERT_TRUE(percent->isEnabled());
    Focus(percent);
    percent->SetValue(18);
    Focus(Child<QPushButton>("bbtnTarol"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({55}));
    EXPECT_EQ(QApplication::focusWidget(), percent);
    messages.Clear();
    percent->SetValue(26.996);
    dialog->bbtnTarolClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({}));
    EXPECT_EQ(StoredColumn("466").AFAKEY, rate27);
}

TEST_F(ColumnDialogTest, EmptyVatListMeansNoVatColumn)
{
    TTable afa;
    ASSERT_TRUE(db->OpenAfaTable(afa, Year));
    afa.EmptyTable();
    db->CloseAfaTable(afa);
    Open(TEditMode::Modify, "466");
    EXPECT_FALSE(Child<QCheckBox>("chbAFAOszlope")->isEnabled());
    EXPECT_FALSE(dialog->Input().VatColumn);
    EXPECT_FALSE(Child<TNumEdit>("nedAfaSzaz")->isEnabled());
}

TEST_F(ColumnDialogTest, VatRatesNeedTheirRightAndAUsedRateStays)
{
    Open(TEditMode::New);
    Param->Rights[323] = false;
    dialog->UpdateVatPopup();
    for (QAction *item : dialog->VatPopup()->actions())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    Param->Rights[323] = true;
    ASSERT_TRUE(db->SetAfaUsed(dialog->VatList(), rate27, 27));
    dialog->RefreshTick();
    ASSERT_TRUE(db->FindAfa(dialog->VatList(), rate27, 27));
    dialog->UpdateVatPopup();
    EXPECT_FALSE(dialog->VatPopup()->actions().at(0)->isEnabled());
    dialog->VatDeleteClicked();
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).number, 1);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Information);
    EXPECT_EQ(dialog->VatList().RecordCount(), 2);
}

class CodeDialogTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        ASSERT_TRUE(db->OpenAkkTable(akk, Year));
        Param->Rights.Fill(true);
    }
    void TearDown() override
    {
        dialog.reset();
        db->CloseAkkTable(akk);
        ChartFixture::TearDown();
    }

    void Open(TEditMode mode)
    {
        dialog = std::make_unique<TfrmNAkk>(*db);
        dialog->SetTable(&akk);
        dialog->SetTag(int(mode));
        ASSERT_TRUE(dialog->OpenNapTable());
        ShowActive(*dialog);
    }
    QLineEdit *Field(const char *name) const { return dialog->findChild<QLineEdit *>(name); }
    void Focus(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    }

    TTable akk;
    std::unique_ptr<TfrmNAkk> dialog;
};

TEST_F(CodeDialogTest, DebitColumnTypedIntoTheCreditFieldIsUnknown)
{
    Open(TEditMode::New);
    EXPECT_EQ(QApplication::focusWidget(), Field("edAkkID"));
    Field("edAkkID")->setText("K1");
    Focus(Field("chedAkkTartOszl"));
    QTest::keyClicks(Field("chedAkkTartOszl"), "454");
    Focus(Field("chedAkkKovOszl"));
    EXPECT_EQ(dialog->ColumnList().Filter(), "N10 = 'I'");
    QTest::keyClicks(Field("chedAkkKovOszl"), "455");
    Focus(Field("edAkkMegnev"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({161}));
    EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkKovOszl"));
    // Leaving it again checks it again, against the credit list still.
    Focus(Field("chedAkkTartOszl"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({161, 161}));
    EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkKovOszl"));
    EXPECT_EQ(dialog->ColumnList().Filter(), "N10 = 'I'");
    messages.Clear();
    Field("chedAkkKovOszl")->setText("911");
    dialog->bbtnTarolClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({}));
    EXPECT_TRUE(db->AkkRowExists(akk, "K1"));
}

TEST_F(CodeDialogTest, EnterAfterAPrefixTakesTheHighlightedColumn)
{
    Open(TEditMode::New);
    Field("edAkkID")->setText("K2");
    Focus(Field("chedAkkTartOszl"));
    QTest::keyClicks(Field("chedAkkTartOszl"), "45");
    EXPECT_EQ(dialog->Column().N04, "454");
    QTest::keyClick(Field("chedAkkTartOszl"), Qt::Key_Down);
    QTest::keyClick(Field("chedAkkTartOszl"), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(Field("chedAkkTartOszl")->text(), "455");
    EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkKovOszl"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(CodeDialogTest, PrefixPastTheLastColumnStaysOnTheLastOne)
{
    Open(TEditMode::New);
    Field("edAkkID")->setText("K4");
    Focus(Field("chedAkkTartOszl"));
    QTest::keyClicks(Field("chedAkkTartOszl"), "99");
    EXPECT_EQ(dialog->Column().N04, "455");
    EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkTartOszl"));
    EXPECT_TRUE(dialog->findChild<QPushButton *>("bbtnTarol")->isEnabled());
}

TEST_F(CodeDialogTest, MainColumnCannotBeTakenNorDragged)
{
    Open(TEditMode::New);
    Field("edAkkID")->setText("K3");
    Focus(Field("chedAkkKovOszl"));
    QTest::keyClicks(Field("chedAkkKovOszl"), "46");
    ASSERT_EQ(dialog->Column().N04, "46");
    EXPECT_FALSE(dialog->DropColumn(Field("chedAkkKovOszl"), dialog->findChild<QWidget *>("dbFoToGrid")));
    Focus(Field("edAkkMegj"));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({165}));

    Focus(Field("chedAkkKovOszl"));
    QTest::keyClicks(Field("chedAkkKovOszl"), "9");
    ASSERT_EQ(dialog->Column().N04, "911");
    EXPECT_FALSE(dialog->DropColumn(Field("chedAkkTartOszl"), dialog->findChild<QWidget *>("dbFoToGrid")));
    EXPECT_TRUE(dialog->DropColumn(Field("chedAkkKovOszl"), dialog->findChild<QWidget *>("dbFoToGrid")));
    EXPECT_EQ(Field("chedAkkKovOszl")->text(), "911");
}

TEST_F(CodeDialogTest, ThreeEmptyFieldsGiveOneBoxOfThreeLines)
{
    Open(TEditMode::New);
    dialog->bbtnTarolClick();
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).text.count('\r'), 2);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), Field("edAkkID"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CodeDialogTest, CodeStoredByAnotherProcessMeanwhileKeepsTheDialogOpen)
{
    Open(TEditMode::New);
    dialog->SetInput({"K9", "454", "911", "Szállító", ""});
    ASSERT_EQ(RunTablePeer({"append", dir, AkkName(), "AKK02", "K9"}), 0);
    dialog->bbtnTarolClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({73}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Input().Debit, "454");
    dialog->SetInput({"K10", "454", "911", "Szállító", ""});
    messages.Clear();
    dialog->bbtnTarolClick();
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(db->AkkRowExists(akk, "K10"));
}

// Both windows from the menu of the open company; the chart opens at the top-left corner.
TEST_F(CodeDialogTest, MenuOpensTheChartAndTheCodes)
{
    auto window = std::make_unique<TfrmMain>();
    window->OnFirstActivation = nullptr;
    window->ZKDB = std::make_unique<TZKDB>(dir);
    RegisterMasterDataCommands(*window);
    CegNyitva = true;
    KozosWinTools->EnableMenus(true);
    window->show();
    window->MenuItem("Automatakontrkdok1")->trigger();
    ASSERT_TRUE(window->MenuItem("Szmlatkr1")->isEnabled());
    window->MenuItem("Szmlatkr1")->trigger();
    ASSERT_TRUE(frmNFoToGrid && frmNAkkGrid);
    EXPECT_EQ(frmNFoToGrid->parentWidget()->pos(), QPoint(0, 0));
    for (const QWidget *grid : {static_cast<QWidget *>(frmNFoToGrid), static_cast<QWidget *>(frmNAkkGrid)}) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/%1.html").arg(grid->property("helpContext").toInt())))
            << grid->objectName().toStdString();
    }
    EXPECT_EQ(frmNFoToGrid->Record().N04, "38");
    EXPECT_TRUE(frmNFoToGrid->SilverSelection() == false);
    ASSERT_TRUE(frmNFoToGrid->Table().FindKey({QStringLiteral("46")}));
    QApplication::processEvents();
    EXPECT_TRUE(frmNFoToGrid->SilverSelection());
    auto *list = frmNAkkGrid->findChild<QPushButton *>("bbtnListaz");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEnabled());
    frmNFoToGrid->close();
    frmNAkkGrid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

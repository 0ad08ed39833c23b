#include "chartfixture.h"
#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include "database/books/defaultparamset.h"
#include "database/context/kozoswintools.h"
#include "database/records/akkadat.h"
#include "masterdata/autocodes/frmnakk.h"
#include "masterdata/autocodes/frmnakkgrid.h"
#include "masterdata/chart/frmnfoto.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "masterdata/masterdatacommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace {

// A year opened from the shipped parameter set "Alap", its chart in the column grid.
class ShippedChartTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        ASSERT_TRUE(InstallDefaultParamSet());
        db->ParamSetName = QStringLiteral("Alap");
        ASSERT_TRUE(db->ImportParamSet(Year)) << db->CreateLog.join('\n').toStdString();
        Param->Rights.Fill(true);
    }
    void TearDown() override
    {
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataFixture::TearDown();
    }

    // Every column as stored, field for field, and the codes of the columns whose VAT main
    // column is of the other side.
    QStringList Columns(QStringList *otherSide = nullptr)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        QStringList rows;
        std::map<QString, TFokSzamAdat> columns;
        for (nap.First(); !nap.Eof(); nap.Next()) {
            QStringList fields;
            for (int field = 0; field < nap.FieldCount(); ++field)
                fields << nap.Fields(field)->FieldName() + '=' + nap.Fields(field)->AsString();
            rows << fields.join(QStringLiteral(" | "));
            TFokSzamAdat column;
            db->ReadNapRow(nap, column);
            columns[column.N04] = column;
        }
        db->CloseNapTable(nap);
        for (const auto &[code, column] : columns) {
            const auto vatMain = columns.find(column.N22);
            if (otherSide && column.N12 == 1 && vatMain != columns.end() && vatMain->second.N10 != column.N10)
                *otherSide << code;
        }
        return rows;
    }

    QPointer<TfrmNFoToGrid> grid;
};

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

// A VAT main column of the other side warns as it is left for "Tárol": the focus goes back and
// the click does nothing; left again unchanged it is not warned of again, and the store, which
// warns once more, is not stopped by it.
TEST_F(ColumnDialogTest, AWarnedVatMainColumnLeftAgainUnchangedIsStored)
{
    Open(TEditMode::New);
    dialog->SetInput({"39", "Pénztár 2", {}, false, false, true, {}, false, 0, 0});
    auto *vatMain = Child<TChEdit>("chedAfaFooszlop");
    Focus(vatMain);
    QTest::keyClicks(vatMain, "46");
    auto *store = Child<QPushButton>("bbtnTarol");
    ClickWays::Together(store);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({163}));
    EXPECT_EQ(QApplication::focusWidget(), vatMain);
    EXPECT_EQ(StoredColumn("39").N04, "");

    messages.Clear();
    ClickWays::Together(store);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({163}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(StoredColumn("39").N22, "46");
}

// A code refused by its box, with the program's own box and the click on "Tárol" sent through
// the window: the click's release is lost to the box; once the box is answered, whichever
// way, and the code is right, one click stores.
TEST_F(ColumnDialogTest, OneClickStoresAfterTheBoxOfARefusedCode)
{
    const char *codes[] = {"39", "37", "36", "35"};
    int round = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        const QString code = QString::fromLatin1(codes[round++]);
        Open(TEditMode::New);
        dialog->SetInput({"0", "Pénztár 2", {}, false, false, false, {}, false, 0, 0});
        auto *field = Child<TChEdit>("chedOszlop");
        Focus(field);
        auto *store = Child<QPushButton>("bbtnTarol");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(store);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({158}));
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(dialog->result(), QDialog::Rejected);

        field->selectAll();
        QTest::keyClicks(field, codes[round - 1]);
        WindowClicks::Click(store);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({158}));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(StoredColumn(code).N04, code);
    }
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

// A user of the column dialog, led by a seeded generator: types right and wrong values into the
// fields whose check takes something (the code, the VAT main column, the VAT percent), moves by
// Tab, Shift+Tab, a click into another control, through another window or a popup menu and
// back, and clicks "Tárol" as a hand does (press, events, release) or with the press and the
// release delivered together.
class ColumnDialogUser
{
public:
    ColumnDialogUser(TfrmNFoTo &dialog, QWidget &otherWindow, unsigned seed)
        : m_dialog(dialog), m_other(otherWindow), m_random(seed)
    {
    }

    // A new column whose code must be typed; the VAT fields start with any of their values.
    void Start()
    {
        const bool vatColumn = Pick(4) != 0;
        m_dialog.SetInput({"9", "Teszt", {}, false, false, Pick(4) != 0, AnyValue(VatMainField), vatColumn,
                           vatColumn ? AnyValue(PercentField).toDouble() : 0, 0});
    }

    // True when the step was a click on "Tárol".
    bool Step()
    {
        switch (Pick(7)) {
        case 0:
        case 1: Type(); return false;
        case 2: Key(Pick(2) == 0 ? Qt::Key_Tab : Qt::Key_Backtab); return false;
        case 3: ClickInto(Controls); return false;
        case 4: AwayAndBack(); return false;
        default: ClickStore(); return true;
        }
    }

    void ClickStore()
    {
        auto *store = m_dialog.findChild<QPushButton *>("bbtnTarol");
        Pick(2) == 0 ? ClickWays::Together(store) : ClickWays::ByHand(store);
        QApplication::processEvents();
    }

private:
    struct TTyped
    {
        const char *field;
        QStringList values;
    };
    static constexpr int VatMainField = 1;
    static constexpr int PercentField = 2;
    inline static const TTyped Typed[] = {{"chedOszlop", {"39", "381", "4551", "46", "9", ""}},
                                          {"chedAfaFooszlop", {"46", "38", "99", "4", ""}},
                                          {"nedAfaSzaz", {"27", "5", "18", ""}}};
    inline static const QStringList Controls = {"chedOszlop",     "edMegnevHu",    "edMegnevId", "chbAfaTartalma",
                                                "chedAfaFooszlop", "chbAFAOszlope", "nedAfaSzaz"};
    inline static const QStringList CheckedFields = {"chedOszlop", "chedAfaFooszlop", "nedAfaSzaz"};

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    QString AnyValue(int field) { return Typed[field].values.at(Pick(int(Typed[field].values.size()))); }

    // Into the checked field that has the focus, or into one clicked first.
    void Type()
    {
        if (!CheckedFields.contains(QApplication::focusWidget()->objectName()))
            ClickInto(CheckedFields);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        for (int field = 0; field < int(std::size(Typed)); ++field) {
            if (edit && edit->objectName() == Typed[field].field) {
                edit->selectAll();
                const QString value = AnyValue(field);
                value.isEmpty() ? QTest::keyClick(edit, Qt::Key_Backspace) : QTest::keyClicks(edit, value);
            }
        }
    }

    static void Key(Qt::Key key)
    {
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, key);
    }

    // A click into another enabled control of the names; the VAT boxes turn over with it.
    void ClickInto(const QStringList &names)
    {
        QList<QWidget *> targets;
        for (const QString &name : names) {
            auto *control = m_dialog.findChild<QWidget *>(name);
            if (control->isEnabled() && control != QApplication::focusWidget())
                targets << control;
        }
        if (!targets.isEmpty())
            QTest::mouseClick(targets.at(Pick(int(targets.size()))), Qt::LeftButton);
    }

    // Another window or the VAT list's popup menu takes the focus; back in the dialog the user
    // goes on by a key, a click or not at all.
    void AwayAndBack()
    {
        if (Pick(2) == 0) {
            QMenu *popup = m_dialog.VatPopup();
            popup->popup(m_dialog.mapToGlobal(QPoint(10, 10)));
            QApplication::processEvents();
            QTest::keyClick(popup, Qt::Key_Escape);
        } else {
            QApplication::setActiveWindow(&m_other);
            QApplication::processEvents();
            QApplication::setActiveWindow(&m_dialog);
        }
        QApplication::processEvents();
        switch (Pick(3)) {
        case 0: Key(Pick(2) == 0 ? Qt::Key_Tab : Qt::Key_Backtab); break;
        case 1: ClickInto(Controls); break;
        default: break;
        }
    }

    TfrmNFoTo &m_dialog;
    QWidget &m_other;
    std::mt19937 m_random;
};

// Whatever the user does, a store writes only what the dialog shows, each checked value one its
// check passed (a sub-column with its main column's settings, the VAT rate's key with its
// percent), and a refused store writes nothing and has shown why; no check runs twice for one
// click.
TEST_F(ColumnDialogTest, WhatIsStoredIsWhatTheDialogShowsAndPassedItsCheck)
{
    QWidget otherWindow;
    new QLineEdit(&otherWindow);
    otherWindow.show();
    QMap<double, int> rateKeys;
    TTable rates;
    ASSERT_TRUE(db->OpenAfaTable(rates, Year));
    for (rates.First(); !rates.Eof(); rates.Next()) {
        TAfaAdat rate;
        db->ReadAfa(rates, rate);
        rateKeys.insert(rate.Afaszazalek, rate.AFAKEY);
    }
    db->CloseAfaTable(rates);
    const int columnsBefore = nap.RecordCount();
    const QStringList passingCodes = {"39", "381", "4551"};
    const QStringList passingVatMains = {"46", "38"};
    constexpr int Steps = 24;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Open(TEditMode::New);
        ColumnDialogUser user(*dialog, otherWindow, seed);
        user.Start();
        bool stored = false;
        for (int step = 0; step <= Steps && !stored; ++step) {
            const qsizetype shownBefore = messages.Entries().size();
            const bool clickedStore = step < Steps ? user.Step() : (user.ClickStore(), true);
            if (!clickedStore)
                continue;
            stored = dialog->result() == QDialog::Accepted;
            nap.Refresh();
            const QList<quint16> shownNow = messages.Numbers().mid(shownBefore);
            EXPECT_EQ(QSet<quint16>(shownNow.cbegin(), shownNow.cend()).size(), shownNow.size())
                << "no check runs twice for one click";
            if (!stored) {
                EXPECT_EQ(nap.RecordCount(), columnsBefore) << "a refused store stores nothing";
                EXPECT_FALSE(shownNow.isEmpty()) << "a refused store shows the check's message";
                continue;
            }
            const NapRules::TInput shown = dialog->Input();
            const QString code = shown.Code.trimmed();
            const TFokSzamAdat column = StoredColumn(code);
            ASSERT_EQ(column.N04, code);
            EXPECT_TRUE(passingCodes.contains(code)) << code.toStdString();
            EXPECT_EQ(column.N15 == 1, shown.Bookable);
            EXPECT_EQ(column.N10 == 1, shown.Credit);
            if (code == "381") {
                EXPECT_EQ(column.N15, 1) << "the sub-column takes its main column's settings";
            }
            EXPECT_EQ(column.N12 == 1, shown.VatContent);
            EXPECT_EQ(column.N22, shown.VatMainColumn.trimmed());
            if (shown.VatContent) {
                EXPECT_TRUE(passingVatMains.contains(column.N22)) << column.N22.toStdString();
            }
            EXPECT_EQ(column.N18 == 1, shown.VatColumn);
            EXPECT_EQ(column.N20, shown.VatPercent);
            if (shown.VatColumn) {
                EXPECT_TRUE(rateKeys.contains(column.N20)) << column.N20;
                EXPECT_EQ(column.AFAKEY, rateKeys.value(column.N20, -1));
            }
            ASSERT_TRUE(db->DeleteNapRow(nap, code));
        }
    }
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
    // The main window of the open company with the master-data menu, not shown yet.
    std::unique_ptr<TfrmMain> MainWindow()
    {
        auto window = std::make_unique<TfrmMain>();
        window->OnFirstActivation = nullptr;
        window->ZKDB = std::make_unique<TZKDB>(dir);
        RegisterMasterDataCommands(*window);
        CegNyitva = true;
        KozosWinTools->EnableMenus(true);
        return window;
    }
    QLineEdit *Field(const char *name) const { return dialog->findChild<QLineEdit *>(name); }
    void Focus(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    }

    // The codes' grid, shown, on the code K1 stored with the columns given.
    QPointer<TfrmNAkkGrid> GridOnCode(const QString &debit, const QString &credit)
    {
        TAkkAdat code;
        code.AKK02 = "K1";
        code.AKK04 = debit;
        code.AKK06 = credit;
        code.AKK08 = "Beruházás";
        EXPECT_EQ(db->WriteAkkRow(akk, code, true), 0);
        QPointer<TfrmNAkkGrid> grid = new TfrmNAkkGrid(*db);
        EXPECT_TRUE(grid->OpenAkkTable());
        ShowActive(*grid);
        return grid;
    }
    // "Módosít" in the grid; `act` runs in the dialog it opens, active, and must close it.
    void Modify(TfrmNAkkGrid &grid, const std::function<void(TfrmNAkk &)> &act)
    {
        TModalScript script;
        script.Expect("frmNAkk", [&](QWidget &shown) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isAncestorOf(QApplication::focusWidget()); }));
            act(static_cast<TfrmNAkk &>(shown));
        });
        QTest::mouseClick(grid.findChild<QPushButton *>("bbtnModosit"), Qt::LeftButton);
    }
    // K1 as stored: "debit / credit / name".
    QString StoredCode()
    {
        TAkkAdat code;
        if (db->AkkRowExists(akk, "K1"))
            db->ReadAkkRow(akk, code);
        return code.AKK04 + " / " + code.AKK06 + " / " + code.AKK08;
    }
    static void CloseGrid(const QPointer<TfrmNAkkGrid> &grid)
    {
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// A column typed and left for "Tárol" by a click is checked before the click acts, however the
// click comes: its message once, the focus back, nothing stored; right, it is stored.
TEST_F(CodeDialogTest, AColumnLeftForTarolIsCheckedBeforeTheClickActs)
{
    QWidget otherWindow;
    otherWindow.show();
    for (const ClickWays::TWay &way : ClickWays::All) {
        SCOPED_TRACE(way.Name);
        messages.Clear();
        Open(TEditMode::New);
        dialog->SetInput({"K1", "454", "", "Szállító", ""});
        Focus(Field("chedAkkKovOszl"));
        QTest::keyClicks(Field("chedAkkKovOszl"), "455");
        auto *store = dialog->findChild<QPushButton *>("bbtnTarol");
        way.Click(store, &otherWindow);
        QApplication::processEvents();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({161}));
        EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkKovOszl"));
        EXPECT_FALSE(db->AkkRowExists(akk, "K1"));

        messages.Clear();
        Field("chedAkkKovOszl")->setText("911");
        way.Click(store, &otherWindow);
        QApplication::processEvents();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({}));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(db->AkkRowExists(akk, "K1"));
        ASSERT_TRUE(db->DeleteAkkRow(akk, "K1"));
    }
}

// The same column with the program's own box and the click on "Tárol" sent through the window:
// the click's release is lost to the box; once the box is answered, whichever way, and the
// column is right, one click stores.
TEST_F(CodeDialogTest, OneClickStoresAfterTheBoxOfARefusedColumn)
{
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        Open(TEditMode::New);
        dialog->SetInput({"K1", "454", "", "Szállító", ""});
        auto *field = Field("chedAkkKovOszl");
        Focus(field);
        QTest::keyClicks(field, "455");
        auto *store = dialog->findChild<QPushButton *>("bbtnTarol");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(store);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({161}));
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_FALSE(db->AkkRowExists(akk, "K1"));
        ASSERT_EQ(dialog->result(), QDialog::Rejected);

        field->selectAll();
        QTest::keyClicks(field, "911");
        ASSERT_EQ(field->text(), "911");
        WindowClicks::Click(store);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({161}));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(db->AkkRowExists(akk, "K1"));
        ASSERT_TRUE(db->DeleteAkkRow(akk, "K1"));
    }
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

// F2 brings back the column the field was last left with, as if typed: the list follows it, so
// Enter, which takes the list's column, keeps it as Tab does.
TEST_F(CodeDialogTest, F2ThenEnterKeepsTheColumnLastLeft)
{
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Return ? "Enter" : "Tab");
        messages.Clear();
        Open(TEditMode::New);
        Field("edAkkID")->setText("K3");
        QLineEdit *debit = Field("chedAkkTartOszl");
        Focus(debit);
        QTest::keyClicks(debit, "454");
        Focus(Field("chedAkkKovOszl"));
        QTest::keyClicks(Field("chedAkkKovOszl"), "911");
        Focus(debit);
        debit->selectAll();
        QTest::keyClicks(debit, "455");
        ASSERT_EQ(dialog->Column().N04, "455");
        QTest::keyClick(debit, Qt::Key_F2);
        ASSERT_EQ(debit->text(), "454");
        EXPECT_EQ(dialog->Column().N04, "454");
        QTest::keyClick(debit, leave);
        QTest::qWait(10);
        EXPECT_EQ(debit->text(), "454");
        EXPECT_EQ(QApplication::focusWidget(), Field("chedAkkKovOszl"));
        dialog->bbtnTarolClick();
        EXPECT_TRUE(messages.Entries().isEmpty());
        ASSERT_TRUE(db->AkkRowExists(akk, "K3"));
        TAkkAdat stored;
        db->ReadAkkRow(akk, stored);
        EXPECT_EQ(stored.AKK04, "454");
        ASSERT_TRUE(db->DeleteAkkRow(akk, "K3"));
    }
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
    const std::unique_ptr<TfrmMain> window = MainWindow();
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

// The chart's search edit searches again for its text when it is entered, not when its window
// gets the focus back: the row the program went to meanwhile (a column just stored) stays.
TEST_F(CodeDialogTest, TheChartsSearchRunsAgainWhenEnteredNotWhenItsWindowComesBack)
{
    const std::unique_ptr<TfrmMain> window = MainWindow();
    ShowActive(*window);
    window->MenuItem("Automatakontrkdok1")->trigger();
    window->MenuItem("Szmlatkr1")->trigger();
    ASSERT_TRUE(frmNFoToGrid && frmNAkkGrid);
    auto *chart = qobject_cast<QMdiSubWindow *>(frmNFoToGrid->parentWidget());
    auto *codes = qobject_cast<QMdiSubWindow *>(frmNAkkGrid->parentWidget());
    auto *search = frmNFoToGrid->findChild<QLineEdit *>("chedKeres");
    for (const MdiWays::TWayBack &way : MdiWays::WaysBack) {
        SCOPED_TRACE(way.Name);
        QTest::mouseClick(search, Qt::LeftButton);
        search->clear();
        QTest::keyClicks(search, "45");
        ASSERT_EQ(frmNFoToGrid->Record().N04, "454");
        ASSERT_TRUE(frmNFoToGrid->Table().FindKey({QStringLiteral("911")}));
        QApplication::processEvents();
        codes->mdiArea()->setActiveSubWindow(codes);
        way.Back(chart);
        QApplication::processEvents();
        ASSERT_TRUE(search->hasFocus());
        EXPECT_EQ(frmNFoToGrid->Record().N04, "911");
    }
    QTest::mouseClick(frmNFoToGrid->Grid()->viewport(), Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(frmNFoToGrid->Record().N04, "454") << "entered from the grid";
    frmNFoToGrid->close();
    frmNAkkGrid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A code opened for a change and passed field by field to "Tárol" is stored as it was, however
// the fields are passed: the list stands on the debit field's column from the start, not on
// the chart's first debit column (38, bookable), so Enter takes nothing else. A beginning typed
// over the column is still completed from the list by Enter.
TEST_F(CodeDialogTest, ACodeOpenedForAChangeAndWalkedToTarolKeepsItsColumns)
{
    const QPointer<TfrmNAkkGrid> grid = GridOnCode("455", "911");
    enum class TWay { Enter, Tab, Click, ClickThroughRealBoxes };
    struct TWalk
    {
        const char *Name;
        TWay Way;
        QString TypedDebit;
        QString StoredDebit;
    };
    const TWalk walks[] = {
        {"Enter", TWay::Enter, "", "455"},
        {"Tab, Alt+T", TWay::Tab, "", "455"},
        {"clicks", TWay::Click, "", "455"},
        {"clicks through the window, real boxes", TWay::ClickThroughRealBoxes, "", "455"},
        {"a beginning typed, Enter", TWay::Enter, "45", "454"},
    };
    for (const TWalk &walk : walks) {
        SCOPED_TRACE(walk.Name);
        messages.Clear();
        std::optional<TRealMessageBoxes> boxes;
        if (walk.Way == TWay::ClickThroughRealBoxes)
            boxes.emplace();
        // From a field to the next control; reaching "Tárol" presses it.
        const auto pass = [&](QWidget *field, QWidget *next) {
            const bool store = qobject_cast<QPushButton *>(next) != nullptr;
            switch (walk.Way) {
            case TWay::Enter:
                QTest::keyClick(field, Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), next);
                if (store)
                    QTest::keyClick(next, Qt::Key_Return);
                break;
            case TWay::Tab:
                if (store) {
                    QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
                    EXPECT_TRUE(QTest::qWaitFor([next] { return !next->isVisible(); }));
                } else {
                    QTest::keyClick(field, Qt::Key_Tab);
                    EXPECT_EQ(QApplication::focusWidget(), next);
                }
                break;
            case TWay::Click:
                QTest::mouseClick(next, Qt::LeftButton);
                break;
            case TWay::ClickThroughRealBoxes:
                boxes->HandClick(next);
                break;
            }
            QApplication::processEvents();
        };
        Modify(*grid, [&](TfrmNAkk &shown) {
            auto *debit = shown.findChild<QLineEdit *>("chedAkkTartOszl");
            EXPECT_EQ(QApplication::focusWidget(), debit);
            EXPECT_EQ(shown.Column().N04, "455");
            if (!walk.TypedDebit.isEmpty()) {
                debit->selectAll();
                QTest::keyClicks(debit, walk.TypedDebit);
            }
            const QList<QWidget *> controls = {debit, shown.findChild<QLineEdit *>("chedAkkKovOszl"),
                                               shown.findChild<QLineEdit *>("edAkkMegnev"),
                                               shown.findChild<QLineEdit *>("edAkkMegj"),
                                               shown.findChild<QPushButton *>("bbtnTarol")};
            for (qsizetype next = 1; next < controls.size() && shown.isVisible(); ++next)
                pass(controls.at(next - 1), controls.at(next));
            if (shown.isVisible())
                Reject(shown);
        });
        EXPECT_EQ(boxes ? boxes->Numbers() : messages.Numbers(), QList<quint16>({}));
        EXPECT_EQ(StoredCode(), walk.StoredDebit + " / 911 / Beruházás");
    }
    CloseGrid(grid);
}

// A column the code holds that is no longer in the list is checked as it stands when Enter
// passes it (161), not replaced by the list's nearest column; an arrow moving the list makes
// the field typed, and Enter takes the list's column.
TEST_F(CodeDialogTest, AStoredColumnPassedByEnterIsCheckedAsItStands)
{
    const QPointer<TfrmNAkkGrid> grid = GridOnCode("456", "911");
    struct TCase
    {
        const char *Name;
        bool RealBoxes;
        bool ArrowUp;
        QList<quint16> Shown;
        QString Debit;
    };
    const TCase cases[] = {
        {"Enter", false, false, {161}, "456"},
        {"Enter, real boxes", true, false, {161}, "456"},
        {"Up, Enter", false, true, {}, "454"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        messages.Clear();
        std::optional<TRealMessageBoxes> boxes;
        if (test.RealBoxes)
            boxes.emplace();
        Modify(*grid, [&](TfrmNAkk &shown) {
            auto *debit = shown.findChild<QLineEdit *>("chedAkkTartOszl");
            if (test.ArrowUp)
                QTest::keyClick(debit, Qt::Key_Up);
            QTest::keyClick(debit, Qt::Key_Return);
            // The window manager gives the dialog its activation back once the box is gone.
            if (boxes) {
                QApplication::setActiveWindow(&shown);
                EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            }
            QApplication::processEvents();
            EXPECT_EQ(boxes ? boxes->Numbers() : messages.Numbers(), test.Shown);
            EXPECT_EQ(debit->text(), test.Debit);
            EXPECT_EQ(QApplication::focusWidget() == debit, !test.Shown.isEmpty());
            Reject(shown);
        });
    }
    EXPECT_EQ(StoredCode(), "456 / 911 / Beruházás");
    CloseGrid(grid);
}


// The columns of "Alap" whose VAT main column is of the other side (its debit columns with the
// credit main column 46), each opened by "Módosít" and walked by Enter to "Tárol" with nothing
// typed: no warning on leaving the VAT main column nor at the store, with the recorded messages
// and with the program's boxes, and every column is stored as it was.
TEST_F(ShippedChartTest, ColumnsWalkedWithNothingTypedAreNotWarnedOfTheirVatMainColumn)
{
    QStringList warned;
    const QStringList before = Columns(&warned);
    for (const char *code : {"511", "529", "814"})
        ASSERT_TRUE(warned.contains(QLatin1String(code))) << code;
    grid = new TfrmNFoToGrid(*db);
    ASSERT_TRUE(grid->OpenNapTable());
    auto *modify = grid->findChild<QPushButton *>("bbtnModosit");
    for (const bool realBoxes : {false, true}) {
        std::optional<TRealMessageBoxes> boxes;
        if (realBoxes)
            boxes.emplace();
        for (const QString &code : warned) {
            SCOPED_TRACE(code.toStdString() + (realBoxes ? " real boxes" : " recorded"));
            ShowActive(*grid);
            grid->findChild<QLineEdit *>("chedKeres")->setText(code);
            ASSERT_EQ(grid->Record().N04, code);
            TModalScript script;
            script.Expect("frmNFoTo", [](QWidget &dialog) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                auto *store = dialog.findChild<QPushButton *>("bbtnTarol");
                for (int step = 0; step < 20 && QApplication::focusWidget() != store && dialog.isVisible(); ++step)
                    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), store);
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                EXPECT_EQ(static_cast<QDialog &>(dialog).result(), QDialog::Accepted);
                if (dialog.isVisible())
                    static_cast<QDialog &>(dialog).reject();
            });
            WindowClicks::Click(modify);
        }
        EXPECT_EQ(boxes ? boxes->Numbers() : messages.Numbers(), QList<quint16>{});
    }
    EXPECT_EQ(Columns(), before);
}

} // namespace

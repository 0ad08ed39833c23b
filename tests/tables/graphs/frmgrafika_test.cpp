/*
 * Exercises the graph window TfrmGrafika and its two dialogs, graph properties and column detail,
 * over the GraphFixture's database for the fixture year. NewGraph and NewColumn queue a
 * TModalScript handler that fills in the dialog and stores, then press the button or popup item
 * that opens it, so each test builds its graph along the path a user takes. Further tests check
 * what the window shows, the preview opened by the list button, the error shown when a formula
 * cannot be evaluated, and, with no window at all, the dialogs' field limits, type choices and
 * formula checks.
 */
#include "graphfixture.h"

#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "tables/graphs/frmgrafika.h"
#include "tables/graphs/frmgrafprop.h"
#include "tables/graphs/frmgreszlet.h"

#include "controls/formfocus.h"
#include "controls/tmdbgrid.h"
#include "output/windows/qrprew.h"
#include "platform/report/qrpreview.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

class FrmGrafikaTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        window = std::make_unique<TfrmGrafika>(*db, *db);
        // The tables are opened for the fixture year before any test runs; if they fail to open,
        // SetUp stops.
        ASSERT_TRUE(window->OpenTables(Year));
    }

    void TearDown() override
    {
        window.reset();
        GraphFixture::TearDown();
    }

    // "Bőv(it)" of the graphs, the dialog filled in and stored.
    void NewGraph(const QString &name, int kind, int type)
    {
        TModalScript script;
        script.Expect(QStringLiteral("frmGrafProp"), [&](QWidget &w) {
            auto &dialog = static_cast<TfrmGrafProp &>(w);
            dialog.edListaNev->setText(name);
            dialog.edFejlec->setText(QStringLiteral("Anyagköltség és bérek"));
            dialog.edXTengely->setText(QStringLiteral("Hónap"));
            dialog.edYTengely->setText(QStringLiteral("Ft"));
            // The kind is clicked, because a click rebuilds the type choices, and only after that
            // is the type radio checked; done the other way round, the type choice would be
            // rebuilt away.
            dialog.rgrGrafJell[size_t(kind)]->click();
            dialog.rgrGrafTip[size_t(type)]->setChecked(true);
            dialog.chbRacs->setChecked(true);
            dialog.bbtnTarol->click();
        });
        window->bbtnUj->click();
    }

    void NewColumn(const QString &caption, const QString &formula, const QColor &color)
    {
        TModalScript script;
        script.Expect(QStringLiteral("frmGReszlet"), [&](QWidget &w) {
            auto &dialog = static_cast<TfrmGReszlet &>(w);
            // AskColor answers with the given colour, so no colour dialog appears and the column
            // is stored in this colour.
            dialog.AskColor = [color](const QColor &) { return color; };
            dialog.edOszlopNev->setText(caption);
            dialog.edKeplet->setText(formula);
            dialog.BitBtn1->click();
            dialog.bbtnTarol->click();
        });
        // Item 2 of the column popup opens the column dialog for a new column; it is enabled even
        // before any graph exists.
        window->Popup2Items[2]->trigger();
    }

    std::unique_ptr<TfrmGrafika> window;
};

} // namespace

TEST_F(FrmGrafikaTest, AGraphAndItsColumnsAreShownAsStored)
{
    EXPECT_FALSE(window->bbtnModosit->isEnabled());
    EXPECT_FALSE(window->bbtnUjOszlop->isEnabled());
    // Without a graph, modify and new-column are off and only the popup's add item is offered;
    // after one graph and two columns everything is enabled and the labels show the stored
    // choices.
    EXPECT_TRUE(window->Popup2Items[2]->isEnabled()) << "the popup's Bővités always is";
    NewGraph(QStringLiteral("Költségek"), 0, 0);
    NewColumn(QStringLiteral("Anyag"), QStringLiteral("SUM('511'; 1; 12)"), QColor(0x00, 0x80, 0x00));
    NewColumn(QStringLiteral("Bér"), QStringLiteral("SUM('521'; 1; 12)"), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(window->lnev->text(), QStringLiteral("Költségek"));
    EXPECT_EQ(window->lGJell->text(), QStringLiteral("Havi"));
    EXPECT_EQ(window->lGTip->text(), QStringLiteral("Oszlopdiagram"));
    EXPECT_EQ(window->lRacs->text(), QStringLiteral("Igen"));
    // The label shows the caption of the column added last, which remains the current one.
    EXPECT_EQ(window->lFelirat->text(), QStringLiteral("Bér"));
    // QColor(0x00, 0x00, 0xFF) is stored as 0xFF0000, with the blue byte at the top and the red
    // byte at the bottom.
    EXPECT_EQ(window->Editor().Reszlet.szin, 0xFF0000) << "blue stored with red in the low byte";
    EXPECT_TRUE(window->bbtnModosit->isEnabled());
    EXPECT_TRUE(window->bbtnUjOszlop->isEnabled());
    EXPECT_TRUE(window->Popup1Items[0]->isEnabled());
    EXPECT_TRUE(window->Popup2Items[1]->isEnabled());
    EXPECT_EQ(window->dbgOszlop->model()->rowCount(), 2);
}

// The list and the label beside it show a name as long as its field whole.
TEST_F(FrmGrafikaTest, TheListShowsAWholeLongName)
{
    const QString name = QStringLiteral("RÁFORDÍTÁSOK ÉS KÖLTSÉGEK HAVI ALAKULÁSA");
    // Forty characters is the full length that edListaNev accepts.
    ASSERT_EQ(name.size(), 40);
    NewGraph(name, 0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TMDBGrid *list = window->DBGrid1;
    const QModelIndex cell = list->model()->index(0, 0);
    ASSERT_EQ(cell.data().toString(), name);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    // The width the delegate asks for to draw this cell in the list's font; the column must be at
    // least that wide, so the name is not elided.
    const int needed = list->itemDelegate()->sizeHint(option, cell).width();
    EXPECT_GE(needed, list->fontMetrics().horizontalAdvance(name));
    EXPECT_GE(list->columnWidth(0), needed);
    // The name beside the list as well.
    EXPECT_GE(window->lnev->width(), window->lnev->fontMetrics().horizontalAdvance(name));
}

TEST_F(FrmGrafikaTest, ThePreviewShowsOneLandscapePageAtHalfSizeHoldingTheChart)
{
    // Kind index 1 with monthly-period formulas; the From and To values are set the wrong way
    // round on purpose.
    NewGraph(QStringLiteral("Költségek"), 1, 0);
    NewColumn(QStringLiteral("Anyag"), QStringLiteral("SUM('511'; TOL; IG)"), QColor(0x00, 0x80, 0x00));
    NewColumn(QStringLiteral("Bér"), QStringLiteral("SUM('521'; TOL; IG)"), QColor(0x00, 0x00, 0xFF));
    window->nedHonapTol->setValue(5);
    window->nedHonapIg->setValue(1);
    TModalScript script;
    script.Expect(QStringLiteral("qrprew"), [](QWidget &w) {
        auto &preview = static_cast<Tqrprew &>(w);
        const TQRPrinter &pages = preview.QRPreview1->QRPrinter();
        EXPECT_EQ(preview.QRPreview1->Zoom(), 50);
        // The handler checks the page the list button built: one landscape page at zoom 50,
        // holding one band with one picture at the given rectangle.
        ASSERT_EQ(pages.AvailablePages(), 1);
        EXPECT_EQ(pages.Orientation(), QPageLayout::Landscape);
        ASSERT_EQ(pages.Page(0).Bands.size(), 1);
        ASSERT_EQ(pages.Page(0).Bands[0].Pictures.size(), 1);
        EXPECT_EQ(pages.Page(0).Bands[0].Pictures[0].Rect, QRectF(10, 10, 277, 190));
        preview.close();
    });
    window->bbtnLista->click();
    // After the preview closes, From and To have been swapped into order, 1 to 5, and the window
    // is enabled again.
    EXPECT_EQ(window->nedHonapTol->value(), 1);
    EXPECT_EQ(window->nedHonapIg->value(), 5);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(FrmGrafikaTest, AFailingFormulaShowsItsErrorAndNoPreview)
{
    NewGraph(QStringLiteral("Költségek"), 0, 1);
    NewColumn(QStringLiteral("Anyag"), QStringLiteral("SUM('511'; 1; 12)"), Qt::red);
    // With NapTable closed, the formula cannot be evaluated, so the list button gives one error
    // box and the global qrprew stays null.
    window->Editor().NapTable.Close();
    window->bbtnLista->click();
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    EXPECT_FALSE(qrprew);
}

// Kind 1 rebuilds the type choices so that the second one reads "Kördiagram" and the third is
// hidden; the second radio is stored as tipus "3", and SetGrafika maps "3" back to that radio.
// Under kind 2, tipus "2" round-trips unchanged.
TEST(FrmGrafPropTest, TheKindRebuildsTheTypesAndAYearlyPieIsStoredAsThree)
{
    TfrmGrafProp dialog;
    EXPECT_TRUE(dialog.rgrGrafJell[0]->isChecked());
    EXPECT_TRUE(dialog.rgrGrafTip[0]->isChecked());
    dialog.rgrGrafJell[1]->click();
    EXPECT_EQ(dialog.rgrGrafTip[1]->text(), QStringLiteral("Kördiagram"));
    EXPECT_FALSE(dialog.rgrGrafTip[2]->isVisibleTo(&dialog));
    dialog.rgrGrafTip[1]->setChecked(true);
    TGrafika rec;
    dialog.GetGrafika(rec);
    EXPECT_EQ(rec.jellege, QStringLiteral("1"));
    EXPECT_EQ(rec.tipus, QStringLiteral("3"));

    TfrmGrafProp again;
    again.SetGrafika(rec, false);
    EXPECT_TRUE(again.rgrGrafJell[1]->isChecked());
    EXPECT_TRUE(again.rgrGrafTip[1]->isChecked());
    rec.jellege = QStringLiteral("2");
    rec.tipus = QStringLiteral("2");
    again.SetGrafika(rec, false);
    TGrafika monthly;
    again.GetGrafika(monthly);
    EXPECT_EQ(monthly.tipus, QStringLiteral("2"));
    EXPECT_EQ(again.edListaNev->maxLength(), 40);
    EXPECT_EQ(again.edFejlec->maxLength(), 60);
    EXPECT_EQ(again.edXTengely->maxLength(), 10);
}

// CheckFormula refuses a cell reference such as A12 with an error box, lets a blank formula
// through, and accepts TOL and IG as bounds; Memo1 mirrors the formula field, and a new dialog's
// colour is red.
TEST(FrmGReszletTest, ACellReferenceIsRefusedWhenTheFormulaIsLeft)
{
    RecordingMessageService messages;
    TKif kif;
    TfrmGReszlet dialog(kif);
    dialog.edKeplet->setText(QStringLiteral("A12 + 1"));
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("A12 + 1"));
    EXPECT_FALSE(dialog.CheckFormula());
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    dialog.edKeplet->setText(QStringLiteral("  "));
    EXPECT_TRUE(dialog.CheckFormula()) << "an empty formula passes";
    dialog.edKeplet->setText(QStringLiteral("SUM('5'; TOL; IG) * 2"));
    EXPECT_TRUE(dialog.CheckFormula());
    EXPECT_EQ(dialog.edKeplet->maxLength(), 180);
    EXPECT_EQ(dialog.edOszlopNev->maxLength(), 10);
    EXPECT_EQ(dialog.Color(), QColor(0xFF, 0, 0));
}

// A check mark cannot be stored in the column name, so the store ends with a warning and the
// dialog's result stays 0.
TEST(FrmGReszletTest, TextOutsideTheCodePageIsNotStored)
{
    RecordingMessageService messages;
    TKif kif;
    TfrmGReszlet dialog(kif);
    dialog.edOszlopNev->setText(QStringLiteral("Ár ✓"));
    dialog.bbtnTarol->click();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Warning);
}

// A cell reference refused in the program's own box as a click on "Tárol" leaves the formula,
// the click sent through the dialog: its release is lost to the box, nothing is stored. Once
// the box is answered, whichever way, and the formula is right, one click stores the column.
TEST(FrmGReszletTest, OneClickOnTarolStoresAfterTheBoxOfARefusedFormula)
{
    // Runs the window test's click sequence on a lone column dialog, with a fresh dialog for each
    // answer.
    RecordingMessageService messages;
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    TKif kif;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        TfrmGReszlet dialog(kif);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.edKeplet->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(dialog.edKeplet, QStringLiteral("A12 + 1"));
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        boxes.HandClick(dialog.bbtnTarol);
        ASSERT_EQ(boxes.Numbers(), QList<quint16>{0});
        ASSERT_EQ(QApplication::focusWidget(), dialog.edKeplet);
        ASSERT_TRUE(dialog.isVisible());

        dialog.edKeplet->selectAll();
        QTest::keyClicks(dialog.edKeplet, QStringLiteral("SUM('5'; TOL; IG)"));
        WindowClicks::Click(dialog.bbtnTarol);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>{0});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The refusal appears only through the real box, so the recording service holds nothing
    // afterwards.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

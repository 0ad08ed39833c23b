/*
 * Opens every master-data edit dialog for a stored row from its grid window and checks what the
 * user gets. The suite is parameterised over nine dialog rows, two ways of opening (the modify
 * button and a double-click on the row) and real message boxes versus the recorder, 36 instances
 * in all. OpenGrid seeds a stored row where the table has none suitable, opens the member's grid
 * window and shows it active. The test then opens the dialog twice: first to check the focus and
 * selection, typing one key and escaping, then to walk by Enter to "Tárol". After each pass, every
 * stored row is compared field by field with the table as it was before.
 */
#include "chartfixture.h"
#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "database/company/dorvindb.h"
#include "database/records/adoadat.h"
#include "database/records/akkadat.h"
#include "database/records/cegadat.h"
#include "database/records/dolgozoadat.h"
#include "database/records/keskamatadat.h"
#include "database/records/partner.h"
#include "masterdata/autocodes/frmnakk.h"
#include "masterdata/autocodes/frmnakkgrid.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "masterdata/company/frmcegadatgrid.h"
#include "masterdata/interestrates/frmkeskamatgrid.h"
#include "masterdata/partners/frmpartgrid.h"
#include "masterdata/taxbands/frmadogrid.h"
#include "masterdata/vatrates/frmafagrid.h"
#include "masterdata/worknumbers/frmmunkszgrid.h"
#include "controls/editautoselect.h"
#include "controls/tmdbgrid.h"

#include "platform/tableengine/datetime.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Contacts and Company open the same grid window; they differ in which grid of it is used.
enum class TMember { Codes, Columns, Partners, VatRates, WorkNumbers, TaxBands, InterestRates, Contacts, Company };

// One dialog under test, together with how its grid window is reached.
struct TDialogRow
{
    const char *Name;
    TMember Member;
    const char *Dialog;
    // The first enabled field of the dialog opened for a change of the row.
    const char *FirstField;
    // The grid the row is double-clicked in and the button that opens it, where not the
    // window's own grid and "Módosít".
    const char *View = nullptr;
    const char *ModifyButton = "bbtnModosit";
};

// Only the company row names its own grid and button; the others use the window's default grid and
// "bbtnModosit".
const TDialogRow DialogRows[] = {
    {"AutoCodes", TMember::Codes, "frmNAkk", "chedAkkTartOszl"},
    {"Columns", TMember::Columns, "frmNFoTo", "chedOszlop"},
    {"Partners", TMember::Partners, "frmPart", "edPartNev"},
    {"VatRates", TMember::VatRates, "frmAfaKulcs", "nedAfaSzazalek"},
    {"WorkNumbers", TMember::WorkNumbers, "frmMunkaszam", "edMunkaszam"},
    {"TaxBands", TMember::TaxBands, "frmAdo", "nedSavAlso"},
    {"InterestRates", TMember::InterestRates, "frmKesKamat", "medErvKezd"},
    {"Contacts", TMember::Contacts, "frmDolgozo", "edNev"},
    {"CompanyData", TMember::Company, "frmCegAdat", "edCegNev", "dbgridCegAdat", "BitBtn1"},
};

// A way of opening the dialog: a name for the test name and a function given the modify button and
// the row's grid.
struct TOpening
{
    const char *Name;
    void (*Open)(QPushButton *modify, TMDBGrid *grid);
};

const TOpening Openings[] = {
    {"ModifyButton", [](QPushButton *modify, TMDBGrid *) { WindowClicks::Click(modify); }},
    {"DoubleClickOnTheRow",
     [](QPushButton *, TMDBGrid *grid) {
         // An ASSERT failure only returns from the lambda. The double-click lands at the centre of
         // the current row's rectangle, in viewport coordinates.
         ASSERT_TRUE(grid->currentIndex().isValid());
         WindowClicks::DoubleClick(grid->viewport(), grid->visualRect(grid->currentIndex()).center());
     }},
};

using TParam = std::tuple<TDialogRow, TOpening, bool>;

// Lets googletest print a parameter by its name instead of dumping its bytes.
void PrintTo(const TDialogRow &row, std::ostream *out)
{
    *out << row.Name;
}
void PrintTo(const TOpening &opening, std::ostream *out)
{
    *out << opening.Name;
}

// Every master-data edit dialog opened for a change of a stored row from its grid window, as
// the user opens it, with the application's edit selection the main window holds.
class EditDialogOpeningTest : public ChartFixture, public ::testing::WithParamInterface<TParam>
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Every right is granted before any grid window is opened.
        Param->Rights.Fill(true);
        master = std::make_unique<TDorvinDB>(dir);
    }
    void TearDown() override
    {
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        master.reset();
        ChartFixture::TearDown();
    }

    // The member's grid window, shown and standing on a stored row of it.
    void OpenGrid(TMember member)
    {
        TTable table;
        switch (member) {
        // Seeds one automatic code row so the grid has a stored row to stand on; the write must
        // return 0.
        case TMember::Codes: {
            ASSERT_TRUE(db->OpenAkkTable(table, Year));
            TAkkAdat code;
            code.AKK02 = "K1";
            code.AKK04 = "455";
            code.AKK06 = "911";
            code.AKK08 = "Beruházás";
            code.AKK10 = "gépek";
            ASSERT_EQ(db->WriteAkkRow(table, code, true), 0);
            db->CloseAkkTable(table);
            auto *codes = new TfrmNAkkGrid(*db);
            grid = codes;
            ASSERT_TRUE(codes->OpenAkkTable());
            break;
        }
        case TMember::Columns: {
            auto *columns = new TfrmNFoToGrid(*db);
            grid = columns;
            ASSERT_TRUE(columns->OpenNapTable());
            // A column without VAT, whose store warns of nothing.
            columns->findChild<QLineEdit *>("chedKeres")->setText("911");
            ASSERT_EQ(columns->Record().N04, "911");
            break;
        }
        case TMember::Partners: {
            ASSERT_TRUE(db->OpenPartnerTable(table));
            TPartner partner;
            partner.Partner_Nev = "Kovács és Társa Bt.";
            partner.Partner_Telephelyorszag = "Magyarország";
            partner.Partner_Telephelyvaros = "Pécs";
            // Filled as a store leaves it: a blank mailing field takes the site's.
            partner.Partner_Levelorszag = "Magyarország";
            partner.Partner_Levelvaros = "Budapest";
            partner.Partner_Adoszam = "12345678-1-02";
            partner.Partner_Megjegyzes = {"első sor", "második sor"};
            ASSERT_EQ(db->WritePartner(table, partner, true), 0);
            db->ClosePartnerTable(table);
            auto *partners = new TfrmPartGrid(*db);
            grid = partners;
            ASSERT_TRUE(partners->OpenTables());
            // Not the company's own partner, used from the start: no question before the dialog.
            partners->findChild<QLineEdit *>("edKeres")->setText("Kovács");
            ASSERT_EQ(partners->Record().Partner_Nev, partner.Partner_Nev);
            break;
        }
        case TMember::VatRates: {
            auto *rates = new TfrmAfaGrid(*db);
            grid = rates;
            ASSERT_TRUE(rates->OpenAfaTable());
            break;
        }
        case TMember::WorkNumbers: {
            AddWorkNumber("M-01", "Csarnok");
            auto *numbers = new TfrmMunkszGrid(*db);
            grid = numbers;
            ASSERT_TRUE(numbers->OpenMunkszTable());
            break;
        }
        case TMember::TaxBands: {
            ASSERT_TRUE(db->OpenAdoTable(table, Year));
            // Seeds one tax band row; the write must return 0.
            ASSERT_EQ(db->WriteAdoRow(table, {1, 0, 1000, 250000, 15, 120}, true), 0);
            db->CloseAdoTable(table);
            auto *bands = new TfrmAdoGrid(*db);
            grid = bands;
            ASSERT_TRUE(bands->OpenAdoTable());
            break;
        }
        case TMember::InterestRates: {
            ASSERT_TRUE(db->OpenKkamatTable(table));
            ASSERT_EQ(db->WriteKesKamat(table, {DateTimeUtil::EncodeDate(2024, 3, 15), 13.5}, true), 0);
            db->CloseKkamatTable(table);
            auto *rates = new TfrmKesKamatGrid(*db);
            grid = rates;
            ASSERT_TRUE(rates->OpenKkamatTable());
            break;
        }
        // Both members seed a contact and the company row, then open the company grid window with
        // its two tables.
        case TMember::Contacts:
        case TMember::Company: {
            ASSERT_TRUE(db->OpenDolgozoTable(table));
            ASSERT_EQ(db->WriteDolgozo(table, {"Nagy Éva", 0, "06-1-234-5678", "eva@pelda.hu", {"könyvelő"}}, true),
                      0);
            db->CloseDolgozoTable(table);
            ASSERT_TRUE(db->OpenCegadatTable(table));
            TCegadat company;
            company.Ceg_Nev = "Példa Kft.";
            company.Ceg_Telephelyvaros = "Győr";
            company.Ceg_Adoszam = "87654321-2-08";
            ASSERT_EQ(db->WriteCegadat(table, company), 0);
            db->CloseCegadatTable(table);
            auto *companyGrid = new TfrmCegAdatGrid(*master, *db);
            grid = companyGrid;
            ASSERT_TRUE(companyGrid->OpenCegadatTable());
            ASSERT_TRUE(companyGrid->OpenDolgozoTable());
            break;
        }
        }
        // Shown active so that clicks and keys reach the window. An ASSERT failure above returns
        // from OpenGrid before this line.
        ShowActive(*grid);
    }

    // Every row of the table as stored, field for field.
    std::vector<std::string> StoredRows(const QString &tableName)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        std::vector<std::string> rows;
        for (table.First(); table.Active() && !table.Eof(); table.Next()) {
            QStringList fields;
            for (int field = 0; field < table.FieldCount(); ++field)
                fields << table.Fields(field)->FieldName() + '=' + table.Fields(field)->AsString();
            rows.push_back(fields.join(" | ").toStdString());
        }
        db->CloseTable(table);
        return rows;
    }

    std::unique_ptr<TDorvinDB> master;
    QPointer<TMasterGrid> grid;
    TEditAutoSelect autoSelect;
};

// Opened from the grid: the dialog's first field has the focus once the dialog is active, its
// whole text selected, so one key replaces it (Escape then stores nothing), and the list that
// follows the field stands on its text. Opened again and walked by Enter to "Tárol" (Tab out of
// a note, where Enter starts a new line), nothing typed, the row is stored as it was, every
// field of it (a change stamps nothing).
TEST_P(EditDialogOpeningTest, TheFirstFieldIsEnteredAndEnterStoresTheRowAsItWas)
{
    const auto &[row, opening, realBoxes] = GetParam();
    OpenGrid(row.Member);
    ASSERT_TRUE(grid);
    // The row's named grid if it has one, otherwise the window's own grid.
    auto *view = row.View ? grid->findChild<TMDBGrid *>(row.View) : grid->Grid();
    auto *modify = grid->findChild<QPushButton *>(row.ModifyButton);
    ASSERT_TRUE(view && view->DataSet() && modify);
    const QString tableName = view->DataSet()->TableName();
    const std::vector<std::string> before = StoredRows(tableName);
    ASSERT_FALSE(before.empty());

    std::optional<TRealMessageBoxes> boxes;
    if (realBoxes)
        boxes.emplace();
    // Reads the message numbers from whichever source the parameter chose.
    const auto shown = [&] { return boxes ? boxes->Numbers() : messages.Numbers(); };
    // The dialog active with its first field entered; nothing asked on the way.
    const auto entered = [&](QWidget &dialog) -> QLineEdit * {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Lets queued focus and selection events settle before the focus is checked.
        QApplication::processEvents();
        EXPECT_EQ(shown(), QList<quint16>({}));
        auto *field = dialog.findChild<QLineEdit *>(row.FirstField);
        EXPECT_TRUE(field && field->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), field);
        return field;
    };

    {
        TModalScript script;
        script.Expect(row.Dialog, [&](QWidget &dialog) {
            QLineEdit *field = entered(dialog);
            if (!field)
                return Reject(dialog);
            const std::string text = field->displayText().toStdString();
            EXPECT_FALSE(field->text().trimmed().isEmpty());
            // The whole displayed text must be selected, so one key replaces it rather than
            // inserting into it.
            EXPECT_EQ(field->selectedText().toStdString(), text);
            if (auto *codes = qobject_cast<TfrmNAkk *>(&dialog)) {
                // In the automatic code dialog, the column record must stand on the code shown in
                // the first field.
                EXPECT_EQ(codes->Column().N04.toStdString(), field->text().toStdString());
            }
            // What the key gives in an empty field of the same mask.
            QLineEdit typedAlone;
            typedAlone.setInputMask(field->inputMask());
            QTest::keyClick(&typedAlone, Qt::Key_7);
            QTest::keyClick(field, Qt::Key_7);
            EXPECT_EQ(field->displayText().toStdString(), typedAlone.displayText().toStdString());
            // Escape closes the dialog without storing, even after a key has changed the field.
            QTest::keyClick(field, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        opening.Open(modify, view);
    }
    EXPECT_EQ(StoredRows(tableName), before);

    ShowActive(*grid);
    {
        TModalScript script;
        script.Expect(row.Dialog, [&](QWidget &dialog) {
            if (!entered(dialog))
                return Reject(dialog);
            auto *store = dialog.findChild<QPushButton *>("bbtnTarol");
            // At most 20 steps, so a focus cycle cannot loop forever. A plain-text note is left by
            // Tab because Enter inserts a new line there.
            for (int step = 0; step < 20 && QApplication::focusWidget() && QApplication::focusWidget() != store;
                 ++step) {
                QWidget *at = QApplication::focusWidget();
                QTest::keyClick(at, qobject_cast<QPlainTextEdit *>(at) ? Qt::Key_Tab : Qt::Key_Return);
            }
            ASSERT_EQ(QApplication::focusWidget(), store);
            QTest::keyClick(store, Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(static_cast<QDialog &>(dialog).result(), QDialog::Accepted);
            // Closes a dialog that failed to accept so the modal call still returns.
            if (dialog.isVisible())
                Reject(dialog);
        });
        opening.Open(modify, view);
    }
    EXPECT_EQ(shown(), QList<quint16>({}));
    // Nothing typed and nothing asked, so the stored table must equal the snapshot taken before
    // either opening.
    EXPECT_EQ(StoredRows(tableName), before);
}

INSTANTIATE_TEST_SUITE_P(, EditDialogOpeningTest,
                         ::testing::Combine(::testing::ValuesIn(DialogRows), ::testing::ValuesIn(Openings),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<TParam> &info) {
                             // Builds names such as "AutoCodes_ModifyButton_RealBoxes" from the
                             // row name, the opening name and the message-box choice.
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name
                                    + (std::get<2>(info.param) ? "_RealBoxes" : "_Recorder");
                         });

} // namespace

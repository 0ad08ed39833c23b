/*
 * Tests the company-opening dialog and the DaysSinceDate helper. Each fixture test starts a fresh
 * program context with its program directory in a temporary folder and no stored Kini file. It
 * registers companies, and RunDialog then opens the register and runs TfrmCegnyitas modally with
 * its clock pinned to Today. TModalScript handles each modal window by object name as it appears,
 * and results are read from the exec code, AktCeg and the recorded messages.
 */
#include "support/dialogs/modalscript.h"
#include "support/recorders/recordingmessageservice.h"
#include "testcompanies.h"

#include "database/context/kini.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "shell/company/frmcegnyitas.h"

#include "platform/tableengine/datetime.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TDateTime Today = DateTimeUtil::EncodeDate(2024, 3, 15);

class CompanyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(m_root.isValid());
        SetProgDir(m_root.path());
        QFile::remove(Kini->FileName());
    }

    void TearDown() override { FinalizeProgramContext(); }

    // Runs the dialog on the register as the company command does.
    int RunDialog()
    {
        TfrmCegnyitas dialog;
        // Replacing the dialog's clock makes backup ages count from the fixed Today.
        dialog.Today = [] { return Today; };
        EXPECT_TRUE(dialog.OpenCegTable());
        return dialog.exec();
    }

    QTemporaryDir m_root;
    RecordingMessageService m_messages;
};

QString SelectedName(QWidget &dialog)
{
    const QListWidgetItem *item = List(dialog)->currentItem();
    return item ? item->text() : QString();
}

void Type(QWidget &dialog, const QString &text)
{
    dialog.findChild<QLineEdit *>("edCeg")->setText(text);
}

// Exact halves go to the even day, so 2.5 gives 2 and 3.5 gives 4.
TEST(DaysSinceDateTest, RoundsToTheNearestDayWithHalvesToEven)
{
    const struct {
        double daysBefore;
        int expected;
    } cases[] = {
        {5 - 13 / 24.0, 4},  // five calendar days back at 13:00: 4.46
        {5 - 11 / 24.0, 5},  // at 11:00: 4.54
        {2.5, 2},
        {3.5, 4},
        {0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DaysSinceDate(Today - c.daysBefore, Today), c.expected) << c.daysBefore;
    // A date of zero gives 0 instead of its distance to Today, and the next test shows it brings
    // no warning.
    EXPECT_EQ(DaysSinceDate(0, Today), 0);
}

TEST_F(CompanyDialogTest, OldBackupIsWarnedAboutUnlessTheOwnBackupIsUsed)
{
    RegisterCompanies({"Minta Kft."});
    // A backup 4.46 days old rounds to 4 and brings no warning, while 4.54 days rounds to 5 and
    // brings a warning showing 5, unless the own-backup setting is on.
    const struct {
        double backup;
        bool ownBackup;
        const char *warnedDays;  // nullptr: no warning
    } cases[] = {
        {Today - 5 + 13 / 24.0, false, nullptr},
        {Today - 5 + 11 / 24.0, false, "5"},
        {Today - 5 + 11 / 24.0, true, nullptr},
        {0, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.backup);
        StampBackup("Minta Kft.", c.backup);
        // Kini->WARM is mirrored by the cbNemkell box, as the script checks.
        Kini->WARM = c.ownBackup;
        TModalScript script;
        script.Expect("frmCegnyitas", [&c](QWidget &dialog) {
            EXPECT_EQ(dialog.findChild<QCheckBox *>("cbNemkell")->isChecked(), c.ownBackup);
            Button(dialog, "bbtnOk")->click();
        });
        if (c.warnedDays) {
            script.Expect("frmArchDate", [&c](QWidget &warning) {
                EXPECT_EQ(warning.windowTitle(), "Utolsó archíválástól eltelt napok száma");
                EXPECT_EQ(warning.findChild<QLabel *>("lNapokSzama")->text(), c.warnedDays);
                // Dismissing the warning still lets the company open.
                Reject(warning);
            });
        }
        EXPECT_EQ(RunDialog(), TfrmCegnyitas::ResultOpen);
        EXPECT_EQ(AktCeg->CegNev, "Minta Kft.");
    }
}

TEST_F(CompanyDialogTest, TypeAheadSelectsAndDeletedCompaniesHideUnlessAskedFor)
{
    RegisterCompanies({"Bodza Zrt.", "Alma Kft.", "Beta Bt."});
    // The queued yes answers the deletion question that bbtnLogTorles asks.
    m_messages.QueueAnswers({true});
    TModalScript script;
    script.Expect("frmCegnyitas", [this](QWidget &dialog) {
        EXPECT_EQ(ListedNames(dialog), QStringList({"Alma Kft.", "Beta Bt.", "Bodza Zrt."}));
        // The list is sorted, and its first company becomes current as soon as the dialog opens.
        EXPECT_EQ(AktCeg->CegNev, "Alma Kft.");
        Type(dialog, "BO");
        EXPECT_EQ(SelectedName(dialog), "Bodza Zrt.");
        // Type-ahead ignores case and picks the first listed name with the typed prefix, so "b"
        // lands on Beta before Bodza; moving the selection does not change AktCeg.
        Type(dialog, "b");
        EXPECT_EQ(SelectedName(dialog), "Beta Bt.");
        EXPECT_EQ(AktCeg->CegNev, "Alma Kft.");

        // Deleting asks question 14 with No as the default and hides the company until
        // chbLogTorles asks for deleted ones too.
        Button(dialog, "bbtnLogTorles")->click();
        EXPECT_EQ(m_messages.Numbers(), QList<quint16>{14});
        EXPECT_EQ(m_messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);
        EXPECT_EQ(ListedNames(dialog), QStringList({"Alma Kft.", "Bodza Zrt."}));
        dialog.findChild<QCheckBox *>("chbLogTorles")->setChecked(true);
        EXPECT_EQ(ListedNames(dialog), QStringList({"Alma Kft.", "Beta Bt.", "Bodza Zrt."}));
        Type(dialog, "Bet");
        Button(dialog, "bbtnOk")->click();
    });
    EXPECT_EQ(RunDialog(), TfrmCegnyitas::ResultOpen);
    EXPECT_EQ(AktCeg->CegNev, "Beta Bt.");
    // CegnyitasAktiv is cleared once the dialog has returned.
    EXPECT_FALSE(CegnyitasAktiv);
}

TEST_F(CompanyDialogTest, RenameOffersTheCurrentNameAndListsTheNewOne)
{
    RegisterCompanies({"Alma Kft.", "Bodza Zrt."});
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) {
        // "bo" selects Bodza and bbtnModosit opens frmUjCeg on it; after the rename the new name
        // takes its sorted place and stays selected, and bbtnBezar makes the dialog return
        // ResultClose.
        Type(dialog, "bo");
        Button(dialog, "bbtnModosit")->click();
        EXPECT_EQ(ListedNames(dialog), QStringList({"Alma Kft.", "Citrom Kft."}));
        EXPECT_EQ(SelectedName(dialog), "Citrom Kft.");
        Button(dialog, "bbtnBezar")->click();
    });
    script.Expect("frmUjCeg", [](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Bodza Zrt. - Módosítás");
        auto *name = dialog.findChild<QLineEdit *>("medCegNev");
        EXPECT_EQ(name->text(), "Bodza Zrt.");
        name->setText("Citrom Kft.");
        Button(dialog, "bbtnOk")->click();
    });
    EXPECT_EQ(RunDialog(), TfrmCegnyitas::ResultClose);
}

} // namespace

/*
 * Checks the option dialogs shown before a list goes to an HTML, PDF or text file or a printer:
 * their starting widgets, what Rendben and Megsem leave in the caller's options, and which folders
 * and settings they write back to the ini file. SetUp points Kini at a new ini file in a temporary
 * directory holding html, txt, pdf and lists folders and resets the remembered text options, so
 * every test starts with nothing written. File choosing goes through Chooser, which answers a
 * fixed name and records the request; modal Ask calls are driven by WhileShown, which works the
 * dialog from a zero timer once its modal loop runs.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/programcontext.h"
#include "output/windows/frmhtmlall.h"
#include "output/windows/frmnyomall.h"
#include "output/windows/frmpdfall.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "platform/ini/inifile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

class OptionDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program context must exist before Kini is used; TearDown finalizes it.
        InitProgramContext();
        ASSERT_TRUE(m_root.isValid());
        for (const char *dir : {"/html", "/txt", "/pdf", "/lists"})
            ASSERT_TRUE(QDir().mkpath(m_root.path() + dir));
        *Kini = TKini(Dir("kelvar32.ini"));
        Kini->HTML = Dir("html");
        Kini->TXT = Dir("txt");
        // Only the PDF folder gets a trailing slash here.
        Kini->Pdf = Dir("pdf") + "/";
        // The program-wide text memory is reset so a printer type remembered by one test does not
        // reach the next.
        TTextOptionsMemory::Program() = TTextOptionsMemory();
    }
    void TearDown() override { FinalizeProgramContext(); }

    QString Dir(const QString &name) const { return m_root.path() + "/" + name; }

    static QString Setting(const QString &section, const QString &key)
    {
        // The ini file is read anew on each call.
        return TIniFile(Kini->FileName()).ReadString(section, key, "<missing>");
    }

    // A save dialog that answers `fileName` and keeps what it was asked.
    TSaveFileChooser Chooser(const QString &fileName)
    {
        // Captures `this`, so it writes the request into the fixture; an empty fileName behaves as
        // a dialog closed without a choice.
        return [this, fileName](QWidget *, const TSaveFileRequest &request) {
            m_request = request;
            return fileName;
        };
    }

    template<typename T>
    static T *Child(QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(name);
        // EXPECT rather than ASSERT: a missing child is reported by name and nullptr is returned.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QPushButton *Rendben(QWidget &dialog) { return Child<QPushButton>(dialog, "BtnRendben"); }

    // Works the dialog that `ask` shows modally with `steps`, then returns what `ask` gave.
    template<typename Dialog>
    static bool WhileShown(const std::function<bool()> &ask, const std::function<void(Dialog &)> &steps)
    {
        // `ask` blocks in the dialog's modal loop, so this zero timer fires inside that loop, when
        // the dialog is the active modal widget.
        QTimer::singleShot(0, [steps] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            // ASSERT here only leaves the lambda; `ask` then returns once the dialog is closed by
            // other means.
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
            // Rejecting a dialog the steps left open lets `ask` return.
            if (dialog->isVisible())
                dialog->reject();
        });
        return ask();
    }

    QTemporaryDir m_root;
    TSaveFileRequest m_request;
};

TEST_F(OptionDialogsTest, RendbenNeedsAFileName)
{
    // Blank or spaces-only names count as none; " a" is accepted.
    EXPECT_FALSE(TOptionDialog::IsFileNameChosen(""));
    EXPECT_FALSE(TOptionDialog::IsFileNameChosen("  "));
    EXPECT_TRUE(TOptionDialog::IsFileNameChosen(" a"));

    TfrmHtmlAll dialog(*Kini);
    EXPECT_EQ(dialog.windowTitle(), "Beállítások");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "EDFileName")->isReadOnly());
    EXPECT_FALSE(Rendben(dialog)->isEnabled());
    // An empty answer leaves the name unset and Rendben disabled.
    dialog.SetFileChooser(Chooser(QString()));
    dialog.Browse();
    EXPECT_FALSE(Rendben(dialog)->isEnabled());
    dialog.SetFileChooser(Chooser(Dir("lists/a.htm")));
    // The BtnTalloz button opens the same chooser as Browse.
    Child<QPushButton>(dialog, "BtnTalloz")->click();
    EXPECT_EQ(dialog.FileName(), Dir("lists/a.htm"));
    EXPECT_TRUE(Rendben(dialog)->isEnabled());
    EXPECT_EQ(m_request.Title, "Létrehozandó html file");
    // The chooser starts from the current HTML folder.
    EXPECT_EQ(m_request.Dir, Kini->HTML);
}

TEST_F(OptionDialogsTest, HtmlOkStoresTheFileAndANewFolder)
{
    TNListak listak;
    // CBMegjelenit starts checked; the click clears it, so ShowOrPrint ends false.
    const bool ok = WhileShown<TfrmHtmlAll>([&] { return TfrmHtmlAll::Ask(listak); }, [&](TfrmHtmlAll &dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "CBMegjelenit")->isChecked());
        Child<QCheckBox>(dialog, "CBMegjelenit")->click();
        dialog.SetFileChooser(Chooser(Dir("lists/fokonyv")));
        dialog.Browse();
        Rendben(dialog)->click();
    });
    EXPECT_TRUE(ok);
    // A name without a suffix gets ".html".
    EXPECT_EQ(listak.FileName, Dir("lists/fokonyv.html"));
    EXPECT_FALSE(listak.ShowOrPrint);
    // The chosen folder replaces Kini->HTML and is written under [Dir] HTML.
    EXPECT_EQ(Kini->HTML, Dir("lists"));
    EXPECT_EQ(Setting("Dir", "HTML"), Dir("lists"));
}

TEST_F(OptionDialogsTest, HtmlCancelChangesNothing)
{
    TNListak listak;
    listak.FileName = "régi.html";
    const bool ok = WhileShown<TfrmHtmlAll>([&] { return TfrmHtmlAll::Ask(listak); }, [&](TfrmHtmlAll &dialog) {
        dialog.SetFileChooser(Chooser(Dir("lists/uj.html")));
        dialog.Browse();
        Child<QPushButton>(dialog, "BtnMegsem")->click();
    });
    EXPECT_FALSE(ok);
    // Megsem keeps the old name and folder and writes no setting.
    EXPECT_EQ(listak.FileName, "régi.html");
    EXPECT_EQ(Kini->HTML, Dir("html"));
    EXPECT_EQ(Setting("Dir", "HTML"), "<missing>");
}

TEST_F(OptionDialogsTest, HtmlOkInTheSameFolderWritesNoSetting)
{
    TNListak listak;
    // The file lies in the current HTML folder, so Accept sets the options but writes nothing; the
    // ".htm" suffix is kept.
    THtmlOptions::Accept(Dir("html/a.htm"), true, listak, *Kini);
    EXPECT_EQ(listak.FileName, Dir("html/a.htm"));
    EXPECT_TRUE(listak.ShowOrPrint);
    EXPECT_EQ(Setting("Dir", "HTML"), "<missing>");
}

TEST_F(OptionDialogsTest, PdfDialogStartsFromTheListOptionsAndTheSettings)
{
    THtmlPar par;
    par.FileName = Dir("pdf/munkaszamok.pdf");
    par.Megjelenit = false;
    // Orientation 1 shows as RBFekvo and Kulso 1 as RBKulso.
    par.Orientation = 1;
    par.FontFamily = 2;
    Kini->Kulso = 1;
    Kini->Embed = true;
    TfrmpdfAll dialog(par, *Kini);
    EXPECT_EQ(dialog.FileName(), par.FileName);
    // The file name from `par` is enough to enable Rendben.
    EXPECT_TRUE(Rendben(dialog)->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "CBMegjelenit")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "RBFekvo")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "RBAllo")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "RBKulso")->isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "CBFont")->currentText(), "Arial");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "CBEmbed")->isChecked());

    const TPdfChoices choices = dialog.Choices();
    EXPECT_EQ(choices.Orientation, 1);
    // FontFamily 2 from `par` comes back as 0, while combo index 1 gives 1 in the next test.
    EXPECT_EQ(choices.FontFamily, 0);
    EXPECT_TRUE(choices.External);
    EXPECT_TRUE(choices.Embed);
}

TEST_F(OptionDialogsTest, PdfOkFillsTheOptionsAndWritesTheSettings)
{
    THtmlPar par;
    bool ok = WhileShown<TfrmpdfAll>([&] { return TfrmpdfAll::Ask(par); }, [&](TfrmpdfAll &dialog) {
        // `par` has no file name yet, so Rendben starts disabled.
        EXPECT_FALSE(Rendben(dialog)->isEnabled());
        dialog.SetFileChooser(Chooser(Dir("lists/naplo.pdf")));
        dialog.Browse();
        Child<QRadioButton>(dialog, "RBFekvo")->click();
        Child<QComboBox>(dialog, "CBFont")->setCurrentIndex(1);
        Child<QRadioButton>(dialog, "RBKulso")->click();
        Child<QCheckBox>(dialog, "CBEmbed")->click();
        Rendben(dialog)->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_request.Title, "Létrehozandó html file");
    // The chooser starts from Kini->Pdf, trailing slash included.
    EXPECT_EQ(m_request.Dir, Dir("pdf") + "/");
    EXPECT_EQ(par.FileName, Dir("lists/naplo.pdf"));
    EXPECT_TRUE(par.Megjelenit);
    EXPECT_EQ(par.Orientation, 1);
    EXPECT_EQ(par.FontFamily, 1);
    EXPECT_TRUE(par.Embed);
    // The new folder is stored with a trailing slash; Kulso and embed are written as "1".
    EXPECT_EQ(Kini->Pdf, Dir("lists") + "/");
    EXPECT_EQ(Kini->Kulso, 1);
    EXPECT_EQ(Setting("Dir", "pdf"), Dir("lists") + "/");
    EXPECT_EQ(Setting("Acrobat", "Kulso"), "1");
    EXPECT_EQ(Setting("Acrobat", "embed"), "1");

    // Cancelling leaves the file name in `par` as it was.
    par.FileName = "x.pdf";
    ok = WhileShown<TfrmpdfAll>([&] { return TfrmpdfAll::Ask(par); }, [](TfrmpdfAll &dialog) {
        Child<QPushButton>(dialog, "BtnMegsem")->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(par.FileName, "x.pdf");
}

TEST_F(OptionDialogsTest, PrinterTypeSetsLinesAndControlExpressions)
{
    struct Case
    {
        int type;
        QString on;
        QString off;
    };
    // Each row is a CBTipus index with the on and off expressions it fills in; index 3 clears
    // both.
    const Case cases[] = {
        {1, "chr(27)+\"(s16.65H\"", "chr(27)+\"(s10H\""},
        {2, "chr(27)+\"(17U\"+chr(27)+\"(s16.65H\"", "chr(27)+\"(17U\"+chr(27)+\"(s10H\""},
        {3, "", ""},
        {0, "chr(15)", "chr(18)"},
    };
    TTextOptionsMemory memory;
    TfrmNyomAll dialog(*Kini, memory);
    auto *lines = Child<QLineEdit>(dialog, "EDSorok");
    EXPECT_EQ(Child<QComboBox>(dialog, "CBTipus")->currentText(), "Epson");
    EXPECT_EQ(Child<QComboBox>(dialog, "CBPort")->currentText(), "LPT1");
    for (const Case &c : cases) {
        lines->setText("70");
        Child<QComboBox>(dialog, "CBTipus")->setCurrentIndex(c.type);
        // Every type change resets the line count to 55, whatever was typed.
        EXPECT_EQ(lines->text(), "55");
        EXPECT_EQ(Child<QLineEdit>(dialog, "EDBekapcs")->text(), c.on) << c.type;
        EXPECT_EQ(Child<QLineEdit>(dialog, "EDKikapcs")->text(), c.off) << c.type;
    }
}

TEST_F(OptionDialogsTest, DosConversionGatesCodePage852)
{
    TTextOptionsMemory memory;
    TfrmNyomAll dialog(*Kini, memory);
    auto *dos = Child<QCheckBox>(dialog, "CBDos");
    auto *cp852 = Child<QCheckBox>(dialog, "CB852");
    // CB852 is enabled only while CBDos is checked; clearing CBDos also clears CB852.
    EXPECT_FALSE(cp852->isEnabled());
    dos->click();
    EXPECT_TRUE(cp852->isEnabled());
    cp852->click();
    EXPECT_TRUE(cp852->isChecked());
    dos->click();
    EXPECT_FALSE(cp852->isEnabled());
    EXPECT_FALSE(cp852->isChecked());
}

TEST_F(OptionDialogsTest, PrintingProposesAFileInTheTextFolder)
{
    TTextOptionsMemory memory;
    TfrmNyomAll dialog(*Kini, memory);
    // Building the dialog leaves the text folder with a trailing slash.
    EXPECT_EQ(Kini->TXT, Dir("txt") + "/");
    auto *print = Child<QCheckBox>(dialog, "CBNyomtatas");

    print->click();
    // Turning printing on proposes TMP with four digits and .TXT in the text folder; the file
    // itself is not created.
    const QRegularExpression fresh("^" + QRegularExpression::escape(Dir("txt")) + "/TMP[0-9]{4}\\.TXT$");
    EXPECT_TRUE(fresh.match(dialog.FileName()).hasMatch()) << dialog.FileName().toStdString();
    EXPECT_FALSE(QFile::exists(dialog.FileName()));
    EXPECT_TRUE(Rendben(dialog)->isEnabled());
    // Turning printing off empties the name and disables Rendben again.
    print->click();
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_FALSE(Rendben(dialog)->isEnabled());

    dialog.SetFileChooser(Chooser(Dir("lists/karton.txt")));
    dialog.Browse();
    EXPECT_EQ(m_request.Title, "Létrehozandó txt file");
    EXPECT_EQ(m_request.DefaultSuffix, "txt");
    EXPECT_EQ(dialog.FileName(), Dir("lists/karton.txt"));
    // With printing on, the browsed file's name moves into the text folder; turning it off brings
    // back the browsed path, which memory.LastPickedFile keeps.
    print->click();
    EXPECT_EQ(dialog.FileName(), Dir("txt/karton.txt"));
    dialog.SetFileChooser(Chooser(Dir("lists/merleg.txt")));
    dialog.Browse();
    EXPECT_EQ(dialog.FileName(), Dir("txt/merleg.txt"));
    print->click();
    EXPECT_EQ(dialog.FileName(), Dir("lists/merleg.txt"));
    EXPECT_EQ(memory.LastPickedFile, Dir("lists/merleg.txt"));
}

TEST_F(OptionDialogsTest, PrintFileNameSkipsExistingFiles)
{
    // Creates TMP0000 to TMP9998 except TMP0321, so 0321 is the only free number below 9999.
    for (int number = 0; number < 9999; ++number) {
        if (number != 321) {
            QFile file(QStringLiteral("%1/TMP%2.TXT").arg(Dir("txt")).arg(number, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    EXPECT_EQ(TTextOptions::PrintFileName(Dir("txt") + "/", QString()), Dir("txt/TMP0321.TXT"));
    // With a path given, only its file name goes into the folder.
    EXPECT_EQ(TTextOptions::PrintFileName(Dir("txt") + "/", "/x/y/z.txt"), Dir("txt/z.txt"));
}

TEST_F(OptionDialogsTest, TextDialogRefusesBadFieldsWithAMessage)
{
    struct Case
    {
        const char *field;
        QString value;
        quint16 message;  // 0: a text of its own
        bool print;
    };
    // Unfinished control expressions give message 50; 19 or no lines are refused with a text of
    // its own; the three port values are refused only with printing on.
    const Case cases[] = {
        {"EDBekapcs", "chr(27", 50, false},
        {"EDKikapcs", "chr(27)+", 50, false},
        {"EDSorok", "19", 0, false},
        {"EDSorok", "", 0, false},
        {"CBPort", "lp0; rm -rf", 0, true},
        {"CBPort", "", 0, true},
        {"CBPort", "../lp", 0, true},
    };
    for (const Case &c : cases) {
        // A fresh recorder per case, so each counts only its own messages.
        RecordingMessageService messages;
        TTextOptionsMemory memory;
        TfrmNyomAll dialog(*Kini, memory);
        dialog.SetFileChooser(Chooser(Dir("lists/a.txt")));
        dialog.Browse();
        if (c.print)
            Child<QCheckBox>(dialog, "CBNyomtatas")->click();
        QWidget *field = Child<QWidget>(dialog, c.field);
        if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setEditText(c.value);
        else
            qobject_cast<QLineEdit *>(field)->setText(c.value);
        Rendben(dialog)->click();
        // The dialog is not accepted, exactly one message with text is shown, and the focus goes
        // back to the bad field.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.field << " " << c.value.toStdString();
        ASSERT_EQ(messages.Numbers(), QList<quint16>{c.message}) << c.field << " " << c.value.toStdString();
        EXPECT_FALSE(messages.Entries().first().text.isEmpty());
        EXPECT_EQ(dialog.focusWidget(), field) << c.field;
    }
}

TEST_F(OptionDialogsTest, TextDialogChecksThePortOnlyForPrinting)
{
    // The ports refused when printing are accepted with printing off, and the browsed file is
    // used.
    for (const QString &port : {QString("lp0; rm -rf"), QString(), QString("../lp")}) {
        SCOPED_TRACE(port.toStdString());
        RecordingMessageService messages;
        TTextOptionsMemory memory;
        TfrmNyomAll dialog(*Kini, memory);
        dialog.SetFileChooser(Chooser(Dir("lists/a.txt")));
        dialog.Browse();
        Child<QComboBox>(dialog, "CBPort")->setEditText(port);
        Rendben(dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.Entries().isEmpty());
        EXPECT_EQ(dialog.Choices().FileName, Dir("lists/a.txt"));
        EXPECT_FALSE(dialog.Choices().Print);
    }
}

TEST_F(OptionDialogsTest, TextOkFillsTheOptionsAndRemembersTheType)
{
    TNListak listak;
    const bool ok = WhileShown<TfrmNyomAll>([&] { return TfrmNyomAll::Ask(listak); }, [&](TfrmNyomAll &dialog) {
        dialog.SetFileChooser(Chooser(Dir("lists/karton.txt")));
        dialog.Browse();
        Child<QComboBox>(dialog, "CBPort")->setEditText("irodai_lezer-2");
        Child<QComboBox>(dialog, "CBTipus")->setCurrentIndex(1);
        Child<QLineEdit>(dialog, "EDSorok")->setText("62");
        // Spaces around the expression are trimmed when stored.
        Child<QLineEdit>(dialog, "EDBekapcs")->setText("  chr(27)+\"(s16.65H\" ");
        Child<QCheckBox>(dialog, "CBDos")->click();
        Child<QCheckBox>(dialog, "CB852")->click();
        Child<QCheckBox>(dialog, "CBLapdobas")->click();
        Rendben(dialog)->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(listak.Port, "irodai_lezer-2");
    EXPECT_EQ(listak.PrinterType, 1);
    EXPECT_EQ(listak.LinesPerPage, 62);
    EXPECT_EQ(listak.CondensedOn, "chr(27)+\"(s16.65H\"");
    // Only the on expression was edited; the off one stays as type 1 filled it.
    EXPECT_EQ(listak.CondensedOff, "chr(27)+\"(s10H\"");
    EXPECT_EQ(listak.FileName, Dir("lists/karton.txt"));
    EXPECT_TRUE(listak.ToDos);
    EXPECT_TRUE(listak.Cp852);
    EXPECT_FALSE(listak.ShowOrPrint);
    EXPECT_TRUE(listak.FormFeed);
    // The folder of the chosen file, with a trailing slash, becomes Kini->TXT and is written to
    // the ini file.
    EXPECT_EQ(Kini->TXT, Dir("lists") + "/");
    EXPECT_EQ(Setting("Dir", "TXT"), Dir("lists") + "/");

    // A new dialog on the program memory shows the type at index 1 and the edited on expression.
    TfrmNyomAll next(*Kini, TTextOptionsMemory::Program());
    EXPECT_EQ(Child<QComboBox>(next, "CBTipus")->currentText(), "Hp");
    EXPECT_EQ(Child<QLineEdit>(next, "EDBekapcs")->text(), "chr(27)+\"(s16.65H\"");
}

TEST_F(OptionDialogsTest, TextCancelChangesNothing)
{
    TNListak listak;
    const bool ok = WhileShown<TfrmNyomAll>([&] { return TfrmNyomAll::Ask(listak); }, [&](TfrmNyomAll &dialog) {
        // The type picked before Megsem is not remembered: the program memory keeps 0 and nothing
        // is written.
        Child<QComboBox>(dialog, "CBTipus")->setCurrentIndex(3);
        Child<QPushButton>(dialog, "BtnMegsem")->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(listak.FileName, "");
    EXPECT_EQ(TTextOptionsMemory::Program().PrinterType, 0);
    EXPECT_EQ(Setting("Dir", "TXT"), "<missing>");
}

} // namespace

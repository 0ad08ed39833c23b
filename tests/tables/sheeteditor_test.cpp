/*
 * Tests the sheet tools. SheetRows gives the grid texts for a row. RowInput converts between the
 * row dialog's input and a stored row and checks formulas. TSheetEditor opens a table, edits its
 * rows by key and writes its name and column titles. The editor tests run on SheetFixture's year
 * directory and check messages by number, text and icon through the fixture's recorder. SetUp
 * swaps the main window view for a recording one so the rebuilt tables menu can be read back.
 */
#include "sheetfixture.h"

#include "support/recorders/recordingmainwindowview.h"

#include "tables/formula/kif.h"
#include "tables/rowinput.h"
#include "tables/sheeteditor.h"
#include "tables/sheetrows.h"

#include "database/context/kozoswintools.h"
#include "database/context/param.h"

#include <QFile>

namespace {

// A and C are shown (C only when showC is set) and B is hidden. The header case below expects only
// the shown titles after Sorsz and Megnevezés.
TOszlop Titles(bool showC)
{
    TOszlop titles;
    titles.SRSZMEGN = QStringLiteral("Sorsz");
    titles.MEGNMEGN = QStringLiteral("Megnevezés");
    titles.AMEGN = QStringLiteral("Előző év");
    titles.AKELL = true;
    titles.BMEGN = QStringLiteral("Tárgyév");
    titles.BKELL = false;
    titles.CMEGN = QStringLiteral("Változás");
    titles.CKELL = showC;
    return titles;
}

// One row is reused for every case and only K1 changes, so each case shows which of AK, CK and
// FontSize that kind's detail lines draw on. Kind A turns FontSize 5 into " 0,5 mm": the value is
// read in tenths with a decimal comma. An unknown kind X shows its own letter and an empty kind
// shows a single space.
TEST(SheetRowsTest, GridTextsAndDetailsOfEveryKindInBothLanguages)
{
    struct Case
    {
        const char16_t *kind;
        bool foreign;
        const char16_t *name;
        QStringList details;
    };
    TTablazat2SorAdat row;
    row.AK = QStringLiteral("SUM('38'; 1; 12)");
    row.CK = QStringLiteral("A1 - B1");
    row.FontSize = 5;
    const Case cases[] = {
        {u"T", false, u"Táblázati sor", {QStringLiteral("Előző év képlete: SUM('38'; 1; 12)"), QStringLiteral("Változás képlete: A1 - B1")}},
        {u"N", true, u"No print", {QStringLiteral("Előző év képlete: SUM('38'; 1; 12)"), QStringLiteral("Változás képlete: A1 - B1")}},
        {u"A", false, u"Vonal", {QStringLiteral("Vonal vastagsága:  0,5 mm")}},
        {u"A", true, u"Line", {QStringLiteral("Line size:  0,5 mm")}},
        {u"F", false, u"Fejléc", {QStringLiteral("Sorsz"), QStringLiteral("Megnevezés"), QStringLiteral("Előző év"), QStringLiteral("Változás")}},
        {u"L", true, u"Page feed", {QStringLiteral("Page feed")}},
        {u"J", false, u"Jobbra igazított szöveg", {QStringLiteral("Jobbra igazított szöveg")}},
        {u"K", true, u"Middle margin text", {QStringLiteral("Middle margin text")}},
        {u"X", false, u"X", {QStringLiteral("X")}},
        {u"", false, u" ", {QStringLiteral(" ")}},
    };
    for (const Case &c : cases) {
        row.K1 = QString::fromUtf16(c.kind);
        SCOPED_TRACE(row.K1.toStdString() + (c.foreign ? " foreign" : ""));
        EXPECT_EQ(SheetRows::KindName(row.K1, c.foreign), QString::fromUtf16(c.name));
        EXPECT_EQ(SheetRows::DetailLines(row, Titles(true), c.foreign), c.details);
    }
    // -1, the number Row gives unnumbered rows, gives no text. Every other number, 0 included,
    // gives its digits.
    EXPECT_EQ(SheetRows::RowNumberText(-1), QString());
    EXPECT_EQ(SheetRows::RowNumberText(0), QStringLiteral("0"));
}

TEST(SheetRowsTest, TheFontListShowsTheStyleBitsOfTextKindsOnly)
{
    TTablazat2SorAdat row;
    row.FontName = QStringLiteral("Arial");
    row.FontSize = 12;
    // Style 1 | 8 = 9. The expected lines show bit 1 as Bold and bit 8 as Striked out, each
    // indented on its own line under the style heading.
    row.FontStyle = 1 | 8;
    for (const char *kind : {"B", "F", "J", "K", "T"}) {
        row.K1 = QString::fromLatin1(kind);
        EXPECT_EQ(SheetRows::FontLines(row), (QStringList{QStringLiteral("Betű típusa: Arial"), QStringLiteral("Betű mérete: 12"),
                                                          QStringLiteral("Betű stílusa: "), QStringLiteral("  Bold"),
                                                          QStringLiteral("  Striked out")}))
            << kind;
    }
    // Hidden, line, page-feed and empty kinds give no font lines at all, even with a font set.
    for (const char *kind : {"N", "A", "L", ""}) {
        row.K1 = QString::fromLatin1(kind);
        EXPECT_TRUE(SheetRows::FontLines(row).isEmpty()) << kind;
    }
}

// What the dialog shows for a stored row is stored back unchanged, for every kind.
TEST(RowInputTest, EveryKindComesBackAsItWasStored)
{
    // This font is the dialog default for the first store. The reload below uses an empty one, so
    // font fields that survive must come from the row.
    const TRowFont font{QStringLiteral("Times"), 14, 3, 0x0000FF};
    for (const char *kind : {"T", "N", "B", "K", "J", "A", "F", "L"}) {
        SCOPED_TRACE(kind);
        TTablazat2SorAdat stored;
        // A cleared input is stored first so every field of stored is filled. Then only the kind
        // is set.
        RowInput::SaveToSorAdat(RowInput::Cleared(font), stored);
        stored.K1 = QString::fromLatin1(kind);
        TRowInput input = RowInput::Cleared(font);
        // The dialog choice comes from ForRow on the stored row, so each kind is mapped to its
        // choice and back by SaveToSorAdat.
        input.Choice = RowInput::ForRow(stored, font).Choice;
        input.Name = QStringLiteral("Név");
        input.Text = QStringLiteral("Szöveg");
        input.Formulas = {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("1")};
        // K rows get centre, J rows right and all others left alignment. Without this, K and J
        // would be stored as another kind and K1 would not come back.
        input.Alignment = stored.K1 == u"K" ? TTextAlignment::Centre : stored.K1 == u"J" ? TTextAlignment::Right : TTextAlignment::Left;
        input.Thickness = 7;
        RowInput::SaveToSorAdat(input, stored);
        EXPECT_EQ(stored.K1, QString::fromLatin1(kind));
        TTablazat2SorAdat again;
        // Reloaded with an empty default font, so matching font fields prove ForRow reads them
        // from the row.
        RowInput::SaveToSorAdat(RowInput::ForRow(stored, TRowFont{}), again);
        EXPECT_EQ(again.K1, stored.K1);
        EXPECT_EQ(again.K2, stored.K2);
        EXPECT_EQ(again.K00, stored.K00);
        // The formulas are compared joined, so the check does not fix which of AK, BK and CK a
        // kind keeps each one in.
        EXPECT_EQ(again.AK + again.BK + again.CK, stored.AK + stored.BK + stored.CK);
        EXPECT_EQ(again.FontName, stored.FontName);
        EXPECT_EQ(again.FontSize, stored.FontSize);
        EXPECT_EQ(again.FontStyle, stored.FontStyle);
        EXPECT_EQ(again.Color, stored.Color);
    }
}

// SaveToSorAdat cuts each text to its storage width: the name to 60 characters, a formula to 255
// and the font name to 30. A default input also leaves K00 at 1.
TEST(RowInputTest, LongTextsAreCutToTheirStorageWidths)
{
    TRowInput input;
    input.Name = QString(80, u'n');
    input.Formulas[0] = QString(300, u'1');
    input.TableFont.Name = QString(40, u'f');
    TTablazat2SorAdat row;
    RowInput::SaveToSorAdat(input, row);
    EXPECT_EQ(row.K2.size(), 60);
    EXPECT_EQ(row.AK.size(), 255);
    EXPECT_EQ(row.FontName.size(), 30);
    EXPECT_EQ(row.K00, 1);
}

TEST(RowInputTest, TheFirstShownFormulaThatDoesNotParseStopsTheStore)
{
    TKif kif;
    TRowInput input;
    input.Formulas = {QStringLiteral("A1 + 1"), QStringLiteral("1 +"), QStringLiteral("((")};
    const auto error = RowInput::CheckFormulas(input, Titles(true), kif);
    // "A1 + 1" parses. B's broken "1 +" is skipped because Titles hides B. So the error is C's
    // "((" at index 2, and the message is the parser's own ErrorText.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->FormulaColumn, 2);
    EXPECT_EQ(error->Message, kif.ErrorText);
    EXPECT_TRUE(error->Message.startsWith(QStringLiteral("Szintaktikai hiba")));
    // A blank formula is not parsed, and B is still broken but hidden, so no error remains.
    input.Formulas[2] = QStringLiteral("  ");
    EXPECT_FALSE(RowInput::CheckFormulas(input, Titles(true), kif));
    // Formulas of a text row are not checked at all, not even a broken one in a shown column.
    input.Choice = TRowChoice::Text;
    input.Formulas[0] = QStringLiteral("((");
    EXPECT_FALSE(RowInput::CheckFormulas(input, Titles(true), kif));
}

class SheetEditorTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // Lets the tables menu that BuildTablesMenu makes be read back from view.
        KozosWinTools->SetView(&view);
    }

    RecordingMainWindowView view;
};

TEST_F(SheetEditorTest, ATableThatCannotBeReadGivesItsMessage)
{
    struct Case
    {
        int table;
        const char *removed;  // a file removed first, or none
        quint16 message;
        const char16_t *text;
    };
    // Removed files stay removed for the later cases. In the third case both N2024T01 and N2024OSZ
    // are gone, yet the one message names N2024OSZ, so that file is read first.
    const Case cases[] = {
        {3, nullptr, 12, u"Az alábbi tábla nem olvasható: N2024TBL"},
        {1, "N2024T01.db", 12, u"Az alábbi tábla nem olvasható: N2024T01"},
        {1, "N2024OSZ.db", 12, u"Az alábbi tábla nem olvasható: N2024OSZ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        if (c.removed) {
            ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + QString::fromLatin1(c.removed)));
        }
        // Cleared before each open so that exactly one message is counted per case.
        messages.Clear();
        TSheetEditor editor(dir);
        EXPECT_FALSE(editor.Open(c.table, Year));
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries()[0].text.toStdString(), QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    }
}

TEST_F(SheetEditorTest, MissingTitlesGiveMessage13)
{
    TTablazatDB storage(dir);
    TTable tbl;
    ASSERT_TRUE(storage.OpenTblTable(tbl, Year));
    // Table 5 gets a name but no column titles, so opening it fails with message 13 alone.
    AddTableName(tbl, 5, QStringLiteral("Cím nélkül"));
    TSheetEditor editor(dir);
    EXPECT_FALSE(editor.Open(5, Year));
    EXPECT_EQ(messages.Numbers(), QList<quint16>{13});
}

TEST_F(SheetEditorTest, RowsAreAppendedInsertedBeforeChangedAndDeletedInKeyOrder)
{
    TSheetEditor editor(dir);
    ASSERT_TRUE(editor.Open(1, Year));
    EXPECT_EQ(editor.TableName(), QStringLiteral("Mérleg"));
    EXPECT_FALSE(editor.HasRows());

    TTablazat2SorAdat row = Row(QStringLiteral("T"), 1, QStringLiteral("Első"));
    row.A = 55;
    ASSERT_TRUE(editor.AddRow(row, false));
    // The first appended row gets key 1000000, and the next append gets 2000000.
    EXPECT_EQ(row.K0, 1000000);
    row = Row(QStringLiteral("T"), 2, QStringLiteral("Második"));
    ASSERT_TRUE(editor.AddRow(row, false));
    // AddRow with true inserts before the current row, which First() makes the top one.
    editor.RowTable().First();
    row = Row(QStringLiteral("B"), -1, QStringLiteral("Elé"));
    ASSERT_TRUE(editor.AddRow(row, true));
    // Inserting before the first row, key 1000000, gives half of it: 500000.
    EXPECT_EQ(row.K0, 500000);
    ASSERT_TRUE(editor.RowTable().FindKey({2000000.0}));
    row = Row(QStringLiteral("A"), -1, QString());
    ASSERT_TRUE(editor.AddRow(row, true));
    // Inserting before 2000000 when 1000000 is the key above gives the midpoint, 1500000.
    EXPECT_EQ(row.K0, 1500000);
    EXPECT_EQ(StoredRows(), (QList<std::tuple<double, QString, QString>>{{500000, "B", "Elé"}, {1000000, "T", "Első"},
                                                                        {1500000, "A", ""}, {2000000, "T", "Második"}}));

    ASSERT_TRUE(editor.RowTable().FindKey({1000000.0}));
    TTablazat2SorAdat stored;
    ASSERT_TRUE(editor.ReadCurrentRow(stored));
    // The 55 set on the first row before AddRow does not come back: the stored A is 0.
    EXPECT_EQ(stored.A, 0);
    stored.K2 = QStringLiteral("Átírt");
    ASSERT_TRUE(editor.UpdateCurrentRow(stored));

    // The first delete confirmation is refused and the second is accepted. Both are message 14
    // with No as the default answer.
    messages.QueueAnswers({false, true});
    ASSERT_TRUE(editor.RowTable().FindKey({2000000.0}));
    EXPECT_FALSE(editor.DeleteCurrentRow());
    ASSERT_TRUE(editor.RowTable().FindKey({2000000.0}));
    EXPECT_TRUE(editor.DeleteCurrentRow());
    ASSERT_EQ(messages.Entries().size(), 2);
    EXPECT_EQ(messages.Entries()[0].number, 14);
    EXPECT_EQ(messages.Entries()[0].defaultAnswer, TDefaultAnswer::No);
    EXPECT_EQ(StoredRows(), (QList<std::tuple<double, QString, QString>>{{500000, "B", "Elé"}, {1000000, "T", "Átírt"},
                                                                        {1500000, "A", ""}}));
}

// A failed write shows message 2 and the editor keeps what is stored; a text code page 1250
// cannot hold is refused before anything is written.
TEST_F(SheetEditorTest, FailedTitleAndNameWritesKeepTheStoredValues)
{
    // Both names are primed so the rebuilt menu lists tables 1 and 2 and only table 2 changes.
    Param->TableNames[1] = QStringLiteral("Mérleg");
    Param->TableNames[2] = QStringLiteral("Eredmény");
    KozosWinTools->BuildTablesMenu();
    TSheetEditor editor(dir);
    ASSERT_TRUE(editor.Open(2, Year));

    // The new name is cut to 30 characters. It also replaces Param->TableNames[2] and rebuilds the
    // tables menu.
    ASSERT_TRUE(editor.RenameTable(QStringLiteral("Eredménykimutatás, forgalmi költség eljárással")));
    EXPECT_EQ(editor.TableName(), QStringLiteral("Eredménykimutatás, forgalmi kö"));
    EXPECT_EQ(Param->TableNames[2], editor.TableName());
    EXPECT_EQ(Param->TableNames[1], QStringLiteral("Mérleg"));
    ASSERT_GE(view.TablesMenu().size(), 2);
    EXPECT_EQ(view.TablesMenu().mid(0, 2), (QList<QPair<int, QString>>{{1, "Mérleg"}, {2, editor.TableName()}}));

    TOszlop titles = editor.Oszlop();
    titles.AMEGN = QStringLiteral("Bázis");
    titles.CKELL = true;
    ASSERT_TRUE(editor.WriteColumnTitles(titles));
    EXPECT_EQ(editor.Oszlop().AMEGN, QStringLiteral("Bázis"));
    EXPECT_TRUE(editor.Oszlop().CKELL);

    messages.Clear();
    // ✓ is not in code page 1250, so both writes are refused before writing, and the first message
    // quotes the character.
    titles.AMEGN = QStringLiteral("Bázis ✓");
    EXPECT_FALSE(editor.WriteColumnTitles(titles));
    EXPECT_FALSE(editor.RenameTable(QStringLiteral("Név ✓")));
    ASSERT_EQ(messages.Entries().size(), 2);
    EXPECT_TRUE(messages.Entries()[0].text.contains(QStringLiteral("„✓”")));

    TTablazatDB storage(dir);
    // Table 2's records are deleted from the column-title and table-name files behind the editor.
    // Both later writes then fail with message 2 and an information icon, and the editor keeps the
    // title and name it had.
    for (const char *file : {"N2024OSZ.db", "N2024TBL.db"}) {
        TTable table;
        table.SetDatabaseName(dir);
        table.SetTableName(QString::fromLatin1(file).chopped(3));
        table.Open();
        ASSERT_TRUE(table.FindKey({2}));
        table.Delete();
    }
    messages.Clear();
    titles.AMEGN = QStringLiteral("Soha");
    EXPECT_FALSE(editor.WriteColumnTitles(titles));
    EXPECT_EQ(editor.Oszlop().AMEGN, QStringLiteral("Bázis"));
    EXPECT_FALSE(editor.RenameTable(QStringLiteral("Soha")));
    EXPECT_EQ(editor.TableName(), QStringLiteral("Eredménykimutatás, forgalmi kö"));
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{2, 2}));
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Information);
}

} // namespace

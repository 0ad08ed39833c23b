#include "support/recorders/recordingmessageservice.h"

#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "output/lists/nlistak.h"
#include "output/lists/textprinter.h"

#include <QBuffer>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace {

QByteArray Sp(int count)
{
    // Blank padding of the given width, used both for margins and for the unused part of a column.
    return QByteArray(count, ' ');
}

QByteArray Repeat(char c, int count)
{
    return QByteArray(count, c);
}

QByteArray Line(const QByteArray &bytes)
{
    return bytes + "\r\n";
}

class TextWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context must exist before AktCeg is dereferenced on the next line; the name set here
        // appears in the company line of the page header.
        InitProgramContext();
        AktCeg->DisplayName = QStringLiteral("Példa Kft.");
    }
    void TearDown() override { FinalizeProgramContext(); }

    QByteArray Written(const std::function<void(QIODevice &)> &write)
    {
        // The buffer opened write-only collects everything the callback emits, so one call to
        // Written captures one complete writer output.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        write(buffer);
        return buffer.data();
    }

    // One options object per test; the golden loop overwrites its three flags for every case
    // because the same object is reused across cases.
    TNListak m_options;
};

TEST_F(TextWriterTest, LayoutWidthsAddUpPerKind)
{
    // Indexed by kind: kinds 0 and 20 have no columns and zero width. Widths leave out the left
    // margin: kind 2 is 37 + 20 + 20 = 77 wide, and its lines carry a margin of 9 on top of that.
    const int columns[] = {0, 2, 3, 6, 8, 9, 4, 6, 9, 3, 2, 8, 3, 5, 8, 10, 8, 8, 5, 9, 0};
    const int widths[] = {0, 87, 77, 124, 128, 131, 128, 82, 133, 112, 82,
                          125, 124, 86, 132, 144, 127, 120, 115, 111, 0};
    for (int kind = 0; kind <= 20; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(TNListak::TextColumnCount(kind), columns[kind]);
        EXPECT_EQ(TNListak::TextLineWidth(kind), widths[kind]);
    }
}

// One golden case: the three option flags to set, the writer call, and the exact bytes it must
// produce.
struct GoldenCase
{
    const char *name;
    bool toDos;
    bool cp852;
    bool formFeed;
    std::function<void(const TNListak &, QIODevice &)> write;
    QByteArray expected;
};

TEST_F(TextWriterTest, WritesTheExactBytes)
{
    // Kind 2 has three columns, so the fourth cell is never written.
    const QStringList kind2Row = {QStringLiteral("Bevétel"), QStringLiteral("1 234,00"),
                                  QStringLiteral("5,00"), QStringLiteral("ignored")};
    // 32 characters, wider than the 30 wide first column of kind 14.
    const QString overlong = QString(32, u'x');
    // 37 bytes, centred over kind 2's 86 columns including the margin: 25 blanks before it and 24
    // after it.
    const QByteArray continuation = "*** Folytat\xE1s a k\xF6vetkez\xF5 oldalon ***";
    // 40 bytes, centred in 86 columns as 23 blanks on each side; the 852 form differs only in one
    // letter.
    const QByteArray endLine1250 = Repeat('*', 15) + " Lista v\xE9ge " + Repeat('*', 13);
    const QByteArray endLine852 = Repeat('*', 15) + " Lista v\x82ge " + Repeat('*', 13);

    // First case: a margin of 9, then "Bevétel" padded to the 37 wide left column, 12 blanks and
    // the 8 character amount in a 20 wide column, then 16 blanks and "5,00". Kind 10 is 68 + 14
    // wide after a margin of 2, so its missing second cell becomes 14 blanks. Kind 13 is 86 wide
    // plus a margin of 20, so "Záró" gets (106 - 4) / 2 = 51 blanks on each side.
    const GoldenCase cases[] = {
        {"kind 2 data row, 1250", false, false, false,
         [&](const TNListak &o, QIODevice &f) { o.WriteTextDataRow(f, kind2Row, 2); },
         Line(Sp(9) + "Bev\xE9tel" + Sp(30) + Sp(12) + "1 234,00" + Sp(16) + "5,00")},
        {"missing cells are empty", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextColumnHeaders(f, {"Név"}, 10); },
         Line(Sp(2) + "N\xE9v" + Sp(65) + Sp(14))},
        {"Összesen in a 15 wide left column, 852 without its own letters", true, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextDataRow(f, {"", "", "Összesen"}, 7); },
         Line(Sp(2) + Sp(11) + "\x99sszesen" + Sp(7) + Sp(56))},
        {"a long left cell is whole, a long centred cell is cut", false, false, false,
         [&](const TNListak &o, QIODevice &f) {
             // The 32 character cell is written whole and runs 2 past its column, which pushes the
             // rest of the line right to 134 bytes for a kind that is 132 wide. The third cell
             // falls in an 11 wide centred column and keeps only its first 11 characters.
             o.WriteTextDataRow(f, {overlong, "", "0123456789ABC"}, 14);
         },
         Line(overlong.toLatin1() + Sp(17) + "0123456789A" + Sp(74))},
        {"kind 2 rule line", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextRuleLine(f, 2); },
         Line(Sp(9) + Repeat('-', 36) + ' ' + Repeat('-', 20) + ' ' + Repeat('-', 19) + ' ')},
        {"kind 11 has one run of right columns, from the amount to the interest", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextRuleLine(f, 11); },
         Line(Sp(2) + Repeat('-', 14) + ' ' + Repeat('-', 10) + ' ' + Repeat('-', 10) + ' '
              + Repeat('-', 31) + ' ' + Repeat('-', 17) + ' ' + Repeat('-', 16) + ' ' + Repeat('-', 5)
              + ' ' + Repeat('-', 15) + ' ')},
        {"a centred column does not open a new run", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextRuleLine(f, 14); },
         Line(Repeat('-', 29) + ' ' + Repeat('-', 16) + ' ' + Repeat('-', 10) + ' ' + Repeat('-', 14) + ' '
              + Repeat('-', 18) + ' ' + Repeat('-', 5) + ' ' + Repeat('-', 17) + ' ' + Repeat('-', 16)
              + ' ')},
        {"kind 2 double rule line", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextDoubleRuleLine(f, 2); },
         Line(Sp(9) + Repeat('=', 77))},
        {"kind 2 blank line has no margin", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextBlankLine(f, 2); }, Line(Sp(77))},
        {"left line, Ő kept as 1250", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextLeftLine(f, "Őrség", 10); },
         Line(Sp(2) + "\xD5rs\xE9g" + Sp(77))},
        {"left line, Ő as Ö without 852 letters", true, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextLeftLine(f, "Őrség", 10); },
         Line(Sp(2) + "\x99rs\x82g" + Sp(77))},
        {"left line, Ő in 852", true, true, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextLeftLine(f, "Őrség", 10); },
         Line(Sp(2) + "\x8Ars\x82g" + Sp(77))},
        {"right line reaches the full width", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextRightLine(f, "Összesen:", 2); },
         Line(Sp(77) + "\xD6sszesen:")},
        {"centre line over kind 13's 106 columns", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextCenterLine(f, "Záró", 13); },
         Line(Sp(51) + "Z\xE1r\xF3" + Sp(51))},
        {"page break always ends in a form feed", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextPageBreak(f, 2); },
         Line("") + Line("") + Line(Sp(25) + continuation + Sp(24)) + Line("\f")},
        {"end without form feed", false, false, false,
         [](const TNListak &o, QIODevice &f) { o.WriteTextEnd(f, 2); },
         Line("") + Line("") + Line(Sp(23) + endLine1250 + Sp(23))},
        {"end with form feed, 852", true, true, true,
         [](const TNListak &o, QIODevice &f) { o.WriteTextEnd(f, 2); },
         Line("") + Line("") + Line(Sp(23) + endLine852 + Sp(23)) + Line("\f")},
    };
    // The flags are set for every case because m_options is shared. The page break writes its form
    // feed even with FormFeed off, while the end writes one only when FormFeed is on.
    for (const GoldenCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_options.ToDos = c.toDos;
        m_options.Cp852 = c.cp852;
        m_options.FormFeed = c.formFeed;
        EXPECT_EQ(Written([&](QIODevice &f) { c.write(m_options, f); }), c.expected);
    }
}

// One data row case: the row kind, its cells and the exact line expected.
struct CellsCase
{
    const char *name;
    int kind;
    QStringList cells;
    QByteArray expected;
};

// Two cells never touch: a cell that fills its column, or is written whole past it, gets one
// blank before a neighbour whose text would begin right after it, and the rest of the line
// moves right; padding already between them, the margin and a long last cell get none.
TEST_F(TextWriterTest, TwoCellsAlwaysStandABlankApart)
{
    // Two names in code page 1250 for the cell cases, 27 and 26 characters long.
    const QByteArray name27 = "\xC1rv\xEDzt\xFBr\xF5 T\xFCk\xF6rf\xFAr\xF3g\xE9p Kft.";
    const QByteArray name26 = "\xC1rv\xEDzt\xFBr\xF5 T\xFCk\xF6rf\xFAr\xF3g\xE9p Bt.";
    const QString long21 = QStringLiteral("123456789012345678901");
    // Kind 7 has columns of 5, 6, 15, 26, 16 and 14 after a margin of 2. The 27 character name
    // overflows by one, gets one blank, and the line grows from 82 to 84 bytes. In kind 2, a 22
    // character amount in a 20 wide right column follows its neighbour after one blank. A 21
    // character cell before a padded column gets no extra blank, because its 16 padding blanks
    // already separate the two.
    const CellsCase cases[] = {
        {"a 27 character name in a 26 wide left column", 7,
         {"", "", "", QStringLiteral("Árvíztűrő Tükörfúrógép Kft."), "18%", "1 000,00"},
         Line(Sp(2) + Sp(5 + 6 + 15) + name27 + ' ' + "18%" + Sp(13) + Sp(6) + "1 000,00")},
        {"a name that just fills its column before a left-aligned cell", 7,
         {"", "", "", QString(26, u'x'), "18%", ""},
         Line(Sp(2) + Sp(5 + 6 + 15) + Repeat('x', 26) + ' ' + "18%" + Sp(13) + Sp(14))},
        {"the register's partner name that fills its column, then the tax number", 13,
         {QStringLiteral("Árvíztűrő Tükörfúrógép Bt."), "09557054-3-16"},
         Line(Sp(20) + name26 + ' ' + "09557054-3-16" + Sp(4) + Sp(11 + 15 + 17))},
        {"a right-aligned cell longer than its column after another", 2,
         {"Bevétel", "27,00", "123 456 789 012 345,00"},
         Line(Sp(9) + "Bev\xE9tel" + Sp(30) + Sp(15) + "27,00" + ' ' + "123 456 789 012 345,00")},
        {"a right-aligned cell that just fills its column after another", 2,
         {"Bevétel", "27,00", "1 345 678 901 234,00"},
         Line(Sp(9) + "Bev\xE9tel" + Sp(30) + Sp(15) + "27,00" + ' ' + "1 345 678 901 234,00")},
        {"a long right-aligned cell before a padded one", 2,
         {"Bevétel", long21, "5,00"},
         Line(Sp(9) + "Bev\xE9tel" + Sp(30) + long21.toLatin1() + Sp(16) + "5,00")},
        {"a centred cell that fills its column after a full one", 14,
         {"", QString(17, u'y'), "0123456789A"},
         Line(Sp(30) + Repeat('y', 17) + ' ' + "0123456789A" + Sp(15 + 18 + 6 + 18 + 17))},
        {"a long last cell ends the line", 2,
         {"", "", long21},
         Line(Sp(9) + Sp(37) + Sp(20) + long21.toLatin1())},
    };
    for (const CellsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The writer is called directly on the shared options, whose flags keep their defaults in
        // this test.
        EXPECT_EQ(Written([&](QIODevice &f) { m_options.WriteTextDataRow(f, c.cells, c.kind); }), c.expected);
    }
}

// Kind 11 right-aligns the days late after the right-aligned balance: up to five digits keep a
// blank between the two, and the line keeps its width.
TEST_F(TextWriterTest, Kind11KeepsTheDaysLateApartFromTheBalance)
{
    // Margin 2 plus the five leading columns of kind 11, 15 + 11 + 11 + 32 + 17 = 86 blanks when
    // those cells are empty.
    const QByteArray front = Sp(2) + Sp(15 + 11 + 11 + 32 + 17);
    // The balance column is 17 wide, the days column 6 and the interest column 16, so "0,00" takes
    // 13 blanks, "9" takes 5 and "1,23" takes 12. Five digits still leave one blank before them,
    // and 86 + 17 + 6 + 16 = 125 is the width of the kind.
    const CellsCase cases[] = {
        {"captions", 11, {"", "", "", "", "", "EGYENLEG", "K.NAP", "K.KAMAT"},
         Line(front + Sp(9) + "EGYENLEG" + " K.NAP" + Sp(9) + "K.KAMAT")},
        {"0,00 and 9 days", 11, {"", "", "", "", "", "0,00", "9", "1,23"},
         Line(front + Sp(13) + "0,00" + Sp(5) + "9" + Sp(12) + "1,23")},
        {"40 000,00 and 10 days", 11, {"", "", "", "", "", "40 000,00", "10", ""},
         Line(front + Sp(8) + "40 000,00" + Sp(4) + "10" + Sp(16))},
        {"five digits of days", 11, {"", "", "", "", "", "0,00", "99999", ""},
         Line(front + Sp(13) + "0,00" + " 99999" + Sp(16))},
    };
    for (const CellsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray written =
            Written([&](QIODevice &f) { m_options.WriteTextDataRow(f, c.cells, c.kind); });
        EXPECT_EQ(written, c.expected);
        // Margin 2, the kind's 125 columns and the CR LF.
        EXPECT_EQ(written.size(), 2 + TNListak::TextLineWidth(11) + 2);
    }
}

TEST_F(TextWriterTest, PageHeaderOfKind13)
{
    m_options.ToDos = true;
    const QByteArray written = Written([&](QIODevice &f) {
        m_options.WriteTextPageHeader(f, "Kelvár 32", 13, 7, "12345678-2-41", "2024.05.31",
                                      "Kivonat", "Főkönyvi kivonat", "Főkönyv");
    });
    // 14 lines in all. The page number ends at column 106 (99 blanks and "7.oldal"), and both
    // titles are centred over 106 columns; the odd blank around "Kivonat" goes to its right.
    const QByteArray expected =
        Line("") + Line("Program: Kelv\xA0r 32") + Line("Adatb\xA0zisok: F\x94k\x94nyv")
        + Line("Lista k\x82sz\xA1t\x82s d\xA0tuma: 2024.05.31") + Line("")
        + Line(Sp(99) + "7.oldal") + Line(Sp(45) + "F\x94k\x94nyvi kivonat" + Sp(45))
        + Line(Sp(49) + "Kivonat" + Sp(50)) + Line("") + Line("") + Line("")
        + Line("K\x94nyvelt c\x82g neve: P\x82lda Kft." + Sp(35)
               + "Ad\xA2nyilv\xA0ntart\xA0si sz\xA0m: 12345678-2-41")
        + Line("") + Line("");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.count("\r\n"), 14);
}

TEST_F(TextWriterTest, PageHeaderCutsALongTitleToTheLineWidth)
{
    const QString title = QString(100, u'T');
    const QByteArray written = Written([&](QIODevice &f) {
        m_options.WriteTextPageHeader(f, "P", 2, 1, "", "", "", title, "");
    });
    // The title is the seventh line. Kind 2 with its margin is 9 + 77 = 86 wide, so only 86 of the
    // 100 characters remain, and splitting on LF leaves the CR at the end.
    EXPECT_EQ(written.split('\n').at(6), Repeat('T', 86) + '\r');
}

TEST_F(TextWriterTest, PrinterControlLinesAreUnconverted)
{
    m_options.ToDos = true;
    const struct
    {
        const char *expression;
        QByteArray expected;
    } cases[] = {
        {"chr(15)", Line("\x0F")},
        {"chr(27)+\"(17U\"+chr(27)+\"(s16.65H\"", Line("\x1B(17U\x1B(s16.65H")},
        {"chr(213)", Line("\xD5")},
        {"", Line("")},
        {"1+2", Line("")},
        {"chr(", Line("")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        m_options.CondensedOn = QString::fromUtf8(c.expression);
        // CondensedOff stays fixed, so the off line is checked again in every case.
        m_options.CondensedOff = QStringLiteral("chr(18)");
        EXPECT_EQ(Written([&](QIODevice &f) { m_options.WritePrinterControl(f, true); }),
                  c.expected);
        EXPECT_EQ(Written([&](QIODevice &f) { m_options.WritePrinterControl(f, false); }),
                  Line("\x12"));
    }
}

TEST_F(TextWriterTest, AFailedWriteThrows)
{
    QBuffer buffer;
    // Opened read-only, the buffer refuses writes, and the writer turns that failure into
    // std::runtime_error.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(m_options.WriteTextBlankLine(buffer, 2), std::runtime_error);
}

// What the recording starter saw: how often it was called, and the program and arguments of its
// last call.
struct StartRecord
{
    int starts = 0;
    QString program;
    QStringList arguments;
};

// Returns a starter that records into record and returns result as the start outcome; record is
// captured by reference, so it must outlive the starter.
TTextPrinter::Starter Recorder(StartRecord &record, bool result)
{
    return [&record, result](const QString &program, const QStringList &arguments) {
        ++record.starts;
        record.program = program;
        record.arguments = arguments;
        return result;
    };
}

TEST(TextPrinterTest, PrintsRawOnTheQueueByAbsolutePath)
{
    RecordingMessageService messages;
    StartRecord record;
    // The relative file name reaches lp as an absolute path from the current directory, after the
    // queue and raw options, even when the name begins with a dash.
    EXPECT_TRUE(TTextPrinter(Recorder(record, true)).Print("-lista.txt", "HP_Laser-2.1"));
    EXPECT_EQ(record.program, "lp");
    EXPECT_EQ(record.arguments, QStringList({"-d", "HP_Laser-2.1", "-o", "raw",
                                             QDir::current().absoluteFilePath("-lista.txt")}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST(TextPrinterTest, RefusesWhatIsNoQueueName)
{
    // An empty name, a trailing blank, a slash, a semicolon, non-ASCII letters and a shell
    // substitution are each refused before any start, with exactly one message.
    for (const char *queue : {"", "LPT1 ", "a/b", "x;rm -rf ~", "nyomtató", "$(id)"}) {
        SCOPED_TRACE(queue);
        RecordingMessageService messages;
        StartRecord record;
        EXPECT_FALSE(TTextPrinter(Recorder(record, true)).Print("lista.txt", queue));
        EXPECT_EQ(record.starts, 0);
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_TRUE(messages.Entries().first().text.contains("nyomtatósor"));
    }
}

TEST(TextPrinterTest, ReportsAFailedStart)
{
    RecordingMessageService messages;
    StartRecord record;
    // The queue name is valid, so the starter runs once, and its false result becomes one error
    // message.
    EXPECT_FALSE(TTextPrinter(Recorder(record, false)).Print("lista.txt", "LPT1"));
    EXPECT_EQ(record.starts, 1);
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().first().icon, TMessageIcon::Error);
}

TEST(TextPrinterTest, PrintTextFileChecksThePortFirst)
{
    RecordingMessageService messages;
    TNListak options;
    options.FileName = QStringLiteral("lista.txt");
    // The port value contains a bar, and printing fails with one message.
    options.Port = QStringLiteral("LPT1|lp");
    EXPECT_FALSE(options.PrintTextFile());
    EXPECT_EQ(messages.Entries().size(), 1);
}

} // namespace

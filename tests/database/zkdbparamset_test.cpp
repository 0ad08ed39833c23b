/*
 * Tests writing a year's master tables to a parameter-set file and importing such a file into the
 * year of another company. SetUp points the program directory at a temporary directory, creates
 * the companies "forras" and "cel", and opens SourceYear in the source and TargetYear in the
 * target. Write runs WriteParamSet on the source. Import sets the target's ParamSetName and runs
 * ImportParamSet, which the tests feed with "<set name>.ZVK" files under ProgDir(). Rows renders a
 * table as text for comparison. Refusals are checked through the exact lines the target appends to
 * CreateLog.
 */
#include "support/fixtures/filebytes.h"

#include "database/books/paramsetformat.h"
#include "database/context/programcontext.h"
#include "database/context/progdir.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int SourceYear = 2024;
constexpr int TargetYear = 2025;

QString RowTableCode(int number)
{
    // RowTableCode(7) gives "T07". The numbers 1 to 19 name the row tables that FillSourceYear
    // fills.
    return QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0'));
}

class ParamSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        // The program directory is set before either company exists, because set files are written
        // to and read from ProgDir().
        SetProgDir(root.path());
        source = NewCompany("forras");
        target = NewCompany("cel");
        // CreateYear returns 0 here. In the tests below it returns 1 when a named set was imported
        // and -1 when the import failed.
        ASSERT_EQ(source->CreateYear(SourceYear, false), 0);
        ASSERT_EQ(target->CreateYear(TargetYear, false), 0);
    }
    void TearDown() override
    {
        source.reset();
        target.reset();
        FinalizeProgramContext();
    }

    std::unique_ptr<TZKDB> NewCompany(const QString &name)
    {
        const QString dir = root.path() + '/' + name;
        EXPECT_TRUE(QDir().mkpath(dir));
        return std::make_unique<TZKDB>(dir);
    }

    static void AddRow(TZKDB &db, int year, const QString &code, const QVariantList &fieldsAndValues)
    {
        TTable table;
        ASSERT_TRUE(db.OpenTable(TZKDB::YearCodeTableName(year, code), QString(), table)) << code.toStdString();
        table.Append();
        // The values come in name, value pairs; a trailing name without a value is skipped by the
        // i + 1 bound.
        for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
            table.FieldByName(fieldsAndValues[i].toString())->SetValue(fieldsAndValues[i + 1]);
        table.Post();
    }

    // Every row in key order, each as the texts of its columns; numbers with "." and a missing
    // number as 0.
    static QList<QStringList> Rows(TZKDB &db, int year, const QString &code)
    {
        TTable table;
        EXPECT_TRUE(db.OpenTable(TZKDB::YearCodeTableName(year, code), QString(), table)) << code.toStdString();
        QList<QStringList> rows;
        // The Active check turns a table that failed to open into an empty list instead of an
        // endless walk.
        for (table.First(); table.Active() && !table.Eof(); table.Next()) {
            QStringList row;
            for (int i = 0; i < table.FieldCount(); ++i) {
                const TField &field = *table.Fields(i);
                // The format 'g' with 15 digits writes 12.5 as "12.5" and 1000000 as "1000000"
                // without an exponent. A blank number reads as 0 and so prints as "0".
                row << (IsNumericType(field.DataType()) ? QString::number(field.AsFloat(), 'g', 15) : field.AsString());
            }
            rows << row;
        }
        return rows;
    }

    bool Write(const QString &setName, const QString &filePath, QString *error = nullptr)
    {
        TTable table;
        QString failure;
        const bool ok = source->WriteParamSet(table, SourceYear, setName, filePath, failure);
        // WriteParamSet is expected to leave the table it was given closed, whether it succeeds or
        // fails.
        EXPECT_FALSE(table.Active());
        if (error)
            *error = failure;
        return ok;
    }

    bool Import(const QString &setName)
    {
        target->ParamSetName = setName;
        return target->ImportParamSet(TargetYear);
    }

    static void WriteFile(const QString &path, const QString &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Files are written in code page 1250, the encoding the writer produces and the reader
        // expects.
        file.write(Cp1250::Encode(text));
    }

    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // Truncate matters because one path is reused across cases, and a shorter case must not
        // keep bytes from a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The table files of a year in the company directory.
    static QStringList YearFiles(TZKDB &db, int year)
    {
        const QString digits = QString::number(year);
        // The year's table files start with N or K followed by the year digits, and are listed in
        // name order.
        return QDir(db.DataDir).entryList({"N" + digits + "*", "K" + digits + "*"}, QDir::Files, QDir::Name);
    }

    // A small year: one row in every master table but HOO, with accents, used flags,
    // turnovers and engine-numbered keys that are not 1.
    void FillSourceYear()
    {
        AddRow(*source, SourceYear, "AFT", {"AFAszazalek", 27, "AFAKEY", 7, "NEV", "Általános őű", "Hasznalt", 1});
        QVariantList nap{"N04", "381", "N06", "Pénztár ő", "IDEGEN", "Cash", "N08", "I", "N10", "N", "N12", "N",
                         "N15", "I", "N18", "N", "N20", 27, "AFAKEY", 7, "N22", "38", "Hasznalt", 1};
        for (int month = 0; month <= 14; ++month)
            nap << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')) << 100.5 + month;
        AddRow(*source, SourceYear, "NAP", nap);
        AddRow(*source, SourceYear, "KKA", {"KK00", 5, "KK02", "Bevételek ű", "KK04", "91,92", "KK10", "96"});
        AddRow(*source, SourceYear, "ADO", {"SORSZAM", 2, "KOD", 9, "H02", 0.15, "H04", 1000000, "H06", 12.5});
        // The leading space in " BANK" checks that the round trip does not trim values.
        AddRow(*source, SourceYear, "AKK", {"AKK02", " BANK", "AKK04", "384", "AKK06", "", "AKK08", "Bankköltség"});
        AddRow(*source, SourceYear, "OSZ", {"SORSZAM", 1, "MEGNMegn", "Mérleg sorai", "AKELL", 1, "CKELL", 0});
        AddRow(*source, SourceYear, "TBL", {"SORSZAM", 1, "B01", "Mérleg"});
        for (int number = 1; number <= 19; ++number)
            AddRow(*source, SourceYear, RowTableCode(number),
                   {"K0", 1000000.0 * number, "K1", "S", "K2", QStringLiteral("Sor ő %1").arg(number), "A", 3.25,
                    "AK", "{381}+{384}", "FontName", "Arial", "FontSize", 8, "Color", -16777208});
        // ALT gets values with a comma list and an accented name, to check both survive the file
        // format.
        AddRow(*source, SourceYear, "ALT", {"AP08", "381,382", "AP26", "Kft. ű", "Munkaszam", 1, "VEVNAP", 30});
    }

    QTemporaryDir root;
    std::unique_ptr<TZKDB> source;
    std::unique_ptr<TZKDB> target;
};

TEST_F(ParamSetTest, WritesBlocksOfTheTablesWithRowsInTheFileFormat)
{
    AddRow(*source, SourceYear, "AFT", {"AFAszazalek", 27, "AFAKEY", 3, "NEV", "Általános", "Hasznalt", 1});
    QVariantList nap{"N04", "381", "N06", "Pénztár", "N08", "I", "N10", "N", "N12", "N", "N15", "I", "N18", "N",
                     "N20", 27, "AFAKEY", 0, "Hasznalt", 1, "GY03", 1500.25};
    AddRow(*source, SourceYear, "NAP", nap);
    AddRow(*source, SourceYear, "ADO", {"SORSZAM", 1, "H02", 12.5, "H04", 1000000, "H06", 0.001});
    const QString path = ProgDir() + " Teszt őű.ZVK";

    // The set name and its leading space appear unchanged in the file name and in the ^name line.
    ASSERT_TRUE(Write(" Teszt őű", path));

    // Each tag is padded to ten characters, and every value ends in "|". A ";" comment line
    // precedes each block, and only tables with rows get a block. A blank text is written as one
    // space. N20's 27, the turnover 1500.25 and Hasznalt are all written as 0, so the NAP row ends
    // in sixteen "0|": fifteen turnovers and the used flag.
    const QString expected = "^name      Teszt őű\r\n"
                             ";ÁFA típus\r\n"
                             "^tablenameAFT\r\n"
                             "^fields   27|3|Általános|0|0|0|\r\n"
                             ";Főkönyvi törzs\r\n"
                             "^tablenameNAP\r\n"
                             "^fields   381|Pénztár| |I|N|N|I|N|0|0| |"
                             + QString("0|").repeated(16) + "\r\n"
                             ";Adótábla\r\n"
                             "^tablenameADO\r\n"
                             "^fields   1|1|12.5|1000000|0.001|0|\r\n";
    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(Cp1250::Decode(bytes), expected);
    // The failure message states that these two bytes encode ő and ű in code page 1250.
    EXPECT_TRUE(bytes.contains("\xf5\xfb")) << "őű in code page 1250";
    // Every line ending is expected to be CRLF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(ParamSetTest, RoundTripFillsTheEmptyTablesOfTheNewYear)
{
    FillSourceYear();
    // The target's OSZ table already has a row, and the import is expected to leave a non-empty
    // table exactly as it was.
    AddRow(*target, TargetYear, "OSZ", {"SORSZAM", 4, "MEGNMegn", "Saját"});
    const QList<QStringList> ownOsz = Rows(*target, TargetYear, "OSZ");
    ASSERT_TRUE(Write("Teszt", ProgDir() + "Teszt.ZVK"));

    ASSERT_TRUE(Import("Teszt"));

    EXPECT_TRUE(target->CreateLog.isEmpty()) << target->CreateLog.join('\n').toStdString();
    // AFT arrives with its used flag reset to 0 while keeping the key 7.
    EXPECT_EQ(Rows(*target, TargetYear, "AFT"),
              QList<QStringList>({{"27", "7", "Általános őű", "0", "0", "0"}}));
    QStringList same{"AKK", "TBL", "ALT"};
    for (int number = 1; number <= 19; ++number)
        same << RowTableCode(number);
    for (const QString &code : same)
        EXPECT_EQ(Rows(*target, TargetYear, code), Rows(*source, SourceYear, code)) << code.toStdString();
    EXPECT_EQ(Rows(*target, TargetYear, "OSZ"), ownOsz);
    // HOO has no row in the source, so the set carries nothing for it.
    EXPECT_TRUE(Rows(*target, TargetYear, "HOO").isEmpty());
    // KKA and ADO have engine-numbered keys, so the source's 5 and 9 come back as 1.
    EXPECT_EQ(Rows(*target, TargetYear, "KKA"),
              QList<QStringList>({{"1", "Bevételek ű", "91,92", "", "", "96"}}));
    EXPECT_EQ(Rows(*target, TargetYear, "ADO"),
              QList<QStringList>({{"2", "1", "0.15", "1000000", "12.5", "0"}}));

    const QStringList nap = Rows(*target, TargetYear, "NAP").value(0);
    const QStringList napFront{"381", "Pénztár ő", "Cash", "I", "N", "N", "I", "N", "0", "7", "38"};
    EXPECT_EQ(nap.mid(0, napFront.size()), napFront) << "the VAT percent arrives as 0, the VAT key kept";
    EXPECT_EQ(nap.mid(napFront.size()), QStringList(16, "0")) << "no turnovers, not used";
}

TEST_F(ParamSetTest, KeptVatKeysLeaveTheCounterPastThem)
{
    AddRow(*source, SourceYear, "AFT", {"AFAszazalek", 5, "AFAKEY", 4, "NEV", "Kedvezményes"});
    AddRow(*source, SourceYear, "AFT", {"AFAszazalek", 27, "AFAKEY", 9, "NEV", "Általános"});
    ASSERT_TRUE(Write("Kulcsok", ProgDir() + "Kulcsok.ZVK"));
    ASSERT_TRUE(Import("Kulcsok"));

    // This row has no AFAKEY. The engine gives it 10, one past the highest key 9 that the import
    // kept.
    AddRow(*target, TargetYear, "AFT", {"AFAszazalek", 0, "NEV", "Mentes"});

    QStringList keys;
    for (const QStringList &row : Rows(*target, TargetYear, "AFT"))
        keys << row.at(1);
    // The keys are listed in the order Rows returns the AFT table.
    EXPECT_EQ(keys, QStringList({"10", "4", "9"}));
}

TEST_F(ParamSetTest, ShortRecordLinesLeaveTheMissingValuesEmptyAndPostingsAreNeverFilled)
{
    // A set whose file does not exist imports as success and logs nothing.
    EXPECT_TRUE(Import("Nincs ilyen"));
    EXPECT_TRUE(target->CreateLog.isEmpty());

    WriteFile(ProgDir() + "Rovid.ZVK", "^name     Rövid\r\n"
                                       "^tablenameNAP\r\n"
                                       "^fields   381|Pénztár ű|\r\n"
                                       "^fields\r\n"
                                       "^tablenameZZZ\r\n"
                                       "^fields   1|2|\r\n"
                                       "^tablenameARC\r\n"
                                       "^fields   1|1|0101|\r\n");
    ASSERT_TRUE(Import("Rovid"));
    EXPECT_TRUE(Rows(*target, TargetYear, "ARC").isEmpty());

    const QList<QStringList> rows = Rows(*target, TargetYear, "NAP");
    ASSERT_EQ(rows.size(), 2);
    // The 27 NAP columns after the given values are five blank texts, N20 and AFAKEY as 0, a blank
    // N22, and sixteen 0s.
    const QStringList emptyRest = QStringList(5, "") << "0" << "0" << "" << QStringList(16, "0");
    EXPECT_EQ(rows.at(0), QStringList({"", "", ""}) + emptyRest);
    EXPECT_EQ(rows.at(1), QStringList({"381", "Pénztár ű", ""}) + emptyRest);
}

// Each table is stored whole or not at all; the log names the table and the line.
TEST_F(ParamSetTest, TableWithARowThatCannotBeStoredStaysEmptyAndIsNamed)
{
    // TBL already has a row, so the import is expected to skip TBL and keep "Saját".
    AddRow(*target, TargetYear, "TBL", {"SORSZAM", 1, "B01", "Saját"});
    WriteFile(ProgDir() + "Hibas.ZVK", "^tablenameTBL\r\n"
                                       "^fields   2|Idegen|\r\n"
                                       "^tablenameAKK\r\n"
                                       "^fields   A1|381|\r\n"
                                       "^fields   A1|382|\r\n"
                                       "^fields   A2|383|\r\n"
                                       "^tablenameADO\r\n"
                                       "^fields   3|1|0.5|\r\n");

    // The file's fifth line repeats the AKK key A1. The whole AKK block is dropped and the call
    // returns false, while ADO after it is still stored.
    EXPECT_FALSE(Import("Hibas"));

    EXPECT_EQ(Rows(*target, TargetYear, "TBL"), QList<QStringList>({{"1", "Saját"}}));
    EXPECT_TRUE(Rows(*target, TargetYear, "AKK").isEmpty());
    EXPECT_EQ(Rows(*target, TargetYear, "ADO"), QList<QStringList>({{"3", "1", "0.5", "0", "0", "0"}}));
    ASSERT_EQ(target->CreateLog.size(), 1);
    EXPECT_TRUE(target->CreateLog.at(0).startsWith("N2025AKK: a paraméter állomány 5. sora nem tárolható"))
        << target->CreateLog.at(0).toStdString();
}

// A good beginning that a bad line later makes worthless: nothing of the file is stored, the
// year being opened from it is taken back, and the one log line says where and why.
TEST_F(ParamSetTest, CraftedSetsAreRefusedWholeAndTheYearCanBeOpenedAgain)
{
    constexpr int NewYear = TargetYear + 1;
    const QString goodStart = "^name     Rossz\r\n"
                              ";ÁFA típus\r\n"
                              "^tablenameAFT\r\n"
                              "^fields   27|1|Általános|0|0|0|\r\n"
                              "^tablenameNAP\r\n"
                              "^fields   381|Pénztár| |I|N|N|I|N|0|0| |"
                              + QString("0|").repeated(16) + "\r\n";
    QByteArray randomBytes(4096, '\0');
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be reproduced.
    QRandomGenerator generator(12);
    for (char &byte : randomBytes)
        byte = char(generator.bounded(256));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int line;  // 0: the file as a whole
        QString reason;
    };
    const Case cases[] = {
        {"a | inside a name shifts the values",
         Cp1250::Encode(goodStart + "^fields   384|Bank|Pénz| |I|N|N|I|N|0|0| |" + QString("0|").repeated(16) + "\r\n"),
         7, "28 értéket tartalmaz, a(z) N2025NAP táblának csak 27 oszlopa van"},
        {"decimal comma", Cp1250::Encode(goodStart + "^tablenameADO\r\n^fields   1|1|0,15|1000000|12.5|0|\r\n"), 8,
         "a(z) H02 oszlop értéke („0,15”) nem szám"},
        {"line cut short", Cp1250::Encode(goodStart + "^fields   384|Bank| |I|N|N|I|N|0|0| |0|0|0"), 7,
         "a sor csonka"},
        {"VAT key of 2^31", Cp1250::Encode("^tablenameAFT\r\n^fields   27|2147483648|Általános|0|0|0|\r\n"), 2,
         "a(z) AFAKEY oszlop értéke („2147483648”) kívül esik a(z) 0 és 2147483647 közötti tartományon"},
        {"integer key of 2^31", Cp1250::Encode(goodStart + "^tablenameTBL\r\n^fields   2147483648|Mérleg|\r\n"), 8,
         "a(z) SORSZAM oszlop értéke („2147483648”) kívül esik"},
        {"used flag beyond 16 bits",
         Cp1250::Encode(goodStart + "^fields   384|Bank| |I|N|N|I|N|0|0| |" + QString("0|").repeated(15) + "40000|\r\n"),
         7, "a(z) Hasznalt oszlop értéke („40000”) kívül esik a(z) -32768 és 32767 közötti tartományon"},
        {"a line of a million values", Cp1250::Encode(goodStart + "^fields   " + QString("|").repeated(1000000)), 7,
         "1000000 értéket tartalmaz, a(z) N2025NAP táblának csak 27 oszlopa van"},
        {"random bytes", randomBytes, 0, "nem paraméter állomány"},
        {"empty file", QByteArray(), 0, "nem paraméter állomány"},
        {"only tables a set never fills", "^tablenameARC\r\n^fields   1|1|0101|\r\n", 0, "nem paraméter állomány"},
    };
    const QString path = ProgDir() + "Rossz.ZVK";
    for (const Case &crafted : cases) {
        SCOPED_TRACE(crafted.name);
        WriteBytes(path, crafted.bytes);
        // The log is cleared first, so the size check at 1049 counts only this import's lines.
        target->CreateLog.clear();

        EXPECT_FALSE(Import("Rossz"));

        ASSERT_EQ(target->CreateLog.size(), 1);
        const QString message = target->CreateLog.at(0);
        EXPECT_TRUE(message.startsWith("A(z) " + path)) << message.toStdString();
        if (crafted.line > 0) {
            EXPECT_TRUE(message.contains(QStringLiteral(" %1. sora hibás: ").arg(crafted.line)))
                << message.toStdString();
        }
        EXPECT_TRUE(message.contains(crafted.reason)) << message.toStdString();
        // No block of the file may have been stored, not even the AFT and NAP rows of the good
        // start.
        for (const ParamSetFormat::Block &block : ParamSetFormat::Blocks())
            EXPECT_TRUE(Rows(*target, TargetYear, block.Code).isEmpty()) << block.Code.toStdString();

        // Import left ParamSetName as "Rossz", so opening a new year reads the same bad file. The
        // year is expected to be refused with -1, with the message repeated for the new year's
        // table names and two further log lines after it.
        EXPECT_EQ(target->CreateYear(NewYear, false), -1);
        EXPECT_TRUE(target->CreateLog.contains(QString(message).replace("N2025", "N2026")));
        EXPECT_TRUE(target->CreateLog.contains("Hiba az alapadatok átvételekor!"));
        EXPECT_EQ(target->CreateLog.last(), "Végzetes hiba!!");
        EXPECT_FALSE(target->YearExists(NewYear));
        // The VAT analytics of the new year came with the opening of the year before.
        EXPECT_EQ(YearFiles(*target, NewYear), QStringList({"N2026ANA.db"}));
        EXPECT_TRUE(YearFiles(*target, NewYear + 1).isEmpty());
    }

    // With only the good start in the file, the same year opens, returns 1 and receives the set's
    // rows.
    WriteFile(path, goodStart);
    EXPECT_EQ(target->CreateYear(NewYear, false), 1) << target->CreateLog.join('\n').toStdString();
    EXPECT_TRUE(target->YearExists(NewYear));
    EXPECT_EQ(Rows(*target, NewYear, "AFT"), QList<QStringList>({{"27", "1", "Általános", "0", "0", "0"}}));
    EXPECT_EQ(Rows(*target, NewYear, "NAP").size(), 1);
}

// The file is cut to its size with the rest left a hole, so the test writes almost nothing; the
// zeros after the set's lines are one long line without a tag, which the reader passes over.
TEST_F(ParamSetTest, AFileLargerThanAnyRealSetIsRefusedBeforeItIsRead)
{
    // Exactly 20 MB is accepted, and anything larger is refused without reading. The size in the
    // message is in MB with one decimal and a decimal comma, for example 20 * 1048576 + 1 bytes
    // giving "20,1 MB".
    constexpr qint64 MB = 1024 * 1024;
    const struct { const char *name; qint64 size; const char *refusal; } cases[] = {
        {"at the limit", 20 * MB, nullptr},
        {"one byte over", 20 * MB + 1, "túl nagy (20,1 MB)"},
        {"twice the limit", 40 * MB, "túl nagy (40,0 MB)"},
    };
    const QString path = ProgDir() + "Nagy.ZVK";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a new company, so the AFT table is empty before the import and its rows
        // show what the import stored.
        const std::unique_ptr<TZKDB> fresh = NewCompany(QString("nagy%1").arg(c.size));
        ASSERT_EQ(fresh->CreateYear(TargetYear, false), 0);
        WriteFile(path, "^tablenameAFT\r\n^fields   27|1|Általános|0|0|0|\r\n");
        QFile file(path);
        // Resizing past the written text extends the file with zeros up to the case's size.
        ASSERT_TRUE(file.resize(c.size));
        fresh->ParamSetName = "Nagy";

        const bool imported = fresh->ImportParamSet(TargetYear);

        const QList<QStringList> rows = Rows(*fresh, TargetYear, "AFT");
        if (!c.refusal) {
            EXPECT_TRUE(imported) << fresh->CreateLog.join('\n').toStdString();
            EXPECT_EQ(rows.size(), 1);
            // At the limit the set is read normally, and its one AFT row arrives.
            continue;
        }
        EXPECT_FALSE(imported);
        EXPECT_TRUE(rows.isEmpty());
        ASSERT_EQ(fresh->CreateLog.size(), 1);
        EXPECT_EQ(fresh->CreateLog.at(0), "A(z) " + path + " paraméter állomány " + c.refusal
                                              + ": egy paraméter állomány legfeljebb 20 MB lehet. Az állományból "
                                                "semmi sem került átvételre.");
    }
}

// Lines of a set written when the tables had fewer columns still end in "|" after their last
// value; the columns they lack arrive blank or 0. The VAT percent of a journal column that a
// set carries is kept.
TEST_F(ParamSetTest, SetOfAnOlderShorterLayoutStillOpensAYear)
{
    // The AFT line has three values and the NAP line eleven. The ALT line leaves its comma-ended
    // values as they are.
    WriteFile(ProgDir() + "Regi.ZVK", "^tablenameAFT\r\n"
                                      "^fields   27|3|Általános|\r\n"
                                      "^tablenameNAP\r\n"
                                      "^fields   4671|Fizetendő ÁFA 27%| |N|I|N|I|I|27|3| |\r\n"
                                      "^tablenameALT\r\n"
                                      "^fields   3811,|3812,|3841,|3842,| |4|\r\n");
    target->ParamSetName = "Regi";

    // CreateYear with ParamSetName "Regi" is expected to return 1, meaning the year was opened
    // with the set imported.
    EXPECT_EQ(target->CreateYear(TargetYear + 1, false), 1) << target->CreateLog.join('\n').toStdString();

    EXPECT_EQ(Rows(*target, TargetYear + 1, "AFT"), QList<QStringList>({{"27", "3", "Általános", "0", "0", "0"}}));
    const QStringList nap = Rows(*target, TargetYear + 1, "NAP").value(0);
    // N20 27 from the set is kept here, and the blank IDEGEN and N22 read as empty.
    EXPECT_EQ(nap.mid(0, 11), QStringList({"4671", "Fizetendő ÁFA 27%", "", "N", "I", "N", "I", "I", "27", "3", ""}));
    EXPECT_EQ(nap.mid(11), QStringList(16, "0"));
    const QStringList alt = Rows(*target, TargetYear + 1, "ALT").value(0);
    EXPECT_EQ(alt.mid(0, 7), QStringList({"3811,", "3812,", "3841,", "3842,", "", "4", "0"}));
}

TEST_F(ParamSetTest, WriterRefusesValuesThatWouldShiftTheColumns)
{
    const QString path = ProgDir() + "Regi.ZVK";
    // The existing file "régi" must come through every refused write byte for byte.
    WriteFile(path, "régi");
    AddRow(*source, SourceYear, "NAP", {"N04", "381", "N06", "Jó"});
    for (const QString &value : {QString("Bank|Pénztár"), QString("két\nsor"), QString("két\rsor")}) {
        SCOPED_TRACE(value.toStdString());
        AddRow(*source, SourceYear, "TBL", {"SORSZAM", 1, "B01", value});

        QString error;
        EXPECT_FALSE(Write("Regi", path, &error));

        // The error names the table N2024TBL and quotes the value that would shift the columns.
        EXPECT_TRUE(error.contains("N2024TBL")) << error.toStdString();
        EXPECT_TRUE(error.contains(value)) << error.toStdString();
        EXPECT_EQ(ReadFile(path), Cp1250::Encode("régi"));
        // Only Regi.ZVK may exist afterwards, so a refused write leaves no other file starting
        // with "Regi".
        EXPECT_EQ(QDir(ProgDir()).entryList({"Regi*"}, QDir::Files), QStringList({"Regi.ZVK"}));
        TTable tbl;
        ASSERT_TRUE(source->OpenTable(TZKDB::YearTableName(SourceYear, "TBL"), QString(), tbl));
        tbl.First();
        // The bad TBL row is deleted so the next case can add its own row with SORSZAM 1 again.
        tbl.Delete();
    }
}

} // namespace

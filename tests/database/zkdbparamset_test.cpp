#include "database/programcontext.h"
#include "database/progdir.h"
#include "database/zkdb.h"

#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int SourceYear = 2024;
constexpr int TargetYear = 2025;

QString RowTableCode(int number)
{
    return QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0'));
}

class ParamSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        SetProgDir(root.path());
        source = NewCompany("forras");
        target = NewCompany("cel");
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
        for (table.First(); table.Active() && !table.Eof(); table.Next()) {
            QStringList row;
            for (int i = 0; i < table.FieldCount(); ++i) {
                const TField &field = *table.Fields(i);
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
        file.write(Cp1250::Encode(text));
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        AddRow(*source, SourceYear, "AKK", {"AKK02", " BANK", "AKK04", "384", "AKK06", "", "AKK08", "Bankköltség"});
        AddRow(*source, SourceYear, "OSZ", {"SORSZAM", 1, "MEGNMegn", "Mérleg sorai", "AKELL", 1, "CKELL", 0});
        AddRow(*source, SourceYear, "TBL", {"SORSZAM", 1, "B01", "Mérleg"});
        for (int number = 1; number <= 19; ++number)
            AddRow(*source, SourceYear, RowTableCode(number),
                   {"K0", 1000000.0 * number, "K1", "S", "K2", QStringLiteral("Sor ő %1").arg(number), "A", 3.25,
                    "AK", "{381}+{384}", "FontName", "Arial", "FontSize", 8, "Color", -16777208});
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

    ASSERT_TRUE(Write(" Teszt őű", path));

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
    EXPECT_TRUE(bytes.contains("\xf5\xfb")) << "őű in code page 1250";
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(ParamSetTest, RoundTripFillsTheEmptyTablesOfTheNewYear)
{
    FillSourceYear();
    AddRow(*target, TargetYear, "OSZ", {"SORSZAM", 4, "MEGNMegn", "Saját"});
    const QList<QStringList> ownOsz = Rows(*target, TargetYear, "OSZ");
    ASSERT_TRUE(Write("Teszt", ProgDir() + "Teszt.ZVK"));

    ASSERT_TRUE(Import("Teszt"));

    EXPECT_TRUE(target->CreateLog.isEmpty()) << target->CreateLog.join('\n').toStdString();
    EXPECT_EQ(Rows(*target, TargetYear, "AFT"),
              QList<QStringList>({{"27", "7", "Általános őű", "0", "0", "0"}}));
    QStringList same{"AKK", "TBL", "ALT"};
    for (int number = 1; number <= 19; ++number)
        same << RowTableCode(number);
    for (const QString &code : same)
        EXPECT_EQ(Rows(*target, TargetYear, code), Rows(*source, SourceYear, code)) << code.toStdString();
    EXPECT_EQ(Rows(*target, TargetYear, "OSZ"), ownOsz);
    EXPECT_TRUE(Rows(*target, TargetYear, "HOO").isEmpty());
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

    AddRow(*target, TargetYear, "AFT", {"AFAszazalek", 0, "NEV", "Mentes"});

    QStringList keys;
    for (const QStringList &row : Rows(*target, TargetYear, "AFT"))
        keys << row.at(1);
    EXPECT_EQ(keys, QStringList({"10", "4", "9"}));
}

TEST_F(ParamSetTest, ShortRecordLinesLeaveTheMissingValuesEmptyAndPostingsAreNeverFilled)
{
    EXPECT_TRUE(Import("Nincs ilyen"));
    EXPECT_TRUE(target->CreateLog.isEmpty());

    WriteFile(ProgDir() + "Rovid.ZVK", "^name     Rövid\r\n"
                                       "^tablenameNAP\r\n"
                                       "^fields   381|Pénztár ű\r\n"
                                       "^fields\r\n"
                                       "^tablenameZZZ\r\n"
                                       "^fields   1|2|\r\n"
                                       "^tablenameARC\r\n"
                                       "^fields   1|1|0101|\r\n");
    ASSERT_TRUE(Import("Rovid"));
    EXPECT_TRUE(Rows(*target, TargetYear, "ARC").isEmpty());

    const QList<QStringList> rows = Rows(*target, TargetYear, "NAP");
    ASSERT_EQ(rows.size(), 2);
    const QStringList emptyRest = QStringList(5, "") << "0" << "0" << "" << QStringList(16, "0");
    EXPECT_EQ(rows.at(0), QStringList({"", "", ""}) + emptyRest);
    EXPECT_EQ(rows.at(1), QStringList({"381", "Pénztár ű", ""}) + emptyRest);
}

TEST_F(ParamSetTest, RowThatCannotBeStoredIsLoggedAndReadingGoesOn)
{
    AddRow(*target, TargetYear, "TBL", {"SORSZAM", 1, "B01", "Saját"});
    WriteFile(ProgDir() + "Hibas.ZVK", "^tablenameTBL\r\n"
                                       "^fields   2|Idegen|\r\n"
                                       "^tablenameAKK\r\n"
                                       "^fields   A1|381|\r\n"
                                       "^fields   A1|382|\r\n"
                                       "^fields   A2|383|\r\n"
                                       "^tablenameADO\r\n"
                                       "^fields   egy|1|0.5|\r\n"
                                       "^fields   3|1|0.5|\r\n");

    EXPECT_FALSE(Import("Hibas"));

    EXPECT_EQ(Rows(*target, TargetYear, "TBL"), QList<QStringList>({{"1", "Saját"}}));
    QStringList akk;
    for (const QStringList &row : Rows(*target, TargetYear, "AKK"))
        akk << row.at(0) + '=' + row.at(1);
    EXPECT_EQ(akk, QStringList({"A1=381", "A2=383"}));
    EXPECT_EQ(Rows(*target, TargetYear, "ADO").size(), 1);
    ASSERT_EQ(target->CreateLog.size(), 2);
    EXPECT_TRUE(target->CreateLog.at(0).startsWith("N2025AKK: a paraméter állomány 5. sora"))
        << target->CreateLog.at(0).toStdString();
    EXPECT_TRUE(target->CreateLog.at(1).startsWith("N2025ADO: a paraméter állomány 8. sora"))
        << target->CreateLog.at(1).toStdString();
}

TEST_F(ParamSetTest, WriterRefusesValuesThatWouldShiftTheColumns)
{
    const QString path = ProgDir() + "Regi.ZVK";
    WriteFile(path, "régi");
    AddRow(*source, SourceYear, "NAP", {"N04", "381", "N06", "Jó"});
    for (const QString &value : {QString("Bank|Pénztár"), QString("két\nsor"), QString("két\rsor")}) {
        SCOPED_TRACE(value.toStdString());
        AddRow(*source, SourceYear, "TBL", {"SORSZAM", 1, "B01", value});

        QString error;
        EXPECT_FALSE(Write("Regi", path, &error));

        EXPECT_TRUE(error.contains("N2024TBL")) << error.toStdString();
        EXPECT_TRUE(error.contains(value)) << error.toStdString();
        EXPECT_EQ(ReadFile(path), Cp1250::Encode("régi"));
        EXPECT_EQ(QDir(ProgDir()).entryList({"Regi*"}, QDir::Files), QStringList({"Regi.ZVK"}));
        TTable tbl;
        ASSERT_TRUE(source->OpenTable(TZKDB::YearTableName(SourceYear, "TBL"), QString(), tbl));
        tbl.First();
        tbl.Delete();
    }
}

} // namespace

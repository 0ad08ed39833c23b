/*
 * Tests the export of company master data and yearly journals to an XML file in ISO8859-2 with
 * CRLF line ends. The export is run both through BookExport::Export and through the TfrmExport
 * window. Tests fill fixture tables, export, and look for exact element sequences in the raw
 * bytes. They then parse the text to prove it is well formed. The unwritable-folder test also
 * checks that a failed export keeps the old file and leaves the window usable.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "journal/export/bookexport.h"
#include "journal/export/frmexport.h"

#include "platform/tableengine/datetime.h"

#include <QFile>
#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using BookExport::TScope;

class BookExportTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Every test writes to this one file under the fixture's temporary root.
        file = root.path() + QStringLiteral("/naploexport.zkxxml");
    }

    // Appends one row, setting only the listed fields by name.
    void Append(TTable &table, const QList<QPair<QString, QVariant>> &values)
    {
        table.Append();
        for (const auto &[field, value] : values)
            table.FieldByName(field)->SetValue(value);
        table.Post();
    }

    void Fill(const QString &tableName, const QList<QList<QPair<QString, QVariant>>> &rows)
    {
        TTable table;
        ASSERT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        for (const auto &row : rows)
            Append(table, row);
        db->CloseTable(table);
    }

    QByteArray Export(TScope scope)
    {
        // An empty string from Export means success. The file is then read back whole, or an empty
        // array is returned if it cannot be opened.
        EXPECT_EQ(BookExport::Export(*db, *db, file, scope), QString());
        QFile written(file);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    }

    static bool WellFormed(const QByteArray &bytes)
    {
        // The bytes are read as Latin-1 so each byte stays one character. The declaration line
        // naming ISO8859-2 is cut off so the reader parses the text as it is.
        QString text = QString::fromLatin1(bytes);
        text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
        QXmlStreamReader reader(text);
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }

    // Collects the messages shown during a test; the unwritable-folder test reads them.
    RecordingMessageService messages;
    QString file;
};

TEST_F(BookExportTest, MasterDataOnly)
{
    const QByteArray bytes = Export(TScope::MasterData);
    // With master data only, the file ends after the partners with no journal section. Empty
    // fields are written as open and close tags, but euadoszam is written as an empty element.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO8859-2\"?>\r\n<naploadatok>\r\n<torzsadatok>\r\n"
                                 "<cegadat>\r\n<nev>"));
    EXPECT_TRUE(bytes.endsWith("</partnerek>\r\n</torzsadatok>\r\n</naploadatok>\r\n"));
    EXPECT_FALSE(bytes.contains("<konyvelesek>"));
    EXPECT_TRUE(bytes.contains("<Ceg_TBTorzsszam></Ceg_TBTorzsszam>\r\n<Ceg_Megjegyzes></Ceg_Megjegyzes>\r\n</cegadat>"));
    EXPECT_TRUE(bytes.contains("<euadoszam/>"));
    EXPECT_TRUE(WellFormed(bytes));
}

// Every year whose journal table is there, found by the files whatever their letter case.
TEST_F(BookExportTest, EveryYearWithAJournalInRisingOrder)
{
    ASSERT_GE(db->CreateYear(2031, false), 0);
    ASSERT_GE(db->CreateYear(1999, false), 0);
    // One journal file is renamed to lower case, and JournalYears must still find all three years
    // in rising order.
    ASSERT_TRUE(QFile::rename(dir + "/N2031SAV.db", dir + "/n2031sav.db"));
    EXPECT_EQ(BookExport::JournalYears(dir), QList<int>({1999, 2024, 2031}));
    const QByteArray bytes = Export(TScope::MasterDataAndJournal);
    // Each year's section opens with its year attribute, and the offsets must rise in year order.
    const qsizetype first = bytes.indexOf("<konyveles ev=\"1999\">");
    const qsizetype second = bytes.indexOf("<konyveles ev=\"2024\">");
    const qsizetype third = bytes.indexOf("<konyveles ev=\"2031\">");
    EXPECT_GE(first, 0);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(bytes.endsWith("</folyok>\r\n</konyvelesek>\r\n</naploadatok>\r\n"));
    EXPECT_TRUE(WellFormed(bytes));
}

TEST_F(BookExportTest, ValuesEmptyNumbersDatesAndWorkNumberItems)
{
    Fill("munksz", {{{"M01", "M-1"}}});
    Fill("kkamat", {{{"ERVKEZD", DateTimeUtil::EncodeDate(2024, 1, 1)}, {"KesKamat", 13.5}}});
    const QString sav = TZKDB::YearTableName(Year, "SAV");
    Fill(sav, {{{"FIOKKOD", 1}, {"EGYEZ", 7}, {"A02", "03"}, {"A20", 1234.5}, {"AFADAT", 0.0}},
               {{"FIOKKOD", 1}, {"EGYEZ", 8}, {"A18", "Tétel & <társa>"}},
               {{"FIOKKOD", 2}, {"EGYEZ", 9}, {"AFADAT", DateTimeUtil::EncodeDate(2024, 3, 15)}}});
    TTable items;
    ASSERT_TRUE(db->OpenMteTable(items, Year, 0));
    // Work number items join an entry when MT00 equals its EGYEZ and are listed by MT02. Entry 7
    // shows M-1 before M-2, although M-2 was added first.
    Append(items, {{"MT00", 7}, {"MT02", "M-2"}, {"MT08", 200.5}});
    Append(items, {{"MT00", 7}, {"MT02", "M-1"}, {"MT08", 100}});
    Append(items, {{"MT00", 9}, {"MT02", "M-1"}, {"MT08", 1}});
    db->CloseTable(items);
    Fill("nfolyo", {{{"F02", "SZ-1"}, {"F03", "V"}}, {{"F02", "KI-1"}, {"F03", "Z"}}});

    const QByteArray bytes = Export(TScope::MasterDataAndJournal);
    EXPECT_TRUE(bytes.contains("<munkaszam>\r\n<m01>M-1</m01>\r\n<m02></m02>\r\n<m03></m03>\r\n"
                               "<munkaszam_hasznalt>0</munkaszam_hasznalt>\r\n</munkaszam>"));
    // Numbers use a decimal comma: 13.5 becomes 13,5 and 1234.5 becomes 1234,5. A date left unset
    // is written empty.
    EXPECT_TRUE(bytes.contains("<ervkezd>2024.01.01</ervkezd>\r\n<ervveg></ervveg>\r\n<keskamat>13,5</keskamat>"));
    EXPECT_TRUE(bytes.contains("<sav>\r\n<a02>03</a02>\r\n"));
    EXPECT_TRUE(bytes.contains("<a20>1234,5</a20>"));
    EXPECT_TRUE(bytes.contains("<pbiz></pbiz>\r\n<afadat></afadat>\r\n<munkaszam>\r\n<mt02>M-1</mt02>\r\n<mt08>100</mt08>\r\n"
                               "</munkaszam>\r\n<munkaszam>\r\n<mt02>M-2</mt02>\r\n<mt08>200,5</mt08>\r\n</munkaszam>\r\n"
                               "</sav>\r\n<sav>"));
    // Text is written in the file's encoding, with the XML special characters escaped.
    EXPECT_TRUE(bytes.contains("<a18>T\xE9tel &amp; &lt;t\xE1rsa&gt;</a18>\r\n<pkod>0</pkod>"));
    EXPECT_TRUE(bytes.contains("<afadat>2024.03.15</afadat>\r\n<munkaszam>\r\n<mt02>M-1</mt02>\r\n<mt08>1</mt08>"));
    // Of the two nfolyo items, only the one with F03 V is exported.
    EXPECT_EQ(bytes.count("<folyo>"), 1);
    EXPECT_TRUE(bytes.contains("<folyo>\r\n<f02>SZ-1</f02>\r\n<f03>V</f03>\r\n"));
    EXPECT_FALSE(bytes.contains("KI-1"));
    EXPECT_TRUE(WellFormed(bytes));
}

// A file that cannot be written: the message names it, the old file stays and the window can
// be used again.
TEST_F(BookExportTest, UnwritableFolderKeepsTheOldFileAndTheWindow)
{
    const QString folder = root.path() + QStringLiteral("/zart");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/export.zkxxml");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // An old file is written first, then the folder is made read-only, so the failed export must
    // leave that file as it was.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // The superuser writes into any folder: a file size limit stands in for the permission.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // SIGXFSZ is ignored so that exceeding the size limit makes the write fail instead of ending
    // the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The 16-byte limit is set only for the superuser; any other user is stopped by the folder
    // permission.
    if (geteuid() == 0) {
        rlimit limit = before;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    TfrmExport window(*db, *db);
    window.show();
    const bool written = window.ExportTo(target);
    // The limit, handler and permissions are restored before any ASSERT, so a failed check cannot
    // leave them set for later tests or for removing the folder.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(written);
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_TRUE(messages.Entries().at(0).text.contains("export.zkxxml")) << messages.Entries().at(0).text.toStdString();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // No temporary or partial file is left beside the old one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"export.zkxxml"}));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BookExportTest, ExportButtonWritesTheChosenScopeAndCloses)
{
    TfrmExport window(*db, *db);
    window.show();
    EXPECT_EQ(window.property("helpContext").toInt(), 375);
    EXPECT_TRUE(window.ExportTo(file));
    // A successful export accepts the dialog.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<konyvelesek>"));
    // The proposed name adds the company number to the base file name.
    EXPECT_EQ(BookExport::ProposedFileName(12), "naploexport_ceg12");
}

} // namespace

/*
 * Tests partner master data: the XML export, PartnerRules' store and mailing-address rules, and
 * the partner grid and dialog for modify, new and delete. Helpers write partners and EU tax
 * numbers straight through the database and read them back for comparison. RefuseWrites adds an
 * SQLite trigger so that a table's deletes fail. The grid is held by a QPointer and closed in
 * TearDown, with deferred deletes flushed before the base fixture's teardown.
 */
#include "masterdatafixture.h"
#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"

#include "masterdata/partners/frmpart.h"
#include "masterdata/partners/frmpartgrid.h"
#include "masterdata/partners/partnerrules.h"

#include "platform/tableengine/sqlitedb.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QXmlStreamReader>
#include <iconv.h>

namespace {

// The bytes read as ISO-8859-2 by the system's converter, not by the program's encoder.
QString DecodeLatin2(const QByteArray &bytes)
{
    iconv_t converter = iconv_open("UTF-8", "ISO-8859-2");
    QByteArray in = bytes;
    // Four output bytes per input byte leave room for the UTF-8 form of any single-byte character.
    QByteArray out(bytes.size() * 4, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = size_t(in.size());
    size_t outLeft = size_t(out.size());
    const size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // A failed conversion is recorded as a test failure, but whatever was converted is still
    // returned.
    EXPECT_NE(converted, size_t(-1));
    // Only the bytes written are used: the buffer size minus what iconv left unused.
    return QString::fromUtf8(out.constData(), out.size() - qsizetype(outLeft));
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives a marker text rather than an empty array, so it cannot match an
    // expected empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Makes the engine refuse every delete (or update) of a table, as a damaged or locked file would.
void RefuseWrites(const QString &tablePath, const QString &what)
{
    // The trigger is named "refuse" and is set on table "data". DeleteTakesTheEuNumberOrKeepsBoth
    // drops it by that name. `what` names the statement kind, e.g. "DELETE".
    SqliteDb file(tablePath, false);
    file.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON data BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(what));
}

class PartnerTest : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Inside the fixture's temporary root, so each test starts without the file.
        xmlPath = root.path() + QStringLiteral("/partner.pxml");
    }
    void TearDown() override
    {
        if (grid)
            grid->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataFixture::TearDown();
    }

    void RemoveAllPartners()
    {
        TTable table;
        ASSERT_TRUE(db->OpenPartnerTable(table));
        // The loop has no Next: it relies on each Delete leaving the cursor on another row until
        // Eof.
        table.First();
        while (!table.Eof())
            table.Delete();
        db->ClosePartnerTable(table);
    }

    int AddPartner(TPartner partner)
    {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        EXPECT_EQ(db->WritePartner(table, partner, true), 0);
        // Read after the write, so it is the code the write assigned.
        const int code = table.FieldByName("Partner_Kod")->AsInteger();
        db->ClosePartnerTable(table);
        return code;
    }

    void AddEuNumber(int code, const QString &number)
    {
        TTable table;
        ASSERT_TRUE(db->OpenPartnerEuTable(table));
        table.Append();
        table.FieldByName("Partner_Kod")->SetAsInteger(code);
        table.FieldByName("Partner_EUAdoszam")->SetAsString(number);
        table.Post();
        db->ClosePartnerEuTable(table);
    }

    // Returns a default TPartner when the code is not found. The delete test reads a Partner_Kod
    // of 0 as "gone".
    TPartner Partner(int code)
    {
        TTable table;
        TPartner partner;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        if (db->FindPartner(table, code))
            db->ReadPartner(table, partner);
        db->ClosePartnerTable(table);
        return partner;
    }

    void OpenGrid()
    {
        grid = new TfrmPartGrid(*db);
        ASSERT_TRUE(grid->OpenTables());
        ShowActive(*grid);
    }

    QString xmlPath;
    QPointer<TfrmPartGrid> grid;
};

TEST_F(PartnerTest, PartnerFileBytes)
{
    RemoveAllPartners();
    TPartner first;
    first.Partner_Nev = QStringLiteral("Kiss & Társa <Kft>");
    first.Partner_Telephelyorszag = QStringLiteral("Magyarország");
    first.Partner_Telephelyvaros = QStringLiteral("Győr");
    first.Partner_Telephelyirsz = QStringLiteral("9021");
    first.Partner_Levelvaros = QStringLiteral("Budapest");
    first.Partner_Adoszam = QStringLiteral("12345678-2-08");
    first.Partner_Megjegyzes = {QStringLiteral("  első sor"), QStringLiteral("második sor "), QString()};
    const int firstCode = AddPartner(first);
    TPartner second;
    second.Partner_Nev = QStringLiteral("Novák š");
    second.Partner_Megjegyzes = {QStringLiteral("„O'Hara”")};
    const int secondCode = AddPartner(second);
    AddEuNumber(secondCode, QStringLiteral("SK1234567890"));

    // An empty string means the file was written.
    ASSERT_EQ(PartnerRules::WriteXmlFile(*db, xmlPath), QString());

    // Lines end in CRLF. &, < and > are escaped. Comment lines are trimmed at both ends and joined
    // by CRLF, and the empty last line is dropped. Characters with no byte in the declared
    // encoding, and the apostrophe, become numeric references. A partner without an EU row gets an
    // empty element.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"ISO8859-2\"?>\r\n<partnerek>\r\n"
        "<partner id=\"" + QByteArray::number(firstCode) + "\">\r\n"
        "<nev>Kiss &amp; T\xE1rsa &lt;Kft&gt;</nev>\r\n<orszag>Magyarorsz\xE1g</orszag>\r\n"
        "<varos>Gy\xF5r</varos>\r\n<irsz>9021</irsz>\r\n<utca></utca>\r\n<bankszam></bankszam>\r\n"
        "<adoszam>12345678-2-08</adoszam>\r\n<megjegyzes>els\xF5 sor\r\nm\xE1sodik sor</megjegyzes>\r\n"
        "<euadoszam/>\r\n</partner>\r\n"
        "<partner id=\"" + QByteArray::number(secondCode) + "\">\r\n"
        "<nev>Nov\xE1k \xB9</nev>\r\n<orszag></orszag>\r\n<varos></varos>\r\n<irsz></irsz>\r\n<utca></utca>\r\n"
        "<bankszam></bankszam>\r\n<adoszam></adoszam>\r\n<megjegyzes>&#8222;O&#39;Hara&#8221;</megjegyzes>\r\n"
        "<euadoszam>SK1234567890</euadoszam>\r\n</partner>\r\n</partnerek>\r\n";
    const QByteArray written = FileBytes(xmlPath);
    EXPECT_EQ(written, expected);

    // Decoded independently of the program, then parsed with the declaration line removed, to
    // check that the file reads back to the original names.
    QString declaredAway = DecodeLatin2(written);
    declaredAway.remove(0, declaredAway.indexOf(QLatin1Char('\n')) + 1);
    QXmlStreamReader reader(declaredAway);
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("nev"))
            names << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(names, QStringList({"Kiss & Társa <Kft>", "Novák š"}));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(PartnerTest, EmptyPartnerTableWritesTheFrameOnly)
{
    RemoveAllPartners();
    // With no partners only the declaration and the empty root are written.
    ASSERT_EQ(PartnerRules::WriteXmlFile(*db, xmlPath), QString());
    EXPECT_EQ(FileBytes(xmlPath),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO8859-2\"?>\r\n<partnerek>\r\n</partnerek>\r\n"));
}

// XML 1.0 cannot carry U+0001, not even as a reference: nothing is written, and the message
// says where the character is.
TEST_F(PartnerTest, ControlCharacterRefusesTheFileAndKeepsTheOldOne)
{
    TPartner partner;
    partner.Partner_Nev = QStringLiteral("Vezérlő");
    partner.Partner_Megjegyzes = {QStringLiteral("a\u0001b")};
    const int code = AddPartner(partner);
    {
        QFile old(xmlPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString failure = PartnerRules::WriteXmlFile(*db, xmlPath);
    // The failure text names the element, the partner's code, the field and the character.
    EXPECT_TRUE(failure.contains(QStringLiteral("„partner”"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("Partner_Kod = %1").arg(code))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("„megjegyzes”"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("U+0001"))) << failure.toStdString();
    EXPECT_EQ(FileBytes(xmlPath), QByteArray("old"));
    // The old file is untouched and no other file is left beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList({"partner.pxml"}));
}

TEST_F(PartnerTest, BlankMailingFieldTakesTheSiteField)
{
    const struct
    {
        const char *site, *mailing, *result;
    } cases[] = {{"Győr", "", "Győr"}, {"Győr", "   ", "Győr"}, {"Győr", "Pécs", "Pécs"}, {"", "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mailing);
        EXPECT_EQ(PartnerRules::MailingAfterSite(QString::fromUtf8(c.site), QString::fromUtf8(c.mailing)),
                  QString::fromUtf8(c.result));
    }

    OpenGrid();
    TModalScript script;
    script.Expect("frmPart", [](QWidget &dialog) {
        auto *site = dialog.findChild<QLineEdit *>("edTelepVaros");
        auto *mailing = dialog.findChild<QLineEdit *>("edLevVaros");
        auto *filledMailing = dialog.findChild<QLineEdit *>("edLevUtca");
        EXPECT_EQ(dialog.findChild<QLineEdit *>("edTelepOrszag")->text(), "Magyarország");
        site->setText("Győr");
        dialog.findChild<QLineEdit *>("edTelepUtca")->setText("Fő utca 1.");
        filledMailing->setText("Pf. 12");
        // The user walks through both site fields and on.
        QApplication::setActiveWindow(&dialog);
        for (const char *name : {"edTelepVaros", "edTelepUtca", "edPartNev"})
            dialog.findChild<QLineEdit *>(name)->setFocus(Qt::TabFocusReason);
        // Leaving the site town filled the blank mailing town; the mailing street already filled
        // stays as typed.
        EXPECT_EQ(mailing->text(), "Győr");
        EXPECT_EQ(filledMailing->text(), "Pf. 12");
        static_cast<QDialog &>(dialog).reject();
    });
    grid->EditClicked(1);
}

// A partner stored with an empty mailing address, opened by "Módosít" and walked by Enter to
// "Tárol" (Tab out of the memo), is stored as it was: a site field fills a blank mailing field
// only when it is typed, also when typed again as it stood.
TEST_F(PartnerTest, AWalkedPartnerKeepsItsBlankMailingAddress)
{
    TPartner partner;
    partner.Partner_Nev = QStringLiteral("Szabó és Fia Kft.");
    partner.Partner_Telephelyorszag = QStringLiteral("Magyarország");
    partner.Partner_Telephelyvaros = QStringLiteral("Szeged");
    partner.Partner_Telephelyutca = QStringLiteral("Tisza utca 3.");
    const int code = AddPartner(partner);
    // The partner's row as stored, field for field.
    const auto row = [this, code] {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        EXPECT_TRUE(db->FindPartner(table, code));
        QStringList fields;
        for (int field = 0; field < table.FieldCount(); ++field)
            fields << table.Fields(field)->FieldName() + '=' + table.Fields(field)->AsString();
        db->ClosePartnerTable(table);
        return fields;
    };
    const QStringList before = row();
    const struct
    {
        const char *typed;
        const char *mailingTown;
    } cases[] = {{nullptr, ""}, {"edTelepVaros", "Szeged"}};
    OpenGrid();
    auto *modify = grid->findChild<QPushButton *>("bbtnModosit");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "nothing typed");
        ShowActive(*grid);
        // The search field moves the grid onto the partner, which the next line checks.
        grid->findChild<QLineEdit *>("edKeres")->setText(partner.Partner_Nev);
        ASSERT_EQ(grid->Record().Partner_Kod, code);
        TModalScript script;
        script.Expect("frmPart", [&c](QWidget &dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto *store = dialog.findChild<QPushButton *>("bbtnTarol");
            // Capped at 20 steps so a walk that never reaches "Tárol" ends.
            for (int step = 0; step < 20 && QApplication::focusWidget() != store; ++step) {
                QWidget *at = QApplication::focusWidget();
                if (c.typed && at->objectName() == QLatin1String(c.typed)) {
                    auto *field = static_cast<QLineEdit *>(at);
                    const QString text = field->text();
                    field->selectAll();
                    QTest::keyClicks(field, text);
                }
                // Tab leaves the memo, where Return would stay inside it.
                const bool memo = qobject_cast<QPlainTextEdit *>(at) != nullptr;
                QTest::keyClick(dialog.windowHandle(), memo ? Qt::Key_Tab : Qt::Key_Return);
            }
            ASSERT_EQ(QApplication::focusWidget(), store);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
            EXPECT_EQ(static_cast<QDialog &>(dialog).result(), QDialog::Accepted);
        });
        WindowClicks::Click(modify);
        if (!c.typed) {
            EXPECT_EQ(row(), before);
        }
        const TPartner stored = Partner(code);
        EXPECT_EQ(stored.Partner_Levelorszag, "");
        EXPECT_EQ(stored.Partner_Levelvaros, c.mailingTown);
        EXPECT_EQ(stored.Partner_Levelutca, "");
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(PartnerTest, NoToMessage141LeavesTheDialogUnshown)
{
    TPartner partner;
    partner.Partner_Nev = QStringLiteral("Használt");
    const int code = AddPartner(partner);
    {
        TTable table;
        ASSERT_TRUE(db->OpenPartnerTable(table));
        // Marks the partner as used, so a modification asks message 141 first.
        ASSERT_EQ(db->SetPartnerUsed(table, code), 0);
        db->ClosePartnerTable(table);
    }
    OpenGrid();
    grid->findChild<QLineEdit *>("edKeres")->setText(QStringLiteral("Használt"));
    ASSERT_EQ(grid->Record().Partner_Kod, code);
    // Answers no to that question.
    messages.QueueAnswers({false});
    {
        // The script has no expectation, so no dialog is expected to appear while it lives.
        TModalScript noDialog;
        grid->EditClicked(0);
    }
    EXPECT_EQ(messages.Numbers(), QList<quint16>({141}));
}

// The EU tax number goes with its partner, and stays with it when the partner cannot go.
TEST_F(PartnerTest, DeleteTakesTheEuNumberOrKeepsBoth)
{
    TPartner partner;
    partner.Partner_Nev = QStringLiteral("Törlendő");
    const int code = AddPartner(partner);
    AddEuNumber(code, QStringLiteral("DE123"));
    OpenGrid();
    grid->findChild<QLineEdit *>("edKeres")->setText(QStringLiteral("Törlendő"));
    ASSERT_EQ(grid->Record().Partner_Kod, code);

    RefuseWrites(dir + QStringLiteral("/partner.db"), QStringLiteral("DELETE"));
    messages.QueueAnswers({true});
    grid->DeleteClicked();
    // The confirmation (21) is answered yes and the delete then fails with 138. Partner and EU
    // number both remain.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 138}));
    EXPECT_EQ(Partner(code).Partner_Nev, "Törlendő");
    EXPECT_EQ(RowCount("partnereu"), 1);

    SqliteDb(dir + QStringLiteral("/partner.db"), false).Exec(QStringLiteral("DROP TRIGGER refuse"));
    messages.Clear();
    messages.QueueAnswers({true});
    // Searching again puts the grid back on the partner before the second delete.
    grid->findChild<QLineEdit *>("edKeres")->setText(QStringLiteral("Törlendő"));
    grid->DeleteClicked();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21}));
    EXPECT_EQ(Partner(code).Partner_Kod, 0);
    EXPECT_EQ(RowCount("partnereu"), 0);
    // After the delete the grid's table is back on the name index.
    EXPECT_EQ(grid->Table().IndexName(), PartnerRules::NameIndex);
}

// The fields without a control (ledger accounts, discount, price type, payment term) start
// empty, whatever partner the grid stood on.
TEST_F(PartnerTest, NewPartnerTakesNothingFromTheCurrentOne)
{
    TPartner current;
    current.Partner_Nev = QStringLiteral("Aaa kedvezményes");
    current.Partner_Cskod = QStringLiteral("VIP");
    current.Partner_Fszvevo = QStringLiteral("3110");
    current.Partner_Fszszallito = QStringLiteral("4540");
    current.Partner_Engedmeny = 5;
    current.Partner_Artipus = 2;
    current.Partner_Teljesites = 30;
    AddPartner(current);
    OpenGrid();
    grid->findChild<QLineEdit *>("edKeres")->setText(QStringLiteral("Aaa"));
    // The grid stands on the partner with these extra values before "new" is chosen.
    ASSERT_EQ(grid->Record().Partner_Engedmeny, 5);

    int code = 0;
    TModalScript script;
    script.Expect("frmPart", [&code](QWidget &shown) {
        auto &dialog = static_cast<TfrmPart &>(shown);
        dialog.findChild<QLineEdit *>("edPartNev")->setText("Új partner");
        dialog.bbtnTarolClick();
        code = dialog.Record().Partner_Kod;
    });
    grid->EditClicked(1);
    ASSERT_NE(code, 0);
    const TPartner stored = Partner(code);
    EXPECT_EQ(stored.Partner_Nev, "Új partner");
    // A new partner starts with the preset site country.
    EXPECT_EQ(stored.Partner_Telephelyorszag, "Magyarország");
    EXPECT_EQ(stored.Partner_Cskod, "");
    EXPECT_EQ(stored.Partner_Fszvevo, "");
    EXPECT_EQ(stored.Partner_Fszszallito, "");
    EXPECT_EQ(stored.Partner_Engedmeny, 0);
    EXPECT_EQ(stored.Partner_Artipus, 0);
    EXPECT_EQ(stored.Partner_Teljesites, 0);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// No field of the dialog is checked as it is left; its one refusal is the store's, of an empty
// name. With the program's own box, opened by the click on "Tárol" sent through the window:
// once the box is answered, whichever way, and the name is typed, one click stores.
TEST_F(PartnerTest, OneClickStoresAfterTheBoxOfAnEmptyName)
{
    TTable table;
    ASSERT_TRUE(db->OpenPartnerTable(table));
    int round = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        // A different name each round, so each stored partner can be told apart.
        const QString name = QStringLiteral("Kiss Bt %1").arg(++round);
        TfrmPart dialog(*db);
        dialog.SetTable(&table);
        dialog.SetTag(int(TEditMode::New));
        ShowActive(dialog);
        auto *field = dialog.findChild<QLineEdit *>("edPartNev");
        ASSERT_TRUE(field->hasFocus());
        const int rows = table.RecordCount();
        auto *store = dialog.findChild<QPushButton *>("bbtnTarol");
        TRealMessageBoxes boxes;
        boxes.AnswerBy(answer);
        // The click opens the real box for the empty name (message 77), so the store does not
        // happen.
        WindowClicks::Click(store);
        // The window manager gives the dialog back its activation once the box is gone.
        ShowActive(dialog);
        QApplication::processEvents();
        ASSERT_EQ(boxes.Numbers(), QList<quint16>({77}));
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(table.RecordCount(), rows);
        ASSERT_EQ(dialog.result(), QDialog::Rejected);

        QTest::keyClicks(field, name);
        WindowClicks::Click(store);
        EXPECT_EQ(boxes.Numbers(), QList<quint16>({77}));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The stored partner is found by the code the dialog ended on.
        EXPECT_EQ(Partner(dialog.Record().Partner_Kod).Partner_Nev, name);
    }
    db->ClosePartnerTable(table);
}

TEST_F(PartnerTest, EmptyNameIsRefusedBlanksPass)
{
    TTable table;
    ASSERT_TRUE(db->OpenPartnerTable(table));
    const int before = table.RecordCount();
    PartnerRules::TInput input;
    // A default input has an empty name, refused with 77.
    EXPECT_FALSE(PartnerRules::Store(*db, table, TEditMode::New, {}, input));
    EXPECT_EQ(messages.Numbers(), QList<quint16>({77}));
    input.Name = QStringLiteral("   ");
    // A name of only blanks passes.
    EXPECT_TRUE(PartnerRules::Store(*db, table, TEditMode::New, {}, input));
    input.Name = QStringLiteral("Emoji \U0001F600");
    // A name with a character outside the basic plane is not stored, so the table grows by one row
    // only.
    EXPECT_FALSE(PartnerRules::Store(*db, table, TEditMode::New, {}, input));
    EXPECT_EQ(table.RecordCount(), before + 1);
    db->ClosePartnerTable(table);
}

} // namespace

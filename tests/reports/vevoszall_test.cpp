/*
 * Tests the customer-supplier listing at two levels. VevoSzallDataTest computes it straight into
 * temporary tables, from journal rows when reading the archive or else from VAT analytics rows,
 * and reads back the partner and item rows. VevoSzallWindowTest drives the same listing through
 * the window opened from the main menu and captures its previews and PDF text. The data fixture
 * adds two non-VAT and two VAT journal columns and keeps the partner table open for the whole
 * test, because every run reads a partner table. The window fixture opens the main window after
 * the data setup and closes it before the tables are dropped.
 */
#include "reportmainwindow.h"
#include "shopvatfixture.h"

#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "output/lists/nlistak.h"
#include "output/windows/frmpdfall.h"
#include "platform/report/qrprinter.h"
#include "reports/frame/radiogroup.h"
#include "reports/frame/columnlistentry.h"
#include "reports/vevoszall/frmlvevoszall.h"
#include "reports/vevoszall/vevoszalldata.h"
#include "reports/vevoszall/vevoszalloutput.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

class VevoSzallDataTest : public ShopVatFixture
{
protected:
    void SetUp() override
    {
        ShopVatFixture::SetUp();
        // 311 and 381 become non-VAT columns and 461 and 466 VAT columns; the window tests expect
        // exactly these pairs in the picker.
        for (const char *code : {"311", "381"})
            AddNapColumn(code, false);
        for (const char *code : {"461", "466"})
            AddNapColumn(code, true);
        // Stays open until TearDown; Compute points vsParams at it unless a test passes its own
        // partner table.
        ASSERT_TRUE(db->OpenPartnerTable(partners));
    }
    void TearDown() override
    {
        DropVevoSzallTemp(partnerResult, items);
        db->ClosePartnerTable(partners);
        ShopVatFixture::TearDown();
    }

    void AddNapColumn(const QString &code, bool vat)
    {
        AddColumn(code);
        TTable nap;
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, QStringLiteral("NAP")), QString(), nap));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        // N18 holds "I" for a VAT column and "N" for any other; the archive listing and the picker
        // choose columns by this flag.
        nap.FieldByName("N18")->SetAsString(vat ? QStringLiteral("I") : QStringLiteral("N"));
        nap.Post();
        db->CloseTable(nap);
    }

    int AddTaxedPartner(const QString &name, const QString &taxNumber)
    {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        table.Append();
        table.FieldByName("Partner_Nev")->SetAsString(name);
        table.FieldByName("Partner_Adoszam")->SetAsString(taxNumber);
        table.Post();
        const int code = table.FieldByName("Partner_Kod")->AsInteger();
        db->ClosePartnerTable(table);
        return code;
    }

    // archive picks journal rows over VAT analytics; columns is a comma list of column codes,
    // where "46" also takes 461 and 466; the default months 0 to 13 span the whole year.
    int Compute(bool archive, const QString &columns, int from = 0, int to = 13, TTable *partnerTable = nullptr)
    {
        vsParams.Ev = Year;
        vsParams.Archivbol = archive;
        vsParams.OszlopLista = columns;
        vsParams.HonapTol = qint16(from);
        vsParams.HonapIg = qint16(to);
        vsParams.PartnerTable = partnerTable ? partnerTable : &partners;
        DropVevoSzallTemp(partnerResult, items);
        EXPECT_TRUE(CreateVevoSzallTemp(*listak, partnerResult, items));
        // The tests get 0 for a list and 3 when nothing can be listed: an empty column list, a
        // non-VAT column in the analytics, or a year with no ANA table.
        return ComputeVevoSzall(*db, partnerResult, items, vsParams);
    }

    // "PID name tax base vat gross" per partner in the result's current order.
    QStringList Partners()
    {
        QStringList rows;
        // Rows come in the result's current index, so a test sets Pnev first to read them in name
        // order.
        for (partnerResult.First(); !partnerResult.Eof(); partnerResult.Next())
            rows << QStringList{partnerResult.FieldByName("PID")->AsString(), partnerResult.FieldByName("PNev")->AsString(),
                                partnerResult.FieldByName("PAdo")->AsString(),
                                QString::number(partnerResult.FieldByName("AFAalap")->AsFloat()),
                                QString::number(partnerResult.FieldByName("AFAert")->AsFloat()),
                                QString::number(partnerResult.FieldByName("Brutto")->AsFloat())}
                        .join('|');
        return rows;
    }

    // "date|document|base|percent|vat|gross" per item.
    QStringList Items()
    {
        QStringList rows;
        for (items.First(); !items.Eof(); items.Next())
            rows << QStringList{items.FieldByName("TDat")->AsString(), items.FieldByName("Bszam")->AsString(),
                                QString::number(items.FieldByName("AFAalap")->AsFloat()),
                                QString::number(items.FieldByName("AFA")->AsFloat()),
                                QString::number(items.FieldByName("AFAert")->AsFloat()),
                                QString::number(items.FieldByName("Brutto")->AsFloat())}
                        .join('|');
        return rows;
    }

    TVevoSzallParam vsParams;
    TTable partners;
    TTable partnerResult;
    TTable items;
};

TEST_F(VevoSzallDataTest, TheArchiveListsNonVatRowsOfTheColumnsByPartner)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    // Between months 1 and 12 only A1, A2 and A4 count. NY is period 00, Z1 is 13 and Z2 is 14. A3
    // pairs 381 with a VAT column. A5 has no partner, and A6 a partner missing from the table.
    AddRows({{"0000", "381", "491", 700, "NY", partner},
             {"0310", "381", "311", 1000, "A1", partner},
             {"0311", "311", "381", 500, "A2", partner},
             {"0312", "381", "466", 300, "A3", partner},   // a VAT column on the other side
             {"0313", "381", "311", -200, "A4", partner},  // storno
             {"0314", "381", "311", 50, "A5", 0},          // no partner
             {"0315", "381", "311", 60, "A6", 999},        // partner not in the table
             {"1300", "381", "311", 100, "Z1", partner},
             {"1400", "381", "311", 900, "Z2", partner}});

    ASSERT_EQ(Compute(true, "381", 1, 12), 0);
    // The base 1300 is 1000 + 500 − 200. A2 counts as plus although 381 is on its credit side, and
    // non-VAT rows carry no VAT or gross.
    EXPECT_EQ(Partners(), QStringList({QString::number(partner) + "|Nagy Kft.|11111111-1-11|1300|0|0"}));
    EXPECT_EQ(Items(), QStringList({"2024.03.10|A1|1000|0|0|0", "2024.03.11|A2|500|0|0|0", "2024.03.13|A4|-200|0|0|0"}));

    // With 0 to 13 the opening row NY comes first, with no date shown, and Z1 of period 13 comes
    // last; Z2 of period 14 stays out, so five items remain.
    ASSERT_EQ(Compute(true, "381", 0, 13), 0);
    EXPECT_EQ(Items().first(), "|NY|700|0|0|0");
    EXPECT_EQ(Items().last(), "|Z1|100|0|0|0");
    EXPECT_EQ(Items().size(), 5);

    EXPECT_EQ(Compute(true, "", 0, 13), 3);
}

TEST_F(VevoSzallDataTest, TheVatAnalyticsTakeDateDocumentAndPartnerFromTheVoucher)
{
    ASSERT_GE(db->CreateYear(Year - 1, false), 0);
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    const int voucher = AddVoucher(QStringLiteral("0310"), QStringLiteral("B-1"), partner);
    const int earlier = AddVoucher(QStringLiteral("1220"), QStringLiteral("E-1"), partner, Year - 1);
    // The voucher + 40 row finds no voucher, the 311 row sits on a non-VAT column, and the last
    // row is in this year's table but points at last year's voucher.
    AddAna({{"0315", voucher, "466", "", 10000, 27, 2700, 12700},
            {"0316", voucher + 40, "466", "", 100, 27, 27, 127},  // no voucher: left out
            {"0317", voucher, "461", "", 1000, 5, 50, 1050},
            {"0318", voucher, "311", "", 1000, 5, 50, 1050},      // no VAT column
            {"0110", earlier, "466", "", 200, 27, 54, 254, 1, Year - 1}});

    // Only March and column 466: the date shown is the voucher's 03.10, not the row's own 0315.
    ASSERT_EQ(Compute(false, "466", 3, 3), 0);
    EXPECT_EQ(Items(), QStringList({"2024.03.10|B-1|10000|27|2700|12700"}));
    // Prefix 46 takes both 461 and 466. The earlier-year row is listed in months 1 to 3 although
    // its voucher is dated December.
    ASSERT_EQ(Compute(false, "46", 1, 3), 0);
    // The voucher of the year before keeps its own date.
    EXPECT_EQ(Items(), QStringList({"2023.12.20|E-1|200|27|54|254", "2024.03.10|B-1|10000|27|2700|12700",
                                    "2024.03.10|B-1|1000|5|50|1050"}));
    // Base 10000 + 1000 + 200 = 11200, VAT 2700 + 50 + 54 = 2804, gross 12700 + 1050 + 254 =
    // 14004.
    EXPECT_EQ(Partners(), QStringList({QString::number(partner) + "|Nagy Kft.|11111111-1-11|11200|2804|14004"}));
    EXPECT_EQ(Compute(false, "311", 0, 13), 3);
}

TEST_F(VevoSzallDataTest, ByNameCaseAloneKeepsCodeOrderAndChosenPartnersLimit)
{
    const int upper = AddTaxedPartner(QStringLiteral("ALFA"), QStringLiteral("1"));
    const int lower = AddTaxedPartner(QStringLiteral("alfa"), QStringLiteral("2"));
    const int first = AddTaxedPartner(QStringLiteral("Aba"), QStringLiteral("3"));
    AddRows({{"0310", "381", "311", 1, "A1", lower}, {"0310", "381", "311", 2, "A2", upper},
             {"0310", "381", "311", 3, "A3", first}});
    ASSERT_EQ(Compute(true, "381"), 0);
    // Pnev ignores case, so Aba comes first; ALFA and alfa are equal by name and keep code order,
    // and ALFA was added first.
    partnerResult.SetIndexName("Pnev");
    QStringList names;
    for (const QString &row : Partners())
        names << row.section('|', 1, 1);
    EXPECT_EQ(names, QStringList({"Aba", "ALFA", "alfa"}));
    partnerResult.SetIndexName(QString());

    TTable notChosen, chosen;
    // The chosen table starts as a copy of all partners and is cut down to alfa. Passed as the
    // partner table, it limits the list to alfa's row A1.
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, notChosen, chosen));
    ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, chosen, partners));
    chosen.First();
    // The loop advances only on a kept row; it relies on Delete leaving the cursor on the
    // following record.
    while (!chosen.Eof()) {
        if (chosen.FieldByName("Partner_Kod")->AsInteger() == lower)
            chosen.Next();
        else
            chosen.Delete();
    }
    chosen.SetIndexName("KodIndex");
    ASSERT_EQ(Compute(true, "381", 0, 13, &chosen), 0);
    EXPECT_EQ(Partners(), QStringList({QString::number(lower) + "|alfa|2|1|0|0"}));
    TNListak::DropPartnerTempTables(notChosen, chosen);
}

TEST_F(VevoSzallDataTest, AYearWithoutVatAnalyticsHasNothingToList)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QString());
    AddRows({{"0310", "466", "311", 1000, "A1", partner}});
    // Without the ANA table the analytics listing has no source, so it answers 3.
    RemoveAna();
    EXPECT_EQ(Compute(false, "466"), 3);
}

TEST_F(VevoSzallDataTest, ANameOrTaxNumberShownJustBeforeStaysBlankAlsoAcrossPartners)
{
    const int first = AddTaxedPartner(QStringLiteral("Kis Bt."), QStringLiteral("1"));
    const int second = AddTaxedPartner(QStringLiteral("Kis Bt."), QStringLiteral("2"));
    AddRows({{"0310", "381", "311", 1000, "A1", first}, {"0311", "381", "311", 500, "A2", first},
             {"0312", "381", "311", 300, "A3", second}});
    ASSERT_EQ(Compute(true, "381"), 0);
    // Reszletes makes the walk report each item as well as each partner's total.
    vsParams.Reszletes = true;
    QStringList shown;
    WalkVevoSzall(partnerResult, items, vsParams, {
        .Item = [&](const QStringList &cells) { shown << cells.mid(0, 2).join('|') + '|' + cells[3]; },
        .Total = [&](const TVevoSzallTotal &total) { shown << total.Caption + ' ' + QString::number(total.Base); },
    });
    // The name shows only on A1. A2 repeats partner 1, so both name and tax number are blank. A3
    // is a new partner with the same name, so its name stays blank while tax number 2 shows. Each
    // partner closes with its own total.
    EXPECT_EQ(shown, QStringList({"Kis Bt.|1|A1", "||A2", "Összesen 1500", "|2|A3", "Összesen 300"}));

    vsParams.Reszletes = false;
    TNListak textLists;
    textLists.LinesPerPage = 60;
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    WriteVevoSzallText(textLists, text, partnerResult, items, vsParams, VevoSzallFileHead(vsParams, QString()));
    const QStringList lines = TextLines(text.data());
    // The summary text, one line per partner, has the name at the start of two lines.
    EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(),
                            [](const QString &line) { return line.simplified().startsWith("Kis Bt. "); }),
              2);
    // The head built by VevoSzallFileHead carries the year and the 00-13 range of this run.
    EXPECT_TRUE(lines.join('\n').contains("2024.  00-13  VEVŐ - SZÁLLÍTÓ NYILVÁNTARTÁS"));
}

// The walk reads the items a page at a time: in code order and in name order each partner
// gets its own items in key order, also one with more items than a first page holds.
TEST_F(VevoSzallDataTest, EachPartnerGetsItsOwnItemsInCodeAndInNameOrder)
{
    const int zeta = AddTaxedPartner(QStringLiteral("Zeta Kft."), QStringLiteral("3"));
    const int alfa = AddTaxedPartner(QStringLiteral("Alfa Bt."), QStringLiteral("1"));
    const int mid = AddTaxedPartner(QStringLiteral("Mid Zrt."), QStringLiteral("2"));
    // A0 is an opening row with no date, which is why Alfa's line starts with a space.
    QList<ArcRow> rows{{"0000", "381", "311", 5, "A0", alfa}, {"0311", "381", "311", 7, "M1", mid}};
    QStringList zetaItems;
    // Zeta gets 150 items, more than the walk's first page holds; the zero-padded numbers Z001 to
    // Z150 keep the expected order textual.
    for (int item = 1; item <= 150; ++item) {
        const QString document = QStringLiteral("Z%1").arg(item, 3, 10, QLatin1Char('0'));
        rows.append({"0310", "381", "311", double(item), document, zeta});
        zetaItems << document;
    }
    rows.append({"0312", "381", "311", 9, "A1", alfa});
    AddRows(rows);
    ASSERT_EQ(Compute(true, "381"), 0);
    vsParams.Reszletes = true;
    // Collects a partner's items, joined by commas, and ends the line with the partner's total
    // base when Total fires.
    const auto walk = [&] {
        QStringList shown;
        QStringList documents;
        WalkVevoSzall(partnerResult, items, vsParams, {
            .Item = [&](const QStringList &cells) { documents << cells[2] + ' ' + cells[3]; },
            .Total = [&](const TVevoSzallTotal &total) {
                shown << documents.join(',') + " = " + QString::number(total.Base);
                documents.clear();
            },
        });
        return shown;
    };
    const QString alfaLine = QStringLiteral(" A0,2024.03.12 A1 = 14");
    const QString midLine = QStringLiteral("2024.03.11 M1 = 7");
    // Zeta's total is 1 + 2 + … + 150 = 150 · 151 / 2 = 11325.
    const QString zetaLine = QStringLiteral("2024.03.10 ") + zetaItems.join(QStringLiteral(",2024.03.10 ")) + " = 11325";
    // Code order follows the order the partners were added: Zeta, Alfa, Mid.
    EXPECT_EQ(walk(), QStringList({zetaLine, alfaLine, midLine}));
    partnerResult.SetIndexName("Pnev");
    // Name order is Alfa, Mid, Zeta, with the same lines unchanged.
    EXPECT_EQ(walk(), QStringList({alfaLine, midLine, zetaLine}));
    partnerResult.SetIndexName(QString());
}

TEST(ColumnListEntryTest, TheLastItemAndAPickedCodeAppended)
{
    // The last comma item, trimmed; a trailing comma leaves it empty.
    EXPECT_EQ(LastColumnItem(" 381, 46 "), "46");
    EXPECT_EQ(LastColumnItem("381,"), "");
    EXPECT_EQ(AppendColumnCode("", "461"), "461");
    // Appending trims the list and adds a comma unless the list is empty or already ends in one.
    EXPECT_EQ(AppendColumnCode("381 ", "461"), "381,461");
    EXPECT_EQ(AppendColumnCode("381,", "461"), "381,461");
}

class VevoSzallWindowTest : public VevoSzallDataTest
{
protected:
    void SetUp() override
    {
        VevoSzallDataTest::SetUp();
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        // frmlVevoSzall is null once its window has closed, as the Escape test checks, so only a
        // still-open window is closed here.
        if (frmlVevoSzall)
            frmlVevoSzall->close();
        // The main window goes before the data fixture's teardown drops the tables.
        CloseReportMainWindow(main);
        VevoSzallDataTest::TearDown();
    }

    // Opens the listing through its menu action and routes each preview into screens as one list
    // of the band texts of all its pages, so screens.size() counts the runs shown.
    TfrmlVevoSzall *OpenFromMenu()
    {
        main->MenuItem("Befektetetteszkzk2")->trigger();
        EXPECT_TRUE(frmlVevoSzall);
        if (frmlVevoSzall)
            frmlVevoSzall->Dialogs.Preview = [this](const TQRPrinter &pages) {
                screens << QStringList();
                for (int page = 0; page < pages.AvailablePages(); ++page)
                    for (const TQRPreparedBand &band : pages.Page(page).Bands)
                        screens.last() << Texts(band);
            };
        return frmlVevoSzall;
    }

    // The first-column codes of the column picker's grid, trimmed.
    QStringList PickerCodes(TfrmlVevoSzall &window)
    {
        QStringList codes;
        QAbstractItemModel *model = window.MDBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, 0).data().toString().trimmed();
        return codes;
    }

    // Records the messages the windows raise, so a test can check that none appeared or which
    // numbers did.
    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
    QList<QStringList> screens;
};

TEST_F(VevoSzallWindowTest, TheArchiveChosenInTheWindowListsNonVatColumnsOnTheFirstLayout)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    AddRows({{"0310", "381", "311", 1000, "A1", partner}, {"0311", "311", "381", 500, "A2", partner},
             {"0312", "381", "466", 300, "A3", partner}, {"0313", "381", "311", -200, "A4", partner}});
    TfrmlVevoSzall *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // The window opens on the VAT layout, so the picker lists the VAT columns.
    EXPECT_EQ(PickerCodes(*window), QStringList({"461", "466"}));
    EXPECT_TRUE(window->Label1->text().contains("ÁFA oszlopokat"));

    // Item 0 switches to the archive; the picker and the label change to the non-VAT columns.
    window->rgrVevoSzallito->SetItemIndex(0);
    EXPECT_EQ(PickerCodes(*window), QStringList({"311", "381"}));
    EXPECT_EQ(window->Label1->text(), "Sorolja fel azokat a nem ÁFA oszlopokat, amelyeket ki akar gyűjteni:");
    // Typing 38 moves the picker to 381, and Up then moves it to 311.
    window->chedOszlopok->setText("38");
    EXPECT_EQ(window->Columns().FieldByName("N04")->AsString().trimmed(), "381");
    QTest::keyClick(window->chedOszlopok, Qt::Key_Up);
    EXPECT_EQ(window->Columns().FieldByName("N04")->AsString().trimmed(), "311");
    // With the field empty, Down and Enter append the picker's current code rather than start a
    // run.
    window->chedOszlopok->setText("");
    QTest::keyClick(window->chedOszlopok, Qt::Key_Down);
    QTest::keyClick(window->chedOszlopok, Qt::Key_Return);
    EXPECT_EQ(window->chedOszlopok->text(), "381");
    EXPECT_TRUE(screens.isEmpty()) << "Enter in the column list appends, it does not list";

    window->rgrListaFajta->SetItemIndex(0);
    window->chedVegHo->setText("13");
    window->ListaBtnClick();
    EXPECT_TRUE(messages.Entries().isEmpty());
    ASSERT_EQ(screens.size(), 1);
    for (const char *expected : {"2024.  00-13   VEVŐ - SZÁLLÍTÓ NYILVÁNTARTÁS", "N2024arc.db", "Nem ÁFA oszlopok:",
                                 "381", "Nettó", "Nagy Kft.", "11111111-1-11", "1 000,00", "500,00", "-200,00",
                                 "Összesen:", "1 300,00"})
        EXPECT_TRUE(screens[0].contains(QString::fromUtf8(expected))) << expected;
    // QStringList::contains matches whole texts, so no cell may read 300,00, while 1 300,00 may.
    // A3 on VAT column 466 is left out.
    EXPECT_FALSE(screens[0].contains("300,00"));
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).size() == 2) << "only the partner work tables";
}

TEST_F(VevoSzallWindowTest, TheVatSummaryByNameAndItsPdf)
{
    const int upper = AddTaxedPartner(QStringLiteral("ALFA"), QStringLiteral("1"));
    const int lower = AddTaxedPartner(QStringLiteral("alfa"), QStringLiteral("2"));
    // Each AnaRow gets a fresh voucher: B-1 for alfa and B-2 for ALFA.
    AddAna({{"0315", AddVoucher("0310", "B-1", lower), "466", "", 10000, 27, 2700, 12700},
            {"0316", AddVoucher("0311", "B-2", upper), "466", "", 100, 27, 27, 127}});
    TfrmlVevoSzall *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->chedOszlopok->setText("466");
    window->chedVegHo->setText("03");
    // The name order puts ALFA before alfa on the screen.
    window->cbPnev->setChecked(true);
    window->ListaBtnClick();
    ASSERT_EQ(screens.size(), 1);
    const QStringList &texts = screens[0];
    for (const char *expected : {"N2024ana.db", "ÁFA oszlopok:", "ÁFA alap", "Bruttó érték", "12 700,00", "2 700,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_LT(texts.indexOf("ALFA"), texts.indexOf("alfa"));
    EXPECT_FALSE(texts.contains("B-1")) << "no items in the summary";

    // Type item 3 sends the list to a PDF. AskPdf checks the suggested name, moves the file into
    // the test root and sets Megjelenit false.
    window->rgrTipus->SetItemIndex(3);
    const QString fileName = root.path() + QStringLiteral("/vszlista.pdf");
    window->Dialogs.AskPdf = [&](THtmlPar &options) {
        EXPECT_TRUE(options.FileName.endsWith(QStringLiteral("vszlista.pdf")));
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };
    window->ListaBtnClick();
    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString text = pdf.PageText(1);
    for (const char *expected : {"Vevő - szállító nyílvántartás", "N2024ana.db", "alfa", "12 700,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(VevoSzallWindowTest, AYearWithoutVatAnalyticsHasNothingToList)
{
    RemoveAna();
    TfrmlVevoSzall *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->chedOszlopok->setText("466");
    window->ListaBtnClick();
    // Exactly one message is expected, number 192.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
}

// Escape closes the window as it opened, with the focus in the column field (a column typed
// and one taken from the picker with Enter), and after a run, which takes the focus from the
// window while it is disabled.
TEST_F(VevoSzallWindowTest, EscapeClosesTheWindowAlsoFromTheColumnField)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    AddRows({{"0310", "381", "311", 1000, "A1", partner}});
    // Each case opens a fresh window in the same loop, from one of three starting states.
    enum class Before { Nothing, ColumnField, Run };
    const struct
    {
        const char *name;
        Before before;
    } cases[] = {
        {"as opened", Before::Nothing},
        {"in the column field", Before::ColumnField},
        {"after a run on the screen", Before::Run},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmlVevoSzall *window = OpenFromMenu();
        ASSERT_TRUE(window);
        if (c.before == Before::ColumnField) {
            window->chedOszlopok->setFocus();
            // A typed 3 and Enter append from the picker, and the focus must stay in the field so
            // Escape starts from there.
            ASSERT_TRUE(PressKey(*main, Qt::Key_3));
            ASSERT_TRUE(PressKey(*main, Qt::Key_Return));
            ASSERT_EQ(QApplication::focusWidget(), window->chedOszlopok);
        }
        if (c.before == Before::Run) {
            window->rgrVevoSzallito->SetItemIndex(0);
            window->chedVegHo->setText(QStringLiteral("13"));
            window->chedOszlopok->setText(QStringLiteral("381"));
            // Enter here runs the list, which shows as one new screen.
            ASSERT_TRUE(PressKey(*main, Qt::Key_Return));
            ASSERT_EQ(screens.size(), 1);
        }

        // Escape must reach the window whatever holds the focus, including after a run has
        // disabled the window.
        ASSERT_TRUE(PressKey(*main, Qt::Key_Escape));

        EXPECT_FALSE(frmlVevoSzall);
        EXPECT_TRUE(messages.Entries().isEmpty());
        // A window Escape left open is closed, and screens is cleared, so the next case starts
        // from nothing.
        if (frmlVevoSzall)
            frmlVevoSzall->close();
        screens.clear();
    }
}

} // namespace

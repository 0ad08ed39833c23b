#include "openitemsfixture.h"
#include "reportmainwindow.h"

#include "support/dialogs/realmessageboxes.h"
#include "support/readers/pdfreadback.h"
#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/report/qrprinter.h"
#include "platform/tableengine/cp1250.h"
#include "controls/tmdbgrid.h"
#include "reports/settlement/frmlrendszamla.h"
#include "reports/picker/frmpartkijel.h"
#include "reports/frame/radiogroup.h"
#include "reports/settlement/rendszamladata.h"
#include "reports/settlement/rendszamlaoutput.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// An item as the tests compare it: document, due date, date shown, running balance, days
// late (-1: empty) and interest.
struct TItemRow
{
    QString bsz;
    QString eskelt;
    QString tdat;
    double egy;
    int keses;
    double kamat;
};

bool operator==(const TItemRow &a, const TItemRow &b)
{
    return a.bsz == b.bsz && a.eskelt == b.eskelt && a.tdat == b.tdat && a.egy == b.egy && a.keses == b.keses
        && std::abs(a.kamat - b.kamat) < 0.005;
}

void PrintTo(const TItemRow &row, std::ostream *out)
{
    *out << row.bsz.toStdString() << " " << row.eskelt.toStdString() << " " << row.tdat.toStdString() << " "
         << row.egy << " " << row.keses << " " << row.kamat;
}

QString DateText(const TTable &table, const char *field)
{
    const TField *date = table.FieldByName(field);
    return date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime());
}

// A 10 % rate from 1 January. Alfa: R1 100 000 (27 %, key 1) due 10 March, performed 1 March,
// paid 60 000 on 20 March and 40 000 on 5 April, both settlements posted without VAT; R2
// 50 000 (18 %, key 2) due 25 March, performed 10 April, unpaid. Beta: E1 a settlement of
// 5 000 on 15 March without any invoice. Partner code 0: an invoice no partner owns.
class RendSzamlaTest : public OpenItemsFixture
{
protected:
    void SetUp() override
    {
        OpenItemsFixture::SetUp();
        AddRate(Date(1, 1), 10);
        alfa = AddPartner(QStringLiteral("Alfa Kft"));
        beta = AddPartner(QStringLiteral("Beta Bt"));
        AddItems({
            {alfa, "R1", "V", Date(3, 10), 100000, 27, 1, Date(3, 1)},
            {alfa, "R1", "Z", Date(3, 20), 60000, 0, 0},
            {alfa, "R1", "Z", Date(4, 5), 40000, 0, 0},
            {alfa, "R2", "V", Date(3, 25), 50000, 18, 2, Date(4, 10)},
            {beta, "E1", "Z", Date(3, 15), 5000, 0, 0},
            {0, "X1", "V", Date(3, 1), 1000, 27, 1, Date(3, 1)},
        });
        ASSERT_TRUE(db->OpenPartnerTable(partnerTable));
        params = std::make_unique<TVevoSzallitoParam>();
    }
    void TearDown() override
    {
        DropRendSzamlaTemp(partners, items, vat);
        db->ClosePartnerTable(partnerTable);
        OpenItemsFixture::TearDown();
    }

    int Compute(qint16 partnerKind, qint16 invoices, TDateTime from, TDateTime to, qint16 criterion = 2,
                TTable *partnerSource = nullptr)
    {
        DropRendSzamlaTemp(partners, items, vat);
        EXPECT_TRUE(CreateRendSzamlaTemp(*listak, partners, items, vat));
        params->PartnerFajta = partnerKind;
        params->Szamlak = invoices;
        params->DatumTol = from;
        params->DatumIg = to;
        params->Szempont = criterion;
        params->PartnerTable = partnerSource ? partnerSource : &partnerTable;
        return ComputeRendSzamla(*db, partners, items, *params, vat);
    }

    QList<TItemRow> Items()
    {
        QList<TItemRow> rows;
        for (items.First(); !items.Eof(); items.Next()) {
            const TField *keses = items.FieldByName("Keses");
            rows.append({items.FieldByName("BSZ")->AsString(), DateText(items, "Eskelt"), DateText(items, "TDat"),
                         items.FieldByName("Egy")->AsFloat(), keses->IsNull() ? -1 : keses->AsInteger(),
                         items.FieldByName("Kamat")->AsFloat()});
        }
        return rows;
    }

    QList<QPair<QString, double>> Partners()
    {
        QList<QPair<QString, double>> rows;
        for (partners.First(); !partners.Eof(); partners.Next())
            rows.append({partners.FieldByName("PNev")->AsString(), partners.FieldByName("Egy")->AsFloat()});
        return rows;
    }

    QList<QList<double>> Vat()
    {
        QList<QList<double>> rows;
        for (vat.First(); !vat.Eof(); vat.Next())
            rows.append({vat.FieldByName("AfaSzaz")->AsFloat(), vat.FieldByName("AfaKey")->AsFloat(),
                         vat.FieldByName("Ert")->AsFloat()});
        return rows;
    }

    int alfa = 0, beta = 0;
    TTable partnerTable;
    TTable partners, items, vat;
    std::unique_ptr<TVevoSzallitoParam> params;  // reads the open year
};

using TPartnerSums = QList<QPair<QString, double>>;
using TVatSums = QList<QList<double>>;

const TItemRow R1Invoice{"R1", "2024.03.10", "2024.03.01", 100000, -1, 0};
const TItemRow R1First{"R1", "", "2024.03.20", 40000, 10, 60000 * 10 * 0.1 / 365};   // 164,38
const TItemRow R1Second{"R1", "", "2024.04.05", 0, 26, 40000 * 26 * 0.1 / 365};      // 284,93
const TItemRow R2Invoice{"R2", "2024.03.25", "2024.04.10", 50000, -1, 0};

TEST_F(RendSzamlaTest, SettledInTheIntervalWithDaysLateAndInterest)
{
    ASSERT_EQ(Compute(1, 1, Date(1, 1), Date(6, 30)), 0);

    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R1Second}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Alfa Kft", 0}}));
    EXPECT_TRUE(Vat().isEmpty());

    // At 31 March R1 still owes 40 000.
    EXPECT_EQ(Compute(1, 1, Date(1, 1), Date(3, 31)), 3);
}

// A settlement posted without VAT owes under the percent and key of its invoice.
TEST_F(RendSzamlaTest, UnsettledAtTheStateDateWithTheVatStillOwed)
{
    ASSERT_EQ(Compute(1, 2, Date(1, 1), Date(3, 31)), 0);

    EXPECT_EQ(params->DatumTol, 0);
    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R2Invoice}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Alfa Kft", 90000}}));
    EXPECT_EQ(Vat(), TVatSums({{18, 2, 50000}, {27, 1, 40000}}));
}

// By performance date the payment of 5 April does not count at 31 March, and R2, performed
// after the state date, is left out although it is due before.
TEST_F(RendSzamlaTest, ByPerformanceDateOnlyRowsUpToTheStateDateCount)
{
    ASSERT_EQ(Compute(1, 2, 0, Date(3, 31), 1), 0);

    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First}));
    EXPECT_EQ(Vat(), TVatSums({{27, 1, 40000}}));

    // The settled and combined lists always go by due date.
    ASSERT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 1), 0);
    EXPECT_EQ(params->Szempont, 2);
    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R1Second, R2Invoice}));
    EXPECT_EQ(Vat(), TVatSums({{18, 2, 50000}}));
}

TEST_F(RendSzamlaTest, SettlementsWithoutInvoiceAndSuppliers)
{
    ASSERT_EQ(Compute(3, 1, Date(1, 1), Date(6, 30)), 0);
    EXPECT_EQ(Items(), QList<TItemRow>({{"E1", "", "2024.03.15", -5000, -1, 0}}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Beta Bt", -5000}}));
    EXPECT_EQ(Vat(), TVatSums({{0, 0, -5000}}));

    EXPECT_EQ(Compute(3, 1, Date(3, 16), Date(6, 30)), 3);
    EXPECT_EQ(Compute(2, 3, Date(1, 1), Date(6, 30)), 3);
}

// An invoice row of a document: kind, VAT percent, VAT key and gross.
struct TInvoiceRow
{
    QString kind;
    double percent;
    int key;
    double gross;
};

// A document of Gamma due 10 January, settled on 1 February without a VAT column, in one or
// more equal instalments, and in part under the percent and key of its first invoice row.
struct TSplitCase
{
    const char *name;
    qint16 partnerKind;
    QList<TInvoiceRow> invoices;  // in the order they were posted
    double received;              // each instalment
    TVatSums owed;                // rounded to the fillér, as shown
    int instalments = 1;
    double underFirstKey = 0;
};

void PrintTo(const TSplitCase &splitCase, std::ostream *out)
{
    *out << splitCase.name;
}

class RendSzamlaSplitTest : public RendSzamlaTest, public testing::WithParamInterface<TSplitCase>
{
};

// The unsettled list at 28 February, before any row of Alfa and Beta counts: the settlements
// without a VAT column, summed, owe under each key of its document in proportion to the key's
// gross, in whole fillér, in whatever order the invoice rows were posted and however many
// instalments they came in; invoices that net to nothing to the fillér, or a key whose gross
// runs against their total, leave them under their own empty key. The lines shown add up to
// the balances shown.
TEST_P(RendSzamlaSplitTest, ASettlementWithoutVatIsSplitOverTheKeysByTheirGross)
{
    const TSplitCase &splitCase = GetParam();
    const int gamma = AddPartner(QStringLiteral("Gamma Kft"));
    QList<TItem> rows;
    for (const TInvoiceRow &invoice : splitCase.invoices)
        rows.append({gamma, "G1", invoice.kind, Date(1, 10), invoice.gross, invoice.percent, invoice.key, Date(1, 5)});
    if (splitCase.underFirstKey != 0) {
        const TInvoiceRow &first = splitCase.invoices.front();
        rows.append({gamma, "G1", "Z", Date(2, 1), splitCase.underFirstKey, first.percent, first.key});
    }
    for (int instalment = 0; instalment < splitCase.instalments; ++instalment)
        rows.append({gamma, "G1", "Z", Date(2, 1), splitCase.received, 0, 0});
    AddItems(rows);

    const int listed = Compute(splitCase.partnerKind, 2, 0, Date(2, 28));

    EXPECT_EQ(listed, splitCase.owed.isEmpty() ? 3 : 0);
    TVatSums shown = Vat();
    double owed = 0;
    for (QList<double> &row : shown) {
        row[2] = std::round(row[2] * 100) / 100;
        owed += row[2];
    }
    EXPECT_EQ(shown, splitCase.owed);
    double balances = 0;
    for (const auto &[name, balance] : Partners())
        balances += std::round(balance * 100) / 100;
    EXPECT_NEAR(owed, balances, 0.001);
}

const QList<TInvoiceRow> Customer27Then5{{"V", 27, 1, 1270}, {"V", 5, 3, 1050}};
const QList<TInvoiceRow> Customer5Then27{{"V", 5, 3, 1050}, {"V", 27, 1, 1270}};
const QList<TInvoiceRow> FourEqualKeys{{"V", 27, 1, 100}, {"V", 18, 2, 100}, {"V", 5, 3, 100}, {"V", 25, 4, 100}};
// 1 270 / 2 320 of each key stays open.
const TVatSums OpenShares{{5, 3, 574.78}, {27, 1, 695.22}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RendSzamlaSplitTest,
    testing::Values(TSplitCase{"customer_27_first_paid_in_part", 1, Customer27Then5, 1050, OpenShares},
                    TSplitCase{"customer_5_first_paid_in_part", 1, Customer5Then27, 1050, OpenShares},
                    TSplitCase{"customer_27_first_paid_in_full", 1, Customer27Then5, 2320, {}},
                    TSplitCase{"customer_5_first_paid_in_full", 1, Customer5Then27, 2320, {}},
                    TSplitCase{"supplier_27_first_paid_in_part", 2, {{"S", 27, 1, 1270}, {"S", 5, 3, 1050}}, 1050,
                               OpenShares},
                    TSplitCase{"supplier_5_first_paid_in_part", 2, {{"S", 5, 3, 1050}, {"S", 27, 1, 1270}}, 1050,
                               OpenShares},
                    TSplitCase{"one_key_paid_in_part", 1, {{"V", 27, 1, 2000}}, 500, {{27, 1, 1500}}},
                    TSplitCase{"invoices_netting_to_nothing", 1, {{"V", 27, 1, 1000}, {"V", 5, 3, -1000}}, 300,
                               {{0, 0, -300}, {5, 3, -1000}, {27, 1, 1000}}},
                    // In doubles the rows leave -5.7e-14.
                    TSplitCase{"invoices_netting_to_a_float_residue", 1,
                               {{"V", 27, 1, 100.10}, {"V", 5, 3, 200.20}, {"V", 27, 1, -300.30}}, 50,
                               {{0, 0, -50}, {5, 3, 200.20}, {27, 1, -200.20}}},
                    // A total of one fillér against keys of -200,19 and 200,20.
                    TSplitCase{"a_key_against_the_total", 1,
                               {{"V", 27, 1, 100.10}, {"V", 5, 3, 200.20}, {"V", 27, 1, -300.29}}, 50,
                               {{0, 0, -50}, {5, 3, 200.20}, {27, 1, -200.19}}},
                    // 33,34 + 33,33 + 33,33 received: the fillér over goes to the first key.
                    TSplitCase{"three_equal_keys", 1, {{"V", 27, 1, 100}, {"V", 18, 2, 100}, {"V", 5, 3, 100}}, 100,
                               {{5, 3, 66.66}, {18, 2, 66.67}, {27, 1, 66.67}}},
                    // Split one by one, each instalment's spare fillér would pile up under one key.
                    TSplitCase{"twelve_instalments_on_three_equal_keys", 1,
                               {{"V", 27, 1, 100000}, {"V", 18, 2, 100000}, {"V", 5, 3, 100000}}, 20000,
                               {{5, 3, 20000}, {18, 2, 20000}, {27, 1, 20000}}, 12},
                    TSplitCase{"twelve_instalments_on_unequal_keys", 1, Customer27Then5, 100,
                               {{5, 3, 506.90}, {27, 1, 613.10}}, 12},
                    // 16,66 + 16,66 leaves a fillér of the 33,33 received: the first in percent
                    // order takes it, whatever the key numbers.
                    TSplitCase{"a_tie_against_the_key_order", 1, {{"V", 27, 1, 100}, {"V", 5, 3, 100}}, 33.33,
                               {{5, 3, 83.33}, {27, 1, 83.34}}},
                    // Each key's exact share is half a fillér (one and a half): rounded toward
                    // zero, the two fillér left go to the first two in percent order, so no key
                    // owes more than its gross.
                    TSplitCase{"four_keys_paid_two_filler", 1, FourEqualKeys, 0.02,
                               {{5, 3, 99.99}, {18, 2, 99.99}, {25, 4, 100}, {27, 1, 100}}},
                    TSplitCase{"four_keys_paid_six_filler", 1, FourEqualKeys, 0.06,
                               {{5, 3, 99.98}, {18, 2, 99.98}, {25, 4, 99.99}, {27, 1, 99.99}}}),
    [](const testing::TestParamInfo<TSplitCase> &info) { return std::string(info.param.name); });

// The chosen partners' table, looked up by code; an empty choice lists nothing.
TEST_F(RendSzamlaTest, OnlyTheChosenPartnersAreListed)
{
    TTable notChosen, chosen;
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, notChosen, chosen));
    chosen.SetIndexName(QStringLiteral("KodIndex"));
    EXPECT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 2, &chosen), 3);

    chosen.Append();
    chosen.FieldByName("Partner_Nev")->SetAsString(QStringLiteral("Beta Bt"));
    chosen.FieldByName("Partner_Kod")->SetAsInteger(beta);
    chosen.Post();
    EXPECT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 2, &chosen), 3);
    ASSERT_EQ(Compute(3, 3, Date(1, 1), Date(6, 30), 2, &chosen), 0);
    EXPECT_EQ(Partners(), TPartnerSums({{"Beta Bt", -5000}}));
    TNListak::DropPartnerTempTables(notChosen, chosen);
}

// The files hold code page 1250 (text) and ISO-8859-2 (HTML).
QString FileText(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes);
}

// Per partner its items and balance block, the grand total block and the VAT lines.
TEST_F(RendSzamlaTest, TheTextFileClosesEachPartnerAndListsTheVatOwed)
{
    ASSERT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30)), 0);
    TNListak lists;
    lists.LinesPerPage = 60;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const QString title = RendSzamlaTitle(0, 2);
    const QString interval = RendSzamlaInterval(*params);
    EXPECT_EQ(title, QStringLiteral("VEVŐK - RENDEZETT, RENDEZETLEN SZÁMLÁK"));
    EXPECT_EQ(interval, QStringLiteral("2024.01.01 - 2024.06.30"));

    WriteRendSzamlaText(lists, file, {partners, items, vat}, RendSzamlaFileHead(title, interval, "1-2-3"));

    const QStringList lines = FileText(file.data()).split("\r\n");
    // A line as the writer lays out its cells: the eighth column empty, days late and interest
    // in the last two.
    const auto line = [&](QStringList cells) {
        cells.insert(7, QString());
        QBuffer row;
        row.open(QIODevice::WriteOnly);
        lists.WriteTextDataRow(row, cells, 15);
        return FileText(row.data()).chopped(2);
    };
    const int first = int(lines.indexOf(line({"R1", "2024.03.10", "2024.03.01", "Alfa Kft", "100 000,00", "27,00",
                                             "100 000,00", "", "0,00"})));
    ASSERT_GE(first, 0) << FileText(file.data()).toStdString();
    EXPECT_EQ(lines[first + 1],
              line({"R1", "", "2024.03.20", "Alfa Kft", "60 000,00", "0,00", "40 000,00", "10", "164,38"}));
    EXPECT_TRUE(lines[first + 4].startsWith(QStringLiteral("=====")));
    EXPECT_EQ(lines[first + 5], line({"", "", "", "Alfa Kft", "", "", "50 000,00", "", ""}));
    EXPECT_EQ(lines[first + 6], lines[first + 4]);
    EXPECT_EQ(lines[first + 8], line({"", "", "", "Összesen", "", "", "50 000,00", "", ""}));
    EXPECT_EQ(lines[first + 9], lines[first + 4]);
    EXPECT_EQ(lines[first + 10], line({"", "", "", "18,00 ÁFA kulcsú tartozás", "", "", "50 000,00", "", ""}));
}

// A partner name that its column holds prints whole on one line, on the items and on the bold
// partner line, though the blank before the column's texts leaves it less room.
TEST_F(RendSzamlaTest, ThePdfPrintsANameItsColumnHoldsOnOneLine)
{
    const QString name = QStringLiteral("Gyöngy és Társa Kereskedelmi K");
    ASSERT_EQ(name.size(), 30);
    AddItems({{AddPartner(name), "D1", "V", Date(3, 5), 12000, 27, 1, Date(3, 1)}});
    ASSERT_EQ(Compute(1, 2, 0, Date(3, 31)), 0);
    TPDFReport report;
    report.FileName = root.filePath(QStringLiteral("rendszamla.pdf"));
    report.SetOrientation(0);
    report.SetFontFamily(0);

    WriteRendSzamlaPdf(report, {partners, items, vat}, RendSzamlaInterval(*params));
    report.FinishPages();
    ASSERT_TRUE(report.SavePdf());

    PdfReadBack pdf(report.FileName);
    const TPdfRowDef &row = report.RowDefs[1];
    const double columnLeft = 10 + row.RowWidth * (13 + 10 + 10) / 100;
    const QList<PdfReadBack::Box> names = pdf.TextBoxes(1, name);
    ASSERT_EQ(names.size(), 2) << pdf.PageText(1).toStdString();
    for (const PdfReadBack::Box &box : names) {
        EXPECT_GE(box.left, columnLeft + row.TextIndent[4] - 0.1);
        EXPECT_LE(box.right, columnLeft + row.ColWidth[4] + 0.1);
    }
}

// The window as the menu opens it for the open company.
class RendSzamlaWindowTest : public RendSzamlaTest
{
protected:
    void SetUp() override
    {
        RendSzamlaTest::SetUp();
        main = ShowReportMainWindow(dir);
        main->MenuItem("Rszletesfolyszmlakimutats1")->trigger();
        window = frmlRendSzamla;
        ASSERT_TRUE(window);
        window->Dialogs.Preview = [this](const TQRPrinter &printed) {
            for (int page = 0; page < printed.AvailablePages(); ++page)
                for (const TQRPreparedBand &band : printed.Page(page).Bands)
                    for (const TQRTextOp &text : band.Texts)
                        screen << text.Text;
        };
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        RendSzamlaTest::TearDown();
    }

    void SetDates(const QString &from, const QString &to)
    {
        window->medKezdDat->setText(from);
        window->medVegDat->setText(to);
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
    TfrmlRendSzamla *window = nullptr;
    QStringList screen;
};

TEST_F(RendSzamlaWindowTest, OpensWithItsDefaultsAndListsBothOnTheScreen)
{
    EXPECT_EQ(window->medKezdDat->text(), QStringLiteral("2024.01.01"));
    EXPECT_FALSE(window->rgrKrit->isEnabled());
    EXPECT_FALSE(window->btnPartKij->isEnabled());
    EXPECT_EQ(window->label1->text(), QStringLiteral("Kiegyenlítés interv.:"));
    EXPECT_TRUE(window->ListaBtn->isEnabled());
    window->rgrSzamlak->SetItemIndex(2);
    SetDates("2024.01.01", "2024.06.30");

    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_TRUE(screen.contains(QStringLiteral("VEVŐK - RENDEZETT, RENDEZETLEN SZÁMLÁK")));
    EXPECT_TRUE(screen.contains(QStringLiteral("2024.01.01 - 2024.06.30")));
    EXPECT_TRUE(screen.contains(QStringLiteral("284,93")));
    EXPECT_TRUE(screen.contains(QStringLiteral("Összesen:")));
    EXPECT_TRUE(screen.contains(QStringLiteral(" 18,00  ÁFA kulcsú tartozás:                 50 000,00")));
    EXPECT_TRUE(screen.contains(QStringLiteral("*************** Lista vége *************")));
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).size() == 2);
}

// An item that is not late shows no interest on the screen; a late one shows its days and
// interest.
TEST_F(RendSzamlaWindowTest, TheScreenLeavesTheInterestEmptyOnItemsNotLate)
{
    QList<QStringList> bands;
    window->Dialogs.Preview = [&](const TQRPrinter &printed) {
        for (int page = 0; page < printed.AvailablePages(); ++page)
            for (const TQRPreparedBand &band : printed.Page(page).Bands) {
                QStringList texts;
                for (const TQRTextOp &text : band.Texts)
                    texts << text.Text;
                bands << texts;
            }
    };
    window->rgrSzamlak->SetItemIndex(2);
    SetDates("2024.01.01", "2024.06.30");

    window->ListaBtnClick();

    EXPECT_TRUE(messages.Entries().isEmpty());
    // Empty cells draw nothing.
    const QList<QStringList> expected = {
        {"R1", "2024.03.10", "2024.03.01", "Alfa Kft", "100 000,00", "27,00", "100 000,00"},
        {"R1", "2024.03.20", "Alfa Kft", "60 000,00", "0,00", "40 000,00", "10", "164,38"},
        {"R2", "2024.03.25", "2024.04.10", "Alfa Kft", "50 000,00", "18,00", "50 000,00"},
    };
    for (const QStringList &item : expected) {
        SCOPED_TRACE(item.join('|').toStdString());
        EXPECT_TRUE(bands.contains(item));
    }
}

// A date that is no date warns when left and stops "Lista"; an end before the start stops it
// with the focus on the end; the unsettled list asks no start date.
TEST_F(RendSzamlaWindowTest, BadDatesStopTheRun)
{
    window->medKezdDat->setText("2024.13.45");
    window->medKezdDatExit(window->medKezdDat);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({54}));

    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({54, 54}));
    EXPECT_TRUE(screen.isEmpty());

    SetDates("2024.06.30", "2024.01.01");
    window->KilepBtn->setFocus();
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({54, 54, 43}));
    EXPECT_EQ(messages.Entries().last().icon, TMessageIcon::Error);
    EXPECT_EQ(window->focusWidget(), window->medVegDat);
    EXPECT_TRUE(screen.isEmpty());

    window->rgrSzamlak->SetItemIndex(1);
    EXPECT_FALSE(window->medKezdDat->isEnabled());
    EXPECT_TRUE(window->rgrKrit->isEnabled());
    EXPECT_EQ(window->label1->text(), QStringLiteral("Állapot időpontja:"));
    SetDates("2024.13.45", "2024.03.31");
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({54, 54, 43}));
    EXPECT_EQ(window->Params().DatumTol, 0);
    EXPECT_TRUE(screen.contains(QStringLiteral("VEVŐK - RENDEZETLEN SZÁMLÁK")));
}

// A date that is no date, left for another MDI child, warns of nothing then nor when its window
// comes back, whichever way: once, when the next field of its window is entered.
TEST_F(RendSzamlaWindowTest, ADateLeftThroughAnotherWindowWarnsWhenTheNextFieldIsEntered)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QMdiSubWindow *other = frame->mdiArea()->addSubWindow(new QLineEdit);
    other->show();
    for (const MdiWays::TWayBack &way : MdiWays::WaysBack) {
        SCOPED_TRACE(way.Name);
        frame->mdiArea()->setActiveSubWindow(frame);
        window->medKezdDat->setFocus();
        messages.Clear();
        window->medKezdDat->setText("2024.13.45");
        QTest::mouseClick(other->widget(), Qt::LeftButton);
        way.Back(frame);
        QApplication::processEvents();
        EXPECT_TRUE(messages.Entries().isEmpty());
        EXPECT_TRUE(window->medKezdDat->hasFocus());
        QTest::mouseClick(window->medVegDat, Qt::LeftButton);
        EXPECT_EQ(messages.Numbers(), QList<quint16>({54}));
    }
}

// A date that is no date left by a press on "Lista", its box "Hibás dátum!" answered every way:
// the press lists nothing and leaves "Lista" unpressed; the date only warns, so the focus goes
// on. Once the date is typed right, one click on "Lista" lists.
TEST_F(RendSzamlaWindowTest, OneClickOnListaListsAfterTheBoxOfABadDate)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    window->rgrSzamlak->SetItemIndex(2);
    SetDates("2024.01.01", "2024.06.30");
    const struct
    {
        const char *name;
        QLineEdit *field;
        const char *right;
    } rows[] = {
        {"start date", window->medKezdDat, "2024.01.01"},
        {"end date", window->medVegDat, "2024.06.30"},
    };
    for (const auto &row : rows) {
        for (const TBoxAnswer answer : AllBoxAnswers) {
            SCOPED_TRACE(std::string(row.name) + ", answered by " + NameOf(answer));
            WindowClicks::Click(row.field);
            row.field->selectAll();
            QTest::keyClicks(row.field, "2024.13.45");
            screen.clear();
            TRealMessageBoxes boxes;
            boxes.AnswerBy(answer);
            boxes.HandClick(window->ListaBtn);
            ASSERT_EQ(boxes.Numbers(), QList<quint16>({54}));
            EXPECT_TRUE(screen.isEmpty());
            EXPECT_FALSE(window->ListaBtn->isDown()) << "the press that opened the box left Lista pressed";
            EXPECT_EQ(QApplication::focusWidget(), window->ListaBtn);

            WindowClicks::Click(row.field);
            row.field->selectAll();
            QTest::keyClicks(row.field, row.right);
            WindowClicks::Click(window->ListaBtn);
            EXPECT_FALSE(screen.isEmpty());
            EXPECT_EQ(boxes.Numbers(), QList<quint16>({54}));
        }
    }
}

// The choice of partners holds between runs; an empty one lists nothing (192).
TEST_F(RendSzamlaWindowTest, ChosenPartnersOnly)
{
    window->rgrPartner->SetItemIndex(1);
    EXPECT_TRUE(window->btnPartKij->isEnabled());
    SetDates("2024.01.01", "2024.06.30");
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));

    window->ShowModal = [](QDialog &dialog) {
        auto &picker = static_cast<TfrmPartKiJel &>(dialog);
        picker.Keres1Edit->setText(QStringLiteral("Beta"));
        picker.MDBGrid1->selectRow(picker.MDBGrid1->currentIndex().row());
        picker.KivalButtClick();
    };
    window->btnPartKij->click();
    window->rgrVevoSzallito->SetItemIndex(2);
    window->ListaBtnClick();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
    EXPECT_TRUE(screen.contains(QStringLiteral("ELŐÍRÁS NÉLKÜLIEK - RENDEZETT SZÁMLÁK")));
    EXPECT_TRUE(screen.contains(QStringLiteral("Beta Bt")));
    EXPECT_FALSE(screen.contains(QStringLiteral("Alfa Kft")));
}

// A window destroyed with the main window, never closed, leaves no partner work tables in the
// shared work folder.
TEST_F(RendSzamlaWindowTest, DestroyedUnclosedDropsItsPartnerTables)
{
    QStringList files;
    for (TTable *table : {&window->Picker().NotChosen(), &window->Picker().Chosen()})
        files << table->FilePath();
    for (const QString &file : files)
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

    CloseReportMainWindow(main);

    EXPECT_FALSE(frmlRendSzamla);
    for (const QString &file : files)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

// Escape closes the window whichever control has the focus, also after a run: the year list is
// hidden and a run takes the focus from the window while it is disabled.
TEST_F(RendSzamlaWindowTest, EscapeClosesTheWindowWhereverTheFocusIs)
{
    enum class Before { Nothing, FocusInEndDate, Run };
    const struct
    {
        const char *name;
        Before before;
    } cases[] = {
        {"as opened", Before::Nothing},
        {"in the end date", Before::FocusInEndDate},
        {"after a run on the screen", Before::Run},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!frmlRendSzamla)
            main->MenuItem("Rszletesfolyszmlakimutats1")->trigger();
        ASSERT_TRUE(frmlRendSzamla);
        frmlRendSzamla->Dialogs.Preview = [this](const TQRPrinter &) { screen << QStringLiteral("shown"); };
        if (c.before == Before::FocusInEndDate)
            frmlRendSzamla->medVegDat->setFocus();
        if (c.before == Before::Run) {
            ASSERT_TRUE(PressKey(*main, Qt::Key_Return));
            ASSERT_EQ(screen, QStringList({QStringLiteral("shown")}));
        }

        ASSERT_TRUE(PressKey(*main, Qt::Key_Escape));

        EXPECT_FALSE(frmlRendSzamla);
        EXPECT_TRUE(messages.Entries().isEmpty());
        if (frmlRendSzamla)
            frmlRendSzamla->close();
    }
}

// The PDF file is named after this listing, so it does not overwrite the economic events' one.
TEST_F(RendSzamlaWindowTest, ThePdfIsProposedUnderANameOfItsOwn)
{
    window->rgrTipus->SetItemIndex(3);
    QString proposed;
    window->Dialogs.AskPdf = [&](THtmlPar &options) {
        proposed = options.FileName;
        return false;
    };

    window->ListaBtnClick();

    EXPECT_EQ(proposed, Kini->Pdf + QStringLiteral("rendszamla.pdf"));
}

} // namespace

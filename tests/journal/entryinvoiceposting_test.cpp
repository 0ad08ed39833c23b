#include "entryfocusroadsfixture.h"

#include "database/records/folyoadat.h"
#include "controls/tmdbgrid.h"

#include <QTimer>

// "Könyvel" on the invoice pages after whatever column field the user entered last: the lookup
// sheet's filter narrows what the sheet shows, never what the posting finds. Every message in
// the program's own box, every click through the window.
namespace {

class EntryInvoicePostingTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        // A VAT column on the credit side: its sheet hides every debit column.
        AddColumn(QStringLiteral("4672"), true);
        SetVatRate(QStringLiteral("4672"), 27, keys.at(27));
        realBoxes.emplace();
    }

    // An invoice typed through and stored by a click on "Tárol".
    void StoreInvoice(TEntryPage page, const QString &document, const QString &partner)
    {
        ASSERT_TRUE(StartInvoiceEntry(page, document, partner));
        const int rows = RowCount(InputName(u'F'));
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(RowCount(InputName(u'F')), rows + 1) << testing::PrintToString(Shown());
        ClickOn(window->bbtnMegse, true);
    }

    void StoreCashEntry(const QString &document, const TCashColumns &columns)
    {
        ASSERT_TRUE(StartVatEntry(document, columns));
        const int rows = InputRows();
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(InputRows(), rows + 1) << testing::PrintToString(Shown());
        ClickOn(window->bbtnMegse, true);
    }

    // What a lookup sheet's grid shows: its table's filter and the code or name it stands on.
    std::string SheetState(const char *grid, const char *field) const
    {
        const auto *sheet = window->findChild<TMDBGrid *>(QLatin1String(grid));
        if (!sheet || !sheet->DataSet())
            return "no sheet";
        const TTable &table = *sheet->DataSet();
        return (table.Filtered() ? table.Filter() : QStringLiteral("-")).toStdString() + " / "
               + table.FieldByName(QLatin1String(field))->AsString().toStdString();
    }

    bool PartnerUsed(const QString &name)
    {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        bool used = false;
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName(QStringLiteral("Partner_Nev"))->AsString() == name)
                used = table.FieldByName(QStringLiteral("Partner_Hasznalt"))->AsBoolean();
        }
        db->ClosePartnerTable(table);
        return used;
    }

    // The open item of the document, with its kind, VAT column and booking column.
    bool IsOpenItem(const QString &document, const QString &kind, const QString &bookingColumn)
    {
        TTable items;
        EXPECT_TRUE(db->OpenNfolyoTable(items));
        bool found = false;
        for (items.First(); !items.Eof() && !found; items.Next()) {
            TFolyoAdat item;
            db->ReadNfolyoRow(items, item);
            found = item.F02.trimmed() == document && item.F03 == kind && item.F08.trimmed() == QStringLiteral("466")
                    && item.F10.trimmed() == bookingColumn;
        }
        db->CloseNfolyoTable(items);
        return found;
    }

public:
    // The roads to "Könyvel": the last column field the user entered. A road that stores an
    // entry of its own gives it the document number.
    void NextInvoicesVatColumn(const QString &document)
    {
        ASSERT_TRUE(BeginInvoiceEntry(TEntryPage::Customer, document));
        ClickOn(window->bbtnMegse, true);
    }

    void CashEntryWithACreditSideVatColumnPosted(const QString &document)
    {
        StoreCashEntry(document, {.Debit = "381", .Credit = "911", .Vat = "4672"});
        EXPECT_EQ(PostPage(TEntryPage::CashBank), QStringList{});
        EXPECT_EQ(InputRows(), 0);
    }

    void CashEntryWithADebitSideVatColumn(const QString &document)
    {
        StoreCashEntry(document, {.Debit = "512", .Credit = "455", .Vat = "466"});
    }

    void CashEntryWithoutAVatColumn(const QString &document)
    {
        StoreCashEntry(document, {.Debit = "381", .Credit = "455", .Vat = ""});
    }

    void InvoiceStoredWithItsVatColumnLast(const QString &document)
    {
        ASSERT_TRUE(StartInvoiceEntry(TEntryPage::Supplier, document));
        ClickOn(InvoiceFields().VatColumn, true);
        ClickOn(window->bbtnTarol, true);
    }

    void PartnerSheetAfterAVatColumn(const QString &document)
    {
        ASSERT_TRUE(BeginInvoiceEntry(TEntryPage::Supplier, document));
        ClickOn(InvoiceFields().Partner, true);
        ClickOn(window->bbtnMegse, true);
    }

    void BookingColumn(const QString &document)
    {
        ASSERT_TRUE(BeginInvoiceEntry(TEntryPage::Customer, document));
        ClickOn(InvoiceFields().BookingColumn, true);
        ClickOn(window->bbtnMegse, true);
    }
};

struct TRoad
{
    const char *Name;
    void (EntryInvoicePostingTest::*Go)(const QString &document);
};

void PrintTo(const TRoad &road, std::ostream *out)
{
    *out << road.Name;
}

const TRoad Roads[] = {
    {"NextInvoicesVatColumn", &EntryInvoicePostingTest::NextInvoicesVatColumn},
    {"CashEntryWithACreditSideVatColumnPosted", &EntryInvoicePostingTest::CashEntryWithACreditSideVatColumnPosted},
    {"CashEntryWithADebitSideVatColumn", &EntryInvoicePostingTest::CashEntryWithADebitSideVatColumn},
    {"CashEntryWithoutAVatColumn", &EntryInvoicePostingTest::CashEntryWithoutAVatColumn},
    {"InvoiceStoredWithItsVatColumnLast", &EntryInvoicePostingTest::InvoiceStoredWithItsVatColumnLast},
    {"PartnerSheetAfterAVatColumn", &EntryInvoicePostingTest::PartnerSheetAfterAVatColumn},
    {"BookingColumn", &EntryInvoicePostingTest::BookingColumn},
};

class EntryInvoicePostingRoadTest : public EntryInvoicePostingTest, public testing::WithParamInterface<TRoad>
{
};

// Stored invoices on both pages, then the road, whatever sheet filter it left: "Könyvel" on
// each invoice page posts every stored invoice with its columns.
TEST_P(EntryInvoicePostingRoadTest, EveryStoredInvoicePosts)
{
    // The supplier invoice's partner is not the one the roads leave the partner sheet on.
    StoreInvoice(TEntryPage::Customer, QStringLiteral("V-1"), QStringLiteral("Kovács Kft."));
    StoreInvoice(TEntryPage::Supplier, QStringLiteral("S-1"), QStringLiteral("Szabó Bt."));
    ClearShown();
    const int stored = RowCount(InputName(u'F'));
    (this->*GetParam().Go)(QStringLiteral("R-1"));
    ASSERT_FALSE(HasFailure());
    const bool storedByTheRoad = RowCount(InputName(u'F')) > stored;
    for (const TEntryPage page : {TEntryPage::Customer, TEntryPage::Supplier}) {
        SCOPED_TRACE(page == TEntryPage::Customer ? "Vevő" : "Szállító");
        ClickPage(page);
        const std::string columns = SheetState("mdbgFoTo", "N04");
        const std::string partners = SheetState("mdbgPart", "Partner_Nev");
        EXPECT_EQ(PostPage(page).join(QStringLiteral(" | ")).toStdString(), "");
        // The posting leaves the sheets as the user left them.
        EXPECT_EQ(SheetState("mdbgFoTo", "N04"), columns);
        EXPECT_EQ(SheetState("mdbgPart", "Partner_Nev"), partners);
    }
    EXPECT_EQ(RowCount(InputName(u'F')), 0);
    EXPECT_TRUE(IsOpenItem(QStringLiteral("V-1"), QStringLiteral("V"), QStringLiteral("911")));
    EXPECT_TRUE(IsOpenItem(QStringLiteral("S-1"), QStringLiteral("S"), QStringLiteral("512")));
    if (storedByTheRoad) {
        EXPECT_TRUE(IsOpenItem(QStringLiteral("R-1"), QStringLiteral("S"), QStringLiteral("512")));
    }
    EXPECT_EQ(Shown(), QList<quint16>{});
}

INSTANTIATE_TEST_SUITE_P(LastColumnField, EntryInvoicePostingRoadTest, testing::ValuesIn(Roads),
                         [](const testing::TestParamInfo<TRoad> &road) { return std::string(road.param.Name); });

// The partner sheet shows what the posting wrote at once, before any refresh comes round: the
// partner of the invoice just posted is used, so changing it asks first and it cannot be
// deleted.
TEST_F(EntryInvoicePostingTest, ThePartnerSheetShowsThePostedPartnerUsed)
{
    StoreInvoice(TEntryPage::Customer, QStringLiteral("V-1"), QStringLiteral("Kovács Kft."));
    ASSERT_FALSE(PartnerUsed(QStringLiteral("Kovács Kft.")));
    ASSERT_EQ(PostPage(TEntryPage::Customer), QStringList{});
    ASSERT_TRUE(PartnerUsed(QStringLiteral("Kovács Kft.")));
    ClickOn(window->bbtnBovit, true);
    TLookupPage &lookup = *window->LookupPage;
    ASSERT_EQ(lookup.Shown(), TLookupSheet::Partners);
    ASSERT_EQ(lookup.Partner().Partner_Nev, QStringLiteral("Kovács Kft."));
    lookup.UpdatePopup();
    EXPECT_FALSE(lookup.Torles->isEnabled());
    int editors = 0;
    QObject::connect(&lookup, &TLookupPage::EditorShown, window, [&editors](QDialog &dialog) {
        ++editors;
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    ClearShown();
    realBoxes->AnswerBy(TBoxAnswer::Escape);
    lookup.Modositas->trigger();
    Settle();
    EXPECT_EQ(Shown(), QList<quint16>{141});
    EXPECT_EQ(editors, 0) << "No, by Escape, closes the editor unshown";
}


// An invoice whose booking column is not in the chart (the row written by another program) is
// still refused, the row kept: by the whole-entry check that runs first, and with a check that
// lets it pass, by the posting's own look-up of its columns.
TEST_F(EntryInvoicePostingTest, AnInvoiceWhoseBookingColumnIsMissingIsStillRefused)
{
    const int key = AddInvoiceRow(1, QStringLiteral("V"));
    TTable table;
    ASSERT_TRUE(db->OpenTable(InputName(u'F'), QString(), table));
    ASSERT_TRUE(table.Locate(QStringLiteral("KULCS"), {key}));
    table.Edit();
    table.FieldByName(QStringLiteral("S04"))->SetAsString(QStringLiteral("Kovács Kft."));
    table.FieldByName(QStringLiteral("S80"))->SetAsInteger(PartnerCodes().at(QStringLiteral("Kovács Kft.")));
    table.FieldByName(QStringLiteral("S05"))->SetAsDateTime(DateTimeUtil::EncodeDate(Year, 4, 14));
    table.FieldByName(QStringLiteral("S10"))->SetAsDateTime(DateTimeUtil::EncodeDate(Year, 3, 15));
    table.FieldByName(QStringLiteral("S07"))->SetAsFloat(12700);
    table.FieldByName(QStringLiteral("S08"))->SetAsFloat(27);
    table.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(keys.at(27));
    table.FieldByName(QStringLiteral("S09"))->SetAsString(QStringLiteral("919"));
    table.FieldByName(QStringLiteral("S11"))->SetAsString(QStringLiteral("466"));
    table.Post();
    db->CloseTable(table);
    ASSERT_TRUE(ShowPage(TEntryPage::CashBank));

    EXPECT_EQ(PostPage(TEntryPage::Customer), (QStringList{QStringLiteral("Az oszlopkód ismeretlen!:919"), QString()}));
    EXPECT_EQ(RowCount(InputName(u'F')), 1);

    window->SetPostingRowChecks({}, [](const TSorAdatFolyo &) { return QStringList{}; });
    EXPECT_EQ(PostPage(TEntryPage::Customer), QStringList{QStringLiteral("A(z) könyvelési oszlop nem létezik!")});
    EXPECT_EQ(RowCount(InputName(u'F')), 1);
    EXPECT_FALSE(IsOpenItem(QStringLiteral("SZ-V"), QStringLiteral("V"), QStringLiteral("919")));
}

} // namespace

#pragma once

#include "entryfieldwindowfixture.h"
#include "database/records/afaadat.h"
#include "database/records/soradatfolyo.h"
#include "journal/entry/entryrows.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <algorithm>
#include <map>
#include <optional>

// The entry window in a VAT entry or an invoice with a second MDI child beside it, for the roads
// the focus takes between its fields, other windows, dialogs and the store button.
constexpr quint16 UnknownVatPercent = 55;
constexpr quint16 BadDate = 54;
constexpr quint16 BadMonth = 25;

// The two ways a test meets the program's messages and clicks: recorded, with clicks sent to
// the widget; and the program's own boxes, with clicks through the window as a hand's.
inline const std::pair<const char *, bool> MessageWays[] = {
    {"recorded, clicks to the widget", false},
    {"the program's boxes, clicks through the window", true},
};

// A test name's part for the way: the program's boxes or the recorder.
inline std::string WayName(bool realBoxes)
{
    return realBoxes ? "RealBoxes" : "Recorded";
}

// The columns of a cash/bank entry; a VAT column left empty is passed over.
struct TCashColumns
{
    QString Debit = QStringLiteral("381");
    QString Credit = QStringLiteral("911");
    QString Vat = QStringLiteral("466");
};

// The other texts typed into a cash/bank entry; an empty one keeps what the field holds.
struct TCashTexts
{
    QString Partner = QStringLiteral("Kovács Kft.");
    QString Reference = {};
    QString Gross = QStringLiteral("12700");
    QString Percent = QStringLiteral("27");
};

class EntryFocusRoadsTest : public EntryFieldWindowTest
{
protected:
    void SetUp() override
    {
        EntryFieldWindowTest::SetUp();
        messages.SetFallbackAnswer(true);
        TTable rates;
        ASSERT_TRUE(db->OpenAfaTable(rates, Year));
        for (const double percent : {0.0, 5.0, 18.0, 27.0}) {
            TAfaAdat rate;
            rate.Afaszazalek = percent;
            rate.NEV = QStringLiteral("%1%").arg(percent);
            ASSERT_EQ(db->WriteAfa(rates, rate, true), 0);
            keys[percent] = rates.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        }
        db->CloseAfaTable(rates);
        // The VAT column names the rate of its percent.
        SetVatRate(QStringLiteral("466"), 27, keys.at(27));
    }

    // A sequence cut short leaves no real box for the closing windows.
    void TearDown() override
    {
        realBoxes.reset();
        EntryFieldWindowTest::TearDown();
    }

    // The tab sheet of the page.
    QWidget *Sheet(TEntryPage page) const
    {
        switch (page) {
        case TEntryPage::Customer: return window->TabSheet3;
        case TEntryPage::Supplier: return window->TabSheet4;
        case TEntryPage::CashBank: break;
        }
        return window->TabSheet1;
    }

    // The monthly window, browsing, on the page.
    bool ShowPage(TEntryPage page)
    {
        if (!other) {
            other = Open("Nyitrtkekknyvelse2", frmNRogzitoNyito);
            if (!other)
                return false;
        }
        window = Open("MenuItem21", frmNRogzito);
        if (!window)
            return false;
        PlaceSideBySide();
        window->pgCRogzit->setCurrentWidget(Sheet(page));
        Settle();
        return window->Page() == page;
    }

    // The two children side by side in a main window that shows both whole, as a user sets
    // them to click either: a window-system click reaches only what is in sight.
    void PlaceSideBySide()
    {
        QMdiSubWindow *frame = Frame(window);
        QMdiSubWindow *otherFrame = Frame(other);
        QMdiArea *area = frame->mdiArea();
        const QSize room(frame->width() + otherFrame->width(), std::max(frame->height(), otherFrame->height()));
        if (area->width() < room.width() || area->height() < room.height())
            main->resize(main->size() + room.expandedTo(area->size()) - area->size());
        frame->move(0, 0);
        otherFrame->move(frame->width(), 0);
    }

    // The monthly window in a new VAT entry, every field filled and checked by the keyboard,
    // with a second MDI child (the opening window) beside it. A new document number keeps the
    // check of a number already stored that day quiet.
    bool StartVatEntry(const QString &document = QStringLiteral("B-1"), const TCashColumns &columns = {},
                       const TCashTexts &texts = {})
    {
        messages.Clear();
        if (!ShowPage(TEntryPage::CashBank) || !StartNewEntry())
            return false;
        const TCashBankFields &f = window->CashBankFields;
        // Tab, not Enter: Enter would take the row the lookup sheet stands on.
        TypeAndTab(f.AutoCode, QString());
        TypeAndTab(f.Debit, columns.Debit);
        TypeAndTab(f.Credit, columns.Credit);
        if (!columns.Vat.isEmpty())
            TypeAndTab(f.VatColumn, columns.Vat);
        TypeAndTab(f.VatDate, QString());
        TypeAndTab(f.DocNumber, document);
        TypeAndTab(f.CashDocNumber, QString());
        TypeAndTab(f.Partner, texts.Partner);
        TypeAndTab(f.Reference, texts.Reference);
        TypeAndTab(f.Description, QStringLiteral("Anyag"));
        TypeAndTab(f.Note, QString());
        TypeAndTab(f.Gross, texts.Gross);
        TypeAndTab(f.VatPercent, texts.Percent);
        EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
        messages.Clear();
        return !HasFailure();
    }

    // The same for an invoice of 27 % VAT on the customer or the supplier page, booked to 911
    // or 512.
    bool StartInvoiceEntry(TEntryPage page, const QString &document, const QString &partner = QStringLiteral("Kovács Kft."))
    {
        if (!BeginInvoiceEntry(page, document, partner))
            return false;
        const TInvoiceFields &f = InvoiceFields();
        QTest::keyClick(f.VatPercent, Qt::Key_Tab);
        Settle();
        TypeAndTab(f.BookingColumn, page == TEntryPage::Customer ? QStringLiteral("911") : QStringLiteral("512"));
        TypeAndTab(f.Gross, QStringLiteral("12700"));
        EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
        messages.Clear();
        return !HasFailure();
    }

    // A new invoice typed up to its VAT column and its percent, which keeps the focus: the
    // column sheet is left filtered to the VAT columns.
    bool BeginInvoiceEntry(TEntryPage page, const QString &document, const QString &partner = QStringLiteral("Kovács Kft."))
    {
        messages.Clear();
        if (!ShowPage(page))
            return false;
        window->bbtnBovit->click();
        Settle();
        const TInvoiceFields &f = InvoiceFields();
        TypeAndTab(f.Partner, partner);
        TypeAndTab(f.PerformanceDate, QStringLiteral("%1.03.15").arg(Year));
        TypeAndTab(f.DueDate, QStringLiteral("%1.04.14").arg(Year));
        TypeAndTab(f.DocNumber, document);
        TypeAndTab(f.VatColumn, QStringLiteral("466"));
        f.VatPercent->setFocus(Qt::TabFocusReason);
        Settle();
        Type(f.VatPercent, QStringLiteral("27"));
        EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
        return !HasFailure();
    }

    // The page browsing, "Mégsem" and its tab clicked as the user clicks them.
    void ClickPage(TEntryPage page)
    {
        if (window->EditMode() != TEntryEditMode::Browse)
            ClickOn(window->bbtnMegse, true);
        QTabBar *tabs = window->pgCRogzit->tabBar();
        if (window->Page() != page)
            ClickOn(tabs, true, tabs->tabRect(window->pgCRogzit->indexOf(Sheet(page))).center());
        EXPECT_EQ(window->Page(), page);
    }

    // "Könyvel" on the page, clicked as the user clicks it: the lines of the error window, none
    // when it did not show.
    QStringList PostPage(TEntryPage page)
    {
        RogzHiba::Close();
        ClickPage(page);
        ClickOn(window->bbtnKonyvel, true);
        Settle();
        return frmRogzHiba ? frmRogzHiba->Lines() : QStringList{};
    }

    const TInvoiceFields &InvoiceFields() const
    {
        return window->Page() == TEntryPage::Supplier ? window->SupplierFields : window->CustomerFields;
    }

    QMdiSubWindow *Frame(QWidget *child) const { return qobject_cast<QMdiSubWindow *>(child->parentWidget()); }

    void GoAway() { Frame(window)->mdiArea()->setActiveSubWindow(Frame(other)); }

    // An entry of either page as the screen shows it or its table holds it. An invoice keeps
    // no split (base and VAT 0), its dates are the performance and the due date; a cash/bank
    // entry has no booking column and no due date.
    struct TEntryView
    {
        QString Partner = {};
        QString DocNumber = {};
        QString VatColumn = {};
        QString BookingColumn = {};
        QString Date = {};
        QString DueDate = {};
        double Gross = 0;
        double Percent = 0;
        double Base = 0;
        double Vat = 0;
        // Stored only.
        QString Reference = {};
        // A cash/bank entry's month and day, "MM.DD".
        QString EntryDate = {};
        int PartnerCode = 0;
        int VatKey = 0;
        int VatSide = 0;
    };

    // What a stored entry must hold: the texts on screen when "Tárol" was clicked.
    TEntryView Screen() const
    {
        if (window->Page() == TEntryPage::CashBank) {
            const TCashBankFields &f = window->CashBankFields;
            return {.Partner = f.Partner->text(),
                    .DocNumber = f.DocNumber->text(),
                    .VatColumn = f.VatColumn->text().trimmed(),
                    .Date = f.VatDate->text(),
                    .Gross = f.Gross->Value(),
                    .Percent = f.VatPercent->Value(),
                    .Base = f.VatBase->Value(),
                    .Vat = f.VatAmount->Value()};
        }
        const TInvoiceFields &f = InvoiceFields();
        return {.Partner = f.Partner->text(),
                .DocNumber = f.DocNumber->text(),
                .VatColumn = f.VatColumn->text().trimmed(),
                .BookingColumn = f.BookingColumn->text().trimmed(),
                .Date = f.PerformanceDate->text(),
                .DueDate = f.DueDate->text(),
                .Gross = f.Gross->Value(),
                .Percent = f.VatPercent->Value()};
    }

    // The row of the page's input table written last.
    TEntryView Stored()
    {
        const bool cashBank = window->Page() == TEntryPage::CashBank;
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(cashBank ? u'A' : u'F'), QString(), table));
        TSorAdat row;
        TSorAdatFolyo invoice;
        int last = -1;
        for (table.First(); !table.Eof(); table.Next()) {
            const int key = table.FieldByName(QStringLiteral("KULCS"))->AsInteger();
            if (key < last)
                continue;
            last = key;
            if (cashBank)
                EntryRows::ReadSorAdat(table, TEntryTag::Entry, row);
            else
                EntryRows::ReadSorAdatFolyo(table, invoice);
        }
        db->CloseTable(table);
        if (cashBank)
            return {.Partner = row.PNEV,
                    .DocNumber = row.A12,
                    .VatColumn = row.A11,
                    .Date = DateTimeUtil::DateToStr(row.AFADAT),
                    .Gross = row.A20,
                    .Percent = row.A22,
                    .Base = row.A24,
                    .Vat = row.A26,
                    .Reference = row.A14,
                    .EntryDate = row.A02 + u'.' + row.A04,
                    .PartnerCode = row.PKOD,
                    .VatKey = row.AFAKEY,
                    .VatSide = row.AFATIP};
        return {.Partner = invoice.S04,
                .DocNumber = invoice.S06,
                .VatColumn = invoice.S11,
                .BookingColumn = invoice.S09,
                .Date = DateTimeUtil::DateToStr(invoice.S10),
                .DueDate = DateTimeUtil::DateToStr(invoice.S05),
                .Gross = invoice.S07,
                .Percent = invoice.S08,
                .PartnerCode = invoice.S80,
                .VatKey = invoice.AFAKEY};
    }

    // The lookup sheet shown, and the value of the row the field's sheet stands on.
    std::pair<TLookupSheet, QString> SheetRow(const QWidget *field) const
    {
        return {window->LookupPage->Shown(), window->LookupPage->ValueFor(field->property("tag").toInt())};
    }

    // The rows of the page's input table.
    int PageRows() { return RowCount(InputName(window->Page() == TEntryPage::CashBank ? u'A' : u'F')); }

    // Every partner's code by its name, as the partner table holds them now.
    std::map<QString, int> PartnerCodes()
    {
        std::map<QString, int> codes;
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        for (table.First(); !table.Eof(); table.Next())
            codes[table.FieldByName(QStringLiteral("Partner_Nev"))->AsString()]
                = table.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger();
        db->ClosePartnerTable(table);
        return codes;
    }

    static bool ReasonsShown()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmRogzHiba *>(top) && top->isVisible())
                return true;
        }
        return false;
    }

    // The messages since the last ClearShown: the real boxes' while they are up, else the
    // recorder's.
    QList<quint16> Shown() const { return realBoxes ? realBoxes->Numbers() : messages.Numbers(); }

    void ClearShown()
    {
        messages.Clear();
        if (realBoxes)
            realBoxes->Clear();
    }

    // A click at the spot of the control (its middle when none). With real boxes it goes as the
    // window system sends it: a box its press opens gets the release, and once the box is gone
    // the main window is activated again, as the window manager does. Else its press and
    // release together, or a hand's click on its middle.
    void ClickOn(QWidget *control, bool together, QPoint at = {})
    {
        if (!realBoxes) {
            if (together || !at.isNull())
                QTest::mouseClick(control, Qt::LeftButton, {}, at);
            else
                ClickWays::ByHand(control);
            Settle();
            return;
        }
        realBoxes->HandClick(control, at);
        Settle();
    }

    // A box came up since the count was taken: the main window gets its activation back.
    void ActivateAfterBoxes(qsizetype before)
    {
        if (!realBoxes || realBoxes->Numbers().size() == before)
            return;
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        Settle();
    }

    // The field entered by Tab, typed over (an empty text keeps it) and left by Tab.
    void TypeAndTab(QLineEdit *field, const QString &text)
    {
        if (!field->isEnabled())
            return;
        field->setFocus(Qt::TabFocusReason);
        Settle();
        if (!text.isEmpty())
            Type(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
    }

    // Letters the test keyboard lacks are put in as a paste puts them; an empty text deletes
    // what the field holds.
    static void Type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(field, c.toLatin1());
            else
                field->insert(QString(c));
        }
    }

    QPointer<TfrmNRogzito> other;
    // The rate table's key of each percent.
    std::map<double, int> keys;
    // Set while a sequence shows its messages in the program's real modal boxes.
    std::optional<TRealMessageBoxes> realBoxes;
};

#include "entryfocusroadsfixture.h"

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <cmath>
#include <functional>
#include <map>
#include <random>

// Every road the focus takes in the entry window: a field left through another window, a
// dialog or the store button is checked and taken when the next control of the window is
// entered, exactly as on Tab, and the store keeps what the checks took.
namespace {

// The entry stored again against the entry as it was stored, field for field.
template <class TView>
void ExpectSameEntry(const TView &again, const TView &stored)
{
    const std::pair<const char *, QString TView::*> texts[] = {
        {"partner", &TView::Partner}, {"document number", &TView::DocNumber}, {"VAT column", &TView::VatColumn},
        {"booking column", &TView::BookingColumn}, {"date", &TView::Date}, {"due date", &TView::DueDate},
        {"reference", &TView::Reference}, {"entry date", &TView::EntryDate}};
    for (const auto &[name, text] : texts)
        EXPECT_EQ((again.*text).toStdString(), (stored.*text).toStdString()) << name;
    const std::pair<const char *, double TView::*> amounts[] = {
        {"gross", &TView::Gross}, {"percent", &TView::Percent}, {"base", &TView::Base}, {"VAT", &TView::Vat}};
    for (const auto &[name, amount] : amounts)
        EXPECT_EQ(again.*amount, stored.*amount) << name;
    const std::pair<const char *, int TView::*> codes[] = {
        {"partner code", &TView::PartnerCode}, {"VAT key", &TView::VatKey}, {"VAT side", &TView::VatSide}};
    for (const auto &[name, code] : codes)
        EXPECT_EQ(again.*code, stored.*code) << name;
}

// A wrong or new value typed, the field left through another MDI child, and a click straight
// into another field of the entry window: the check runs as on Tab.
TEST_F(EntryFocusRoadsTest, AFieldLeftThroughAnotherWindowIsCheckedWhenTheNextFieldIsClicked)
{
    const QString typedDate = QStringLiteral("%1.04.28").arg(Year);
    int document = 0;
    for (const auto &[way, real] : MessageWays) {
        SCOPED_TRACE(way);
        realBoxes.reset();
        ASSERT_TRUE(StartVatEntry(QStringLiteral("B-%1").arg(++document)));
        if (real)
            realBoxes.emplace();
        const TCashBankFields &f = window->CashBankFields;

        // A percent the rate table lacks: refused, the focus back in the field.
        ClickOn(f.VatPercent, true);
        Type(f.VatPercent, QStringLiteral("26"));
        GoAway();
        ClickOn(f.DocNumber, true);
        EXPECT_EQ(Shown(), QList<quint16>{UnknownVatPercent});
        EXPECT_EQ(Focused(), f.VatPercent);
        ClearShown();

        // A percent it holds: taken with its key.
        Type(f.VatPercent, QStringLiteral("5"));
        GoAway();
        ClickOn(f.DocNumber, true);
        EXPECT_TRUE(Shown().isEmpty());
        EXPECT_EQ(window->CurRow().A22, 5);
        EXPECT_EQ(window->CurRow().AFAKEY, keys.at(5));

        // Another partner's exact name: taken with that partner's code.
        const int code = partnerCode;
        ClickOn(f.Partner, true);
        Type(f.Partner, QStringLiteral("Szabó Bt."));
        GoAway();
        ClickOn(f.DocNumber, true);
        EXPECT_EQ(window->CurRow().PKOD, code);
        EXPECT_EQ(window->CurRow().PNEV, QStringLiteral("Szabó Bt."));

        // Another VAT date: asked about, then taken.
        ClickOn(f.VatDate, true);
        Type(f.VatDate, typedDate);
        GoAway();
        ClickOn(f.Note, true);
        EXPECT_EQ(Shown(), QList<quint16>{28});
        EXPECT_EQ(DateTimeUtil::DateToStr(window->CurRow().AFADAT), typedDate);
        ClearShown();

        const int rows = InputRows();
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(InputRows(), rows + 1) << testing::PrintToString(Shown());
        const TEntryView stored = Stored();
        EXPECT_EQ(stored.Percent, 5);
        EXPECT_EQ(stored.VatKey, keys.at(5));
        EXPECT_EQ(stored.PartnerCode, code);
        EXPECT_EQ(stored.Date, typedDate);
    }
}

// A date that is no date gets "Hibás dátum!" and the focus back, and "Tárol" stores nothing;
// so does a wrong percent clicked straight on to "Tárol", however quick the click.
TEST_F(EntryFocusRoadsTest, TarolStoresNothingWhileTheFieldLeftLastIsWrong)
{
    struct Case { const char *name; std::function<QLineEdit *(const TCashBankFields &)> field; QString text; quint16 message; bool together; };
    const Case cases[] = {
        {"no date, a hand's click", [](const TCashBankFields &f) { return f.VatDate; },
         QStringLiteral("%1.13.45").arg(Year), BadDate, false},
        {"no date, a quick click", [](const TCashBankFields &f) { return f.VatDate; },
         QStringLiteral("%1.13.45").arg(Year), BadDate, true},
        {"no such percent, a quick click", [](const TCashBankFields &f) { return f.VatPercent; },
         QStringLiteral("26"), UnknownVatPercent, true},
    };
    for (const auto &[way, real] : MessageWays) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way) + ", " + c.name);
            realBoxes.reset();
            ASSERT_TRUE(StartVatEntry());
            if (real)
                realBoxes.emplace();
            QLineEdit *field = c.field(window->CashBankFields);
            ClickOn(field, true);
            Type(field, c.text);
            const int rows = InputRows();
            ClickOn(window->bbtnTarol, c.together);
            EXPECT_EQ(InputRows(), rows);
            EXPECT_EQ(Shown(), QList<quint16>{c.message});
            EXPECT_EQ(Focused(), field);
            EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
            ClearShown();
            window->bbtnMegse->click();
            Settle();
        }
    }
}

// Back in the month field after "Hibás hónap!" in the program's own box, and again after the
// deactivation and activation another modal window brings, the month is selected: what is
// typed next replaces it.
TEST_F(EntryFocusRoadsTest, TheMonthStaysSelectedThroughAModalWindow)
{
    realBoxes.emplace();
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    window->bbtnBovit->click();
    Settle();
    const TCashBankFields &f = window->CashBankFields;
    TypeAndEnter(f.Month, QStringLiteral("13"));
    ActivateAfterBoxes(0);
    ASSERT_EQ(Shown(), QList<quint16>{BadMonth});
    ASSERT_EQ(Focused(), f.Month);
    EXPECT_EQ(f.Month->selectedText(), QStringLiteral("13"));

    // The same with the deactivation and activation a modal box brings.
    ClearShown();
    f.Day->setFocus(Qt::TabFocusReason);
    Settle();
    ActivateAfterBoxes(0);
    ASSERT_EQ(Shown(), QList<quint16>{BadMonth});
    ASSERT_EQ(Focused(), f.Month);
    QDialog box(main.get());
    box.setModal(true);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    Settle();
    ASSERT_EQ(Focused(), f.Month);
    EXPECT_EQ(f.Month->selectedText(), QStringLiteral("13"));
    QTest::keyClicks(f.Month, "04");
    EXPECT_EQ(f.Month->text(), QStringLiteral("04"));
}

// Tab from the VAT percent into the base, which the percent's check fills on arrival: the base
// selects what the check put in, so what is typed replaces it.
TEST_F(EntryFocusRoadsTest, TheBaseSelectsTheAmountThePercentsCheckPutIn)
{
    ASSERT_TRUE(StartVatEntry());
    const TCashBankFields &f = window->CashBankFields;
    f.VatPercent->setFocus(Qt::TabFocusReason);
    Settle();
    Type(f.VatPercent, QStringLiteral("5"));
    QTest::keyClick(f.VatPercent, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(Focused(), f.VatBase);
    EXPECT_EQ(window->CurRow().A22, 5);
    EXPECT_FALSE(f.VatBase->text().isEmpty());
    EXPECT_EQ(f.VatBase->selectedText(), f.VatBase->text());
}

// The active window's own title bar, a label in it, and the main window's title bar keep a
// half-typed text, its caret and no selection.
TEST_F(EntryFocusRoadsTest, ClicksOnTheActiveWindowKeepAHalfTypedField)
{
    ASSERT_TRUE(StartNewEntry());
    const TCashBankFields &f = window->CashBankFields;
    const std::pair<const char *, std::function<void()>> clicks[] = {
        {"its title bar", [this] { MdiWays::ClickTitleBar(Frame(window)); }},
        {"a label", [this] { QTest::mouseClick(window->pFelirat, Qt::LeftButton); }},
        {"an empty spot", [this] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 3, window->height() - 3)); }},
    };
    for (const auto &[name, click] : clicks) {
        SCOPED_TRACE(name);
        QTest::mouseClick(f.DocNumber, Qt::LeftButton);
        f.DocNumber->clear();
        QTest::keyClicks(f.DocNumber, "B-12");
        click();
        Settle();
        ASSERT_EQ(Focused(), f.DocNumber);
        EXPECT_FALSE(f.DocNumber->hasSelectedText());
        QTest::keyClicks(f.DocNumber, "3");
        EXPECT_EQ(f.DocNumber->text(), QStringLiteral("B-123"));
    }
}

// Seeded random roads over the three pages: values right and wrong typed into the fields whose
// check takes something, moved on by every road, then "Tárol" by a hand's or a quick click.
// Every third sequence shows its messages in the program's real modal boxes, answered by any
// key or a click, and clicks as the window system does. After each store: what is stored is
// what the screen showed and passed its check, with the rate's key of its percent, the code of
// the partner it names, and a base and VAT that add up to the gross; or nothing is stored and
// a message or the reasons window shows. A stored entry is then posted by "Könyvel" on its page.
// A cash/bank entry may settle an invoice of another rate than its VAT column's: it stores the
// invoice's percent with that percent's key. A field's value is now and then repeated by F2,
// which moves its lookup sheet as typing the same text does. One stored entry in three is
// opened again by "Módosít" and walked to "Tárol", each field passed by Enter, Tab or a click on
// the next one: with nothing typed it is stored again unchanged, and nothing is said; with one
// field typed on the way it changes by what depends on that field and nothing else.
TEST_F(EntryFocusRoadsTest, RandomRoadsStoreWhatTheScreenShows)
{
    const int sequences = qEnvironmentVariableIntValue("KELVAR_FOCUS_ROADS") > 0
                              ? qEnvironmentVariableIntValue("KELVAR_FOCUS_ROADS")
                              : 100;
    const std::map<QString, int> partnerCodes = PartnerCodes();
    AddOpenItem(QStringLiteral("SZ-18"), DateTimeUtil::EncodeDate(Year, 3, 10), 11800, 18, keys.at(18));
    AddOpenItem(QStringLiteral("SZ-0"), DateTimeUtil::EncodeDate(Year, 3, 10), 10000, 0, keys.at(0));
    // What is typed into a field: a value its check takes, or one time in four another (no such
    // percent or date, a partner's name or a column's code begun, a column that cannot be
    // booked, a zero amount, no partner, no number).
    struct TValues
    {
        QStringList right;
        QStringList other;
    };
    const TValues percents = {{"27", "5", "18", "0"}, {"26", "28"}};
    const TValues partnerNames = {{"Kovács Kft.", "Szabó Bt."}, {"Kovács", "Szab", QString()}};
    const TValues dates = {{QStringLiteral("%1.03.15").arg(Year), QStringLiteral("%1.04.28").arg(Year)},
                           {QStringLiteral("%1.13.45").arg(Year)}};
    const TValues grosses = {{"12700", "1000", "-254"}, {"0"}};
    struct TPageRun
    {
        TEntryPage page;
        const char *name;
        int sequences = 0;
        int stored = 0;
        int refused = 0;
        int posted = 0;
    };
    TPageRun runs[] = {{TEntryPage::CashBank, "Könyvelés"}, {TEntryPage::Customer, "Vevő"},
                       {TEntryPage::Supplier, "Szálító"}};
    int withBoxes = 0;
    int repeats = 0;
    int walked = 0;
    int corrected = 0;
    // One field of a stored entry typed on the walk, and the entry that must be stored then: the
    // field's dependents set again, everything else as stored.
    struct TCorrection
    {
        QLineEdit *Field = nullptr;
        QString Text;
        TEntryView Expected;
    };

    // A correction the walk can make of the stored entry, drawn by pick: on a cash/bank entry the
    // debit or the credit typed again (nothing changes), its VAT column typed again (the column's
    // rate, key, split and the entry's day as the VAT date; a settlement keeps its invoice's), the
    // month moved where the VAT date is the entry's day (the VAT date moves with it), another
    // partner (the reference emptied); on an invoice its VAT column typed again (nothing changes).
    const auto correction = [&](const TEntryView &stored, const std::function<int(qsizetype)> &pick) -> TCorrection {
        const TfrmNRogzito &form = *window;
        const int year = Year;
        TCorrection none{nullptr, {}, stored};
        if (form.Page() != TEntryPage::CashBank) {
            const TInvoiceFields &f = form.Page() == TEntryPage::Customer ? form.CustomerFields : form.SupplierFields;
            return {f.VatColumn, stored.VatColumn, stored};
        }
        const TCashBankFields &f = form.CashBankFields;
        TCorrection typed = none;
        switch (pick(5)) {
        case 0: return {f.Debit, QStringLiteral("381"), stored};
        case 1: return {f.Credit, QStringLiteral("911"), stored};
        case 2: {
            if (stored.VatColumn.isEmpty())
                return none;
            typed = {f.VatColumn, stored.VatColumn, stored};
            if (!stored.Reference.trimmed().isEmpty())
                return typed;
            const double percent = 27;
            typed.Expected.Percent = percent;
            typed.Expected.VatKey = keys.at(percent);
            typed.Expected.Date = QStringLiteral("%1.%2").arg(year).arg(stored.EntryDate);
            typed.Expected.Vat = std::round(stored.Gross * percent / (100 + percent));
            typed.Expected.Base = stored.Gross - typed.Expected.Vat;
            return typed;
        }
        case 3: {
            const QString entryDay = QStringLiteral("%1.%2").arg(year).arg(stored.EntryDate);
            if (!stored.VatColumn.isEmpty() && stored.Date != entryDay)
                return none;
            typed = {f.Month, QStringLiteral("04"), stored};
            typed.Expected.EntryDate = QStringLiteral("04") + stored.EntryDate.mid(2);
            if (!stored.VatColumn.isEmpty())
                typed.Expected.Date = QStringLiteral("%1.%2").arg(year).arg(typed.Expected.EntryDate);
            return typed;
        }
        default: {
            if (stored.Partner.isEmpty())
                return none;
            const QString other = stored.Partner == QStringLiteral("Kovács Kft.") ? QStringLiteral("Szabó Bt.")
                                                                                  : QStringLiteral("Kovács Kft.");
            typed = {f.Partner, other, stored};
            typed.Expected.Partner = other;
            typed.Expected.PartnerCode = partnerCodes.at(other);
            typed.Expected.Reference.clear();
            return typed;
        }
        }
    };

    // The stored entry opened by "Módosít" and walked, nothing typed but the correction's field
    // (typed over when the walk reaches it): each enabled field in turn left by Enter, Tab or a
    // click on the next one, the last one for the store button,
    // then "Tárol" clicked. False, with a failure, where the road did not reach the next
    // control (a field that refused keeps the focus).
    const auto walkStoredEntry = [this](const std::function<int(qsizetype)> &pick, bool together,
                                        const TCorrection &typed) {
        // A store goes on to the next new entry; with the earlier entries posted, the grid
        // stands on the one just stored.
        ClickOn(window->bbtnMegse, true);
        EXPECT_EQ(PageRows(), 1);
        ClickOn(window->bbtnModosit, true);
        if (window->EditMode() != TEntryEditMode::Modify) {
            ADD_FAILURE() << "\"Módosít\" opened no entry";
            return false;
        }
        const QList<QWidget *> order
            = window->Page() == TEntryPage::CashBank ? window->CashBankFields.All() : InvoiceFields().All();
        const auto nextControl = [&](qsizetype from) -> std::pair<qsizetype, QWidget *> {
            for (qsizetype next = from + 1; next < order.size(); ++next) {
                if (order[next]->isEnabled())
                    return {next, order[next]};
            }
            return {order.size(), window->bbtnTarol};
        };
        auto [index, field] = nextControl(-1);
        if (Focused() != field) {
            ADD_FAILURE() << "\"Módosít\" left the focus off the first field " << field->objectName().toStdString();
            return false;
        }
        // Each road moves on by one enabled field, so the walk ends at the store button. Tab
        // from the last field goes on by the window's own tab order; a click on the store
        // button is the store itself.
        bool clickedStore = false;
        while (field != window->bbtnTarol) {
            if (field == typed.Field)
                Type(typed.Field, typed.Text);
            const auto [next, target] = nextControl(index);
            const qsizetype shown = Shown().size();
            const int road = pick(3);
            switch (road) {
            case 0: QTest::keyClick(field, Qt::Key_Return); break;
            case 1: QTest::keyClick(field, Qt::Key_Tab); break;
            default: ClickOn(target, together); break;
            }
            Settle();
            ActivateAfterBoxes(shown);
            clickedStore = target == window->bbtnTarol && road == 2;
            if (Focused() != target && !(target == window->bbtnTarol && road != 0)) {
                ADD_FAILURE() << "the road from " << field->objectName().toStdString() << " did not reach "
                              << target->objectName().toStdString() << ", the focus is on "
                              << (Focused() ? Focused()->objectName().toStdString() : "nothing");
                return false;
            }
            index = next;
            field = target;
        }
        if (!clickedStore)
            ClickOn(window->bbtnTarol, together);
        return true;
    };
    for (int seed = 1; seed <= sequences; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](qsizetype count) { return int(random() % unsigned(count)); };
        TPageRun &run = runs[pick(3)];
        ++run.sequences;
        const QString document = QStringLiteral("B-%1").arg(seed);
        realBoxes.reset();
        ASSERT_TRUE(run.page == TEntryPage::CashBank ? StartVatEntry(document) : StartInvoiceEntry(run.page, document));
        if (seed % 3 == 0) {
            realBoxes.emplace();
            ++withBoxes;
        }
        const bool together = pick(2) == 0;
        const TValues documents = {{document + QLatin1Char('a')}, {QString()}};
        QList<std::pair<QLineEdit *, TValues>> fields;
        if (run.page == TEntryPage::CashBank) {
            const TCashBankFields &f = window->CashBankFields;
            fields = {{f.VatColumn, {{"466"}, {"467"}}},
                      {f.VatPercent, percents},
                      {f.Partner, partnerNames},
                      {f.VatDate, dates},
                      {f.Gross, grosses},
                      {f.Description, {{"Anyag"}, {QString()}}},
                      {f.Reference, {{"SZ-18", "SZ-0", "SZ-40"}, {"SZ", QString()}}},
                      {f.DocNumber, documents}};
        } else {
            const TInvoiceFields &f = InvoiceFields();
            fields = {{f.Partner, partnerNames},
                      {f.PerformanceDate, dates},
                      {f.DueDate, dates},
                      {f.DocNumber, documents},
                      {f.VatColumn, {{"466"}, {"467", "4"}}},
                      {f.VatPercent, percents},
                      {f.BookingColumn, {{"911", "512"}, {"38"}}},
                      {f.Gross, grosses}};
        }
        for (int step = 0; step < 8; ++step) {
            const auto &[field, values] = fields[pick(fields.size())];
            if (!field->isEnabled())
                continue;
            if (realBoxes)
                realBoxes->AnswerBy(AllBoxAnswers[pick(std::size(AllBoxAnswers))]);
            // There: a click, a click after another window, or the program's move.
            qsizetype shown = Shown().size();
            switch (pick(3)) {
            case 0: ClickOn(field, together); break;
            case 1: GoAway(); ClickOn(field, together); break;
            default: field->setFocus(Qt::TabFocusReason); break;
            }
            Settle();
            ActivateAfterBoxes(shown);
            if (Focused() != field)
                continue;
            if (pick(5) == 0) {
                // F2 repeats the last stored entry's value as if typed: the field's sheet stands
                // where typing the same text puts it.
                QTest::keyClick(field, Qt::Key_F2);
                const std::pair<TLookupSheet, QString> repeated = SheetRow(field);
                const QString text = field->text();
                Type(field, text);
                EXPECT_EQ(SheetRow(field), repeated) << "F2 put " << text.toStdString();
                ++repeats;
            } else {
                const QStringList &texts = pick(4) == 0 ? values.other : values.right;
                Type(field, texts[pick(texts.size())]);
            }
            // On: the keyboard, another window and back by some way, a dialog.
            QWidget *focus = Focused();
            shown = Shown().size();
            switch (pick(7)) {
            case 0: QTest::keyClick(focus, Qt::Key_Tab); break;
            case 1: QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier); break;
            case 2: QTest::keyClick(focus, Qt::Key_Return); break;
            case 3: GoAway(); ClickOn(Frame(window), true, MdiWays::TitleBarSpot(Frame(window))); break;
            case 4: GoAway(); MdiWays::CtrlTab(); break;
            case 5: {
                QDialog dialog(main.get());
                dialog.show();
                dialog.activateWindow();
                Settle();
                dialog.close();
                main->activateWindow();
                break;
            }
            default: break;
            }
            Settle();
            ActivateAfterBoxes(shown);
        }
        // The screen as the button's press finds it: entering the button has run the check of
        // the field left last, which may fill other fields (a VAT column puts its percent).
        TEntryView screen;
        bool pressed = false;
        const QMetaObject::Connection connection = QObject::connect(window->bbtnTarol, &QPushButton::pressed, [&] {
            screen = Screen();
            pressed = true;
        });
        const int rows = PageRows();
        ClearShown();
        ClickOn(window->bbtnTarol, pick(2) == 0);
        QObject::disconnect(connection);
        if (PageRows() == rows) {
            ++run.refused;
            EXPECT_TRUE(!Shown().isEmpty() || ReasonsShown()) << "nothing stored, nothing said";
            RogzHiba::Close();
            window->bbtnMegse->click();
            Settle();
            continue;
        }
        ++run.stored;
        ASSERT_TRUE(pressed);
        const TEntryView stored = Stored();
        EXPECT_EQ(stored.Partner, screen.Partner);
        EXPECT_EQ(stored.DocNumber, screen.DocNumber);
        EXPECT_EQ(stored.VatColumn, screen.VatColumn);
        EXPECT_EQ(stored.BookingColumn, screen.BookingColumn);
        EXPECT_EQ(stored.Date, screen.Date);
        EXPECT_EQ(stored.DueDate, screen.DueDate);
        EXPECT_EQ(stored.Gross, screen.Gross);
        EXPECT_EQ(stored.Percent, screen.Percent);
        EXPECT_EQ(stored.Base, screen.Base);
        EXPECT_EQ(stored.Vat, screen.Vat);
        // With a VAT column the percent and the key are a rate of the year's table; without one
        // (F2 may repeat an empty VAT column) both are 0.
        if (stored.VatColumn.isEmpty()) {
            EXPECT_EQ(stored.Percent, 0);
            EXPECT_EQ(stored.VatKey, 0);
        } else {
            ASSERT_TRUE(keys.count(stored.Percent)) << "stored a percent the rate table lacks: " << stored.Percent;
            EXPECT_EQ(stored.VatKey, keys.at(stored.Percent));
        }
        // The partner named, by its own code: never another's, never none; no name, no code.
        if (stored.Partner.isEmpty()) {
            EXPECT_EQ(stored.PartnerCode, 0);
        } else {
            const auto partner = partnerCodes.find(stored.Partner);
            ASSERT_NE(partner, partnerCodes.end()) << "stored a partner the table lacks: " << stored.Partner.toStdString();
            EXPECT_EQ(stored.PartnerCode, partner->second) << stored.Partner.toStdString();
        }
        // A cash/bank entry keeps its split: the VAT is the gross's share at the percent, in whole
        // units (the amounts typed here make no ties), and the base the rest. An invoice keeps
        // none.
        if (run.page == TEntryPage::CashBank) {
            EXPECT_EQ(stored.Base + stored.Vat, stored.Gross);
            EXPECT_EQ(stored.Vat, std::round(stored.Gross * stored.Percent / (100 + stored.Percent)));
        }
        // One stored entry in three is opened by "Módosít" and walked to "Tárol" with nothing
        // typed: it is stored again as it was, without a word, since it passed its checks.
        if (!HasFailure() && pick(3) == 0) {
            ClearShown();
            const TCorrection typed = pick(2) == 0 ? correction(stored, pick) : TCorrection{nullptr, {}, stored};
            SCOPED_TRACE(typed.Field ? "typed " + typed.Field->objectName().toStdString() + " " + typed.Text.toStdString()
                                     : std::string("nothing typed"));
            const bool reached = walkStoredEntry(pick, together, typed);
            EXPECT_TRUE(Shown().isEmpty()) << "said on the walk: " << testing::PrintToString(Shown());
            EXPECT_FALSE(ReasonsShown());
            if (reached) {
                EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse) << "the walked entry was not stored again";
                EXPECT_EQ(PageRows(), 1);
                ExpectSameEntry(Stored(), typed.Expected);
            }
            walked += HasFailure() ? 0 : 1;
            corrected += typed.Field && !HasFailure() ? 1 : 0;
        }
        // "Könyvel" on the page posts the entry, whatever sheet filter the road left.
        const QStringList refusal = PostPage(run.page);
        EXPECT_EQ(PageRows(), 0) << "not posted: " << refusal.join(QStringLiteral(" | ")).toStdString();
        run.posted += PageRows() == 0 ? 1 : 0;
        if (HasFailure())
            break;
    }
    realBoxes.reset();
    std::printf("focus roads: %d sequences, %d with real boxes, %d values repeated by F2, %d stored entries walked, "
                "%d of them corrected in one field",
                sequences, withBoxes, repeats, walked, corrected);
    for (const TPageRun &run : runs)
        std::printf("; %s: %d stored, %d refused, %d posted", run.name, run.stored, run.refused, run.posted);
    std::printf("\n");
    int stored = 0;
    for (const TPageRun &run : runs) {
        stored += run.stored;
        // A quarter or more of a page's sequences store: ten refused in a row mean a road or the
        // page broke.
        if (run.sequences >= 10) {
            EXPECT_GT(run.stored, 0) << run.name;
        }
    }
    EXPECT_GT(stored, 0);
}

} // namespace

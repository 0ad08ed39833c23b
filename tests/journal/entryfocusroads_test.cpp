#include "entryfieldwindowfixture.h"
#include "database/records/afaadat.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <functional>
#include <map>
#include <random>

// Every road the focus takes in the entry window: a field left through another window, a
// dialog or the store button is checked and taken when the next control of the window is
// entered, exactly as on Tab, and the store keeps what the checks took.
namespace {

constexpr quint16 UnknownVatPercent = 55;
constexpr quint16 BadDate = 54;
constexpr quint16 BadMonth = 25;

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

    // The monthly window in a new VAT entry, every field filled and checked by the keyboard,
    // with a second MDI child (the opening window) beside it. A new document number keeps the
    // check of a number already stored that day quiet.
    bool StartVatEntry(const QString &document = QStringLiteral("B-1"))
    {
        if (!other) {
            other = Open("Nyitrtkekknyvelse2", frmNRogzitoNyito);
            if (!other)
                return false;
        }
        messages.Clear();
        if (!StartNewEntry())
            return false;
        const TCashBankFields &f = window->CashBankFields;
        // Tab, not Enter: Enter would take the row the lookup sheet stands on.
        TypeAndTab(f.AutoCode, QString());
        TypeAndTab(f.Debit, QStringLiteral("381"));
        TypeAndTab(f.Credit, QStringLiteral("911"));
        TypeAndTab(f.VatColumn, QStringLiteral("466"));
        TypeAndTab(f.VatDate, QString());
        TypeAndTab(f.DocNumber, document);
        TypeAndTab(f.CashDocNumber, QString());
        TypeAndTab(f.Partner, QStringLiteral("Kovács Kft."));
        TypeAndTab(f.Reference, QString());
        TypeAndTab(f.Description, QStringLiteral("Anyag"));
        TypeAndTab(f.Note, QString());
        TypeAndTab(f.Gross, QStringLiteral("12700"));
        TypeAndTab(f.VatPercent, QStringLiteral("27"));
        EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
        messages.Clear();
        return !HasFailure();
    }

    QMdiSubWindow *Frame(QWidget *child) const { return qobject_cast<QMdiSubWindow *>(child->parentWidget()); }

    void GoAway() { Frame(window)->mdiArea()->setActiveSubWindow(Frame(other)); }

    // What a stored entry must hold: the texts on screen when "Tárol" was clicked.
    struct TScreen
    {
        QString Percent;
        QString Partner;
        QString VatDate;
        double Gross = 0;
    };

    TScreen Screen() const
    {
        const TCashBankFields &f = window->CashBankFields;
        return {f.VatPercent->text(), f.Partner->text(), f.VatDate->text(), f.Gross->Value()};
    }

    // The input row written last.
    TSorAdat LastRow()
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        TSorAdat row;
        int last = -1;
        for (table.First(); !table.Eof(); table.Next()) {
            const int key = table.FieldByName(QStringLiteral("KULCS"))->AsInteger();
            if (key < last)
                continue;
            last = key;
            row.A22 = table.FieldByName(QStringLiteral("A22"))->AsFloat();
            row.AFAKEY = table.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
            row.PNEV = table.FieldByName(QStringLiteral("PNEV"))->AsString();
            row.PKOD = table.FieldByName(QStringLiteral("PKOD"))->AsInteger();
            row.AFADAT = table.FieldByName(QStringLiteral("AFADAT"))->AsDateTime();
            row.A20 = table.FieldByName(QStringLiteral("A20"))->AsFloat();
        }
        db->CloseTable(table);
        return row;
    }

    static bool ReasonsShown()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmRogzHiba *>(top) && top->isVisible())
                return true;
        }
        return false;
    }

    // A hand's click, or its press and release delivered together.
    static void Click(QWidget *control, bool together)
    {
        (together ? ClickWays::Together : ClickWays::ByHand)(control);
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

    // Letters the test keyboard lacks are put in as a paste puts them.
    static void Type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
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
};

// A wrong or new value typed, the field left through another MDI child, and a click straight
// into another field of the entry window: the check runs as on Tab.
TEST_F(EntryFocusRoadsTest, AFieldLeftThroughAnotherWindowIsCheckedWhenTheNextFieldIsClicked)
{
    const QString typedDate = QStringLiteral("%1.04.28").arg(Year);
    ASSERT_TRUE(StartVatEntry());
    const TCashBankFields &f = window->CashBankFields;

    // A percent the rate table lacks: refused, the focus back in the field.
    QTest::mouseClick(f.VatPercent, Qt::LeftButton);
    Type(f.VatPercent, QStringLiteral("26"));
    GoAway();
    QTest::mouseClick(f.DocNumber, Qt::LeftButton);
    Settle();

    EXPECT_EQ(messages.Numbers(), QList<quint16>{UnknownVatPercent});
    EXPECT_EQ(Focused(), f.VatPercent);
    messages.Clear();

    // A percent it holds: taken with its key.
    Type(f.VatPercent, QStringLiteral("5"));
    GoAway();
    QTest::mouseClick(f.DocNumber, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(window->CurRow().A22, 5);
    EXPECT_EQ(window->CurRow().AFAKEY, keys.at(5));

    // Another partner's exact name: taken with that partner's code.
    const int code = partnerCode;
    QTest::mouseClick(f.Partner, Qt::LeftButton);
    Type(f.Partner, QStringLiteral("Szabó Bt."));
    GoAway();
    QTest::mouseClick(f.DocNumber, Qt::LeftButton);
    Settle();
    EXPECT_EQ(window->CurRow().PKOD, code);
    EXPECT_EQ(window->CurRow().PNEV, QStringLiteral("Szabó Bt."));

    // Another VAT date: asked about, then taken.
    QTest::mouseClick(f.VatDate, Qt::LeftButton);
    Type(f.VatDate, typedDate);
    GoAway();
    QTest::mouseClick(f.Note, Qt::LeftButton);
    Settle();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{28});
    EXPECT_EQ(DateTimeUtil::DateToStr(window->CurRow().AFADAT), typedDate);
    messages.Clear();

    const int rows = InputRows();
    Click(window->bbtnTarol, true);
    ASSERT_EQ(InputRows(), rows + 1) << messages.Numbers().size();
    const TSorAdat stored = LastRow();
    EXPECT_EQ(stored.A22, 5);
    EXPECT_EQ(stored.AFAKEY, keys.at(5));
    EXPECT_EQ(stored.PKOD, code);
    EXPECT_EQ(DateTimeUtil::DateToStr(stored.AFADAT), typedDate);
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartVatEntry());
        QLineEdit *field = c.field(window->CashBankFields);
        QTest::mouseClick(field, Qt::LeftButton);
        Type(field, c.text);
        const int rows = InputRows();
        Click(window->bbtnTarol, c.together);
        EXPECT_EQ(InputRows(), rows);
        EXPECT_EQ(messages.Numbers(), QList<quint16>{c.message});
        EXPECT_EQ(Focused(), field);
        EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
        messages.Clear();
        window->bbtnMegse->click();
        Settle();
    }
}

// Back in the month field after "Hibás hónap!", shown in a real modal box, the month is
// selected: what is typed next replaces it.
TEST_F(EntryFocusRoadsTest, TheMonthIsSelectedAfterItsMessage)
{
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    window->bbtnBovit->click();
    Settle();
    const TCashBankFields &f = window->CashBankFields;
    TypeAndEnter(f.Month, QStringLiteral("13"));
    ASSERT_EQ(messages.Numbers(), QList<quint16>{BadMonth});
    ASSERT_EQ(Focused(), f.Month);
    EXPECT_EQ(f.Month->selectedText(), QStringLiteral("13"));

    // The same with the deactivation and activation a modal box brings.
    messages.Clear();
    f.Day->setFocus(Qt::TabFocusReason);
    Settle();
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

// Seeded random roads: values right and wrong typed into the fields whose check takes
// something, moved on by every road, then "Tárol" by a hand's or a quick click. After each
// store: what is stored is what the screen showed and passed its check, or nothing is stored
// and a message or the reasons window shows.
TEST_F(EntryFocusRoadsTest, RandomRoadsStoreWhatTheScreenShows)
{
    const int kovacsCode = [this] {
        partners.First();
        return partners.Locate(QStringLiteral("Partner_Nev"), {QStringLiteral("Kovács Kft.")})
                   ? partners.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger()
                   : -1;
    }();
    const int sequences = qEnvironmentVariableIntValue("KELVAR_FOCUS_ROADS") > 0
                              ? qEnvironmentVariableIntValue("KELVAR_FOCUS_ROADS")
                              : 100;
    const QStringList percents = {"27", "5", "18", "0", "26", "28"};
    const QStringList partnerNames = {"Kovács Kft.", "Szabó Bt.", "Kovács"};
    const QStringList dates = {QStringLiteral("%1.03.15").arg(Year), QStringLiteral("%1.04.28").arg(Year),
                               QStringLiteral("%1.13.45").arg(Year)};
    const QStringList grosses = {"12700", "1000", "-254"};
    int stored = 0;
    int refused = 0;
    for (int seed = 1; seed <= sequences; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
        ASSERT_TRUE(StartVatEntry(QStringLiteral("B-%1").arg(seed)));
        const TCashBankFields &f = window->CashBankFields;
        const QList<QLineEdit *> fields = {f.VatPercent, f.Partner, f.VatDate, f.Gross, f.Description, f.DocNumber};
        for (int step = 0; step < 8; ++step) {
            QLineEdit *field = fields[pick(fields.size())];
            if (!field->isEnabled())
                continue;
            // There: a click, a click after another window, or the program's move.
            switch (pick(3)) {
            case 0: QTest::mouseClick(field, Qt::LeftButton); break;
            case 1: GoAway(); QTest::mouseClick(field, Qt::LeftButton); break;
            default: field->setFocus(Qt::TabFocusReason); break;
            }
            Settle();
            if (Focused() != field)
                continue;
            if (field == f.VatPercent)
                Type(field, percents[pick(percents.size())]);
            else if (field == f.Partner)
                Type(field, partnerNames[pick(partnerNames.size())]);
            else if (field == f.VatDate)
                Type(field, dates[pick(dates.size())]);
            else if (field == f.Gross)
                Type(field, grosses[pick(grosses.size())]);
            else
                Type(field, QStringLiteral("X%1").arg(step));
            // On: the keyboard, another window and back by some way, a dialog.
            QWidget *focus = Focused();
            switch (pick(7)) {
            case 0: QTest::keyClick(focus, Qt::Key_Tab); break;
            case 1: QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier); break;
            case 2: QTest::keyClick(focus, Qt::Key_Return); break;
            case 3: GoAway(); MdiWays::ClickTitleBar(Frame(window)); break;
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
        }
        // The screen as the button's press finds it: entering the button has run the check of
        // the field left last, which may fill other fields (a VAT column puts its percent).
        TScreen screen;
        const QMetaObject::Connection pressed
            = QObject::connect(window->bbtnTarol, &QPushButton::pressed, [&] { screen = Screen(); });
        const int rows = InputRows();
        messages.Clear();
        Click(window->bbtnTarol, pick(2) == 0);
        QObject::disconnect(pressed);
        if (InputRows() == rows) {
            ++refused;
            EXPECT_TRUE(!messages.Entries().isEmpty() || ReasonsShown()) << "nothing stored, nothing said";
            RogzHiba::Close();
            window->bbtnMegse->click();
            Settle();
            continue;
        }
        ++stored;
        const TSorAdat row = LastRow();
        const double percent = screen.Percent.toDouble();
        EXPECT_EQ(row.A22, percent);
        ASSERT_TRUE(keys.count(percent)) << "stored a percent the rate table lacks: " << screen.Percent.toStdString();
        EXPECT_EQ(row.AFAKEY, keys.at(percent));
        EXPECT_EQ(row.PNEV, screen.Partner);
        if (screen.Partner == QStringLiteral("Kovács Kft.")) {
            EXPECT_EQ(row.PKOD, kovacsCode);
        }
        EXPECT_EQ(DateTimeUtil::DateToStr(row.AFADAT), screen.VatDate);
        EXPECT_EQ(row.A20, screen.Gross);
        if (window->EditMode() != TEntryEditMode::Browse)
            window->bbtnMegse->click();
        Settle();
        if (HasFailure())
            break;
    }
    std::printf("focus roads: %d sequences, %d stored, %d refused\n", sequences, stored, refused);
    EXPECT_GT(stored, 0);
}

} // namespace

#include "entryfocusroadsfixture.h"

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

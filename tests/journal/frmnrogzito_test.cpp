/*
 * Drives the TfrmNRogzito entry windows through the EntryWindowTest fixture. Open takes a
 * main-menu item name and a global QPointer, and returns the window or null. The tests press
 * buttons and keys, switch pages and drawers, and then assert widget state, table row counts and
 * the message numbers that messages recorded. Answers to questions are queued in messages before
 * the click that asks them. Modal dialogs are driven from QTimer::singleShot(0) callbacks, which
 * run once the dialog's event loop has started.
 */
#include "entrywindowfixture.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <functional>

// Each job's window: its tabs, caption, drawers and help page; a second click brings the same
// window, Escape closes it.
TEST_F(EntryWindowTest, EachJobOpensItsOwnWindowFromTheMenu)
{
    // tabs lists the visible tab captions; drawers is the drawer box's item count; help is the
    // helpContext property; balances says whether the balance panel and its button panel are
    // shown.
    struct Case
    {
        const char *item;
        QPointer<TfrmNRogzito> *global;
        QStringList tabs;
        const char *caption;
        int drawers;
        int help;
        bool balances;
    } cases[] = {
        {"MenuItem21", &frmNRogzito, {"Könyvelés ", "Vevő", "Szálító "}, "Könyvelés", 6, 341, true},
        {"Nyitrtkekknyvelse2", &frmNRogzitoNyito, {"Könyvelés "}, "Nyitó értékek könyvelése", 5, 343, true},
        {"Archvadatokkarbantartsa1", &frmNRogzitoKarb, {"Könyvelés ", "Vevő", "Szálító "},
         "Archív adatok karbantartása", 6, 371, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TfrmNRogzito *window = Open(c.item, *c.global);
        ASSERT_TRUE(window);
        EXPECT_EQ(VisibleTabs(*window), c.tabs);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(window->property("helpContext").toInt(), c.help);
        // Archive windows use their own drawer box instead of the cash/bank page's.
        QComboBox *drawers = window->Tag() == TEntryTag::Archive ? window->cbxArcFiok : window->cbxPBFiok;
        EXPECT_EQ(drawers->count(), c.drawers);
        EXPECT_EQ(window->pSTSKE->isVisibleTo(window), c.balances);
        // A window with balances builds panelGombok1, the others panelTarolTools; the one not used
        // stays null.
        QWidget *ownButtons = c.balances ? window->panelGombok1 : window->panelTarolTools;
        ASSERT_TRUE(ownButtons);
        EXPECT_TRUE(ownButtons->isVisibleTo(window));
        EXPECT_FALSE(c.balances ? window->panelTarolTools : window->panelGombok1) << "the other mode's buttons are not built";
        // The first page's grid has nine columns, and its code columns 2 to 4 must be wider than a
        // four-digit code.
        EXPECT_EQ(window->dbgridSeged->model()->columnCount(), 9);
        for (const int codeColumn : {2, 3, 4})
            EXPECT_GT(window->dbgridSeged->columnWidth(codeColumn),
                      window->dbgridSeged->fontMetrics().horizontalAdvance(QStringLiteral("3812")))
                << "a column code shows whole";
        // A second Open must bring back the same window, not make a new one.
        Open(c.item, *c.global);
        EXPECT_EQ(c.global->data(), window);
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
    // Escape closes the window; it is deleted through deleteLater, so deferred deletes are flushed
    // before the QPointer is expected to be null.
    QTest::keyClick(frmNRogzito, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmNRogzito);
}

// Both dates of the invoice and open-item grids show whole, day included, however narrow
// their captions are.
TEST_F(EntryWindowTest, TheInvoiceGridsShowWholeDates)
{
    // A two-digit day in both dates makes a clipped date visible.
    const TDateTime performed = DateTimeUtil::EncodeDate(2026, 3, 15);
    const TDateTime due = DateTimeUtil::EncodeDate(2026, 4, 28);
    // One input invoice row of each kind, V and S, in drawer 1, so both the customer and supplier
    // grids have a row.
    for (const char *kind : {"V", "S"}) {
        TTable table;
        ASSERT_TRUE(db->OpenTable(InputName(u'F'), QString(), table));
        table.Append();
        table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1);
        table.FieldByName(QStringLiteral("S02"))->SetAsString(QLatin1String(kind));
        table.FieldByName(QStringLiteral("S10"))->SetAsDateTime(performed);
        table.FieldByName(QStringLiteral("S05"))->SetAsDateTime(due);
        table.Post();
        db->CloseTable(table);
    }
    // An open item of kind V with the same dates, for the archive window's grid.
    TTable items;
    ASSERT_TRUE(db->OpenNfolyoTable(items));
    items.Append();
    items.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1);
    items.FieldByName(QStringLiteral("F03"))->SetAsString(QStringLiteral("V"));
    items.FieldByName(QStringLiteral("F09"))->SetAsDateTime(performed);
    items.FieldByName(QStringLiteral("F05"))->SetAsDateTime(due);
    items.Post();
    db->CloseTable(items);

    struct Case
    {
        const char *item;
        QPointer<TfrmNRogzito> *global;
        bool supplier;
    } cases[] = {{"MenuItem21", &frmNRogzito, false},
                 {"MenuItem21", &frmNRogzito, true},
                 {"Archvadatokkarbantartsa1", &frmNRogzitoKarb, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.supplier ? " supplier" : " customer"));
        TfrmNRogzito *window = Open(c.item, *c.global);
        ASSERT_TRUE(window);
        // TabSheet3 is the customer page and TabSheet4 the supplier page.
        window->pgCRogzit->setCurrentWidget(c.supplier ? window->TabSheet4 : window->TabSheet3);
        TMDBGrid *grid = window->dbgridSeged;
        ASSERT_GE(grid->model()->rowCount(), 1);
        // Column 1 shows the performance date and column 2 the due date.
        for (const int dateColumn : {1, 2}) {
            const QString shown = grid->model()->index(0, dateColumn).data().toString();
            EXPECT_EQ(shown, DateTimeUtil::DateToStr(dateColumn == 1 ? performed : due));
            // What the grid's own delegate asks for the value, margins included.
            EXPECT_GE(grid->columnWidth(dateColumn), static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(dateColumn))
                << grid->model()->headerData(dateColumn, Qt::Horizontal).toString().toStdString();
        }
    }
}

TEST_F(EntryWindowTest, ATableSetThatCannotBeOpenedShowsMessage143)
{
    // Deleting the year's AFT table file makes the window's table set fail to open.
    ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + TZKDB::AftTableName(Year) + QStringLiteral(".db")));
    // Open returns null and message 143 is shown; after the deferred deletes no TfrmNRogzito child
    // is left under the main window.
    EXPECT_FALSE(Open("MenuItem21", frmNRogzito));
    EXPECT_EQ(messages.Numbers(), QList<quint16>{143});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->findChildren<TfrmNRogzito *>().isEmpty());
}

// Bővít opens the page's fields and the store button, the page cannot change meanwhile,
// Escape cancels.
TEST_F(EntryWindowTest, TheEditCycleLocksThePageAndCancelsWithEscape)
{
    // One cash row of month 03 in drawer 1, to be seen while browsing.
    AddCashRow(1, QStringLiteral("03"));
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    EXPECT_EQ(GridRows(*window), 1);
    EXPECT_EQ(window->CashBankFields.Month->text(), QStringLiteral("03"));
    // While browsing, the fields only show the row and cannot be typed into.
    EXPECT_FALSE(window->CashBankFields.Month->isEnabled());
    EXPECT_TRUE(window->bbtnModosit->isEnabled());
    EXPECT_FALSE(window->bbtnTarol->isEnabled());

    // Bővít enters New mode. The month field opens and the VAT percent stays closed. Store and
    // cancel are enabled; delete, the grid and the drawer box are locked.
    window->bbtnBovit->click();
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
    EXPECT_TRUE(window->CashBankFields.Month->isEnabled());
    EXPECT_FALSE(window->CashBankFields.VatPercent->isEnabled());
    EXPECT_TRUE(window->bbtnTarol->isEnabled());
    EXPECT_TRUE(window->bbtnMegse->isEnabled());
    EXPECT_FALSE(window->bbtnTorol->isEnabled());
    EXPECT_FALSE(window->panelGrid->isEnabled());
    EXPECT_FALSE(window->cbxPBFiok->isEnabled());
    EXPECT_TRUE(window->CashBankFields.Description->text().isEmpty());

    // A page change during editing is refused: the first page stays current.
    window->pgCRogzit->setCurrentWidget(window->TabSheet3);
    EXPECT_EQ(window->pgCRogzit->currentWidget(), window->TabSheet1);
    EXPECT_EQ(window->Page(), TEntryPage::CashBank);

    // Escape cancels the entry: Browse again, the row's month back, and no row written.
    QTest::keyClick(window->CashBankFields.Month, Qt::Key_Escape);
    EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse);
    EXPECT_FALSE(window->CashBankFields.Month->isEnabled());
    EXPECT_EQ(window->CashBankFields.Month->text(), QStringLiteral("03"));
    EXPECT_EQ(RowCount(InputName(u'A')), 1);

    // After the cancel the page may change, and caption, help page, column count and balance panel
    // follow the customer page.
    window->pgCRogzit->setCurrentWidget(window->TabSheet3);
    EXPECT_EQ(window->Page(), TEntryPage::Customer);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vevő könyvelés"));
    EXPECT_EQ(window->property("helpContext").toInt(), 342);
    EXPECT_EQ(window->dbgridSeged->model()->columnCount(), 8);
    EXPECT_FALSE(window->pSTSKE->isVisibleTo(window));
}

// Enter walks the fields of a new entry and ends on the store button; the required columns
// are given.
TEST_F(EntryWindowTest, EnterWalksToTheStoreButton)
{
    // 381 and 911 are given as columns so Enter passes the column checks.
    OpenEveryPeriod();
    AddColumn(QStringLiteral("381"));
    AddColumn(QStringLiteral("911"), true);
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    window->show();
    window->bbtnBovit->click();
    window->CashBankFields.Debit->setText(QStringLiteral("381"));
    window->CashBankFields.Credit->setText(QStringLiteral("911"));
    QWidget *last = nullptr;
    // At most 20 Enters, so a focus that never reaches the store button ends the loop; last keeps
    // the widget that took the final Enter.
    for (int step = 0; step < 20 && QApplication::focusWidget() != window->bbtnTarol; ++step) {
        last = QApplication::focusWidget();
        QTest::keyClick(last, Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), window->bbtnTarol);
}

// Half-typed after "Bővít", a field keeps its text and caret when the window comes back from
// another window, however it comes back: the next key goes on from the caret, and the column
// field is not entered again.
TEST_F(EntryWindowTest, AHalfTypedFieldKeepsItsTextWhenTheWindowComesBack)
{
    // A second window gives the monthly window something to lose activation to.
    OpenEveryPeriod();
    AddColumn(QStringLiteral("381"));
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    TfrmNRogzito *opening = Open("Nyitrtkekknyvelse2", frmNRogzitoNyito);
    ASSERT_TRUE(window && opening);
    // The main window must be active for focus and activation to follow the MDI area.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    auto *otherFrame = qobject_cast<QMdiSubWindow *>(opening->parentWidget());
    ASSERT_TRUE(frame && otherFrame);
    struct Way { const char *name; std::function<void()> back; };
    // Each way brings the monthly window back after it lost activation.
    const Way ways[] = {
        {"its menu item", [this] { Open("MenuItem21", frmNRogzito); }},
        {"its title bar", [frame] { MdiWays::ClickTitleBar(frame); }},
        {"a label in it", [window] { QTest::mouseClick(window->pFelirat, Qt::LeftButton); }},
        {"Ctrl+Tab", MdiWays::CtrlTab},
    };
    int columnEnters = 0;
    // Counts how many times the debit column field is entered, to show that coming back does not
    // enter it again.
    window->CashBankFields.Debit->OnEnter = [&columnEnters] { ++columnEnters; };
    // Clears the hook on any exit, since it refers to a local of this test.
    const auto forget = qScopeGuard([window] { window->CashBankFields.Debit->OnEnter = nullptr; });
    struct Field { QLineEdit *edit; const char *typed; const char *more; const char *text; };
    // Each field is typed half, then the rest after coming back; text is the whole expected
    // result.
    const Field fields[] = {
        {window->CashBankFields.Debit, "38", "1", "381"},
        {window->CashBankFields.DocNumber, "B-12", "3", "B-123"},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts a fresh new entry; the Escape at the end of the loop returns to Browse.
        window->bbtnBovit->click();
        for (const Field &field : fields) {
            QLineEdit *edit = field.edit;
            SCOPED_TRACE(field.text);
            QTest::mouseClick(edit, Qt::LeftButton);
            ASSERT_TRUE(edit->hasFocus());
            QTest::keyClicks(edit, field.typed);
            const int enters = columnEnters;
            // Activating the other subwindow takes the focus from the edit.
            frame->mdiArea()->setActiveSubWindow(otherFrame);
            ASSERT_FALSE(edit->hasFocus());
            way.back();
            // Lets the activation and focus events of coming back run before checking.
            QCoreApplication::processEvents();
            ASSERT_EQ(frame->mdiArea()->activeSubWindow(), frame);
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->text(), QString::fromUtf8(field.typed));
            // No selection and the caret at the end, so the next key appends instead of replacing.
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
            EXPECT_EQ(columnEnters, enters) << "not entered again";
            QTest::keyClicks(edit, field.more);
            EXPECT_EQ(edit->text(), QString::fromUtf8(field.text));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(window->EditMode(), TEntryEditMode::Browse);
    }
}

// Drawer 6 of the monthly window loads text files; drawer 1 brings "Bővít" back.
TEST_F(EntryWindowTest, DrawerSixTurnsTheNewButtonIntoLoading)
{
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    QToolButton *load = main->ToolButton(QStringLiteral("spbtnBetoltFromTxt"));
    // Drawer 6 turns Bővít, its tooltip and popup action 2 into loading, and shows the main
    // window's load button; drawer 1 restores them.
    ChooseDrawer(window->cbxPBFiok, 6);
    EXPECT_EQ(window->bbtnBovit->text(), QStringLiteral("Betö&ltés"));
    EXPECT_EQ(window->bbtnBovit->toolTip(), QStringLiteral("Adat betöltés a kiválasztott .txt állományból"));
    EXPECT_EQ(window->PopupActions[2]->text(), QStringLiteral("Betö&ltés"));
    EXPECT_TRUE(load->isVisibleTo(main.get()));
    ChooseDrawer(window->cbxPBFiok, 1);
    EXPECT_EQ(window->bbtnBovit->text(), QStringLiteral(" Bőv&ít    "));
    EXPECT_EQ(window->PopupActions[2]->text(), QStringLiteral("Bővítés"));
    EXPECT_FALSE(load->isVisibleTo(main.get()));
}

// The grid's menu, made when first asked for, holds the window's actions, the same menu each time.
TEST_F(EntryWindowTest, TheGridsMenuHoldsTheWindowsActions)
{
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    // Asked twice, the menu must exist once and be the same object, holding exactly the window's
    // PopupActions.
    for (int ask = 0; ask < 2; ++ask) {
        emit window->dbgridSeged->customContextMenuRequested(QPoint(5, 5));
        const QList<QMenu *> menus = window->findChildren<QMenu *>(QStringLiteral("popRogzit"));
        ASSERT_EQ(menus.size(), 1);
        EXPECT_EQ(menus.first()->actions(), window->PopupActions);
        // Closes the menu so the second request starts from a closed menu.
        menus.first()->close();
    }
}

// The monthly window shows only months other than the opening's, the opening window only those.
TEST_F(EntryWindowTest, MonthlyAndOpeningWindowsShareTheTableButNotTheRows)
{
    // Month 00 rows belong to the opening window, the others to the monthly window.
    AddCashRow(1, QStringLiteral("00"));
    AddCashRow(1, QStringLiteral("03"));
    AddCashRow(1, QStringLiteral("04"));
    TfrmNRogzito *monthly = Open("MenuItem21", frmNRogzito);
    TfrmNRogzito *opening = Open("Nyitrtkekknyvelse2", frmNRogzitoNyito);
    ASSERT_TRUE(monthly && opening);
    EXPECT_EQ(GridRows(*monthly), 2);
    EXPECT_EQ(GridRows(*opening), 1);
    EXPECT_EQ(opening->CashBankFields.Month->text(), QStringLiteral("00"));
    // In the opening window a new entry keeps month 00 and has no auto-code or partner.
    opening->bbtnBovit->click();
    EXPECT_EQ(opening->CashBankFields.Month->text(), QStringLiteral("00"));
    EXPECT_FALSE(opening->CashBankFields.AutoCode->isEnabled());
    EXPECT_FALSE(opening->CashBankFields.Partner->isEnabled());
}

// Drawers 1..5: message 21, then the row and its items go; drawer 6: the dialog's choice 2
// deletes the imported rows of every kind and the grid shows drawer 6 again.
TEST_F(EntryWindowTest, DeletingInputRows)
{
    // The drawer 1 cash row has a work item that must go with it; drawer 6 holds two imported cash
    // rows and an imported invoice.
    const int own = AddCashRow(1, QStringLiteral("03"));
    AddWorkItem(own, QStringLiteral("MSZ1"));
    AddCashRow(6, QStringLiteral("03"));
    AddCashRow(6, QStringLiteral("05"));
    AddInvoiceRow(6, QStringLiteral("V"));
    AddInvoiceRow(1, QStringLiteral("S"));
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);

    // Answering no to message 21 keeps all three cash rows; yes deletes the row and its work
    // items.
    messages.QueueAnswers({false});
    window->bbtnTorol->click();
    EXPECT_EQ(RowCount(InputName(u'A')), 3);
    messages.QueueAnswers({true});
    window->bbtnTorol->click();
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{21, 21}));
    // The question defaults to No.
    EXPECT_EQ(messages.Entries().last().defaultAnswer, TDefaultAnswer::No);
    EXPECT_EQ(RowCount(InputName(u'A')), 2);
    EXPECT_EQ(WorkItemCount(own), 0);
    // Drawer 1 has no row left, so delete is disabled and Bővít stays available.
    EXPECT_FALSE(window->bbtnTorol->isEnabled());
    EXPECT_TRUE(window->bbtnBovit->isEnabled());

    ChooseDrawer(window->cbxPBFiok, 6);
    EXPECT_EQ(GridRows(*window), 2);
    // Picks the choice that deletes every kind of imported row, and accepts once the dialog's exec
    // is running.
    QObject::connect(window, &TfrmNRogzito::DeletionDialogShown, window, [](QDialog &dialog) {
        static_cast<TfrmDelIdegAdat &>(dialog).SetChoice(TfrmDelIdegAdat::TChoice::AllKinds);
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    });
    window->bbtnTorol->click();
    // Every cash row and the drawer 6 invoice go; only the drawer 1 invoice is left.
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_EQ(RowCount(InputName(u'F')), 1);
    EXPECT_EQ(window->Drawer(), 6);
    // The grid stays on drawer 6, with month 0 and 00 rows excluded.
    EXPECT_EQ(window->Tables().Arc.Filter(), QStringLiteral("FIOKKOD= 6 and (A02 <> '0' and A02 <> '00')"));
    EXPECT_EQ(GridRows(*window), 0);
    // The dialog path asks no further numbered message.
    EXPECT_EQ(messages.Numbers().size(), 2);
}

// The balances above the grid; the basis dialog changes this window's lists only.
TEST_F(EntryWindowTest, BalancesFollowTheWindowsOwnLists)
{
    // The cash balance is the turnover of 1000 on 381 plus the 100 cash row, 1100. The bank
    // balance is the 100 on 911.
    SetTurnover(QStringLiteral("381"), 0, 1000);
    AddColumn(QStringLiteral("911"));
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 100);
    // Stored parameter lists for cash in and bank in, read when the window opens.
    Param->AltPar.AP08 = QStringLiteral("381,");
    Param->AltPar.AP12 = QStringLiteral("911,");
    StoreAltParams();
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), 1100);
    EXPECT_DOUBLE_EQ(window->nedBE->Value(), 100);

    // Runs inside the dialog's event loop: empties N, puts 381 into C and confirms.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(frmpbegyenldialog);
        EXPECT_EQ(frmpbegyenldialog->windowTitle(), QStringLiteral("Pénztár egyenleg számolásának alapja"));
        EXPECT_EQ(frmpbegyenldialog->N->text(), QStringLiteral("381,"));
        frmpbegyenldialog->N->setText(QString());
        frmpbegyenldialog->C->setText(QStringLiteral("381"));
        frmpbegyenldialog->RendbenBtnClick();
    });
    window->btnPegy->click();
    // The window's cash lists change: the in-list is left with only a comma, and 381 moves to the
    // out-list, so the balance becomes -1100. The stored parameter keeps "381,".
    EXPECT_EQ(window->BalanceLists().CashIn, QStringLiteral(","));
    EXPECT_EQ(window->BalanceLists().CashOut, QStringLiteral("381,"));
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), -1100);
    EXPECT_EQ(Param->AltPar.AP08, QStringLiteral("381,"));

    // Escape cancels the bank dialog, so the bank in-list is unchanged.
    QTimer::singleShot(0, [] { QTest::keyClick(frmpbegyenldialog->N, Qt::Key_Escape); });
    window->btnBegy->click();
    EXPECT_EQ(window->BalanceLists().BankIn, QStringLiteral("911,"));
}

// A balance is shown for reading: clicked into by a click to the widget, a hand's click or a
// double click through the window, F2 brings back nothing of its own.
TEST_F(EntryWindowTest, F2InABalanceChangesNothing)
{
    SetTurnover(QStringLiteral("381"), 0, 1000);
    AddColumn(QStringLiteral("911"));
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 100);
    Param->AltPar.AP08 = QStringLiteral("381,");
    StoreAltParams();
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ASSERT_DOUBLE_EQ(window->nedPE->Value(), 1100);
    // Three ways of clicking into the balance; after each, F2 must not change its value.
    const std::pair<const char *, std::function<void(QWidget *)>> clicks[] = {
        {"to the widget", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }},
        {"through the window", [](QWidget *w) { WindowClicks::Click(w); }},
        {"double, through the window", [](QWidget *w) { WindowClicks::DoubleClick(w); }},
    };
    for (const auto &[name, click] : clicks) {
        SCOPED_TRACE(name);
        click(window->nedPE);
        QTest::keyClick(window->nedPE, Qt::Key_F2);
        EXPECT_DOUBLE_EQ(window->nedPE->Value(), 1100);
        // Moves the focus away so the next click enters the balance anew.
        window->dbgridSeged->setFocus();
    }
}

// A page is built when first shown, and then stands as if it had been there from the start:
// the focus moves from the old page's drawer box to its own, Tab reaches its controls right
// after the tabs (before the row grid), and Enter in its drawer box goes to the new button.
TEST_F(EntryWindowTest, APageFirstShownTakesItsPlaceAmongTheControls)
{
    // A customer invoice row in drawer 1, so the customer page opens with a row.
    AddInvoiceRow(1, QStringLiteral("V"));
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Starts from the first page's drawer box to see where the focus goes when the new page is
    // built.
    window->cbxPBFiok->setFocus();
    window->pgCRogzit->setCurrentWidget(window->TabSheet3);
    // The customer drawer box exists only after the page is shown.
    ASSERT_TRUE(window->cbxVFiok);
    EXPECT_EQ(QApplication::focusWidget(), window->cbxVFiok);
    EXPECT_EQ(window->CustomerFields.DocNumber->text(), QStringLiteral("SZ-V"));
    EXPECT_FALSE(window->CustomerFields.DocNumber->isEnabled());

    QStringList order;
    // Walks the focus chain from the tab widget up to the row grid, keeping the focusable widgets
    // of the customer page.
    for (QWidget *widget = window->pgCRogzit; widget != window->dbgridSeged; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() != Qt::NoFocus && window->TabSheet3->isAncestorOf(widget))
            order << widget->objectName();
    }
    EXPECT_EQ(order, (QStringList{"cbxVFiok", "edVPart", "medVTeljDatum", "medVEsedKelte", "edVBizSzam", "chedVAfaOszl",
                                  "nedVAfaSzaz", "chedVKonyvOszl", "nedVBrutto"}));

    // Enter in the drawer box goes to Bővít, and Bővít opens the partner field and focuses it.
    QTest::keyClick(window->cbxVFiok, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->bbtnBovit);
    window->bbtnBovit->click();
    EXPECT_TRUE(window->CustomerFields.Partner->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->CustomerFields.Partner);
}

// F1 opens the page of the window's job and page.
TEST_F(EntryWindowTest, F1OpensThePageOfTheJobAndPage)
{
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // F1 from the first page's drawer box opens help page 341, and from the supplier page's drawer
    // box page 342.
    window->cbxPBFiok->setFocus();
    QTest::keyClick(window->cbxPBFiok, Qt::Key_F1);
    ASSERT_TRUE(HelpWindow);
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContextUrl(341));
    window->pgCRogzit->setCurrentWidget(window->TabSheet4);
    // Taken back from the help window so the key reaches the entry window.
    main->activateWindow();
    window->cbxSzFiok->setFocus();
    QTest::keyClick(window->cbxSzFiok, Qt::Key_F1);
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContextUrl(342));
    HelpWindow->close();
}

// Closing the monthly window stores its posting visit for the user; the other jobs store none.
TEST_F(EntryWindowTest, TheMonthlyWindowStoresItsPostingVisit)
{
    // Gives the statistics its database so closing a window can write a visit row.
    main->Stat.Db = main->ZKDB.get();
    const QString visits = TZKDB::YearTableName(Year, QStringLiteral("STA"));
    const int before = RowCount(visits);
    // Closing the opening window writes no row.
    Open("Nyitrtkekknyvelse2", frmNRogzitoNyito)->close();
    EXPECT_EQ(RowCount(visits), before);
    Open("MenuItem21", frmNRogzito)->close();
    // The monthly window writes one row; the test expects 1 in both Mkod and Fkod and KI not below
    // BE.
    ASSERT_EQ(RowCount(visits), before + 1);
    TTable table;
    ASSERT_TRUE(db->OpenTable(visits, QString(), table));
    table.Last();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Mkod"))->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Fkod"))->AsInteger(), 1);
    EXPECT_GE(table.FieldByName(QStringLiteral("KI"))->AsFloat(), table.FieldByName(QStringLiteral("BE"))->AsFloat());
}

// An engine error inside a handler shows message 4 and leaves the window usable.
TEST_F(EntryWindowTest, AnEngineErrorInADrawerChangeShowsMessage4)
{
    TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    // Closing the window's Arc table makes the next drawer change fail inside the database engine.
    window->Tables().Arc.Close();
    ChooseDrawer(window->cbxPBFiok, 2);
    // The failure shows message 4 and the window stays enabled; a page change still works
    // afterwards.
    EXPECT_TRUE(messages.Numbers().contains(4));
    EXPECT_TRUE(window->isEnabled());
    window->pgCRogzit->setCurrentWidget(window->TabSheet3);
    EXPECT_EQ(window->Page(), TEntryPage::Customer);
}

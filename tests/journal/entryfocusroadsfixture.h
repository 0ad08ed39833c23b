#pragma once

#include "entryfieldwindowfixture.h"
#include "database/records/afaadat.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

// The entry window in a VAT entry with a second MDI child beside it, for the roads the focus
// takes between its fields, other windows, dialogs and the store button.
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

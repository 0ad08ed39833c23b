#pragma once

#include "entryfocusroadsfixture.h"

#include "database/books/checkchar.h"

#include <functional>

// A stored entry, or in maintenance a posted one, opened again by "Módosít": stored first by the
// keyboard, the books read field by field before and after, and the page walked field by field
// by Enter, Tab or clicks.

enum class TWalk { Enter, Tab, Clicks };

// What changed behind the stored entry before it was opened again.
enum class TChange { None, PartnerRenamed, RateOf4662Raised, InvoiceSettled, BookingColumnClosed };

// Why the entry is not stored again: the checks still look at a field left as it stands.
enum class TRefusal {
    None,
    // "Tárol" lists it: the partner is no longer in the partner table.
    UnknownPartner,
    // Leaving the booking column: "Hiba! Ez az oszlop a paraméterezés alapján nem könyvelhető!"
    NotBookable,
};

struct TStoredEntry
{
    const char *Name;
    TEntryPage Page;
    // Cash/bank page only.
    TCashColumns Columns = {};
    TCashTexts Texts = {};
    TChange Change = TChange::None;
    // Posted, then corrected in the maintenance window.
    bool Posted = false;
    TRefusal Refusal = TRefusal::None;
};

inline void PrintTo(const TStoredEntry &entry, std::ostream *out)
{
    *out << entry.Name;
}

inline std::string WalkName(TWalk walk)
{
    switch (walk) {
    case TWalk::Enter: return "ByEnter";
    case TWalk::Tab: return "ByTab";
    case TWalk::Clicks: return "ByClicks";
    }
    return {};
}

inline void PrintTo(TWalk walk, std::ostream *out)
{
    *out << WalkName(walk);
}

// Every field of every row of a table, in its primary order.
using TRows = QList<QStringList>;

// The fields that differ, row by row, as "row FIELD=old -> FIELD=new"; a row count that differs
// as such.
inline std::string Changes(const TRows &before, const TRows &after)
{
    if (before.size() != after.size())
        return "rows " + std::to_string(before.size()) + " -> " + std::to_string(after.size());
    QStringList changes;
    for (qsizetype row = 0; row < before.size(); ++row) {
        for (qsizetype field = 0; field < before[row].size() && field < after[row].size(); ++field) {
            if (before[row][field] != after[row][field])
                changes << QStringLiteral("%1 %2 -> %3").arg(row).arg(before[row][field], after[row][field]);
        }
    }
    return changes.join(QStringLiteral(" | ")).toStdString();
}

// On the chart of the entry checks two VAT columns of a sale's side, 4661 at 27 % and 4662 at
// 18 %; open invoices V-18 (11 800 at 18 %), V-20 (500) and V-30 (700), both at 0 %, of Szabó Bt.
class EntryStoredWalkTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        for (const auto &[code, percent] : {std::pair{"4661", 27.0}, std::pair{"4662", 18.0}}) {
            AddColumn(QLatin1String(code), true);
            SetVatRate(QLatin1String(code), percent, keys.at(percent));
        }
        const TDateTime performed = DateTimeUtil::EncodeDate(Year, 3, 10);
        AddOpenItem(QStringLiteral("V-18"), performed, 11800, 18, keys.at(18));
        AddOpenItem(QStringLiteral("V-20"), performed, 500, 0, keys.at(0));
        AddOpenItem(QStringLiteral("V-30"), performed, 700, 0, keys.at(0));
    }

    void TearDown() override
    {
        if (frmNRogzitoKarb)
            frmNRogzitoKarb->close();
        EntryFocusRoadsTest::TearDown();
    }

    // The entry typed by Tab and stored by "Tárol"; the new entry that follows is cancelled.
    bool Store(const TStoredEntry &entry)
    {
        if (entry.Page == TEntryPage::CashBank) {
            if (!StartVatEntry(QStringLiteral("B-1"), entry.Columns, entry.Texts))
                return false;
        } else if (!StartInvoiceEntry(entry.Page, QStringLiteral("SZ-1"))) {
            return false;
        }
        const int rows = PageRows();
        ClickOn(window->bbtnTarol, true);
        EXPECT_EQ(PageRows(), rows + 1) << testing::PrintToString(Shown());
        ClickOn(window->bbtnMegse, true);
        return !HasFailure();
    }

    // The entry window closed: what changes next changes behind it.
    void CloseWindow()
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void MakeChange(TChange change)
    {
        switch (change) {
        case TChange::None: return;
        case TChange::PartnerRenamed:
            RenamePartner(QStringLiteral("Kovács Kft."), QStringLiteral("Aranyos Kft."));
            return;
        case TChange::RateOf4662Raised: SetVatRate(QStringLiteral("4662"), 27, keys.at(27)); return;
        case TChange::InvoiceSettled: FlagSettled(QStringLiteral("V-18")); return;
        case TChange::BookingColumnClosed: CloseColumn(QStringLiteral("911")); return;
        }
    }

    void CloseColumn(const QString &code)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName(QStringLiteral("N15"))->SetAsString(QStringLiteral("N"));
        nap.Post();
        db->CloseNapTable(nap);
    }

    void RenamePartner(const QString &name, const QString &newName)
    {
        TTable table;
        ASSERT_TRUE(db->OpenPartnerTable(table));
        ASSERT_TRUE(table.Locate(QStringLiteral("Partner_Nev"), {name}));
        table.Edit();
        table.FieldByName(QStringLiteral("Partner_Nev"))->SetAsString(newName);
        table.Post();
        db->ClosePartnerTable(table);
    }

    // The invoice and its settlements flagged settled, as the flagging stamps them: the reference
    // sheet no longer offers it.
    void FlagSettled(const QString &number)
    {
        TTable items;
        ASSERT_TRUE(db->OpenNfolyoTable(items));
        for (items.First(); !items.Eof(); items.Next()) {
            if (items.FieldByName(QStringLiteral("F02"))->AsString().trimmed() != number)
                continue;
            items.Edit();
            items.FieldByName(QStringLiteral("KIPONT"))->SetAsInteger(1);
            StampBizKod(items, NfolyoRowKind);
            items.Post();
        }
        db->CloseNfolyoTable(items);
    }

    // Every row of the table field by field; skipped: a field left out.
    TRows Rows(const std::function<bool(TTable &)> &open, const QString &skipped = {})
    {
        TRows rows;
        TTable table;
        EXPECT_TRUE(open(table));
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList fields;
            for (int i = 0; i < table.FieldCount(); ++i) {
                if (table.Fields(i)->FieldName() != skipped)
                    fields << table.Fields(i)->FieldName() + u'=' + table.Fields(i)->AsString();
            }
            rows << fields;
        }
        db->CloseTable(table);
        return rows;
    }

    // What a store may change, by table: the page's input rows, or after a posting the SAV
    // copies, the journal rows and the open items. An input row read for editing takes the
    // default rate type "K" for an empty one and is stored with it: the same rate type.
    std::map<std::string, TRows> Books(const TStoredEntry &entry)
    {
        if (!entry.Posted) {
            const QString input = InputName(entry.Page == TEntryPage::CashBank ? u'A' : u'F');
            return {{"input", Rows([&](TTable &t) { return db->OpenTable(input, QString(), t); },
                                   QStringLiteral("Devarf"))}};
        }
        return {{"SAV", Rows([this](TTable &t) { return db->OpenSavTable(t, Year); })},
                {"ARC", Rows([this](TTable &t) { return db->OpenArcTable(t, Year); })},
                {"nfolyo", Rows([this](TTable &t) { return db->OpenNfolyoTable(t); })}};
    }

    QWidget *StoreButton() const
    {
        return window->Tag() == TEntryTag::Archive ? window->bbtnKarbTarol : window->bbtnTarol;
    }

    QList<QWidget *> PageFields() const
    {
        if (window->Tag() == TEntryTag::Archive)
            return window->ArchiveFields.All();
        return window->Page() == TEntryPage::CashBank ? window->CashBankFields.All() : InvoiceFields().All();
    }

    // From the field with the focus on through every enabled field, nothing typed: by Enter to
    // the store button, by Tab or by clicks to the last field (the click on the store button
    // leaves it). until: the walk stops there instead; a message stops it where the focus is.
    void Walk(TWalk walk, QWidget *until = nullptr)
    {
        const QList<QWidget *> fields = PageFields();
        for (int step = 0; step <= fields.size(); ++step) {
            QWidget *at = Focused();
            if (at == until || at == StoreButton())
                return;
            ASSERT_TRUE(fields.contains(at)) << "the focus left the fields: "
                                             << (at ? at->objectName().toStdString() : "none");
            const auto next = std::find_if(fields.begin() + fields.indexOf(at) + 1, fields.end(),
                                           [](QWidget *field) { return field->isEnabled(); });
            if (next == fields.end() && walk != TWalk::Enter)
                return;
            const qsizetype shown = Shown().size();
            switch (walk) {
            case TWalk::Enter: PressEnter(at); break;
            case TWalk::Tab:
                QTest::keyClick(at, Qt::Key_Tab);
                Settle();
                break;
            case TWalk::Clicks: ClickOn(*next, true); break;
            }
            if (Shown().size() != shown) {
                ActivateAfterBoxes(shown);
                return;
            }
            QWidget *expected = next == fields.end() ? StoreButton() : *next;
            ASSERT_EQ(Focused(), expected) << "from " << at->objectName().toStdString() << " not to "
                                           << expected->objectName().toStdString() << ", "
                                           << testing::PrintToString(Shown());
        }
        FAIL() << "the walk did not end";
    }
};

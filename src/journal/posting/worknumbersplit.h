#pragma once

#include "journal/entry/entrymode.h"

#include "database/records/munkaszamtetel.h"

#include <QString>

class TSorAdat;
class TTable;
class TZKDB;

// The split of one entry's net amount among work numbers ("Munkaszám tételek"): the items of
// an entry not yet posted live in the user's item table keyed by its KULCS, those of a posted
// entry in the year's MTE keyed by its EGYEZ. The items take the amount's sign (a
// non-negative amount positive items, a negative one negative items) and together may not go
// beyond it in its own direction, compared to the fillér, as the posting core checks them.
//
// While the object lives the item table shows the entry's items only (a filter on its key),
// so a grid on it shows them too.
class TWorkNumberSplit
{
public:
    // What is split: the entry's key, the amount (its VAT base beside a VAT column, else its
    // gross) and its VAT.
    struct TEntry
    {
        int Key = 0;
        double Amount = 0;
        double VatPercent = 0;
        int VatKey = 0;
    };
    static TEntry EntryOf(const TSorAdat &row, TEntryTag tag);
    // "Munkaszám tételek; Nettó: " and the amount.
    static QString Caption(const TEntry &entry);
    // The item as stored: its VAT rounded to whole units, ties to even, and its gross, both 0
    // without a VAT key.
    static TMunkaszamTetel BuildItem(const TEntry &entry, const QString &workNumber, double net);
    static bool SignAccepted(double net, double amount);
    static bool Exceeds(double sum, double amount);

    TWorkNumberSplit(TZKDB &db, TTable &items, TTable &workNumbers, const TEntry &entry);
    ~TWorkNumberSplit();
    TWorkNumberSplit(const TWorkNumberSplit &) = delete;
    TWorkNumberSplit &operator=(const TWorkNumberSplit &) = delete;

    const TEntry &Entry() const { return m_entry; }
    TEntryEditMode Mode() const { return m_mode; }
    void CancelEdit() { m_mode = TEntryEditMode::Browse; }
    bool HasItems() const;
    // The current item (empty without items).
    TMunkaszamTetel CurrentItem() const;
    // The sum of the entry's items' nets with the typed value: in place of the edited item
    // (Modify) or beside them (New); Browse: the items alone. The current item stays.
    double ItemSum(TEntryEditMode mode, double typed) const;
    // The items already go beyond the amount (message 181 when the window opens).
    bool ItemsExceed() const;

    // Editing an item starts: the item as shown now is what a concurrent change is judged by.
    void BeginEdit(TEntryEditMode mode);
    // Checks and stores the item being edited; every refusal is shown (208, 209 after
    // "Hiba! ", 181, 27, 3, 4, or 121 answered No) and writes nothing. True when stored.
    bool StoreItem(const QString &workNumber, double net);
    // Deletes the current item after message 21; message 138 when it fails.
    bool DeleteCurrentItem();

    // The work number typed, completed to the first number at or after it; empty when there
    // is none.
    QString CompleteWorkNumber(const QString &typed) const;
    // The text the work-number field leaves with: typed, a beginning of a number completed to
    // it; held from the item's store, the text as it stands, whatever the table holds now.
    QString LeftWorkNumber(const QString &text, bool typed) const;
    // The work-number table goes to the first number at or after the text.
    void ShowNearestWorkNumber(const QString &text) const;
    bool WorkNumberExists(const QString &workNumber) const;

    // The entry's items when the general parameters allow none: message 182 asks, Yes
    // deletes them one by one until the first failure (message 138). True when the entry is
    // left without items.
    static bool DropLeftoverItems(TZKDB &db, TTable &items, int key);

private:
    bool Refused(const QString &workNumber, double net) const;
    bool ConfirmConcurrentChange(bool &found);
    void Refind(const TMunkaszamTetel &item) const;

    TZKDB &m_db;
    TTable &m_items;
    TTable &m_workNumbers;
    TEntry m_entry;
    TEntryEditMode m_mode = TEntryEditMode::Browse;
    TMunkaszamTetel m_edited;
    QString m_ownFilter;
    bool m_ownFiltered;
};

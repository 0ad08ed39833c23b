/*
 * Keeps the work-number items of one cash/bank entry in the items table and checks them against
 * the entry's amount. The constructor narrows the items table to the entry's key with a filter,
 * and the destructor gives the caller's filter back. An edit starts with BeginEdit, which records
 * the mode and a snapshot of the item. StoreItem then refuses bad input, confirms changes made
 * meanwhile, writes through TZKDB and returns to Browse. The work-number table serves lookups and
 * completion, and DropLeftoverItems clears an entry's items through a key range.
 */
#include "journal/posting/worknumbersplit.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/records/munkaszam.h"
#include "database/text/rounding.h"
#include "database/records/soradat.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <cmath>
#include <exception>

namespace {

constexpr quint16 UsedTwiceMessage = 3;
constexpr quint16 FatalErrorMessage = 4;
constexpr quint16 DeleteQuestion = 21;
constexpr quint16 UnknownWorkNumberMessage = 27;
constexpr quint16 ConcurrentChangeQuestion = 121;
constexpr quint16 DeleteFailedMessage = 138;
constexpr quint16 OverAmountMessage = 181;
constexpr quint16 LeftoverItemsQuestion = 182;
constexpr quint16 PositiveOnlyMessage = 208;
constexpr quint16 NegativeOnlyMessage = 209;
// Work numbers are cut to this length both when an item is built and when a duplicate is looked
// up.
constexpr int WorkNumberLength = 13;

// Amount comparisons in this file go through this rounding, so a difference that rounds to zero
// counts as none.
double Cents(double value)
{
    return RoundByMode(0, value);
}

// Whole units, ties to the even neighbour, in extended precision.
double RoundVat(double percent, double net)
{
    // 25 % of 10 is exactly 2.5 and gives 2, while 25 % of 14 is 3.5 and gives 4.
    return double(std::nearbyint(static_cast<long double>(percent) / 100.0L * static_cast<long double>(net)));
}

bool SameItem(const TMunkaszamTetel &a, const TMunkaszamTetel &b)
{
    return a.MT00 == b.MT00 && a.MT02 == b.MT02 && Cents(a.MT04 - b.MT04) == 0 && Cents(a.MT06 - b.MT06) == 0
        && a.AFAKEY == b.AFAKEY && Cents(a.MT08 - b.MT08) == 0 && Cents(a.AFAERT - b.AFAERT) == 0;
}

void ShowOverAmount()
{
    MessageService().ShowMessage(OverAmountMessage, {QStringLiteral("munkaszám")});
}

} // namespace

TWorkNumberSplit::TEntry TWorkNumberSplit::EntryOf(const TSorAdat &row, TEntryTag tag)
{
    TEntry entry;
    // Archive rows are keyed by EGYEZ and the others by KULCS; the amount to split is A20 when A11
    // is blank, else A24.
    entry.Key = tag == TEntryTag::Archive ? row.EGYEZ : row.KULCS;
    entry.Amount = row.A11.trimmed().isEmpty() ? row.A20 : row.A24;
    entry.VatPercent = row.A22;
    entry.VatKey = row.AFAKEY;
    return entry;
}

QString TWorkNumberSplit::Caption(const TEntry &entry)
{
    return QStringLiteral("Munkaszám tételek; Nettó: ") + QString::number(entry.Amount, 'g', QLocale::FloatingPointShortest);
}

TMunkaszamTetel TWorkNumberSplit::BuildItem(const TEntry &entry, const QString &workNumber, double net)
{
    TMunkaszamTetel item;
    item.MT00 = entry.Key;
    item.MT02 = workNumber.left(WorkNumberLength);
    item.MT08 = net;
    // Without a VAT key only the net is set, and AFAERT and MT04 keep the item's defaults; with
    // one, 27 % on a net of 1000 gives AFAERT 270 and MT04 1270.
    if (entry.VatKey != 0) {
        item.AFAERT = RoundVat(entry.VatPercent, net);
        item.MT04 = net + item.AFAERT;
    }
    item.MT06 = entry.VatPercent;
    item.AFAKEY = entry.VatKey;
    return item;
}

bool TWorkNumberSplit::SignAccepted(double net, double amount)
{
    // A zero net is refused either way, and an entry amount of 0 counts as positive.
    return amount >= 0 ? Cents(net) > 0 : Cents(net) < 0;
}

bool TWorkNumberSplit::Exceeds(double sum, double amount)
{
    // For an amount of 1000 a sum of 1200 leaves 200 and exceeds; for -500 a sum of -600 leaves
    // -100 and exceeds too.
    const double beyond = Cents(sum - amount);
    return amount >= 0 ? beyond > 0 : beyond < 0;
}

TWorkNumberSplit::TWorkNumberSplit(TZKDB &db, TTable &items, TTable &workNumbers, const TEntry &entry)
    : m_db(db), m_items(items), m_workNumbers(workNumbers), m_entry(entry), m_ownFilter(items.Filter()),
      m_ownFiltered(items.Filtered())
{
    // Filtering is off while the filter text changes and on again afterwards; the saved text and
    // state are what the destructor puts back.
    m_items.SetFiltered(false);
    m_items.SetFilter(QStringLiteral("MT00 = %1").arg(entry.Key));
    m_items.SetFiltered(true);
    m_items.First();
}

// Posting finds an entry's items by key: the table gets its own filter back.
TWorkNumberSplit::~TWorkNumberSplit()
{
    try {
        // Errors are only logged, since a destructor must not let an exception out.
        m_items.SetFiltered(false);
        m_items.SetFilter(m_ownFilter);
        m_items.SetFiltered(m_ownFiltered);
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "work-number items filter not restored:" << error.what();
    }
}

bool TWorkNumberSplit::HasItems() const
{
    return !(m_items.Bof() && m_items.Eof());
}

TMunkaszamTetel TWorkNumberSplit::CurrentItem() const
{
    TMunkaszamTetel item;
    if (HasItems())
        m_db.ReadMteRow(m_items, item);
    return item;
}

void TWorkNumberSplit::Refind(const TMunkaszamTetel &item) const
{
    // An item without a work number is not looked up; such an item, or one no longer there, leaves
    // the cursor on the first row.
    if (!item.MT02.isEmpty() && m_items.FindKey({item.MT00, item.MT02}))
        return;
    m_items.First();
}

// The walk moves the cursor, so the item current on entry is found again afterwards. New adds
// typed on top of the stored nets, Modify puts it in place of the edited item's net, and Browse
// ignores it. With items of 300 and 200, changing the 200 one to 600 sums 900, and a new item of
// 600 sums 1100.
double TWorkNumberSplit::ItemSum(TEntryEditMode mode, double typed) const
{
    const TMunkaszamTetel current = CurrentItem();
    double sum = mode == TEntryEditMode::New ? typed : 0;
    for (m_items.First(); !m_items.Eof(); m_items.Next()) {
        TMunkaszamTetel item;
        m_db.ReadMteRow(m_items, item);
        const bool edited = mode == TEntryEditMode::Modify && item.MT02 == m_edited.MT02;
        sum += edited ? typed : item.MT08;
    }
    Refind(current);
    return sum;
}

bool TWorkNumberSplit::ItemsExceed() const
{
    return HasItems() && Exceeds(ItemSum(TEntryEditMode::Browse, 0), m_entry.Amount);
}

void TWorkNumberSplit::BeginEdit(TEntryEditMode mode)
{
    m_mode = mode;
    m_edited = mode == TEntryEditMode::Modify ? CurrentItem() : TMunkaszamTetel{};
}

bool TWorkNumberSplit::Refused(const QString &workNumber, double net) const
{
    // The checks run in this order, and the first one that fails shows its message: sign, sum
    // against the entry amount, existence of the work number, then duplicate.
    if (!SignAccepted(net, m_entry.Amount)) {
        const quint16 number = m_entry.Amount >= 0 ? PositiveOnlyMessage : NegativeOnlyMessage;
        MessageService().ShowText(QStringLiteral("Hiba! ") + GetMessageText(number), TMessageIcon::Warning);
        return true;
    }
    if (Exceeds(ItemSum(m_mode, net), m_entry.Amount)) {
        ShowOverAmount();
        return true;
    }
    if (!WorkNumberExists(workNumber)) {
        MessageService().ShowMessage(UnknownWorkNumberMessage);
        return true;
    }
    // A duplicate can only arise for a new item or one whose work number changed; on a hit the
    // cursor goes back to the edited item.
    const bool renamed = m_mode == TEntryEditMode::New || workNumber != m_edited.MT02;
    if (renamed && m_items.FindKey({m_entry.Key, workNumber.left(WorkNumberLength)})) {
        Refind(m_edited);
        MessageService().ShowMessage(UsedTwiceMessage, {}, TMessageIcon::None);
        return true;
    }
    return false;
}

// The edited item is read again by its key: another user may have changed or removed it
// since the edit began. found: it is still there.
bool TWorkNumberSplit::ConfirmConcurrentChange(bool &found)
{
    // found goes back to StoreItem, which writes an item removed meanwhile the same way as a new
    // one.
    found = m_items.FindKey({m_edited.MT00, m_edited.MT02});
    TMunkaszamTetel now;
    if (found)
        m_db.ReadMteRow(m_items, now);
    if (found && SameItem(now, m_edited))
        return true;
    return MessageService().AskYesNo(ConcurrentChangeQuestion);
}

bool TWorkNumberSplit::StoreItem(const QString &workNumber, double net)
{
    // Outside an edit nothing is stored; a refusal or a declined question keeps the mode, so the
    // user can correct the item and store it again.
    if (m_mode == TEntryEditMode::Browse || Refused(workNumber, net))
        return false;
    const TMunkaszamTetel item = BuildItem(m_entry, workNumber, net);
    bool found = false;
    if (m_mode == TEntryEditMode::Modify && !ConfirmConcurrentChange(found))
        return false;
    const int result = m_db.WriteMteRow(m_items, item, m_mode == TEntryEditMode::New || !found);
    if (result == -1)
        MessageService().ShowMessage(FatalErrorMessage);
    else if (result == 1)
        MessageService().ShowMessage(UsedTwiceMessage, {}, TMessageIcon::None);
    if (result == 0) {
        m_mode = TEntryEditMode::Browse;
        Refind(item);
    }
    return result == 0;
}

bool TWorkNumberSplit::DeleteCurrentItem()
{
    if (!HasItems())
        return false;
    const TMunkaszamTetel item = CurrentItem();
    if (!MessageService().AskDestructive(DeleteQuestion))
        return false;
    if (m_db.DeleteMteRow(m_items, item.MT00, item.MT02))
        return true;
    MessageService().ShowMessage(DeleteFailedMessage, {}, TMessageIcon::Information);
    return false;
}

QString TWorkNumberSplit::CompleteWorkNumber(const QString &typed) const
{
    ShowNearestWorkNumber(typed);
    if (m_workNumbers.Eof() && m_workNumbers.Bof())
        return {};
    TMunkaszam number;
    m_db.ReadMunkaszam(m_workNumbers, number);
    return number.M01.trimmed();
}

QString TWorkNumberSplit::LeftWorkNumber(const QString &text, bool typed) const
{
    if (!typed)
        return text;
    const QString completed = CompleteWorkNumber(text);
    // Only typed text is completed, and only when the nearest work number extends it: typed 12
    // with nearest 1234 gives 1234, while with nearest 13 it stays 12.
    return !completed.isEmpty() && completed.startsWith(text) ? completed : text;
}

void TWorkNumberSplit::ShowNearestWorkNumber(const QString &text) const
{
    m_db.FindNearestMunkaszam(m_workNumbers, text);
}

bool TWorkNumberSplit::WorkNumberExists(const QString &workNumber) const
{
    return !workNumber.trimmed().isEmpty() && m_db.MunkaszamExists(m_workNumbers, workNumber);
}

bool TWorkNumberSplit::DropLeftoverItems(TZKDB &db, TTable &items, int key)
{
    items.SetRange({key}, {key});
    items.First();
    bool empty = items.Eof();
    if (!empty && MessageService().AskYesNo(LeftoverItemsQuestion)) {
        // Each pass goes back to the first row after a delete, so the loop ends when no item is
        // left or at the first failed delete.
        for (items.First(); !items.Eof(); items.First()) {
            TMunkaszamTetel item;
            db.ReadMteRow(items, item);
            if (!db.DeleteMteRow(items, item.MT00, item.MT02)) {
                MessageService().ShowMessage(DeleteFailedMessage, {}, TMessageIcon::Information);
                break;
            }
        }
        // empty is true when there were no items or all were deleted; a declined question or a
        // failed delete leaves it false.
        empty = items.Eof();
    }
    items.CancelRange();
    return empty;
}

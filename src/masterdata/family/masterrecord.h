#pragma once

#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"

#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QStringList>
#include <QVariantList>
#include <exception>
#include <functional>
#include <optional>

// The store and delete protocols every master-data table shares, without a window: the edit
// dialogs and grids of the family call them, tests call them directly.
//
// A row is found again by its key, never taken as "the table's current row": a refresh or
// another user's delete may have moved the cursor to a neighbour meanwhile.

// What an edit dialog does: its Tag. Insert, a new row before the grid's current one, is a
// grid's own action (where the member's rows keep the order the user gives them); a dialog
// gets it as New.
enum class TEditMode { Modify = 0, New = 1, Insert = 2 };

// 0 and 1 are the modes of a dialog; any other Tag stores nothing.
std::optional<TEditMode> EditModeOf(int tag);

// A numbered message and its box.
struct TMessageRef
{
    quint16 Number = 0;
    TMessageIcon Icon = TMessageIcon::None;
};

namespace MasterMessages {
inline constexpr TMessageRef RowUsedNoDelete{1, TMessageIcon::None};   // "...már volt használva!"
inline constexpr TMessageRef RowNotChangeable{2, TMessageIcon::Warning}; // "A sor nem módosítható!"
inline constexpr TMessageRef FatalError{4, TMessageIcon::None};        // "Végzetes hiba!"
inline constexpr TMessageRef RowNotDeletable{5, TMessageIcon::None};   // "A sor nem törölhető!"
inline constexpr TMessageRef NothingToModify{10, TMessageIcon::Warning};
inline constexpr quint16 ConfirmDelete = 21;                          // "Biztos törölni kívánja?"
inline constexpr TMessageRef Exists{23, TMessageIcon::None};           // "Létező adat!"
inline constexpr quint16 ChangedMeanwhile = 121;
inline constexpr TMessageRef DeleteFailed{138, TMessageIcon::None};    // "Sikertelen törlés!"
} // namespace MasterMessages

void ShowMessage(TMessageRef message);

// How one member's table moves rows to and from its record class.
template <class TRecord>
struct TRecordRules
{
    std::function<void(TTable &, TRecord &)> Read;
    // 0 written, 1 not written (key taken), -1 engine error.
    std::function<int(TTable &, const TRecord &, bool isNew)> Write;
    std::function<bool(TTable &, const TRecord &)> Delete;
    // The row's key on the table's current index.
    std::function<QVariantList(const TRecord &)> Key;
    // The stored fields compared with the snapshot before a modification.
    std::function<bool(const TRecord &, const TRecord &)> Same;
    // Empty where the member does not protect used rows.
    std::function<bool(const TRecord &)> Used;
    TMessageRef ExistsMessage = MasterMessages::Exists;
    TMessageRef UsedMessage = MasterMessages::RowUsedNoDelete;
    TMessageRef DeleteFailedMessage = MasterMessages::DeleteFailed;
};

// Puts what the user typed into a record: the new row, or the row as read again at the store.
// Answers the message of a refusal (a used row may not change what it was used with), or an
// empty number when the values went in.
template <class TRecord>
using TApplyInput = std::function<TMessageRef(TRecord &)>;

namespace MasterRecordDetail {
void ReportWrite(int result, TMessageRef existsMessage);
bool FindRow(TTable &table, const QVariantList &key);
// After a write that did not go through: the table shows the file as it is.
void RefreshAfterRefusal(TTable &table);
} // namespace MasterRecordDetail

// Stores a row; true when it was written. Modify: the row with the snapshot's key is read
// again (gone: message 2); a row changed since the snapshot asks message 121 first; the input
// goes into the row as read now, so fields the dialog does not show (a used flag) keep what
// they hold. New and Insert: the input goes into a fresh record (where it goes is the rules'
// Write). A refusal or a failed write shows its
// message and stores nothing.
//
// The row is read again, judged and written in one transaction: another user's posting cannot
// flag it used between the judgement and the write. The question comes before, so that an
// open box never holds other users' writes back; the messages come after the transaction.
template <class TRecord>
bool StoreRow(TTable &table, const TRecordRules<TRecord> &rules, TEditMode mode, const TRecord &snapshot,
              const TApplyInput<TRecord> &apply)
{
    const bool isNew = mode != TEditMode::Modify;
    if (!isNew) {
        TRecord row;
        if (!MasterRecordDetail::FindRow(table, rules.Key(snapshot))) {
            ShowMessage(MasterMessages::RowNotChangeable);
            return false;
        }
        rules.Read(table, row);
        if (!rules.Same(snapshot, row) && !MessageService().AskYesNo(MasterMessages::ChangedMeanwhile))
            return false;
    }
    TMessageRef refusal;
    int result = -1;
    try {
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        TRecord row;
        if (!isNew && !MasterRecordDetail::FindRow(table, rules.Key(snapshot)))
            refusal = MasterMessages::RowNotChangeable;
        else {
            if (!isNew)
                rules.Read(table, row);
            refusal = apply(row);
        }
        if (refusal.Number == 0) {
            result = rules.Write(table, row, isNew);
            if (result == 0)
                transaction.Commit();
        }
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "store failed:" << table.TableName() << error.what();
        result = -1;
    }
    if (refusal.Number != 0 || result != 0)
        MasterRecordDetail::RefreshAfterRefusal(table);
    if (refusal.Number != 0) {
        ShowMessage(refusal);
        return false;
    }
    MasterRecordDetail::ReportWrite(result, rules.ExistsMessage);
    return result == 0;
}

enum class TDeleteResult { Deleted, Used, Failed };

// Deletes the row with the key of `row`. The used flag is read again and the row deleted in
// one transaction, so a posting of another user that flags the row meanwhile keeps it: the
// member's "used" message, nothing deleted. A failure shows the member's message.
template <class TRecord>
TDeleteResult DeleteRow(TTable &table, const TRecordRules<TRecord> &rules, const TRecord &row)
{
    TDeleteResult result = TDeleteResult::Failed;
    try {
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        TRecord current;
        if (MasterRecordDetail::FindRow(table, rules.Key(row))) {
            rules.Read(table, current);
            if (rules.Used && rules.Used(current))
                result = TDeleteResult::Used;
            else if (rules.Delete(table, current)) {
                transaction.Commit();
                result = TDeleteResult::Deleted;
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "delete failed:" << table.TableName() << error.what();
    }
    if (result != TDeleteResult::Deleted)
        MasterRecordDetail::RefreshAfterRefusal(table);
    if (result == TDeleteResult::Used)
        ShowMessage(rules.UsedMessage);
    else if (result == TDeleteResult::Failed)
        ShowMessage(rules.DeleteFailedMessage);
    return result;
}

/*
 * Holds the plain helpers under the store and delete protocols: mapping a dialog tag to a mode,
 * showing a numbered message, and the report, refind and refresh steps that StoreRow and DeleteRow
 * call.
 */
#include "masterdata/family/masterrecord.h"

// Tag 2 (Insert) has no mode here. For example, EditModeOf(2) gives nullopt.
std::optional<TEditMode> EditModeOf(int tag)
{
    if (tag == int(TEditMode::Modify))
        return TEditMode::Modify;
    if (tag == int(TEditMode::New))
        return TEditMode::New;
    return std::nullopt;
}

void ShowMessage(TMessageRef message)
{
    MessageService().ShowMessage(message.Number, {}, message.Icon);
}

namespace MasterRecordDetail {

void ReportWrite(int result, TMessageRef existsMessage)
{
    // 0 is a written row. Below 0 shows FatalError; any positive result, such as 1 (key taken),
    // shows the member's exists message.
    if (result == 0)
        return;
    qCWarning(lcMasterData) << "row not stored, result" << result;
    ShowMessage(result < 0 ? MasterMessages::FatalError : existsMessage);
}

bool FindRow(TTable &table, const QVariantList &key)
{
    try {
        // The refresh comes before the search, so other users' writes are seen. An engine error
        // answers false, as for a row that is gone.
        table.Refresh();
        return table.FindKey(key);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "row not found again:" << table.TableName() << error.what();
        return false;
    }
}

void RefreshAfterRefusal(TTable &table)
{
    try {
        table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "refresh after a refused write failed:" << table.TableName() << error.what();
    }
}

} // namespace MasterRecordDetail

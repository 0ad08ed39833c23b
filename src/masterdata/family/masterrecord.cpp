#include "masterdata/family/masterrecord.h"

#include "platform/tableengine/cp1250.h"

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

bool TextsStorable(const QStringList &texts)
{
    for (const QString &text : texts) {
        const int index = Cp1250::FirstUnrepresentable(text);
        if (index < 0)
            continue;
        MessageService().ShowText(
            QStringLiteral("A(z) „%1” karakter nem tárolható. Kérem, írja be másképp!").arg(text.at(index)),
            TMessageIcon::Warning);
        return false;
    }
    return true;
}

namespace MasterRecordDetail {

void ReportWrite(int result, TMessageRef existsMessage)
{
    if (result == 0)
        return;
    qCWarning(lcMasterData) << "row not stored, result" << result;
    ShowMessage(result < 0 ? MasterMessages::FatalError : existsMessage);
}

bool FindRow(TTable &table, const QVariantList &key)
{
    try {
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

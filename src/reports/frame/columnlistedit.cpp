/*
 * Checks on the comma-separated column lists of the listing definitions, shared by their editors.
 * Each refusal is logged and shown as a warning, and the caller decides what to keep.
 */
#include "reports/frame/columnlistedit.h"

#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"

#include <algorithm>

namespace ColumnListEdit {
namespace {

void Refuse(const QString &text)
{
    qCWarning(lcReports) << "column list refused:" << text;
    MessageService().ShowText(text, TMessageIcon::Warning);
}

} // namespace

bool HasEmptyItem(const QString &list)
{
    // A blank list counts as having no empty item.
    if (list.trimmed().isEmpty())
        return false;
    QStringList items = list.split(QLatin1Char(','));
    // A drop leaves a trailing comma, so its empty last item is dropped: "51,52," passes, while
    // "51,,52," and "," do not. Only zero-length items count, so " " between two commas passes.
    if (items.constLast().isEmpty())
        items.removeLast();
    return std::any_of(items.cbegin(), items.cend(), [](const QString &item) { return item.isEmpty(); });
}

bool RefuseEmptyItems(const QStringList &lists)
{
    if (std::none_of(lists.cbegin(), lists.cend(), HasEmptyItem))
        return false;
    Refuse(QStringLiteral("Az oszloplistában üres tétel van (két vessző egymás után vagy vessző az elején): "
                          "az minden oszlopot összegezne. Javítsa ki a listát!"));
    return true;
}

std::optional<QString> DropOnList(const QString &list, const QString &code, int width)
{
    const QString trimmed = list.trimmed();
    // A comma goes before the code only when the trimmed list is non-empty and does not already
    // end with one; the list itself is kept as typed, spaces included. Example: "51,52" with code
    // "60" gives "51,52,60,", nine characters, which is refused for width 8.
    const QString joined = !trimmed.isEmpty() && !trimmed.endsWith(QLatin1Char(','))
                               ? list + QLatin1Char(',') + code + QLatin1Char(',')
                               : list + code + QLatin1Char(',');
    if (joined.size() > width) {
        Refuse(QStringLiteral("A(z) %1 oszlop nem fér el a listában: egy oszloplista legfeljebb %2 karakter.")
                   .arg(code)
                   .arg(width));
        return std::nullopt;
    }
    return joined;
}

} // namespace ColumnListEdit

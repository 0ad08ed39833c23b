/*
 * Lays out and places the work-number picker: both lists show code and name, and the dialog opens
 * at least 701 by 357 and centred on its screen.
 */
#include "reports/worknumber/frmmunkszkijel.h"

#include <QScreen>

namespace {

constexpr QSize ClientSize(701, 357);

} // namespace

TPickerLayout WorkNumberPickerLayout()
{
    const QList<TGridColumn> columns = {{QStringLiteral("M01"), QString()}, {QStringLiteral("M02"), QString()}};
    return {
        .Title = QStringLiteral("Munkaszámok kijelölése"),
        .NotChosenColumns = columns,
        .ChosenColumns = columns,
        .CopiedFields = {QStringLiteral("M01"), QStringLiteral("M02")},
        .SearchIndex = QString(),
        .NotChosenCaption = QStringLiteral("Ki nem választott munkaszámok"),
        .ChosenCaption = QStringLiteral("Kiválasztott munkaszámok"),
        .TitleRow = false,
    };
}

TfrmMunkszKiJel::TfrmMunkszKiJel(TListPicker &picker, QWidget *parent) : TfrmPartKiJel(picker, parent)
{
    setObjectName(QStringLiteral("frmMunkszKiJel"));
    // The dialog grows past 701 by 357 when its own size hint asks for more room.
    resize(ClientSize.expandedTo(sizeHint()));
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

#include "messageboxservice.h"

#include "controls/captionwidth.h"
#include "mainwindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Error:
        return QMessageBox::Critical;
    case TMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box opened inside an hourglass section gets the normal pointer while it is open.
class TArrowCursorWhileBusy
{
public:
    TArrowCursorWhileBusy() : m_busy(QApplication::overrideCursor() != nullptr)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TArrowCursorWhileBusy()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    TArrowCursorWhileBusy(const TArrowCursorWhileBusy &) = delete;
    TArrowCursorWhileBusy &operator=(const TArrowCursorWhileBusy &) = delete;

private:
    bool m_busy;
};

// Boxes are centred on the main window. One asked while a modal dialog is open belongs to
// that dialog (itself centred on the main window), so it stays in front of it.
QWidget *BoxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (frmMain && frmMain->isVisible())
        return frmMain;
    return QApplication::activeWindow();
}

// A short text under a long caption: the box is widened so that the caption shows whole.
void WidenToCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString &text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton,
                                   QMessageBox::StandardButton escapeButton)
{
    // The message texts break lines with CR LF; plain text so that '<' and '&' show as typed.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, QStringLiteral("Kelvar Win32"), shown, buttons,
                    BoxParent());
    box.setTextFormat(Qt::PlainText);
    WidenToCaption(box);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    TArrowCursorWhileBusy arrow;
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void TMessageBoxService::Show(TMessageIcon icon, quint16, const QString &text)
{
    RunBox(BoxIcon(icon), text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMessageBoxService::Ask(quint16, const QString &text, TDefaultAnswer defaultAnswer)
{
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == TDefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes;
    return RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  defaultButton, QMessageBox::No)
           == QMessageBox::Yes;
}

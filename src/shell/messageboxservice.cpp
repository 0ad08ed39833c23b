#include "messageboxservice.h"

#include <QApplication>
#include <QMessageBox>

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

QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString &text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton,
                                   QMessageBox::StandardButton escapeButton)
{
    // The message texts break lines with CR LF; plain text so that '<' and '&' show as typed.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, QStringLiteral("Kelvar Win32"), shown, buttons,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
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

bool TMessageBoxService::Ask(quint16, const QString &text)
{
    return RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes, QMessageBox::No)
           == QMessageBox::Yes;
}

/*
 * Keeps one non-modal, always-on-top error list in the global guarded pointer, plus a modal
 * variant built on the spot. Show creates the window only while the pointer is null, centres it
 * once on the owner, then replaces its caption and lines and raises it. The window deletes itself
 * when closed, which nulls the pointer, so the next Show builds a fresh one. ShowModal makes a
 * separate dialog with the same look and blocks until the user closes it. Close closes the shared
 * window only if one is open.
 */
#include "journal/entry/frmrogzhiba.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Null until Show creates the window, and null again once the self-deleting window is gone, since
// QPointer tracks the object's deletion.
QPointer<TfrmRogzHiba> frmRogzHiba;

TfrmRogzHiba::TfrmRogzHiba(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      memRogzHiba(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmRogzHiba"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rögzitési hibák..."));
    memRogzHiba->setObjectName(QStringLiteral("memRogzHiba"));
    memRogzHiba->setReadOnly(true);
    memRogzHiba->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memRogzHiba);
    resize(480, 260);
}

void TfrmRogzHiba::SetLines(const QString &caption, const QStringList &lines)
{
    setWindowTitle(caption);
    // The lines are joined with newlines and Lines splits them back, so an empty list reads back
    // as a list holding one empty string.
    memRogzHiba->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TfrmRogzHiba::Lines() const
{
    return memRogzHiba->toPlainText().split(QLatin1Char('\n'));
}

// The read-only list leaves Escape to the window.
void TfrmRogzHiba::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the window; Escape with any modifier goes on to the default
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace RogzHiba {

namespace {

void CentreOn(QWidget &window, const QWidget *owner)
{
    if (!owner)
        return;
    const QRect area = owner->frameGeometry();
    // The window's centre is put on the owner's frame centre: with the owner centred at (600,400)
    // and a 480x260 window, the top-left lands at (360,270).
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace

void Show(QWidget *owner, const QString &caption, const QStringList &lines)
{
    if (!frmRogzHiba) {
        frmRogzHiba = new TfrmRogzHiba(owner);
        // Centred only when created, so a window that is already open stays where the user moved
        // it.
        CentreOn(*frmRogzHiba, owner);
    }
    frmRogzHiba->SetLines(caption, lines);
    frmRogzHiba->show();
    frmRogzHiba->raise();
}

void ShowModal(QWidget *owner, const QString &caption, const QStringList &lines)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmRogzHibaModal"));
    dialog.setWindowTitle(caption);
    auto *memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("memRogzHiba"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    dialog.resize(480, 260);
    // Blocks until the dialog closes; the dialog and its memo are freed on return because the
    // dialog is a local.
    dialog.exec();
}

void Close()
{
    if (frmRogzHiba)
        frmRogzHiba->close();
}

} // namespace RogzHiba

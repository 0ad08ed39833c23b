/*
 * Runs a copy, cut or paste on a widget by trying each editor type in turn; RunOn acts only when
 * the widget casts to that type, so the other two calls pass it by.
 */
#include "clipboardcommand.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

template<typename Editor>
void RunOn(QWidget *target, TClipboardKind kind)
{
    // qobject_cast also yields null for a null target, so a missing widget returns here.
    auto *editor = qobject_cast<Editor *>(target);
    if (!editor)
        return;
    switch (kind) {
    case TClipboardKind::Copy:
        editor->copy();
        break;
    case TClipboardKind::Cut:
        editor->cut();
        break;
    case TClipboardKind::Paste:
        editor->paste();
        break;
    }
}

} // namespace

void ApplyClipboardCommand(QWidget *target, TClipboardKind kind)
{
    try {
        RunOn<QLineEdit>(target, kind);
        RunOn<QTextEdit>(target, kind);
        RunOn<QPlainTextEdit>(target, kind);
    } catch (...) {
        // A clipboard command has nothing to report.
    }
}

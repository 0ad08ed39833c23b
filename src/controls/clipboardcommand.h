#pragma once

class QWidget;

enum class TClipboardKind { Copy = 0, Cut = 1, Paste = 2 };

// Runs the clipboard command on `target` when it is a line edit or a text editor (plain or
// rich); any other widget, or none, is left alone. Never throws.
void ApplyClipboardCommand(QWidget *target, TClipboardKind kind);

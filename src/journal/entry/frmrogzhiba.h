#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QPlainTextEdit;

// The list of reasons an entry, a posting run or a loaded file was refused: one line per
// reason, beside the entry window and on top of it. Each refusal replaces the lines and the
// caption, so the window never shows the reasons of an earlier attempt. Escape closes it.
class TfrmRogzHiba : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmRogzHiba(QWidget *owner);

    void SetLines(const QString &caption, const QStringList &lines);
    QStringList Lines() const;

    QPlainTextEdit *memRogzHiba;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The one error list while it is open; it frees itself when closed.
extern QPointer<TfrmRogzHiba> frmRogzHiba;

namespace RogzHiba {

// Shows the lines beside the owner, creating the window when none is open.
void Show(QWidget *owner, const QString &caption, const QStringList &lines);
// Shows the lines in a window the user closes before going on (refused text loads).
void ShowModal(QWidget *owner, const QString &caption, const QStringList &lines);
// Closes the open list, if any (a cancelled edit, a passing store).
void Close();

} // namespace RogzHiba

#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QLineEdit;
class QMimeData;
class TChEdit;
class TMDBGrid;

// A drag of a grid's current row: it starts once the left button, pressed on the grid, has
// moved the drag distance (a press alone still selects and a double click still edits), and
// only when `canStart` allows it. The drag carries the row's text.
class TRowDrag final : public QObject
{
public:
    TRowDrag(TMDBGrid *grid, std::function<bool()> canStart, std::function<QString()> text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMDBGrid *m_grid;
    std::function<bool()> m_canStart;
    std::function<QString()> m_text;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

// A code field of the column dialogs: digits only, also when pasted.
TChEdit *NewCodeEdit(const QString &name, int maxLength, QWidget *parent);
// The same rule for a plain edit (the grid's search edit).
void AcceptDigitsOnly(QLineEdit &edit);

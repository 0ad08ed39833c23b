#pragma once

#include <QWidget>

// A link in a window's button row: its text underlined in the link colour (greyed while
// disabled), the pointing hand over it. A left click, or Enter or Space while it has the focus
// (Tab reaches it), activates it. It acts as a rich-text link label without the text document
// such a label lays out, which costs more than all the other captions of a window.
class TLinkLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TLinkLabel(const QString &text, QWidget *parent = nullptr);

    QString Text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    mutable QSize m_size;
    bool m_pressed = false;
};

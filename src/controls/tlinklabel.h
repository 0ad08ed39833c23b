#pragma once

#include <QLabel>

// A link in a window's button row: its plain text underlined in the link colour (greyed while
// disabled), the pointing hand over it. A left click, or Enter or Space while it has the focus
// (Tab reaches it), activates it: linkActivated(link). It acts as a rich-text link label
// without laying out a rich-text document, which costs more than all the other captions of a
// window.
class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    TLinkLabel(const QString &text, const QString &link, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_link;
    bool m_pressed = false;
};

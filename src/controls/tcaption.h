#pragma once

#include <QLabel>

// The caption before a window's fields: one line of plain text. A label works its sizes out by
// measuring its text three times (at its natural width, as narrow as wrapping allows, and its
// one-line height); a caption never wraps, so one measure gives all three, taken again only when
// its text or font changes. It is a label in all else: drawn, named to the accessibility tools
// and tied to its field alike.
class TCaption : public QLabel
{
    Q_OBJECT

public:
    explicit TCaption(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QString m_measuredText;
    mutable int m_measuredFlags = 0;
    mutable QSize m_textSize;
};

#pragma once

#include "backgroundpainter.h"

#include <QMdiArea>

// The main window's MDI area with its painted background (logo, version, open company).
class TMdiClient : public QMdiArea
{
    Q_OBJECT

public:
    explicit TMdiClient(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The client area of the main window: the window without its menu bar.
    QSize FrameClientSize() const;

    TBackgroundPainter m_painter;
};

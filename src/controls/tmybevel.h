#pragma once

#include <QColor>
#include <QWidget>

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// A bevel drawn in two colours of its own: the lowered style draws the top and left edges in
// LoveredColor and the bottom and right edges in HighLineColor, the raised style the other
// way round.
class TMyBevel : public QWidget
{
    Q_OBJECT

public:
    explicit TMyBevel(QWidget *parent = nullptr);

    QColor LoveredColor() const { return m_loveredColor; }
    void SetLoveredColor(const QColor &color);
    QColor HighLineColor() const { return m_highLineColor; }
    void SetHighLineColor(const QColor &color);
    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_loveredColor;
    QColor m_highLineColor;
    TBevelShape m_shape = TBevelShape::bsBox;
    TBevelStyle m_style = TBevelStyle::bsLowered;
};

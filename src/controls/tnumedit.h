#pragma once

#include "tfocusedit.h"

// A number field. The user types plain digits, a sign and the decimal comma; while the field
// is not focused it shows its value through the display Mask (",#0.00" for amounts). When it
// is left the value is rounded to the mask's decimals and kept within Min and Max (only when
// Max is not 0); F2 brings back the value it had when it was last left.
class TNumEdit : public TFocusEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    QString Mask() const { return m_mask; }
    // An empty mask becomes "#".
    void SetMask(const QString &mask);
    double Value() const { return m_value; }
    void SetValue(double value);
    double Min() const { return m_min; }
    void SetMin(double min);
    double Max() const { return m_max; }
    void SetMax(double max);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }
    // What the field shows while it is not focused: the value through the mask.
    QString MaskedText() const;
    // The font the masked value is drawn in: the field's own, or the largest smaller one (not
    // below 5 pt) that shows the figure whole, sign and all, in the field's room.
    QFont MaskedTextFont() const;

    std::function<void()> OnChange;
    std::function<void()> OnClick;

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(int key) override;
    bool KeyAllowed(QChar key) const override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void TextChanged(const QString &text);
    void Clamp();
    void RoundToMask();
    QColor MaskedTextColor() const;
    QRect MaskedTextRect() const;

    QString m_mask;
    double m_value = 0;
    double m_min = 0;
    double m_max = 0;
    double m_lastGood = 0;
    bool m_autoSelect = true;
};

#include "tnumedit.h"

#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/field.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace {

constexpr int DefaultWidth = 65;
// The gap QLineEdit leaves between its frame and its text.
constexpr int TextMargin = 2;
// At 5 pt an amount field holds about 23 characters, more than any amount has.
constexpr qreal SmallestPointSize = 5;
constexpr qreal PointSizeStep = 0.5;
constexpr char16_t DecimalSeparator = u',';
constexpr char16_t ThousandSeparator = u' ';
constexpr char16_t EditingKeys[] = {3, 8, 22, 24};  // Ctrl+C, Backspace, Ctrl+V, Ctrl+X

bool IsNumberCharacter(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-';
}

// Signs, digits and the first decimal comma.
QString FilterNumberText(const QString &text)
{
    QString filtered;
    bool hasSeparator = false;
    for (const QChar c : text) {
        if (c == DecimalSeparator && !hasSeparator) {
            hasSeparator = true;
            filtered.append(c);
        } else if (c.unicode() < 128 && IsNumberCharacter(c)) {
            filtered.append(c);
        }
    }
    return filtered;
}

bool ToNumber(QString text, double &value)
{
    bool ok = false;
    const double number = text.replace(DecimalSeparator, u'.').toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

// The value as the field is typed: decimal comma, no exponent.
QString PlainText(double value)
{
    const QString general = FloatToStr(value);
    if (!general.contains(u'E'))
        return general;
    QString fixed = QString::number(value, 'f', 15);
    while (fixed.endsWith(u'0'))
        fixed.chop(1);
    if (fixed.endsWith(u'.'))
        fixed.chop(1);
    return fixed.replace(u'.', DecimalSeparator);
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : TFocusEdit(parent),
      m_mask(QStringLiteral(",#0.0"))
{
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::TextChanged);
    setText(QStringLiteral("0"));
    resize(DefaultWidth, sizeHint().height());
}

void TNumEdit::SetMask(const QString &mask)
{
    m_mask = mask.isEmpty() ? QStringLiteral("#") : mask;
    update();
}

void TNumEdit::SetValue(double value)
{
    m_value = value;
    setText(PlainText(value));
    Clamp();
    update();
}

void TNumEdit::SetMin(double min)
{
    m_min = min;
    Clamp();
}

void TNumEdit::SetMax(double max)
{
    m_max = max;
    Clamp();
}

QString TNumEdit::MaskedText() const
{
    return FormatFloat(m_mask, m_value);
}

// Every change of the text, typed or set: the text keeps only what a number may hold, and
// the value follows it.
void TNumEdit::TextChanged(const QString &text)
{
    const QString filtered = FilterNumberText(text);
    if (filtered != text) {
        setText(filtered);
        return;
    }
    double value = 0;
    m_value = ToNumber(filtered, value) ? value : 0;
    if (OnChange)
        OnChange();
}

// A Max of 0 means no limits at all.
void TNumEdit::Clamp()
{
    if (m_max == 0)
        return;
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    setText(FilterNumberText(MaskedText()));
}

// The value as the mask shows it: rounded to the mask's decimals. A shown text that is no
// number (a mask with words in it) leaves the value alone.
void TNumEdit::RoundToMask()
{
    const QString shown = MaskedText().remove(ThousandSeparator);
    double value = 0;
    if (shown == QLatin1String("+") || shown == QLatin1String("-"))
        m_value = 0;
    else if (ToNumber(shown, value))
        m_value = value;
}

void TNumEdit::DoEnter()
{
    ApplyFocusColors();
    if (OnEnter)
        OnEnter();
    if (m_autoSelect)
        selectAll();
    else
        deselect();
    update();
}

void TNumEdit::DoExit()
{
    RoundToMask();
    Clamp();
    setText(PlainText(m_value));
    update();
    m_lastGood = m_value;
    ApplyNormalColors();
    if (OnExit)
        OnExit();
}

void TNumEdit::KeyDown(int key)
{
    if (key == Qt::Key_F2) {
        SetValue(m_lastGood);
        TakeAsTyped();
    }
}

bool TNumEdit::KeyAllowed(QChar key) const
{
    if (key == DecimalSeparator)
        return m_mask.contains(u'.');
    if (key.unicode() < 128 && IsNumberCharacter(key))
        return true;
    for (const char16_t editing : EditingKeys) {
        if (key == QChar(editing))
            return true;
    }
    return false;
}

QFont TNumEdit::MaskedTextFont() const
{
    const QString text = MaskedText();
    const qreal room = MaskedTextRect().width();
    QFont fitted = font();
    qreal size = fitted.pointSizeF();
    while (size > SmallestPointSize && QFontMetricsF(fitted).horizontalAdvance(text) > room) {
        size = std::max(SmallestPointSize, size - PointSizeStep);
        fitted.setPointSizeF(size);
    }
    return fitted;
}

// Focused, the field is an ordinary edit; otherwise it shows the masked value, right-aligned,
// smaller when it would be cut: a cut figure could lose its sign.
void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(MaskedTextColor());
    painter.setFont(MaskedTextFont());
    painter.drawText(MaskedTextRect(), Qt::AlignRight | Qt::AlignVCenter, MaskedText());
}

QRect TNumEdit::MaskedTextRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(TextMargin, 0, -TextMargin, 0);
}

QColor TNumEdit::MaskedTextColor() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::Text);
    if (isReadOnly())
        return QApplication::palette().color(QPalette::Active, QPalette::Text);
    return palette().color(QPalette::Text);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

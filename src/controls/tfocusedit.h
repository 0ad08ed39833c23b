#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

// The common ground of the program's own edits: focus colours while the user works in the
// field, the form's key and focus handlers, and entering and leaving as the edit windows mean
// it: the form's focus model (TFormFocus) says when the field is left for another control of
// its form and when it is entered; the form losing the activation and getting it back (another
// window or MDI child, a pop-up) neither leaves the field nor enters it again.
class TFocusEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFocusEdit(QWidget *parent = nullptr);

    QColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(const QColor &color);
    QColor FocusFontColor() const { return m_focusFontColor; }
    void SetFocusFontColor(const QColor &color);

    // The form's handlers. OnKeyDown sees every key first and may set key to 0 to swallow it;
    // OnKeyPress sees the typed character (KeyChar) next and may set it to a null character
    // to drop it or change it into another one.
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    // The colours the field returns to when it is left.
    void SetNormalColors(const QColor &color, const QColor &fontColor);
    void ApplyFocusColors();
    void ApplyNormalColors();
    // A value the field put in for the user (F2's last good value) counts as typed: what follows
    // the field's typing (a list it positions) follows it too.
    void TakeAsTyped();

    // The field became its form's current control.
    virtual void DoEnter() = 0;
    // Another control of the same form became current.
    virtual void DoExit() = 0;
    // A key after the form's OnKeyDown.
    virtual void KeyDown(int key);
    // A typed character after the form's OnKeyPress: true to let the field take it.
    virtual bool KeyAllowed(QChar key) const;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void KeyPress(QKeyEvent *event, QChar typed);
    void SetColors(const QColor &color, const QColor &fontColor);

    QColor m_focusColor;
    QColor m_focusFontColor;
    QColor m_normalColor;
    QColor m_normalFontColor;
};

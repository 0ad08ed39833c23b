#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGReszlet;
class TKif;

// "Oszlop tulajdonságok": a graph column's caption, formula and colour. The formula is echoed
// below while it is typed and checked when its field is left (no cell references: a graph
// reads no table rows); a failure shows the context's error and puts the focus back. "..."
// picks the colour. Enter moves to the next control; "&Tárol" checks the formula and refuses
// text outside the tables' code page; Escape cancels.
class TfrmGReszlet : public QDialog
{
    Q_OBJECT

public:
    TfrmGReszlet(TKif &kif, QWidget *parent = nullptr);

    // Asks for a colour starting from the given one; an invalid colour when cancelled. By
    // default Qt's colour dialog.
    std::function<QColor(const QColor &initial)> AskColor;

    // The column's values; a new column starts empty and red.
    void SetReszlet(const TGReszlet &rec, bool isNew);
    // The typed values and the chosen colour into rec (its key stays).
    void GetReszlet(TGReszlet &rec) const;

    // Leaving the formula field: true when it is empty or passes the check.
    bool CheckFormula();
    void BitBtn1Click();
    void bbtnTarolClick();
    QColor Color() const { return m_color; }

    QLineEdit *edOszlopNev;
    QLineEdit *edKeplet;
    QPlainTextEdit *Memo1;
    QLabel *Shape1;
    QPushButton *BitBtn1;
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetColor(const QColor &color);

    TKif &m_kif;
    QColor m_color;
    bool m_checking = false;
    QList<QWidget *> m_tabOrder;
};

// The dialog while it is shown; nil otherwise.
extern QPointer<TfrmGReszlet> frmGReszlet;

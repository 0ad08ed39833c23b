#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGrafika;

// "Grafikon tulajdonságok": the name, header, axis captions, kind, type and grid of a graph.
// The kind rebuilds the type list ("Havi": bar, line, pie; "Éves": bar, pie) with its first
// item chosen. Enter moves to the next control; "&Tárol" refuses text outside the tables' code
// page; Escape cancels.
class TfrmGrafProp : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGrafProp(QWidget *parent = nullptr);

    // The graph's values, or the designed defaults for a new graph (empty edits, "Havi",
    // "Oszlopdiagram", no grid).
    void SetGrafika(const TGrafika &rec, bool isNew);
    // The typed values into rec (its key and adat stay).
    void GetGrafika(TGrafika &rec) const;

    // "Havi" (0) or "Éves" (1) clicked.
    void rgrGrafJellClick(int item);
    void bbtnTarolClick();

    QLineEdit *edListaNev;
    QLineEdit *edFejlec;
    QLineEdit *edXTengely;
    QLineEdit *edYTengely;
    std::array<QRadioButton *, 2> rgrGrafJell{};
    std::array<QRadioButton *, 3> rgrGrafTip{};
    QCheckBox *chbRacs;
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int KindItem() const;
    int TypeItem() const;
    void SetTypeItem(int item);

    QList<QWidget *> m_tabOrder;
};

// The dialog while it is shown; nil otherwise.
extern QPointer<TfrmGrafProp> frmGrafProp;

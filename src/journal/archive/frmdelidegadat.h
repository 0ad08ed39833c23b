#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// What to delete among the rows loaded from text files (drawer 6): the current row, the
// page's kind, or every kind. "Törlés" accepts, "Mégsem" and Escape cancel.
class TfrmDelIdegAdat : public QDialog
{
    Q_OBJECT

public:
    // The choices, in the order of the radio group.
    enum class TChoice { CurrentRow = 0, PageKind = 1, AllKinds = 2 };

    explicit TfrmDelIdegAdat(QWidget *parent = nullptr);

    TChoice Choice() const;
    void SetChoice(TChoice choice);

    QPushButton *bbtnTorol;
    QPushButton *KilepBtn;

private:
    QList<QRadioButton *> m_items;
};

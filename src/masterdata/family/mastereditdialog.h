#pragma once

#include "masterdata/family/masterrecord.h"

#include <QDialog>
#include <QList>

class QFormLayout;
class QLineEdit;
class QPushButton;
class TTable;

// The edit dialog every master-data member builds on. Its contract, also for the windows that
// reuse a member's dialog: the caller creates it, gives it its database object (constructor),
// the table whose current row is edited or to which a row is added (SetTable) and the mode
// (SetTag: 0 modify, 1 new), then runs it (exec).
//
// Two kinds: a dialog that stores reads the caller's row when shown and writes it before it
// closes (Store); the caller only refreshes. In the other kind the grid fills the controls and
// stores. Either way a refusal keeps the dialog open with what was typed.
//
// Enter in an input moves to the next one (from the last one to "Tárol"); Escape closes the
// dialog without storing.
class TMasterEditDialog : public QDialog
{
    Q_OBJECT

public:
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    TTable *Table() const { return m_table; }
    void SetTable(TTable *table) { m_table = table; }

    // The "Tárol" button: checks and stores; the dialog closes once stored.
    void bbtnTarolClick();

protected:
    TMasterEditDialog(const QString &name, const QString &caption, int helpContext, QWidget *parent);

    // Adds an input with its label to the panel, in tab order.
    void AddInput(const QString &label, QWidget *input);
    // Adds a text input of at most maxLength characters, named name, with its label.
    QLineEdit *AddTextInput(const QString &name, const QString &label, int maxLength);
    // Fills the controls when the dialog is shown: from the caller's row or empty.
    virtual void ShowRecord() = 0;
    // True when stored (or, without a table, when the input may be handed back).
    virtual bool Store() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;

private:
    QFormLayout *m_inputs;
    QList<QWidget *> m_tabOrder;
    TTable *m_table = nullptr;
    int m_tag = 0;
};

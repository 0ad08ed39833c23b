#pragma once

#include "masterdata/autocodes/akkrules.h"
#include "masterdata/family/fieldcheckwatcher.h"
#include "masterdata/family/mastereditdialog.h"

#include "masterdata/chart/columnpicklist.h"

#include <QPointer>

class QLineEdit;
class QTimer;
class TChEdit;
class TTypedFields;
class TZKDB;

// An automatic account code ("Automata kontírkód"): the code, its debit and credit columns
// picked from the year's column list (typed, with the arrow keys or dragged), name and note.
// Columns can be added, changed and deleted from the list through TfrmNFoTo. Callers (the
// code grid, the entry window) give it their N<yyyy>AKK table (SetTable) and the mode
// (SetTag), call OpenNapTable and, when it is true, exec; it stores the code itself.
//
// Entering the debit field shows only the debit columns in the list, entering the credit
// field only the credit columns; a column field is checked against the list as it was
// filtered for it, so each field takes only columns of its own side. Enter takes the list's
// column for a column field typed in (keys, F2, the arrows, a drop); a column the field still
// holds from the code opened for a change is checked as it stands.
class TfrmNAkk : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmNAkk(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmNAkk() override;

    // Opens the dialog's column list of the open year; false (and the dialog closed) when it
    // cannot be opened.
    bool OpenNapTable();

    AkkRules::TInput Input() const;
    void SetInput(const AkkRules::TInput &input);
    // The code the dialog works on, as it was read when shown.
    const TAkkAdat &Record() const { return m_record; }
    TColumnPickList &Columns() { return *m_columns; }
    TTable &ColumnList() { return m_columns->Table(); }
    // The column list's current column.
    const TFokSzamAdat &Column() const { return m_columns->Column(); }
    // A drop from `source` onto a column field: the list's current column.
    bool DropColumn(QWidget *field, QObject *source);
    // The refresh timer's tick: the caller's codes and the column list as other users left them.
    void RefreshTick();

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildColumnList();
    void ColumnChanged();
    void ColumnTyped(const QString &text);
    void ColumnKey(QLineEdit *field, int &key);
    void FilterFor(QWidget *entered);
    TFieldResult CheckField(int tag);
    QWidget *FieldOf(int tag) const;
    void Settled(QWidget *entered);
    bool DragAccepted(QWidget *field, QObject *source) const;

    TZKDB &m_db;
    TAkkAdat m_record;
    QString m_startCode;
    bool m_enterPressed = false;
    QLineEdit *edAkkID;
    TChEdit *chedAkkTartOszl;
    TChEdit *chedAkkKovOszl;
    QLineEdit *edAkkMegnev;
    QLineEdit *edAkkMegj;
    TColumnPickList *m_columns;
    TTypedFields *m_typed;
    QTimer *m_timer;
    TFieldCheckWatcher *m_checks;
};

extern QPointer<TfrmNAkk> frmNAkk;

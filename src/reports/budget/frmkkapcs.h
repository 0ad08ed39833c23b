#pragma once

#include "reports/budget/koltskapcsrules.h"

#include "masterdata/family/mastereditdialog.h"

#include <QPointer>

class QLineEdit;
class QTimer;
class TChEdit;
class TColumnPickList;
class TZKDB;

// The row dialog of a budget-linkage definition: the name and the four column lists, typed or
// assembled by dragging the bookable journal columns of the open year from the list beside
// them (whatever year the listing shows); the list also maintains the columns under right
// 324. The fields and "Tárol" are enabled while the year has columns. The definition grid
// fills it (SetInput), runs it and stores what it hands back (Input); "Tárol" only checks.
class TfrmKKapcs : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmKKapcs(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmKKapcs() override;

    // Opens the journal columns of the open year; false (and the dialog closed) when they
    // cannot be opened.
    bool OpenNapTable();

    KoltsKapcsRules::TInput Input() const;
    void SetInput(const KoltsKapcsRules::TInput &input);
    TColumnPickList &Columns() { return *m_columns; }
    // A drop from `source` onto a field: false when the field takes none or refused it.
    bool DropColumn(QLineEdit *field, QObject *source);
    // The refresh timer's tick: the columns as other users left them.
    void RefreshTick();

    QLineEdit *edMegnev;
    TChEdit *chedTerhNov;
    TChEdit *chedTerhCsokk;
    TChEdit *chedBefNov;
    TChEdit *chedBefCsokk;

protected:
    void ShowRecord() override;
    bool Store() override;
    bool event(QEvent *event) override;

private:
    void SetEditorsEnabled();

    TColumnPickList *m_columns;
    QTimer *m_timer;
};

// The dialog while it exists.
extern QPointer<TfrmKKapcs> frmKKapcs;

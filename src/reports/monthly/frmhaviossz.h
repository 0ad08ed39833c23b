#pragma once

#include "reports/monthly/haviosszrules.h"

#include "masterdata/family/fieldcheckwatcher.h"
#include "masterdata/family/mastereditdialog.h"

#include <QPointer>

class QLineEdit;
class QTimer;
class TChEdit;
class TColumnPickList;
class TZKDB;

// The row editor of the monthly summary's definitions: the row type, the name or text, the
// main column of a sum line and the increasing and decreasing column lists of a balance
// line, with the year's journal columns beside them to type, drag or maintain (right 324).
// The definition grid fills it (SetInput), runs it and stores what it hands back (Input);
// "Tárol" only checks. A type enables the fields it uses; the others are emptied.
class TfrmHaviOssz : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmHaviOssz(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmHaviOssz() override;

    // Opens the journal columns of the open year; false (and the editor closed) when they
    // cannot be opened.
    bool OpenNapTable();

    HaviOsszRules::TInput Input() const;
    void SetInput(const HaviOsszRules::TInput &input);
    TColumnPickList &Columns() { return *m_columns; }
    // A drop from `source` onto a field: false when the field takes none or refused it.
    bool DropColumn(QLineEdit *field, QObject *source);
    // The refresh timer's tick: the columns as other users left them.
    void RefreshTick();

    TChEdit *chedSorTip;
    QLineEdit *edMegnev;
    TChEdit *chedFoOszl;
    TChEdit *chedNovSorok;
    TChEdit *chedCsokkSorok;

protected:
    void ShowRecord() override;
    bool Store() override;
    bool event(QEvent *event) override;

private:
    void ApplyType();
    TFieldResult CheckField(int tag);
    void Settled(QWidget *entered);

    TZKDB &m_db;
    TColumnPickList *m_columns;
    QTimer *m_timer;
    TFieldCheckWatcher *m_checks;
};

// The editor while it exists.
extern QPointer<TfrmHaviOssz> frmHaviOssz;

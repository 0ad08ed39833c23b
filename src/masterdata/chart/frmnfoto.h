#pragma once

#include "masterdata/family/fieldcheckwatcher.h"
#include "masterdata/family/mastereditdialog.h"
#include "masterdata/chart/naprules.h"

#include "database/records/afaadat.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/table.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class TChEdit;
class TMDBGrid;
class TNumEdit;
class TTypedFields;
class TZKDB;

// A journal column ("Könyvelési oszlop paraméterezése"): code, names, side, bookable, VAT
// content and VAT main column, VAT column and its rate picked from the year's VAT list, where
// rates can also be added, changed and deleted. Callers (the column grid, the automatic-code
// dialog, the entry window, the report definitions) give it their N<yyyy>NAP table (SetTable)
// and the mode (SetTag), call OpenTables and, when it is true, exec; it stores the column
// itself. A used column keeps its code, side and bookable flag.
class TfrmNFoTo : public TMasterEditDialog
{
    Q_OBJECT

public:
    // The Tags of the controls: the field checks run by them.
    enum TTag {
        DebitTag = 1, CreditTag = 2, CodeTag = 3, NameTag = 4, BookableTag = 5, VatContentTag = 6,
        VatMainTag = 7, VatColumnTag = 8, VatPercentTag = 9, StoreTag = 10
    };

    explicit TfrmNFoTo(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmNFoTo() override;

    // Opens the VAT list of the open year and the dialog's own column table; false (and the
    // dialog closed) when either cannot be opened.
    bool OpenTables();

    NapRules::TInput Input() const;
    void SetInput(const NapRules::TInput &input);
    // The row the dialog works on, as it was read when shown.
    const TFokSzamAdat &Record() const { return m_record; }
    TTable &VatList() { return m_vatList; }
    QMenu *VatPopup() const { return m_vatPopup; }

    // The VAT list's popup items, enabled by right 323 (the VAT-rate menu's), an open year,
    // rows and, for deleting, an unused rate.
    void UpdateVatPopup();
    void VatEditClicked(int tag);
    void VatDeleteClicked();
    // A drop from `source` onto the VAT percent: the rate of the VAT list's current row.
    bool DropRate(QObject *source);
    // The refresh timer's tick: the caller's columns and the VAT list as other users left them.
    void RefreshTick();

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildVatList();
    void ShowVatState();
    void VatContentClicked();
    void VatColumnClicked();
    void SideClicked(QCheckBox *clicked);
    void VatRateChanged();
    void PercentTyped();
    void PercentKey(int &key);
    void PositionVatList();
    TFieldResult CheckField(int tag);
    QWidget *FieldOf(int tag) const;
    void Settled(QWidget *entered);
    bool HasVatRates() const;
    NapRules::TVatMainCheck CheckVatMainColumn();

    TZKDB &m_db;
    TFokSzamAdat m_record;
    TTable m_ownColumns;
    TTable m_vatList;
    TDataSource m_vatSource{&m_vatList};
    TAfaAdat m_vatRate;
    int m_vatKey = 0;
    QString m_startCode;
    TChEdit *chedOszlop;
    QLineEdit *edMegnevHu;
    QLineEdit *edMegnevId;
    QCheckBox *chbTartozik;
    QCheckBox *chbKovetel;
    QCheckBox *chbKonyvelheto;
    QCheckBox *chbAfaTartalma;
    TChEdit *chedAfaFooszlop;
    QCheckBox *chbAFAOszlope;
    TNumEdit *nedAfaSzaz;
    TMDBGrid *MDBGrid2;
    QLabel *panelSzoveg;
    QMenu *m_vatPopup;
    QAction *m_vatDelete;
    QAction *m_vatModify;
    QAction *m_vatNew;
    QTimer *m_timer;
    TFieldCheckWatcher *m_checks;
    TTypedFields *m_typed;
};

extern QPointer<TfrmNFoTo> frmNFoTo;

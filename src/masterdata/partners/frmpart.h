#pragma once

#include "masterdata/family/mastereditdialog.h"
#include "masterdata/partners/partnerrules.h"

#include <QPointer>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class TDorvinDB;
class TTypedFields;

// The partner dialog ("Partner adatok"). Given the caller's partner table it reads the current
// row when shown (a new partner starts empty, in "Magyarország") and stores the partner
// itself. Leaving a typed site address field fills the blank mailing field of the same kind;
// a partner opened for a change and walked keeps the mailing address it was stored with.
class TfrmPart : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmPart(TDorvinDB &db, QWidget *parent = nullptr);

    PartnerRules::TInput Input() const;
    void SetInput(const PartnerRules::TInput &input);
    // The partner the dialog works on: as read when shown, after a new one is stored as written.
    const TPartner &Record() const { return m_record; }

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SiteLeft(int kind);

    TDorvinDB &m_db;
    TPartner m_record;
    QLineEdit *edPartNev;
    // Country, town, post code, street.
    std::array<QLineEdit *, 4> m_site{};
    std::array<QLineEdit *, 4> m_mailing{};
    QLineEdit *edBankszam;
    QLineEdit *edAdoszam;
    QPlainTextEdit *memMegj;
    QLineEdit *edEUAdoszam;
    TTypedFields *m_typed;
};

extern QPointer<TfrmPart> frmPart;

#pragma once

#include "masterdata/interestrates/keskamatrules.h"
#include "masterdata/family/mastereditdialog.h"

#include "platform/tableengine/table.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class TDorvinDB;
class TNumEdit;

// A late-payment interest rate ("Késedelmi kamat"). The grid fills it and stores (OnStore);
// the dialog checks the start date when it is left, against its own kkamat table.
class TfrmKesKamat : public TMasterEditDialog
{
    Q_OBJECT

public:
    explicit TfrmKesKamat(TDorvinDB &db, QWidget *parent = nullptr);
    ~TfrmKesKamat() override;

    // The grid's store: true when stored, and the dialog closes.
    std::function<bool()> OnStore;

    KesKamatRules::TInput Input() const;
    // The texts shown; in modify mode the date text is remembered: leaving it unchanged does
    // not warn.
    void SetInput(const KesKamatRules::TInput &input);
    // Leaving the date: a date that is no date (54) or one taken by another rate (22) gives
    // its message and the focus back.
    void DateLeft();

protected:
    void ShowRecord() override;
    bool Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDorvinDB &m_db;
    TTable m_table;
    QString m_shownDate;
    QLineEdit *medErvKezd;
    TNumEdit *nedKesKamat;
};

extern QPointer<TfrmKesKamat> frmKesKamat;

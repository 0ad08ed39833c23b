#pragma once

#include "yearenddialog.h"

#include "database/records/zaradat.h"

class QLabel;
class TNumEdit;

// "Számviteli zárás": the closing parameters of the open year (corporate tax, VAT, financial
// result), the totals derived from the turnovers, the balances carried over, and the posting
// and undoing of the closing rows. Leaving a field stores it; the fields that change amounts
// recompute and write them (YearEndRules::OnLeave). "Zárás" computes every amount again from
// the turnovers as they stand before it posts.
class TfrmZaras : public TYearEndDialog
{
    Q_OBJECT

public:
    TfrmZaras(TZKDB &db, int year, QWidget *parent = nullptr);
    ~TfrmZaras() override;

    // Opens the open year's NAP, ZAR and ZAS and shows the stored parameters; false when a
    // table cannot be opened.
    bool OpenTables();
    const TZarAdat &Params() const { return m_params; }
    // The amount panel of the name ("pnlZ05", "pnlAfaPoz", ...): its text.
    QString Shown(const QString &panel) const;

public slots:
    void CloseClicked();
    void UndoCloseClicked();

protected:
    double BalanceOf(const QString &debit, const QString &credit) override;
    void ParameterLeft(int tag) override;

private:
    QWidget *BuildTaxGroup();
    QWidget *BuildVatGroup();
    QWidget *BuildResultGroup();
    QLabel *AddPanel(const QString &name);
    TNumEdit *AddAmountEdit(int tag);
    void ShowParams();
    void ShowAmounts();
    void Recompute(int tag);
    bool WriteParams();

    TTable m_nap;
    TTable m_zar;
    TZarAdat m_params;
    QMap<QString, QLabel *> m_panels;
};

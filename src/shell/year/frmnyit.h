#pragma once

#include "yearenddialog.h"

// "Számviteli nyitás": the balances carried over from the previous year's closing, recomputed
// from that year's turnovers (its period-13 rows included), and the posting and undoing of the
// open year's opening rows. The balances are written into the previous year's list only when
// the window is shown, after the menu has checked that the previous year is closed.
class TfrmNyit : public TYearEndDialog
{
    Q_OBJECT

public:
    TfrmNyit(TZKDB &db, int year, QWidget *parent = nullptr);
    ~TfrmNyit() override;

    // Opens the previous year's NAP and ZAS and the open year's NAP, writing nothing; false
    // when a table cannot be opened.
    bool OpenTables();
    bool IsPreviousYearClosed() const;
    // Every balance row from the previous year's turnovers, written and shown.
    void RecomputeBalances();

public slots:
    void OpenClicked();
    void UndoOpenClicked();

protected:
    double BalanceOf(const QString &debit, const QString &credit) override;
    void showEvent(QShowEvent *event) override;

private:
    TTable m_prevNap;
    TTable m_nap;
    bool m_recomputed = false;
};

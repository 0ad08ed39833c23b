#pragma once

#include "database/books/accountprefixindex.h"
#include "database/records/fokszamadat.h"

#include <QHash>
#include <QString>
#include <vector>

// The accounts of a year's chart with their turnovers over a period of days, rebuilt from the
// posted journal rows when a user-defined table is evaluated for a date range. An account is
// found by its code through a hash, so a journal row costs two look-ups whatever the size of
// the chart, and the accounts of a prefix through the codes in order; the sums are the ones a
// scan of every account would give.
class TPeriodAccounts
{
public:
    // Appends an account of the chart, its turnovers as given (the builder passes zeros).
    void Add(const TFokSzamAdat &account);
    // Adds amount to the month's turnover of the account with exactly this code; a code the
    // chart lacks adds to nothing. The month must lie in 0..14.
    void AddTurnover(const QString &code, int month, double amount);
    // The turnovers of months lo..hi (lo <= hi) of every account whose code begins with prefix;
    // 0 when a month lies outside 0..14. A prefix longer than a code matches nothing.
    double Sum(const QString &prefix, int lo, int hi) const;

    const std::vector<TFokSzamAdat> &Accounts() const { return m_accounts; }

private:
    std::vector<TFokSzamAdat> m_accounts;
    QHash<QString, size_t> m_byCode;
    TAccountPrefixIndex m_byPrefix;
};

/*
 * Keeps the accounts in chart order in a vector, indexed by exact code in a hash and by prefix.
 * Both indexes store vector positions, so accounts are only ever appended.
 */
#include "database/books/periodaccounts.h"

namespace {

bool IsMonth(int month)
{
    return month >= 0 && month < TFokSzamAdat::MonthCount;
}

} // namespace

void TPeriodAccounts::Add(const TFokSzamAdat &account)
{
    // The chart's key is unique; should a code come twice, the first keeps the turnovers.
    if (!m_byCode.contains(account.N04))
        m_byCode.insert(account.N04, m_accounts.size());
    // Every account enters the prefix index, a duplicate code included, so Sum also counts a
    // duplicate's own turnovers as passed to Add.
    m_byPrefix.Add(account.N04, m_accounts.size());
    m_accounts.push_back(account);
}

void TPeriodAccounts::AddTurnover(const QString &code, int month, double amount)
{
    const auto found = m_byCode.constFind(code);
    if (found != m_byCode.cend())
        m_accounts[*found].GY[size_t(month)] += amount;
}

double TPeriodAccounts::Sum(const QString &prefix, int lo, int hi) const
{
    if (!IsMonth(lo) || !IsMonth(hi))
        return 0;
    double sum = 0;
    for (const TAccountPrefixIndex::TEntry &entry : m_byPrefix.Matching(prefix)) {
        const TFokSzamAdat &account = m_accounts[entry.Position];
        // When lo is greater than hi, no month runs and the account adds 0.
        for (int month = lo; month <= hi; ++month)
            sum += account.GY[size_t(month)];
    }
    return sum;
}

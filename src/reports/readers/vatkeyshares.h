#pragma once

#include "database/records/folyoadat.h"

#include <map>

// A receipt or payment booked without a VAT column: a settlement row that names no VAT key.
inline bool IsUnkeyedSettlement(const TFolyoAdat &row)
{
    return row.F03 == QLatin1String("Z") && row.AFAKEY == 0;
}

// What an unkeyed settlement pays of each VAT key of its document: naming none, it pays every
// key in proportion to the gross of the key's invoice rows, whatever order they were posted
// in. Shares stay unrounded; only what a listing shows is rounded. Key is what the listing
// groups VAT by: the key alone, or the percent with the key.
template <typename Key>
class TVatKeyShares
{
public:
    void AddInvoice(const Key &key, double gross)
    {
        m_gross[key] += gross;
        m_total += gross;
    }

    // Invoices that net to nothing give no proportion: a settlement of such a document pays
    // no key.
    bool Splits() const { return m_total != 0; }

    // The part of the settled amount that pays the invoices of key.
    double ShareOf(const Key &key, double amount) const
    {
        const auto gross = m_gross.find(key);
        return gross == m_gross.end() ? 0 : Share(gross->second, amount);
    }

    // Every key of the document with the part of the settled amount that pays it.
    std::map<Key, double> Split(double amount) const
    {
        std::map<Key, double> shares;
        for (const auto &[key, gross] : m_gross)
            shares[key] = Share(gross, amount);
        return shares;
    }

private:
    // The settled part of the whole is formed first, so settling the whole gross leaves each
    // key exactly nothing.
    double Share(double gross, double amount) const { return Splits() ? gross * (amount / m_total) : 0; }

    std::map<Key, double> m_gross;
    double m_total = 0;
};

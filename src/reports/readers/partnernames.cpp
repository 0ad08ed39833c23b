/*
 * Find caches every code it is asked for, found or not, so each code reaches the partner table at
 * most once per object.
 */
#include "reports/readers/partnernames.h"

#include "database/company/dorvindb.h"
#include "platform/tableengine/table.h"

TPartnerNames::TPartnerNames(TDorvinDB &db, TTable &partners) : m_db(db), m_partners(partners)
{
}

bool TPartnerNames::Find(int code, QString &name)
{
    auto entry = m_names.constFind(code);
    if (entry == m_names.constEnd()) {
        TEntry found;
        // Code 0 is stored as not found without any lookup.
        if (code != 0 && m_db.FindPartner(m_partners, code)) {
            found.Found = true;
            found.Name = m_partners.FieldByName(QStringLiteral("Partner_Nev"))->AsString();
        }
        entry = m_names.insert(code, found);
    }
    name = entry->Name;
    return entry->Found;
}

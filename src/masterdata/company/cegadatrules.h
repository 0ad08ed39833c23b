#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/cegadat.h"
#include "database/records/dolgozoadat.h"

class TDorvinDB;
class TZKDB;

// The company's own data (the one row of nceg) and its contact persons (nman): what their
// window and dialogs check and store.
namespace CegadatRules {

inline constexpr TMessageRef NameRequired{77, TMessageIcon::Warning};     // "A partnernév kitöltése kötelező!"
inline constexpr TMessageRef DeleteFailed{138, TMessageIcon::Warning};    // "Sikertelen törlés!"

// The texts of the company dialog; the memo as its plain text.
struct TCompanyInput
{
    QString Name;
    QString SiteCountry, SiteTown, SitePostCode, SiteStreet;
    QString MailCountry, MailTown, MailPostCode, MailStreet;
    QString BankAccount;
    QString TaxNumber;
    QString StatisticalCode;
    QString RegisterNumber;
    QString RegistrationNumber;
    QString Memo;
};

TCompanyInput InputOf(const TCegadat &company);
// An empty name (message 77; blanks count as filled) or a character that cannot be stored is
// refused.
bool CheckInput(const TCompanyInput &input);
// Stores the company row: read again first, and when it differs from the snapshot (the row
// as the dialog showed it) message 121 asks. True when stored; the database object then
// holds the new data.
bool Store(TDorvinDB &db, TTable &table, const TCegadat &snapshot, const TCompanyInput &input);
// Reads the company row into the copies the two database objects and the year's parameters
// hold, so that all of them carry the data last stored.
void SpreadCompanyData(TDorvinDB &db, TZKDB &zkdb, TTable &table);

// The texts of the contact dialog.
struct TContactInput
{
    QString Name;
    QString Phone;
    QString Email;
    QString Memo;
};

TContactInput InputOf(const TDolgozoAdat &contact);
bool CheckInput(const TContactInput &input);
// On nman's primary key (name, number).
TRecordRules<TDolgozoAdat> ContactRules(TDorvinDB &db);
bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TDolgozoAdat &snapshot, const TContactInput &input);

} // namespace CegadatRules

#pragma once

#include "masterdata/family/masterrecord.h"
#include "masterdata/family/pdflist.h"

#include "database/records/partner.h"

class TDorvinDB;

// The partners (partner, with the EU tax numbers of partnereu): what the grid and the dialog
// store, delete, list and write to the partner XML file.
namespace PartnerRules {

inline constexpr TMessageRef NameRequired{77, TMessageIcon::Warning};     // "A partnernév kitöltése kötelező!"
inline constexpr TMessageRef UsedNoDelete{1, TMessageIcon::Warning};      // "...már volt használva!"
inline constexpr TMessageRef DeleteFailed{138, TMessageIcon::Warning};    // "Sikertelen törlés!"
inline constexpr quint16 ModifyUsed = 141;  // "A sor már volt használva! Kívánja mégis módosítani?"
// The grid's order.
inline const QString NameIndex = QStringLiteral("NevIndex");

// The texts of the dialog; the memo as its plain text.
struct TInput
{
    QString Name;
    QString SiteCountry, SiteTown, SitePostCode, SiteStreet;
    QString MailCountry, MailTown, MailPostCode, MailStreet;
    QString BankAccount;
    QString TaxNumber;
    QString Memo;
};

TInput InputOf(const TPartner &partner);
// The text a mailing field takes when its site field is left: the site's text when the
// mailing field is blank, else its own.
QString MailingAfterSite(const QString &site, const QString &mailing);

// On the primary key (Partner_Kod).
TRecordRules<TPartner> Rules(TDorvinDB &db);

// An empty name (message 77; blanks count as filled) or a character that cannot be stored is
// refused.
bool CheckInput(const TInput &input);
// The texts into the record, cut to their widths; the fields without a control stay as the
// record holds them (a new partner: empty or 0).
void Apply(const TInput &input, TPartner &row);
// Checks and stores on the caller's table, whatever its index; true when stored. snapshot:
// the row as the dialog showed it.
bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TPartner &snapshot, const TInput &input);

// Deletes the partner and its EU tax number in one transaction: a failure of either keeps
// both. A used partner (read again) is kept with message 1; a failure gives message 138.
TDeleteResult Delete(TDorvinDB &db, TTable &partners, TTable &euNumbers, const TPartner &row);

// "partnerek.pdf": two lines per partner, then a gap.
TPdfListDef List();
QStringList ListRow(TDorvinDB &db, TTable &table);

// The partner XML file: every partner in code order with its EU tax number, through tables
// of its own. Empty when written; otherwise the message for the user (an existing file then
// stays as it was).
QString WriteXmlFile(TDorvinDB &db, const QString &fileName);

} // namespace PartnerRules

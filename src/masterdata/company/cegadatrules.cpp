/*
 * Checks and stores the company's single data row and its contact persons. For the company, the
 * row is read again and compared field by field with what the dialog showed; the user is asked
 * before a changed row is overwritten, and the texts are cut to their widths before writing.
 * SpreadCompanyData then copies the stored row into both database objects and the parameters.
 * Contacts go through the shared StoreRow, with rules keyed on name and number. Both paths first
 * reject an empty name or characters that cannot be stored.
 */
#include "masterdata/company/cegadatrules.h"

#include "masterdata/family/addressfields.h"

#include "database/context/textsstorable.h"
#include "database/company/dorvindb.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"

namespace CegadatRules {

namespace {

using namespace AddressFields;

// The register, statistical and registration numbers.
constexpr int CodeWidth = 20;
// Width of a contact's phone and e-mail.
constexpr int ContactWidth = 50;

// Every text the dialog edits takes part, so a change by another user to any of them leads to the
// question in Store.
bool SameCompany(const TCegadat &a, const TCegadat &b)
{
    return a.Ceg_Nev == b.Ceg_Nev && a.Ceg_Telephelyorszag == b.Ceg_Telephelyorszag
           && a.Ceg_Telephelyvaros == b.Ceg_Telephelyvaros && a.Ceg_Telephelyirsz == b.Ceg_Telephelyirsz
           && a.Ceg_Telephelyutca == b.Ceg_Telephelyutca && a.Ceg_Levelorszag == b.Ceg_Levelorszag
           && a.Ceg_Levelvaros == b.Ceg_Levelvaros && a.Ceg_Levelirsz == b.Ceg_Levelirsz
           && a.Ceg_Levelutca == b.Ceg_Levelutca && a.Ceg_Bankszam == b.Ceg_Bankszam
           && a.Ceg_Adoszam == b.Ceg_Adoszam && a.Ceg_Cegjegyzekszam == b.Ceg_Cegjegyzekszam
           && a.Ceg_StatisztikaiJel == b.Ceg_StatisztikaiJel && a.Ceg_TBTorzsszam == b.Ceg_TBTorzsszam
           && a.Ceg_Megjegyzes == b.Ceg_Megjegyzes;
}

void Apply(const TCompanyInput &input, TCegadat &row)
{
    // Each text is cut to its column width; the name and address widths come from AddressFields.
    row.Ceg_Nev = input.Name.left(NameWidth);
    row.Ceg_Telephelyorszag = input.SiteCountry.left(CountryWidth);
    row.Ceg_Telephelyvaros = input.SiteTown.left(TownWidth);
    row.Ceg_Telephelyirsz = input.SitePostCode.left(PostCodeWidth);
    row.Ceg_Telephelyutca = input.SiteStreet.left(StreetWidth);
    row.Ceg_Levelorszag = input.MailCountry.left(CountryWidth);
    row.Ceg_Levelvaros = input.MailTown.left(TownWidth);
    row.Ceg_Levelirsz = input.MailPostCode.left(PostCodeWidth);
    row.Ceg_Levelutca = input.MailStreet.left(StreetWidth);
    row.Ceg_Bankszam = input.BankAccount.left(BankWidth);
    row.Ceg_Adoszam = input.TaxNumber.left(TaxNumberWidth);
    row.Ceg_StatisztikaiJel = input.StatisticalCode.left(CodeWidth);
    row.Ceg_Cegjegyzekszam = input.RegisterNumber.left(CodeWidth);
    row.Ceg_TBTorzsszam = input.RegistrationNumber.left(CodeWidth);
    // MemoLinesOf splits the memo's plain text into stored lines; InputOf joins them again with
    // newlines.
    row.Ceg_Megjegyzes = MemoLinesOf(input.Memo);
}

} // namespace

TCompanyInput InputOf(const TCegadat &company)
{
    // This is aggregate initialisation, so the order must follow TCompanyInput's fields: two
    // swapped QStrings here would still compile but fill the wrong fields.
    return {company.Ceg_Nev,
            company.Ceg_Telephelyorszag, company.Ceg_Telephelyvaros,
            company.Ceg_Telephelyirsz, company.Ceg_Telephelyutca,
            company.Ceg_Levelorszag, company.Ceg_Levelvaros,
            company.Ceg_Levelirsz, company.Ceg_Levelutca,
            company.Ceg_Bankszam, company.Ceg_Adoszam, company.Ceg_StatisztikaiJel,
            company.Ceg_Cegjegyzekszam, company.Ceg_TBTorzsszam,
            company.Ceg_Megjegyzes.join(QLatin1Char('\n'))};
}

bool CheckInput(const TCompanyInput &input)
{
    if (input.Name.isEmpty()) {
        ShowMessage(NameRequired);
        return false;
    }
    // The memo is checked as one text, before it is split into lines.
    return TextsStorable({input.Name, input.SiteCountry, input.SiteTown, input.SitePostCode, input.SiteStreet,
                          input.MailCountry, input.MailTown, input.MailPostCode, input.MailStreet,
                          input.BankAccount, input.TaxNumber, input.StatisticalCode, input.RegisterNumber,
                          input.RegistrationNumber, input.Memo});
}

// The one row is the row: no key to find it by, a renamed company is still the same row.
bool Store(TDorvinDB &db, TTable &table, const TCegadat &snapshot, const TCompanyInput &input)
{
    if (!CheckInput(input))
        return false;
    TCegadat row;
    // A failed refresh or move is only logged, and the row is then read from wherever the table
    // stands.
    try {
        table.Refresh();
        table.First();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "company data not read again:" << error.what();
    }
    db.ReadCegadat(table, row);
    // When the row read differs from the snapshot, answering No leaves everything unchanged; an
    // unchanged row is written without asking.
    if (!SameCompany(snapshot, row) && !MessageService().AskYesNo(MasterMessages::ChangedMeanwhile))
        return false;
    // The input is laid over the freshly read row, so fields outside TCompanyInput keep their
    // stored values.
    Apply(input, row);
    const int result = db.WriteCegadat(table, row);
    MasterRecordDetail::ReportWrite(result, MasterMessages::Exists);
    // Only a write result of 0 counts as stored; ReportWrite has already shown any message.
    return result == 0;
}

void SpreadCompanyData(TDorvinDB &db, TZKDB &zkdb, TTable &table)
{
    try {
        // A failed refresh is logged, and the copies are read from the table as it stands.
        table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "company data not read again:" << error.what();
    }
    db.ReadCegadat(table, db.Cegadat);
    zkdb.ReadCegadat(table, zkdb.Cegadat);
    // Param takes the TZKDB copy read just above, so this line must stay after that read.
    Param->Cegadat = zkdb.Cegadat;
}

TContactInput InputOf(const TDolgozoAdat &contact)
{
    // Memo lines are joined with newlines for the dialog's plain text, as for the company.
    return {contact.NEV, contact.TELEFON, contact.EMAIL, contact.Megjegyzes.join(QLatin1Char('\n'))};
}

bool CheckInput(const TContactInput &input)
{
    if (input.Name.isEmpty()) {
        ShowMessage(NameRequired);
        return false;
    }
    return TextsStorable({input.Name, input.Phone, input.Email, input.Memo});
}

TRecordRules<TDolgozoAdat> ContactRules(TDorvinDB &db)
{
    TRecordRules<TDolgozoAdat> rules;
    rules.Read = [&db](TTable &table, TDolgozoAdat &row) { db.ReadDolgozo(table, row); };
    rules.Write = [&db](TTable &table, const TDolgozoAdat &row, bool isNew) {
        return db.WriteDolgozo(table, row, isNew);
    };
    rules.Delete = [&db](TTable &table, const TDolgozoAdat &row) {
        // A contact is deleted by its number and name, the same two fields that Key uses.
        return db.DeleteDolgozo(table, row.SORSZAM, row.NEV);
    };
    rules.Key = [](const TDolgozoAdat &row) { return QVariantList{row.NEV, row.SORSZAM}; };
    // Same compares every field the contact dialog edits, together with the number, so any of them
    // changed by another user makes the row differ from the snapshot.
    rules.Same = [](const TDolgozoAdat &a, const TDolgozoAdat &b) {
        return a.NEV == b.NEV && a.SORSZAM == b.SORSZAM && a.TELEFON == b.TELEFON && a.EMAIL == b.EMAIL
               && a.Megjegyzes == b.Megjegyzes;
    };
    rules.DeleteFailedMessage = DeleteFailed;
    return rules;
}

bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TDolgozoAdat &snapshot, const TContactInput &input)
{
    if (!CheckInput(input))
        return false;
    return StoreRow<TDolgozoAdat>(table, ContactRules(db), mode, snapshot, [&input](TDolgozoAdat &row) {
        // The name is cut to the shared name width, the phone and e-mail to ContactWidth; the
        // empty message reference lets the write go ahead.
        row.NEV = input.Name.left(NameWidth);
        row.TELEFON = input.Phone.left(ContactWidth);
        row.EMAIL = input.Email.left(ContactWidth);
        row.Megjegyzes = MemoLinesOf(input.Memo);
        return TMessageRef{};
    });
}

} // namespace CegadatRules

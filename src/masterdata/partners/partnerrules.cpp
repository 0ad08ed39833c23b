/*
 * Stores, deletes, lists and exports partners on the TDorvinDB partner table and its EU tax-number
 * table. Store and Delete both switch the caller's table to its primary key through
 * TPrimaryKeyScope for their whole run, so lookups by Partner_Kod work whatever order the grid
 * shows. Delete runs DeleteInside in a transaction over both tables and refreshes them when the
 * partner is kept. WriteXmlFile opens tables of its own, so the grid's tables and current rows are
 * left alone.
 */
#include "masterdata/partners/partnerrules.h"

#include "masterdata/family/addressfields.h"

#include "database/context/textsstorable.h"
#include "database/company/dorvindb.h"
#include "output/lists/xmlwriter.h"

namespace PartnerRules {

namespace {

using namespace AddressFields;

// The table on its primary key for the length of a scope, then back on the index it had; the
// current row stays current.
class TPrimaryKeyScope
{
public:
    // Saves the current index name first so the destructor can put it back; an empty name selects
    // the primary key.
    TPrimaryKeyScope(TDorvinDB &db, TTable &table)
        : m_db(db), m_table(table), m_index(table.IndexName())
    {
        m_db.SetPartnerIndex(m_table, QString());
    }
    ~TPrimaryKeyScope() { m_db.SetPartnerIndex(m_table, m_index); }
    // Not copyable: a copy would restore the index a second time from its own saved name.
    TPrimaryKeyScope(const TPrimaryKeyScope &) = delete;
    TPrimaryKeyScope &operator=(const TPrimaryKeyScope &) = delete;

private:
    TDorvinDB &m_db;
    TTable &m_table;
    QString m_index;
};

// Compares the code and every text field, but not the Hasznalt flag.
bool SameTexts(const TPartner &a, const TPartner &b)
{
    return a.Partner_Kod == b.Partner_Kod && a.Partner_Nev == b.Partner_Nev
           && a.Partner_Telephelyorszag == b.Partner_Telephelyorszag
           && a.Partner_Telephelyvaros == b.Partner_Telephelyvaros
           && a.Partner_Telephelyirsz == b.Partner_Telephelyirsz
           && a.Partner_Telephelyutca == b.Partner_Telephelyutca
           && a.Partner_Levelorszag == b.Partner_Levelorszag && a.Partner_Levelvaros == b.Partner_Levelvaros
           && a.Partner_Levelirsz == b.Partner_Levelirsz && a.Partner_Levelutca == b.Partner_Levelutca
           && a.Partner_Bankszam == b.Partner_Bankszam && a.Partner_Adoszam == b.Partner_Adoszam
           && a.Partner_Megjegyzes == b.Partner_Megjegyzes;
}

// Inside the delete's transaction: the partner as it is now, its EU row first, then itself.
TDeleteResult DeleteInside(TDorvinDB &db, TTable &partners, TTable &euNumbers, int code)
{
    // The partner is found again by code and read fresh, so the used check sees the row as stored
    // now, not as the grid showed it.
    if (!db.FindPartner(partners, code))
        return TDeleteResult::Failed;
    TPartner current;
    db.ReadPartner(partners, current);
    if (current.Partner_Hasznalt)
        return TDeleteResult::Used;
    // A partner without an EU row is still deleted; only a found EU row that fails to delete stops
    // the delete.
    if (db.FindPartnerEu(euNumbers, code) && !db.DeletePartnerEu(euNumbers, code))
        return TDeleteResult::Failed;
    return db.DeletePartner(partners, code) ? TDeleteResult::Deleted : TDeleteResult::Failed;
}

// Catches a refresh failure and logs it instead of letting it escape, so Delete still reaches its
// message and return.
void RefreshQuietly(TTable &table)
{
    try {
        table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "refresh after a refused delete failed:" << table.TableName() << error.what();
    }
}

} // namespace

TInput InputOf(const TPartner &partner)
{
    // The memo lines become one text joined by newlines, e.g. {"a", "b"} gives "a\nb".
    return {partner.Partner_Nev,
            partner.Partner_Telephelyorszag, partner.Partner_Telephelyvaros,
            partner.Partner_Telephelyirsz, partner.Partner_Telephelyutca,
            partner.Partner_Levelorszag, partner.Partner_Levelvaros,
            partner.Partner_Levelirsz, partner.Partner_Levelutca,
            partner.Partner_Bankszam,
            partner.Partner_Adoszam,
            partner.Partner_Megjegyzes.join(QLatin1Char('\n'))};
}

QString MailingAfterSite(const QString &site, const QString &mailing)
{
    // A blank or all-space mailing text takes the site's text: site "Budapest", mailing "  " gives
    // "Budapest"; mailing "Győr" stays "Győr".
    return mailing.trimmed().isEmpty() ? site : mailing;
}

TRecordRules<TPartner> Rules(TDorvinDB &db)
{
    TRecordRules<TPartner> rules;
    rules.Read = [&db](TTable &table, TPartner &row) { db.ReadPartner(table, row); };
    rules.Write = [&db](TTable &table, const TPartner &row, bool isNew) { return db.WritePartner(table, row, isNew); };
    // Deletes by the row's Partner_Kod, not by the table's current position.
    rules.Delete = [&db](TTable &table, const TPartner &row) { return db.DeletePartner(table, row.Partner_Kod); };
    rules.Key = [](const TPartner &row) { return QVariantList{row.Partner_Kod}; };
    rules.Same = SameTexts;
    rules.Used = [](const TPartner &row) { return row.Partner_Hasznalt; };
    rules.UsedMessage = UsedNoDelete;
    rules.DeleteFailedMessage = DeleteFailed;
    return rules;
}

bool CheckInput(const TInput &input)
{
    // Only a truly empty name is refused; " " passes here.
    if (input.Name.isEmpty()) {
        ShowMessage(NameRequired);
        return false;
    }
    return TextsStorable({input.Name, input.SiteCountry, input.SiteTown, input.SitePostCode, input.SiteStreet,
                          input.MailCountry, input.MailTown, input.MailPostCode, input.MailStreet,
                          input.BankAccount, input.TaxNumber, input.Memo});
}

void Apply(const TInput &input, TPartner &row)
{
    // Each text is cut to its column width with left(), so a longer input is stored shortened
    // without a message.
    row.Partner_Nev = input.Name.left(NameWidth);
    row.Partner_Telephelyorszag = input.SiteCountry.left(CountryWidth);
    row.Partner_Telephelyvaros = input.SiteTown.left(TownWidth);
    row.Partner_Telephelyirsz = input.SitePostCode.left(PostCodeWidth);
    row.Partner_Telephelyutca = input.SiteStreet.left(StreetWidth);
    row.Partner_Levelorszag = input.MailCountry.left(CountryWidth);
    row.Partner_Levelvaros = input.MailTown.left(TownWidth);
    row.Partner_Levelirsz = input.MailPostCode.left(PostCodeWidth);
    row.Partner_Levelutca = input.MailStreet.left(StreetWidth);
    row.Partner_Bankszam = input.BankAccount.left(BankWidth);
    row.Partner_Adoszam = input.TaxNumber.left(TaxNumberWidth);
    row.Partner_Megjegyzes = MemoLinesOf(input.Memo);
}

bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TPartner &snapshot, const TInput &input)
{
    // Checked before the index switch, so a refused input leaves the table untouched.
    if (!CheckInput(input))
        return false;
    // Kept until return, so StoreRow works on the primary key and the grid's index comes back
    // afterwards.
    const TPrimaryKeyScope primary(db, table);
    return StoreRow<TPartner>(table, Rules(db), mode, snapshot, [&input](TPartner &row) {
        Apply(input, row);
        return TMessageRef{};
    });
}

TDeleteResult Delete(TDorvinDB &db, TTable &partners, TTable &euNumbers, const TPartner &row)
{
    const TPrimaryKeyScope primary(db, partners);
    // Starts as Failed so an exception before DeleteInside returns still reports a failure.
    TDeleteResult result = TDeleteResult::Failed;
    try {
        TTransaction transaction;
        transaction.Add(partners);
        transaction.Add(euNumbers);
        transaction.Start();
        result = DeleteInside(db, partners, euNumbers, row.Partner_Kod);
        // Commit only on Deleted; a used partner or a failed EU or partner delete leaves the
        // transaction uncommitted.
        if (result == TDeleteResult::Deleted)
            transaction.Commit();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "partner not deleted:" << row.Partner_Kod << error.what();
        result = TDeleteResult::Failed;
    }
    // On a kept partner both tables are refreshed so the grid shows the rows as stored.
    if (result != TDeleteResult::Deleted) {
        qCWarning(lcMasterData) << "partner kept:" << row.Partner_Kod << (result == TDeleteResult::Used ? "used" : "failed");
        RefreshQuietly(partners);
        RefreshQuietly(euNumbers);
    }
    // Deleted shows no message; Used and Failed each show their own.
    if (result == TDeleteResult::Used)
        ShowMessage(UsedNoDelete);
    else if (result == TDeleteResult::Failed)
        ShowMessage(DeleteFailed);
    return result;
}

TPdfListDef List()
{
    // The six header columns line up with the six widths, which sum to 100; the fourth and fifth
    // headers are empty.
    return {QStringLiteral("partnerek.pdf"),
            QStringLiteral("Partnerek"),
            QStringLiteral("partner.db"),
            {QStringLiteral("Partner id / Név"), QStringLiteral("Telephely cím / Levelezési cím"), QString(),
             QString(), QString(), QStringLiteral("Bankszámlaszám / Adószám")},
            {24, 14, 6, 18, 18, 20},
            {},
            2,
            5};
}

QStringList ListRow(TDorvinDB &db, TTable &table)
{
    TPartner row;
    db.ReadPartner(table, row);
    // Twelve values: the first six (code, site address, bank account) form the first line, the
    // next six (name, mailing address, tax number) the second, matching each header's "first /
    // second" pair.
    return {QString::number(row.Partner_Kod), row.Partner_Telephelyorszag, row.Partner_Telephelyirsz,
            row.Partner_Telephelyvaros, row.Partner_Telephelyutca, row.Partner_Bankszam,
            row.Partner_Nev, row.Partner_Levelorszag, row.Partner_Levelirsz,
            row.Partner_Levelvaros, row.Partner_Levelutca, row.Partner_Adoszam};
}

QString WriteXmlFile(TDorvinDB &db, const QString &fileName)
{
    TTable partners;
    TTable euNumbers;
    const QString failure = ::WriteXmlFile(fileName, [&](TXmlWriter &xml) {
        // A failure to open either table is thrown inside the writer callback so ::WriteXmlFile
        // turns it into the returned message.
        if (!db.OpenPartnerTable(partners) || !db.OpenPartnerEuTable(euNumbers))
            throw std::runtime_error("a partnertörzs nem nyitható meg");
        xml.SetSource(&partners);
        xml.Line(QStringLiteral("<partnerek>"));
        for (partners.First(); !partners.Eof(); partners.Next()) {
            TPartner partner;
            db.ReadPartner(partners, partner);
            TPartnerEu eu;
            // The EU row is looked up per partner by code; a partner without one is written with a
            // null EU pointer.
            const bool hasEu = db.FindPartnerEu(euNumbers, partner.Partner_Kod);
            if (hasEu)
                db.ReadPartnerEu(euNumbers, eu);
            WritePartnerElement(xml, partner, hasEu ? &eu : nullptr);
        }
        xml.Line(QStringLiteral("</partnerek>"));
    });
    // Both tables are closed after the write whether it succeeded or failed.
    db.ClosePartnerEuTable(euNumbers);
    db.ClosePartnerTable(partners);
    return failure;
}

} // namespace PartnerRules

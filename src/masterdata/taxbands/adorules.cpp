/*
 * Rules and storing for tax-band rows keyed by table number (SORSZAM) and KOD; the dialog's four
 * values plus the table number are written into the row read at store.
 */
#include "masterdata/taxbands/adorules.h"

#include "database/books/zkdb.h"

namespace AdoRules {

QString TableFilter(int tableNumber)
{
    // For example 2 gives "SORSZAM = 2".
    return QStringLiteral("SORSZAM = %1").arg(tableNumber);
}

TRecordRules<TAdoAdat> Rules(TZKDB &db)
{
    TRecordRules<TAdoAdat> rules;
    rules.Read = [&db](TTable &table, TAdoAdat &row) { db.ReadAdoRow(table, row); };
    rules.Write = [&db](TTable &table, const TAdoAdat &row, bool isNew) { return db.WriteAdoRow(table, row, isNew); };
    // Deletes by the row's SORSZAM and KOD pair.
    rules.Delete = [&db](TTable &table, const TAdoAdat &row) { return db.DeleteAdoRow(table, row.SORSZAM, row.KOD); };
    rules.Key = [](const TAdoAdat &row) { return QVariantList{row.SORSZAM, row.KOD}; };
    rules.Same = [](const TAdoAdat &a, const TAdoAdat &b) {
        return a.SORSZAM == b.SORSZAM && a.KOD == b.KOD && a.H02 == b.H02 && a.H04 == b.H04 && a.H06 == b.H06
               && a.H08 == b.H08;
    };
    // Keeps the shared delete-failure message number but shows it as information.
    rules.DeleteFailedMessage = {MasterMessages::DeleteFailed.Number, TMessageIcon::Information};
    return rules;
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, int tableNumber, const TAdoAdat &snapshot,
           const TInput &input)
{
    return StoreRow<TAdoAdat>(table, Rules(db), mode, snapshot, [&](TAdoAdat &row) {
        // The row is put into the table the grid shows, so a new band always lands in table 1 or 2
        // as chosen.
        row.SORSZAM = qint16(tableNumber);
        row.H02 = input.H02;
        row.H04 = input.H04;
        row.H06 = input.H06;
        row.H08 = input.H08;
        return TMessageRef{};
    });
}

} // namespace AdoRules

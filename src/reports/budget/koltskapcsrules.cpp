/*
 * Binds the budget-linkage definitions to the generic record rules used by the definition grid and
 * the row dialog. InputOf takes the dialog's five values from a row, Rules routes reads, writes
 * and deletes through TZKDB and compares rows on those values, CheckInput decides whether a store
 * may go ahead, and Store writes through StoreRow; CheckInput is meant to run before Store.
 */
#include "reports/budget/koltskapcsrules.h"

#include "database/books/zkdb.h"
#include "database/context/textsstorable.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "reports/frame/columnlistedit.h"

#include <algorithm>

namespace KoltsKapcsRules {

TInput InputOf(const TKoltsKapcsAdat &row)
{
    return {row.KK02, row.KK04, row.KK06, row.KK08, row.KK10};
}

TRecordRules<TKoltsKapcsAdat> Rules(TZKDB &db)
{
    TRecordRules<TKoltsKapcsAdat> rules;
    rules.Read = [&db](TTable &table, TKoltsKapcsAdat &row) { db.ReadKkaRow(table, row); };
    rules.Write = [&db](TTable &table, const TKoltsKapcsAdat &row, bool isNew) {
        // Any non-zero result of WriteKkaRow becomes -1.
        return db.WriteKkaRow(table, row, isNew) == 0 ? 0 : -1;
    };
    rules.Delete = [&db](TTable &table, const TKoltsKapcsAdat &row) { return db.DeleteKkaRow(table, row.KK00); };
    rules.Key = [](const TKoltsKapcsAdat &row) { return QVariantList{row.KK00}; };
    // The comparison goes through InputOf, so KK00, the key, never makes two rows differ.
    rules.Same = [](const TKoltsKapcsAdat &a, const TKoltsKapcsAdat &b) { return InputOf(a) == InputOf(b); };
    return rules;
}

TRefusal CheckInput(const TInput &input)
{
    if (input.Name.trimmed().isEmpty()) {
        MessageService().ShowMessage(NameMissing.Number, {QStringLiteral("Megnevezés")}, NameMissing.Icon);
        return TRefusal::Name;
    }
    const QStringList lists{input.ChargeUp, input.ChargeDown, input.PaymentUp, input.PaymentDown};
    // Refused only when all four lists are blank after trimming; one filled list is enough.
    if (std::all_of(lists.cbegin(), lists.cend(), [](const QString &list) { return list.trimmed().isEmpty(); })) {
        ShowMessage(ListsMissing);
        return TRefusal::FirstList;
    }
    if (ColumnListEdit::RefuseEmptyItems(lists))
        return TRefusal::FirstList;
    // The name is checked last for storable text; a refusal there sends the focus back to the
    // name.
    return TextsStorable({input.Name}) ? TRefusal::None : TRefusal::Name;
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, const TKoltsKapcsAdat &snapshot, const TInput &input)
{
    return StoreRow<TKoltsKapcsAdat>(table, Rules(db), mode, snapshot, [&input](TKoltsKapcsAdat &row) {
        // Longer texts are cut silently to the field widths, 30 for the name and 120 for each
        // list.
        row.KK02 = input.Name.left(NameWidth);
        row.KK04 = input.ChargeUp.left(ListWidth);
        row.KK06 = input.ChargeDown.left(ListWidth);
        row.KK08 = input.PaymentUp.left(ListWidth);
        row.KK10 = input.PaymentDown.left(ListWidth);
        return TMessageRef{};
    });
}

} // namespace KoltsKapcsRules

#include "reports/budget/koltskapcsrules.h"

#include "database/books/zkdb.h"
#include "database/context/textsstorable.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <algorithm>

namespace KoltsKapcsRules {

namespace {

void Refuse(const QString &text)
{
    qCWarning(lcReports) << "budget-linkage definition refused:" << text;
    MessageService().ShowText(text, TMessageIcon::Warning);
}

} // namespace

TInput InputOf(const TKoltsKapcsAdat &row)
{
    return {row.KK02, row.KK04, row.KK06, row.KK08, row.KK10};
}

TRecordRules<TKoltsKapcsAdat> Rules(TZKDB &db)
{
    TRecordRules<TKoltsKapcsAdat> rules;
    rules.Read = [&db](TTable &table, TKoltsKapcsAdat &row) { db.ReadKkaRow(table, row); };
    rules.Write = [&db](TTable &table, const TKoltsKapcsAdat &row, bool isNew) {
        return db.WriteKkaRow(table, row, isNew) == 0 ? 0 : -1;
    };
    rules.Delete = [&db](TTable &table, const TKoltsKapcsAdat &row) { return db.DeleteKkaRow(table, row.KK00); };
    rules.Key = [](const TKoltsKapcsAdat &row) { return QVariantList{row.KK00}; };
    rules.Same = [](const TKoltsKapcsAdat &a, const TKoltsKapcsAdat &b) { return InputOf(a) == InputOf(b); };
    return rules;
}

bool HasEmptyItem(const QString &list)
{
    if (list.trimmed().isEmpty())
        return false;
    QStringList items = list.split(QLatin1Char(','));
    if (items.constLast().isEmpty())
        items.removeLast();
    return std::any_of(items.cbegin(), items.cend(), [](const QString &item) { return item.isEmpty(); });
}

TRefusal CheckInput(const TInput &input)
{
    if (input.Name.trimmed().isEmpty()) {
        MessageService().ShowMessage(NameMissing.Number, {QStringLiteral("Megnevezés")}, NameMissing.Icon);
        return TRefusal::Name;
    }
    const QStringList lists{input.ChargeUp, input.ChargeDown, input.PaymentUp, input.PaymentDown};
    if (std::all_of(lists.cbegin(), lists.cend(), [](const QString &list) { return list.trimmed().isEmpty(); })) {
        ShowMessage(ListsMissing);
        return TRefusal::FirstList;
    }
    if (std::any_of(lists.cbegin(), lists.cend(), HasEmptyItem)) {
        Refuse(QStringLiteral("Az oszloplistában üres tétel van (két vessző egymás után vagy vessző az elején): "
                              "az minden oszlopot összegezne. Javítsa ki a listát!"));
        return TRefusal::FirstList;
    }
    return TextsStorable({input.Name}) ? TRefusal::None : TRefusal::Name;
}

std::optional<QString> DropOnList(const QString &list, const QString &code)
{
    const QString trimmed = list.trimmed();
    const QString joined = !trimmed.isEmpty() && !trimmed.endsWith(QLatin1Char(','))
                               ? list + QLatin1Char(',') + code + QLatin1Char(',')
                               : list + code + QLatin1Char(',');
    if (joined.size() > ListWidth) {
        Refuse(QStringLiteral("A(z) %1 oszlop nem fér el a listában: egy oszloplista legfeljebb %2 karakter.")
                   .arg(code)
                   .arg(ListWidth));
        return std::nullopt;
    }
    return joined;
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, const TKoltsKapcsAdat &snapshot, const TInput &input)
{
    return StoreRow<TKoltsKapcsAdat>(table, Rules(db), mode, snapshot, [&input](TKoltsKapcsAdat &row) {
        row.KK02 = input.Name.left(NameWidth);
        row.KK04 = input.ChargeUp.left(ListWidth);
        row.KK06 = input.ChargeDown.left(ListWidth);
        row.KK08 = input.PaymentUp.left(ListWidth);
        row.KK10 = input.PaymentDown.left(ListWidth);
        return TMessageRef{};
    });
}

} // namespace KoltsKapcsRules

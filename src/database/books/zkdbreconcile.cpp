#include "database/books/zkdb.h"

#include "database/books/checkchar.h"
#include "database/books/entryrules.h"
#include "database/records/fokszamadat.h"
#include "database/context/kozoswintools.h"
#include "database/text/rounding.h"
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/transaction.h"

#include <QHash>
#include <QSet>
#include <array>
#include <exception>
#include <vector>

namespace {

constexpr QLatin1String HivszamIndex("hivszamidx");
constexpr qint16 Hundredths = 0;

// Settled items

// An open-item group: the invoice and the settlements that name its document number.
struct GroupKey
{
    int Pkod = 0;
    QString DocNo;
    bool operator==(const GroupKey &other) const { return Pkod == other.Pkod && DocNo == other.DocNo; }
};

GroupKey KeyOf(const TTable &table)
{
    return {table.FieldByName(QStringLiteral("PKOD"))->AsInteger(),
            table.FieldByName(QStringLiteral("F02"))->AsString()};
}

// Settlements count against the invoice.
double SignedSettleAmount(const TTable &table)
{
    const double amount = table.FieldByName(QStringLiteral("F06"))->AsFloat();
    return table.FieldByName(QStringLiteral("F03"))->AsString() == QLatin1String("Z") ? -amount : amount;
}

void FlagRow(TTable &table, int value)
{
    table.Edit();
    table.FieldByName(QStringLiteral("KIPONT"))->SetAsInteger(value);
    StampBizKod(table, NfolyoRowKind);
    RowAccess::PostAndRefresh(table);
}

// Sums of amounts in forints and fillér leave floating-point dust: a group is settled when
// its sum is zero to the fillér.
void FlagSettledGroup(TTable &table, const GroupKey &key, double sum)
{
    const int value = RoundByMode(Hundredths, sum) == 0 ? 1 : 0;
    if (!table.FindKey({key.Pkod, key.DocNo}))
        return;
    for (; !table.Eof() && KeyOf(table) == key; table.Next())
        FlagRow(table, value);
}

struct Group
{
    GroupKey Key;
    double Sum = 0;
};

// One pass in index order, where the items of a group follow each other. The groups are
// flagged only afterwards: writing while walking would make the cursor read ahead again
// after every group.
std::vector<Group> SumGroups(TTable &table)
{
    KozosWinTools->StartProgress(1, table.RecordCount() + 1);
    std::vector<Group> groups;
    for (table.First(); !table.Eof(); table.Next()) {
        GroupKey key = KeyOf(table);
        if (groups.empty() || groups.back().Key != key)
            groups.push_back({std::move(key), 0});
        groups.back().Sum += SignedSettleAmount(table);
        KozosWinTools->StepProgress(1);
    }
    return groups;
}

// Turnover reconciliation

using MonthAmounts = std::array<double, TFokSzamAdat::MonthCount>;
using ColumnAmounts = QHash<QString, MonthAmounts>;

// The period of a journal row from the first two characters of its date: 00 opening,
// 01..12 the months, 13 and 14 closing. Any other text ends the run.
int PeriodOf(const QString &ar03)
{
    bool ok = false;
    const int month = ar03.left(2).trimmed().toInt(&ok);
    if (!ok || month < 0 || month >= TFokSzamAdat::MonthCount)
        throw EDatabaseError(QStringLiteral("Érvénytelen dátum a naplóban: %1").arg(ar03));
    return month;
}

void AddAmount(ColumnAmounts &sums, const QString &column, int month, double amount)
{
    if (!EntryRules::HasText(column))
        return;
    auto it = sums.find(column);
    if (it == sums.end())
        it = sums.insert(column, MonthAmounts{});
    (*it)[month] += amount;
}

// Both columns of every journal row take its amount in its period.
ColumnAmounts SumJournal(const QString &dataDir, int year)
{
    TQuery query;
    query.SetDatabaseName(dataDir);
    const QString arc = TZKDB::YearTableName(year, QStringLiteral("ARC"));
    query.SQL().append(QStringLiteral("select AR03, AR08, AR10, AR18 from %1").arg(arc));
    query.Open();
    const TField *date = query.FieldByName(QStringLiteral("AR03"));
    const TField *debit = query.FieldByName(QStringLiteral("AR08"));
    const TField *credit = query.FieldByName(QStringLiteral("AR10"));
    const TField *amount = query.FieldByName(QStringLiteral("AR18"));
    KozosWinTools->StartProgress(1, query.RecordCount() + 1);
    ColumnAmounts sums;
    for (; !query.Eof(); query.Next()) {
        const int month = PeriodOf(date->AsString());
        AddAmount(sums, debit->AsString(), month, amount->AsFloat());
        AddAmount(sums, credit->AsString(), month, amount->AsFloat());
        KozosWinTools->StepProgress(1);
    }
    return sums;
}

// amounts null: the column received nothing, its turnovers are 0 and its used flag stays.
void WriteTurnovers(TTable &nap, const MonthAmounts *amounts)
{
    nap.Edit();
    for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
        nap.FieldByName(TurnoverField(month))->SetAsFloat(amounts ? (*amounts)[month] : 0);
    if (amounts)
        nap.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(1);
    RowAccess::PostAndRefresh(nap);
}

// The codes are read first: writing while walking would make the cursor read ahead again
// after every row.
QStringList ChartCodes(TTable &nap)
{
    QStringList codes;
    for (nap.First(); !nap.Eof(); nap.Next())
        codes << nap.FieldByName(QStringLiteral("N04"))->AsString();
    return codes;
}

// Every column of the chart; the codes written are returned.
QSet<QString> WriteChartTurnovers(TTable &nap, const ColumnAmounts &sums)
{
    const QStringList codes = ChartCodes(nap);
    KozosWinTools->StartProgress(1, int(codes.size()) + 1);
    for (const QString &code : codes) {
        if (!nap.FindKey({code}))
            throw EDatabaseError(QStringLiteral("Eltűnt oszlop: %1").arg(code));
        const auto it = sums.constFind(code);
        WriteTurnovers(nap, it == sums.constEnd() ? nullptr : &*it);
        KozosWinTools->StepProgress(1);
    }
    return QSet<QString>(codes.cbegin(), codes.cend());
}

// Journal rows may name columns that are no longer in the chart: they come back with only
// their code. False when one cannot be stored.
bool AddMissingColumns(TZKDB &db, TTable &nap, const ColumnAmounts &sums, const QSet<QString> &present)
{
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        if (present.contains(it.key()))
            continue;
        TFokSzamAdat column;
        column.N04 = it.key();
        if (db.WriteNapRow(nap, column, true) != 0)
            return false;
        WriteTurnovers(nap, &*it);
    }
    return true;
}

} // namespace

int TZKDB::FlagSettledItems()
{
    KozosWinTools->SetActivityText(QStringLiteral("Rendezett tételek"));
    TTable nfolyo;
    int result = -1;
    try {
        if (OpenTable(QStringLiteral("nfolyo"), HivszamIndex, nfolyo)) {
            TTransaction transaction;
            transaction.Add(nfolyo);
            transaction.Start();
            for (const Group &group : SumGroups(nfolyo))
                FlagSettledGroup(nfolyo, group.Key, group.Sum);
            transaction.Commit();
            result = 0;
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "FlagSettledItems:" << error.what();
        result = -1;
    }
    CloseTable(nfolyo);
    KozosWinTools->SetActivityText(QString());
    KozosWinTools->HideProgress();
    return result;
}

// The journal is part of the transaction so that no posting lands between reading it and
// writing the turnovers.
int TZKDB::ReconcileTurnover(int year)
{
    KozosWinTools->SetActivityText(QStringLiteral("Egyeztetés"));
    TTable nap;
    int result = -1;
    try {
        if (OpenNapTable(nap, year)) {
            TTransaction transaction;
            transaction.Add(nap);
            transaction.Add(DataDir, YearTableName(year, QStringLiteral("ARC")));
            transaction.Start();
            const ColumnAmounts sums = SumJournal(DataDir, year);
            if (AddMissingColumns(*this, nap, sums, WriteChartTurnovers(nap, sums))) {
                transaction.Commit();
                result = 0;
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReconcileTurnover:" << year << error.what();
        result = -1;
    }
    CloseNapTable(nap);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result;
}

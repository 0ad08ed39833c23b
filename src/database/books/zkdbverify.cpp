#include "database/books/zkdb.h"

#include "database/books/checkchar.h"
#include "database/context/kozoswintools.h"

#include "platform/log/logcategories.h"

#include <exception>

namespace {

// A table the verification walks, with the results that name it.
struct TCheckedTable
{
    QString name;
    int kind;
    int cannotOpen;
    int differs;
};

QList<TCheckedTable> CheckedTables(int year)
{
    return {{TZKDB::YearTableName(year, QStringLiteral("ARC")), ArcRowKind, 1, 4},
            {TZKDB::YearTableName(year, QStringLiteral("ANA")), AnaRowKind, 2, 5},
            {QStringLiteral("nfolyo"), NfolyoRowKind, 3, 6}};
}

// False at the first row whose stored character differs (check only). A restamp writes only
// the rows that need it: the others would get the character they already hold.
bool WalkTable(TTable &table, int kind, bool restamp)
{
    KozosWinTools->StartProgress(1, table.RecordCount() + 1);
    for (table.First(); !table.Eof(); table.Next()) {
        const QString computed = ComputeBizKod(table, kind);
        if (table.FieldByName(QStringLiteral("BIZKOD"))->AsString() != computed) {
            if (!restamp)
                return false;
            table.Edit();
            table.FieldByName(QStringLiteral("BIZKOD"))->SetAsString(computed);
            table.Post();
        }
        KozosWinTools->StepProgress(1);
    }
    return true;
}

// Every table is probed before any is walked, so that a missing one leaves all untouched.
int VerifyTables(TZKDB &db, TTable &table, int year, bool restamp, QStringList &errorLines)
{
    const QList<TCheckedTable> tables = CheckedTables(year);
    for (const TCheckedTable &checked : tables) {
        if (!db.OpenTable(checked.name, QString(), table)) {
            errorLines.append(QStringLiteral("Tábla megnyitási hiba ") + db.DataDir + checked.name
                              + QStringLiteral(".DB"));
            return checked.cannotOpen;
        }
    }
    for (const TCheckedTable &checked : tables) {
        if (!db.OpenTable(checked.name, QString(), table))
            return -1;
        if (!WalkTable(table, checked.kind, restamp))
            return checked.differs;
    }
    return 0;
}

} // namespace

int TZKDB::VerifyBizKods(int year, bool restamp, QStringList &errorLines)
{
    errorLines.clear();
    KozosWinTools->SetActivityText(QStringLiteral("Ellenőrzés"));
    TTable table;
    int result;
    try {
        result = VerifyTables(*this, table, year, restamp, errorLines);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "VerifyBizKods:" << year << error.what();
        result = -1;
    }
    KozosWinTools->SetActivityText(QString());
    KozosWinTools->HideProgress();
    CloseTable(table);
    return result;
}

// Speed of storing an entry and of the grid's key-up in the monthly entry window over a user's A
// table of 100,000 rows (balance lists naming four prefixes): one store cycle ("&Tárol": the whole
// entry checked, written, the balances and the document total recomputed, the next entry
// started) and one key-up on the row grid with its document total. The floors are the bare
// SQLite statements that give the same results: the insert of the row, the balance sums and
// the document total; for the key-up the row moved to and its document total.
#include "benchsqlite.h"
#include "benchyear.h"

#include "journal/entry/frmnrogzito.h"
#include "platform/tableengine/collation.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int InputRows = 100000;
const QString Debit = QStringLiteral("1000");
const QString Credit = QStringLiteral("1001");

BenchYear::Book *book = nullptr;

QString InputName()
{
    return TZKDB::YearTableName(BenchYear::Year, QStringLiteral("01A"));
}

// The two columns the stored entries use: a bookable debit and a bookable credit column.
void MakeBookable()
{
    TTable nap;
    book->Db().OpenNapTable(nap, BenchYear::Year);
    for (const auto &[code, credit] : {std::pair{Debit, false}, std::pair{Credit, true}}) {
        nap.FindKey({code});
        nap.Edit();
        nap.FieldByName(QStringLiteral("N08"))->SetAsString(credit ? QStringLiteral("N") : QStringLiteral("I"));
        nap.FieldByName(QStringLiteral("N10"))->SetAsString(credit ? QStringLiteral("I") : QStringLiteral("N"));
        nap.FieldByName(QStringLiteral("N15"))->SetAsString(QStringLiteral("I"));
        nap.Post();
    }
    book->Db().CloseNapTable(nap);
}

void FillInput()
{
    TTable table;
    book->Db().OpenTable(InputName(), QString(), table);
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    std::mt19937 random(5);
    for (int row = 0; row < InputRows; ++row) {
        table.Append();
        table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1);
        table.FieldByName(QStringLiteral("A02"))->SetAsString(BenchYear::TwoDigits(1 + int(random() % 12)));
        table.FieldByName(QStringLiteral("A04"))->SetAsString(BenchYear::TwoDigits(1 + int(random() % 28)));
        table.FieldByName(QStringLiteral("A08"))->SetAsString(BenchYear::ColumnCode(int(random() % BenchYear::Columns)));
        table.FieldByName(QStringLiteral("A10"))->SetAsString(BenchYear::ColumnCode(int(random() % BenchYear::Columns)));
        table.FieldByName(QStringLiteral("A12"))->SetAsString(QStringLiteral("B-%1").arg(row % 20000));
        table.FieldByName(QStringLiteral("A20"))->SetAsFloat(double(random() % 10000000) / 100);
        table.Post();
    }
    transaction.Commit();
}

std::unique_ptr<TfrmNRogzito> OpenWindow()
{
    auto window = std::make_unique<TfrmNRogzito>(TEntryTag::Entry, book->Db(), nullptr, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(860, 720);
    if (!window->OpenTables())
        throw std::runtime_error("the table set was not opened");
    window->show();
    return window;
}

// Types an entry into the fields and stores it; the next entry starts at once.
void StoreCycle(benchmark::State &state)
{
    const auto window = OpenWindow();
    window->bbtnBovit->click();
    int number = 0;
    for (auto _ : state) {
        const TCashBankFields &f = window->CashBankFields;
        const QString document = QStringLiteral("T-%1").arg(++number);
        f.Month->setText(QStringLiteral("03"));
        f.Day->setText(QStringLiteral("15"));
        f.Debit->setText(Debit);
        f.Credit->setText(Credit);
        f.DocNumber->setText(document);
        f.Gross->SetValue(1000);
        window->bbtnPBTarolClick();
        if (window->PrevRow().A12 != document) {
            state.SkipWithError("the entry was not stored");
            break;
        }
    }
    state.counters["document_total"] = window->nedBizSzamOssz->Value();
    window->close();
}

void SendKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Down and Up in turn in the middle of the table: each key shows the row and its total. Enough
// keys that the first one's one-off costs (statements prepared, texts laid out) do not decide.
void GridKeyUp(benchmark::State &state)
{
    const auto window = OpenWindow();
    window->Tables().Arc.FindKey({1, InputRows / 2});
    window->dbgridSeged->setFocus();
    bool down = true;
    for (auto _ : state) {
        SendKey(window->dbgridSeged, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
    state.counters["document_total"] = window->nedBizSzamOssz->Value();
    window->close();
}

// The input table's file as the engine opens it: rollback journal, full sync.
sqlite3 *OpenInput()
{
    sqlite3 *db = nullptr;
    OpenBare(QFile::encodeName(book->Db().DataDir + InputName() + QStringLiteral(".db")).constData(), &db, SQLITE_OPEN_READWRITE);
    HuCollation::Register(db);
    Run(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    Run(db, QStringLiteral("PRAGMA synchronous=FULL"));
    return db;
}

// The cash and the bank pending amounts of the rows the window shows, in one pass: A20 once
// for each of A08 and A10 beginning with an increasing item, less once for each beginning
// with a decreasing one, each column's beginning cut once per list pair.
QString PendingSums()
{
    const auto pending = [](const char *increasing, const char *decreasing) {
        const auto sign = [&](const char *column) {
            return QStringLiteral("CASE substr(%1, 1, 3) WHEN '%2' THEN 1 WHEN '%3' THEN -1 ELSE 0 END")
                .arg(QLatin1String(column), QLatin1String(increasing), QLatin1String(decreasing));
        };
        return QStringLiteral("sum(A20 * (%1 + %2))").arg(sign("A08"), sign("A10"));
    };
    return QStringLiteral("SELECT %1, %2 FROM data WHERE FIOKKOD = 1 AND A02 <> '0' AND A02 <> '00'")
        .arg(pending("100", "110"), pending("120", "130"));
}

QString DocumentTotal(const QString &month, const QString &day, const QString &number)
{
    return QStringLiteral("SELECT sum(A20) FROM data WHERE A02 = '%1' AND A04 = '%2' AND A12 = '%3'").arg(month, day, number);
}

// The document total searches the input table's document index, never the whole table.
void ExpectIndexedTotal(sqlite3 *db)
{
    ExpectPlan(db, DocumentTotal(QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("T-1")),
               QStringLiteral("USING INDEX ix_bizszamind (A12=? AND A02=? AND A04=?)"));
}

// Inserts the row, sums the pending amounts in one pass and the document total by the index:
// the least a store must write and read to show the same balances and total.
void StoreCycleFloor(benchmark::State &state)
{
    sqlite3 *db = OpenInput();
    ExpectIndexedTotal(db);
    const QString pendingSums = PendingSums();
    int number = 0;
    for (auto _ : state) {
        const QString document = QStringLiteral("F-%1").arg(++number);
        Run(db, QStringLiteral("INSERT INTO data (FIOKKOD, A02, A04, A08, A10, A12, A20) VALUES (1, '03', '15', '%1', '%2', '%3', 1000)")
                    .arg(Debit, Credit, document));
        Run(db, pendingSums);
        Run(db, DocumentTotal(QStringLiteral("03"), QStringLiteral("15"), document));
    }
    Run(db, QStringLiteral("DELETE FROM data WHERE A12 LIKE 'F-%'"));
    sqlite3_close(db);
}

// Reads the row the key moves to by its rowid (the fields show it whole) and sums its document
// by the index: the least a key-up must read to show the row and its total.
void GridKeyUpFloor(benchmark::State &state)
{
    sqlite3 *db = OpenInput();
    ExpectIndexedTotal(db);
    int key = InputRows / 2;
    bool down = true;
    for (auto _ : state) {
        Run(db, QStringLiteral("SELECT * FROM data WHERE rowid = %1").arg(InputRows / 2 + (down ? 1 : 0)));
        Run(db, DocumentTotal(QStringLiteral("06"), QStringLiteral("14"), QStringLiteral("B-%1").arg(++key % 20000)));
        down = !down;
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchYear::Book year;
    book = &year;
    year.Db().CreateWorkTables(BenchYear::Year, 1, false);
    MakeBookable();
    FillInput();
    Param->PeriodOpen.fill(1);
    Param->AltPar.AP08 = QStringLiteral("100,");
    Param->AltPar.AP10 = QStringLiteral("110,");
    Param->AltPar.AP12 = QStringLiteral("120,");
    Param->AltPar.AP14 = QStringLiteral("130,");
    benchmark::RegisterBenchmark("StoreCycle", StoreCycle)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("StoreCycleFloor", StoreCycleFloor)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("GridKeyUp", GridKeyUp)->Unit(benchmark::kMillisecond)->Iterations(2000);
    benchmark::RegisterBenchmark("GridKeyUpFloor", GridKeyUpFloor)->Unit(benchmark::kMillisecond)->Iterations(2000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    book = nullptr;
    return 0;
}

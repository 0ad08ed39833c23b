// Speed of backing up and restoring a company whose one year holds 100,000 journal rows, VAT
// analytics rows, recorded copies and open items, against zip and unzip on the same files at
// the same deflate level, in the same run.
#include "benchcache.h"
#include "benchmain.h"
#include "benchtable.h"

#include "database/context/cegregister.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "shell/backup/backupfiles.h"
#include "shell/backup/companyrestore.h"

#include "platform/tableengine/table.h"
#include "platform/zip/zipwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int Year = 2024;
constexpr int Rows = 100000;

// Every column gets a value that differs from row to row, as real entries do.
void FillRow(TTable &table, int row)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        TField *field = table.Fields(i);
        switch (field->DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
            field->SetAsString(QStringLiteral("%1 %2").arg(field->FieldName().left(3)).arg(row * 37 % 99991).left(10));
            break;
        case TFieldType::ftSmallint:
            field->SetAsInteger(row % 30000);
            break;
        case TFieldType::ftInteger:
            field->SetAsInteger(row);
            break;
        case TFieldType::ftFloat:
            field->SetAsFloat(row * 1.27 + i);
            break;
        case TFieldType::ftDate:
        case TFieldType::ftDateTime:
            field->SetAsFloat(45292 + row % 366);
            break;
        case TFieldType::ftBoolean:
            field->SetAsInteger(row % 2);
            break;
        case TFieldType::ftAutoInc:
            break;
        }
    }
}

class Company
{
public:
    // The data root with its company is generated once into the build tree's cache; the run
    // backs up and restores a copy of it.
    Company()
    {
        InitProgramContext();
        Param->Ev = Year;
        Param->UserNo = 1;
        const QString cached = BenchCache::Folder(QStringLiteral("companybackup-v1"), [](const QString &data) {
            SetProgDir(data);
            TCegRegister::CreateCegTable();
            TCegRegister cegRegister;
            cegRegister.OpenCegTable();
            cegRegister.AddCeg(QStringLiteral("Minta Kft."));
            const QString dir = CompanyDir(1);
            TZKDB db(dir);
            db.CreateCompanyTables();
            db.CreateYear(Year, false);
            for (const char *code : {"ARC", "ANA", "SAV"})
                AppendRows(dir, TZKDB::YearTableName(Year, QString::fromLatin1(code)), Rows, FillRow);
            AppendRows(dir, QStringLiteral("nfolyo"), Rows, FillRow);
        });
        SetProgDir(m_work.Path() + QStringLiteral("/data"));
        QDir().mkpath(ProgDir());
        BenchCache::Copy(cached, ProgDir());
        m_company = TBackupCompany{1, QStringLiteral("Minta Kft."), CompanyDir(1)};
        m_tables = BackupFiles::ListTables(m_company.Dir).Tables;
    }

    const TBackupCompany &Ref() const { return m_company; }
    QString Path(const QString &name) const { return m_work.Path() + QLatin1Char('/') + name; }
    const QStringList &Tables() const { return m_tables; }

private:
    BenchCache::TRunFolder m_work;
    TBackupCompany m_company;
    QStringList m_tables;
};

Company &TheCompany()
{
    static Company company;
    return company;
}

void Run(const QString &program, const QStringList &arguments, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
}

void CountMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}

void BM_BackupToFile(benchmark::State &state)
{
    Company &company = TheCompany();
    for (auto _ : state) {
        if (!TCompanyBackup(company.Ref()).Run(TBackupMode::OneFile, company.Path(QStringLiteral("mentes.zip"))))
            state.SkipWithError("backup failed");
    }
    state.counters["archive_mb"] = double(QFileInfo(company.Path(QStringLiteral("mentes.zip"))).size()) / 1e6;
    CountMemory(state);
}

// The floor: the zip program on the same tables and manifest at the same deflate level, the
// least that packs the same files into one archive.
void BM_ZipFloor(benchmark::State &state)
{
    Company &company = TheCompany();
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-%1").arg(TZipWriter::DeflateLevel),
                          QStringLiteral("-r"), company.Path(QStringLiteral("floor.zip"))};
    arguments += company.Tables();
    arguments.append(BackupFiles::ManifestName);
    for (auto _ : state) {
        QFile::remove(company.Path(QStringLiteral("floor.zip")));
        Run(QStringLiteral("zip"), arguments, company.Ref().Dir);
    }
}

void BM_RestoreFromFile(benchmark::State &state)
{
    Company &company = TheCompany();
    const QString archive = company.Path(QStringLiteral("mentes.zip"));
    if (!QFile::exists(archive))
        TCompanyBackup(company.Ref()).Run(TBackupMode::OneFile, archive);
    for (auto _ : state) {
        if (!TCompanyRestore(company.Ref()).Betoltes(TBackupMode::OneFile, archive))
            state.SkipWithError("restore failed");
    }
    CountMemory(state);
}

// The floor: the unzip program on the same archive into a fresh directory, the least that
// unpacks the same files.
void BM_UnzipFloor(benchmark::State &state)
{
    Company &company = TheCompany();
    const QString archive = company.Path(QStringLiteral("mentes.zip"));
    if (!QFile::exists(archive))
        TCompanyBackup(company.Ref()).Run(TBackupMode::OneFile, archive);
    const QString target = company.Path(QStringLiteral("kibontva"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        Run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), target},
            company.Path(QString()));
    }
}

// Three passes a run.
void ThreeTimes(const std::string &name, void (*step)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name.c_str(), step)->Unit(benchmark::kMillisecond)->Iterations(3);
}

const bool BackupAlternates = RunAlternately({"BM_BackupToFile", "BM_ZipFloor",
    [](const std::string &name) { ThreeTimes(name, BM_BackupToFile); },
    [](const std::string &name) { ThreeTimes(name, BM_ZipFloor); }});
const bool RestoreAlternates = RunAlternately({"BM_RestoreFromFile", "BM_UnzipFloor",
    [](const std::string &name) { ThreeTimes(name, BM_RestoreFromFile); },
    [](const std::string &name) { ThreeTimes(name, BM_UnzipFloor); }});

} // namespace

// The settings go to a temporary directory, never to the user's own.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    UseTemporaryHome(home.path());
    RunBenchmarks(argc, argv);
    return 0;
}

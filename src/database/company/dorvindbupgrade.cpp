/*
 * Brings a company's year tables up to the current layout. For each year from 1998 to 2010, a
 * legacy pass adds missing columns and creates missing side tables. It also moves the work numbers
 * held in a year's entries into two split tables. That pass runs only before the cutoff date
 * checked in UpgradeYearTables. Every column change is gated on the table's current column count,
 * so a step whose layout is already reached does nothing and a rerun is harmless. The list of
 * older tables is taken once before any change, so tables created during the run do not alter
 * which steps later run.
 */
#include "database/company/dorvindb.h"

#include "database/records/altparadat.h"
#include "database/records/felbontasadat.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/tablefile.h"

#include <QDate>
#include <QDir>
#include <QSet>

using namespace RowAccess;

namespace {

// Inclusive range of years the legacy pass visits, whether or not a year has tables.
constexpr int FirstLegacyYear = 1998;
constexpr int LastLegacyYear = 2010;

// Builds the table name of a year's table of the given kind with the "K" prefix; every table name
// in this code goes through here.
QString LegacyName(int year, const QString &code)
{
    return YearTableName(QStringLiteral("K"), year, code);
}

// The column count of a table of the company, -1 when it is missing or does not open. A missing
// table is an answer here, not a fault, so it is asked for before the open that would log one.
int ColumnCount(TDorvinDB &db, const QString &tableName)
{
    if (!TableFile::Exists(db.DataDir, tableName))
        return -1;
    TTable table;
    if (!db.OpenTable(tableName, QString(), table))
        return -1;
    const int count = table.FieldCount();
    db.CloseTable(table);
    return count;
}

// Runs the statement only when the table has exactly `columns` columns. A missing table gives -1
// and is skipped, and a table already past that layout is left alone.
void AlterWhenColumns(TDorvinDB &db, TQuery &query, const QString &tableName, int columns,
                      const QStringList &lines)
{
    if (ColumnCount(db, tableName) == columns)
        TDorvinDB::ExecQuery(query, lines);
}

// The upper-case file names of the older tables present before the upgrade starts.
QSet<QString> ListLegacyTables(const QString &dir)
{
    // Case matters in these patterns only as far as the platform's file matching does. The result
    // is upper-cased so that IsListed can compare against the ".DB" form.
    const QStringList patterns{QStringLiteral("K????ALT.db"), QStringLiteral("K????SAV.db"),
                               QStringLiteral("K????ARC.db"), QStringLiteral("K????ATV.db"),
                               QStringLiteral("K????MSZ.db")};
    QSet<QString> listed;
    for (const QString &name : QDir(dir).entryList(patterns, QDir::Files))
        listed.insert(name.toUpper());
    return listed;
}

// Checks the snapshot taken before the upgrade, not the disk, so a table created earlier in the
// same run still counts as absent.
bool IsListed(const QSet<QString> &listed, int year, const QString &code)
{
    return listed.contains(LegacyName(year, code) + QStringLiteral(".DB"));
}

// The statement that takes an ALT table of `columns` columns one layout further; empty at
// the last layout.
QStringList AltStep(const QString &alter, int columns)
{
    // The column counts form a chain: 13→14→15→16, then five columns to 21, five to 26, three to
    // 29, and three to 32, where the default ends the chain. A count that is not a key here,
    // including -1 for a missing table, yields an empty list.
    switch (columns) {
    case 13:
        return {alter + QStringLiteral("ADD ATVEZET SmallInt")};
    case 14:
        return {alter + QStringLiteral("ADD BIZIDKEll SmallInt")};
    case 15:
        return {alter + QStringLiteral("ADD PBSZAMKELL SmallInt")};
    case 16:
        return {alter + QStringLiteral("ADD EUFA Char(10),"), QStringLiteral("ADD EULA Char(10),"),
                QStringLiteral("ADD EUTF Char(10),"), QStringLiteral("ADD EUSZ Char(60),"),
                QStringLiteral("ADD EUAK integer")};
    case 21:
        return {alter + QStringLiteral("ADD FA_FKSZ Char(60),"), QStringLiteral("ADD FA_FIZA Char(10),"),
                QStringLiteral("ADD FA_LEVA Char(10),"), QStringLiteral("ADD FA_TECH Char(10),"),
                QStringLiteral("ADD FA_AFAKEY integer")};
    case 26:
        return {alter, QStringLiteral("ADD AFA_GYUJTO Smallint,"), QStringLiteral("ADD AFA_BESZ Char(120),"),
                QStringLiteral("ADD AFA_ERT Char(120)")};
    case 29:
        return {alter, QStringLiteral("ADD AFA_EU_IMPORT Char(120),"), QStringLiteral("ADD AFA_EU_EXPORT Char(120),"),
                QStringLiteral("ADD AFA_NEMEU_IMPORT Char(120)")};
    default:
        return {};
    }
}

// Each step sees the layout the one before left.
void UpgradeAltTable(TDorvinDB &db, TQuery &query, int year)
{
    const QString name = LegacyName(year, QStringLiteral("ALT"));
    const QString alter = QStringLiteral("ALTER TABLE ") + name + QLatin1Char(' ');
    // Re-reads the column count after each statement. For example, a 15-column table gets
    // PBSZAMKELL (16), then the EU columns (21), then the FA_ columns (26), and so on, until
    // AltStep returns an empty list.
    for (QStringList lines = AltStep(alter, ColumnCount(db, name)); !lines.isEmpty();
         lines = AltStep(alter, ColumnCount(db, name)))
        TDorvinDB::ExecQuery(query, lines);
}

void AddColumns(TDorvinDB &db, TQuery &query, int year, const QSet<QString> &listed)
{
    const QString arc = LegacyName(year, QStringLiteral("ARC"));
    const QString sav = LegacyName(year, QStringLiteral("SAV"));
    const QString afa = LegacyName(year, QStringLiteral("AFA"));
    const QString ael = LegacyName(year, QStringLiteral("AEL"));
    // ARC and the first SAV step are gated on the snapshot; the later steps rely only on the
    // column count, which is -1 for a missing table.
    if (IsListed(listed, year, QStringLiteral("ARC")))
        AlterWhenColumns(db, query, arc, 31, {QStringLiteral("ALTER TABLE %1 ADD SORSZAM Char(14)").arg(arc)});
    if (IsListed(listed, year, QStringLiteral("SAV")))
        AlterWhenColumns(db, query, sav, 40, {QStringLiteral("ALTER TABLE %1 ADD SORSZAM Char(14)").arg(sav)});
    // Order matters: a 40-column SAV gets SORSZAM above and then, now at 41, AFAGYUJT here, in the
    // same run.
    AlterWhenColumns(db, query, sav, 41, {QStringLiteral("ALTER TABLE %1 ADD AFAGYUJT Char(2)").arg(sav)});
    AlterWhenColumns(db, query, afa, 15, {QStringLiteral("ALTER TABLE %1 ADD AFAGYUJT Char(2)").arg(afa)});
    // Every row gets SORFAJTA=0 right after the column is added. The table then has 6 columns, so
    // the AFAKULCSOK step below also runs in this call.
    if (ColumnCount(db, ael) == 5) {
        TDorvinDB::ExecQuery(query, {QStringLiteral("ALTER TABLE %1 ADD SORFAJTA SMALLINT").arg(ael)});
        TDorvinDB::ExecQuery(query, {QStringLiteral("UPDATE  %1 SET SORFAJTA=0").arg(ael)});
    }
    AlterWhenColumns(db, query, ael, 6, {QStringLiteral("ALTER TABLE %1 ADD AFAKULCSOK Char(200)").arg(ael)});
}

// The side tables of a year whose VAT rates this program keeps.
void CreateVatSideTables(TDorvinDB &db, TQuery &query, int year)
{
    // Years without an AFT table get none of these side tables.
    if (!TableFile::Exists(db.DataDir, LegacyName(year, QStringLiteral("AFT"))))
        return;
    const QString agy = LegacyName(year, QStringLiteral("AGY"));
    if (!TableFile::Exists(db.DataDir, agy))
        TDorvinDB::CreateTable(query, agy, {QStringLiteral("GYUJTO_KOD Char(2)"), QStringLiteral("MEGNEVEZES Char(120)")},
                               QStringLiteral("GYUJTO_KOD"));
    // Creates both import VAT tables (kinds 1 and 2); each is skipped if it already exists.
    db.CreateImportAfaTable(query, year, 1);
    db.CreateImportAfaTable(query, year, 2);
}

void CreateAtvTable(TQuery &query, int year)
{
    TDorvinDB::CreateTable(query, LegacyName(year, QStringLiteral("ATV")),
                           {QStringLiteral("AT01 Char(10)"), QStringLiteral("AT02 Char(10)"),
                            QStringLiteral("AT03 Char(10)"), QStringLiteral("Megn Char(30)")},
                           QStringLiteral("AT01"));
}

void UpgradeLegacyYear(TDorvinDB &db, TQuery &query, int year, const QSet<QString> &listed)
{
    if (IsListed(listed, year, QStringLiteral("ALT")))
        UpgradeAltTable(db, query, year);
    AddColumns(db, query, year, listed);
    CreateVatSideTables(db, query, year);
    // ATV is created only for a year whose archive existed and whose ATV did not, according to the
    // snapshot.
    if (IsListed(listed, year, QStringLiteral("ARC")) && !IsListed(listed, year, QStringLiteral("ATV")))
        CreateAtvTable(query, year);
    // A year is converted only when it had entries but no MSZ table when the run began. Because
    // ConvertMunkaszam creates MSZ, a later run skips the year.
    if (IsListed(listed, year, QStringLiteral("SAV")) && !IsListed(listed, year, QStringLiteral("MSZ")))
        db.ConvertMunkaszam(year);
}

// mode 4 ("no work numbers") counts as 1; an unknown mode keeps the previous amount.
double SplitAmount(const TTable &sav, int mode, double previous)
{
    switch (mode) {
    case 1:
    case 4: {
        const double net = sav.FieldByName(QStringLiteral("S65"))->AsFloat();
        return net != 0 ? net : sav.FieldByName(QStringLiteral("S60"))->AsFloat();
    }
    case 2:
        return sav.FieldByName(QStringLiteral("S70"))->AsFloat();
    case 3:
        return sav.FieldByName(QStringLiteral("S60"))->AsFloat();
    default:
        return previous;
    }
}

// Looks up the row whose key under the given index equals egyez. If found, clears its A14 field;
// otherwise nothing changes.
void ClearArchiveWorkNumber(TTable &arc, const QString &indexName, int egyez)
{
    arc.SetIndexName(indexName);
    if (!arc.FindKey({egyez}))
        return;
    arc.Edit();
    arc.FieldByName(QStringLiteral("A14"))->SetAsString(QString());
    arc.Post();
}

// The four tables one year's conversion works on: entries (sav), archive (arc), and the two split
// tables msz and msa.
struct ConversionTables
{
    TTable sav;
    TTable arc;
    TTable msz;
    TTable msa;
};

// Moves the work number of the current SAV row into both split tables.
void ConvertRow(TDorvinDB &db, ConversionTables &tables, int mode, TFelbontasAdat &split)
{
    // The MSZ row is keyed by the entry's EGYEZ value. Its M01 is the first 13 characters of S32,
    // which fits the M01 Char(13) column.
    const int egyez = tables.sav.FieldByName(QStringLiteral("EGYEZ"))->AsInteger();
    split.SorID = egyez;
    split.Kh_kod = 0;
    split.Kv_kod = 0;
    split.M01 = tables.sav.FieldByName(QStringLiteral("S32"))->AsString().left(13);
    split.F_szazalek = 0;
    split.F_ertek = SplitAmount(tables.sav, mode, split.F_ertek);
    db.WriteFelbontas(tables.msz, split, true);
    // The same EGYEZ is looked up under the default index and under "egyezind", so a match under
    // either index has its A14 cleared.
    ClearArchiveWorkNumber(tables.arc, QString(), egyez);
    ClearArchiveWorkNumber(tables.arc, QStringLiteral("egyezind"), egyez);
    // The MSA row carries the same work number and amount but takes the entry's Kulcs as its
    // SorID.
    split.SorID = tables.sav.FieldByName(QStringLiteral("Kulcs"))->AsInteger();
    db.WriteFelbontas(tables.msa, split, true);
    tables.sav.Edit();
    // Clearing S32 marks the row as converted, since ConvertRows skips rows with an empty S32.
    // Flushing after each row keeps that mark on disk as the loop goes.
    tables.sav.FieldByName(QStringLiteral("S32"))->SetAsString(QString());
    tables.sav.Post();
    tables.sav.FlushBuffers();
}

void ConvertRows(TDorvinDB &db, ConversionTables &tables, int mode)
{
    TFelbontasAdat split;
    // The progress range is the full row count, so the progress advances once for every row,
    // skipped or not.
    KozosWinTools->StartProgress(0, tables.sav.RecordCount());
    for (tables.sav.First(); !tables.sav.Eof(); tables.sav.Next()) {
        if (!tables.sav.FieldByName(QStringLiteral("S32"))->AsString().isEmpty())
            ConvertRow(db, tables, mode, split);
        KozosWinTools->StepProgress(1);
    }
}

// Adds a case-insensitive EGYEZ index to the named table. Any std::exception is logged and
// swallowed, so the conversion's result stands even when the index cannot be added.
void AddEgyezIndex(const QString &dir, const QString &tableName)
{
    try {
        TTable table;
        table.SetDatabaseName(dir);
        table.SetTableName(tableName);
        table.AddIndex(QStringLiteral("EGYEZ"), QStringLiteral("EGYEZ"), ixCaseInsensitive);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "AddEgyezIndex:" << tableName << error.what();
    }
}

// Hides the progress display when the scope ends, including when the conversion throws. It is not
// copyable, so the display is hidden only once.
struct ProgressHider
{
    ProgressHider() = default;
    ProgressHider(const ProgressHider &) = delete;
    ProgressHider &operator=(const ProgressHider &) = delete;
    ~ProgressHider() { KozosWinTools->HideProgress(); }
};

void DefaultWhenEmpty(QString &value, const QString &fallback)
{
    if (value.isEmpty())
        value = fallback;
}

void ReadAltParColumns(const TTable &table, TAltParAdat &rec)
{
    // Text (from RowAccess) is given the column name and size for each text column. The numeric
    // flags are narrowed to qint16, except EUAK and FA_AFAKEY, which stay full width.
    const auto number = [&](const char *name) { return table.FieldByName(QLatin1String(name))->AsInteger(); };
    const auto text = [&](const char *name, int size) { return Text(table, QLatin1String(name), size); };
    rec.AB06 = text("AB06", 60);
    rec.AB07 = text("AB07", 60);
    rec.AB08 = text("AB08", 60);
    rec.AB09 = text("AB09", 60);
    rec.AB10 = text("AB10", 60);
    rec.AB12 = text("AB12", 60);
    rec.AB26 = text("AB26", 120);
    rec.AB28 = text("AB28", 120);
    rec.MUNKASZAM = qint16(number("MUNKASZAM"));
    rec.AFAINT = qint16(number("AFAINT"));
    rec.ATVEZET = qint16(number("ATVEZET"));
    rec.BIZIDKELL = qint16(number("BIZIDKELL"));
    rec.PBSZAMKELL = qint16(number("PBSZAMKELL"));
    rec.EUFA = text("EUFA", 10);
    rec.EULA = text("EULA", 10);
    rec.EUTF = text("EUTF", 10);
    rec.EUAK = number("EUAK");
    rec.EUSZ = text("EUSZ", 60);
    rec.FA_FKSZ = text("FA_FKSZ", 60);
    rec.FA_FIZA = text("FA_FIZA", 10);
    rec.FA_LEVA = text("FA_LEVA", 10);
    rec.FA_TECH = text("FA_TECH", 10);
    rec.FA_AFAKEY = number("FA_AFAKEY");
    rec.AFA_GYUJTO = qint16(number("AFA_GYUJTO"));
    rec.AFA_BESZ = text("AFA_BESZ", 120);
    rec.AFA_ERT = text("AFA_ERT", 120);
    rec.AFA_EU_IMPORT = text("AFA_EU_IMPORT", 120);
    rec.AFA_EU_EXPORT = text("AFA_EU_EXPORT", 120);
    rec.AFA_NEMEU_IMPORT = text("AFA_NEMEU_IMPORT", 120);
}

// The accounts of the EU VAT and of the foreign invoices when the row leaves them empty.
void ApplyAccountDefaults(TAltParAdat &rec)
{
    DefaultWhenEmpty(rec.EUFA, QStringLiteral("467"));
    DefaultWhenEmpty(rec.EULA, QStringLiteral("466"));
    DefaultWhenEmpty(rec.EUTF, QStringLiteral("4799"));
    DefaultWhenEmpty(rec.FA_FIZA, QStringLiteral("467"));
    DefaultWhenEmpty(rec.FA_LEVA, QStringLiteral("466"));
    DefaultWhenEmpty(rec.FA_TECH, QStringLiteral("4799"));
}

// Copies only the AB, work-number, VAT-integration and EU fields into the parameters. The flags
// added by the later layouts and the FA_/AFA_ fields are not copied.
void CopyToParam(const TAltParAdat &rec, TParam::TLegacyAltPar &legacy)
{
    legacy.AB06 = rec.AB06;
    legacy.AB07 = rec.AB07;
    legacy.AB08 = rec.AB08;
    legacy.AB09 = rec.AB09;
    legacy.AB10 = rec.AB10;
    legacy.AB12 = rec.AB12;
    legacy.AB26 = rec.AB26;
    legacy.AB28 = rec.AB28;
    legacy.MUNKASZAM = rec.MUNKASZAM;
    legacy.AFAINT = rec.AFAINT;
    legacy.EUFA = rec.EUFA;
    legacy.EULA = rec.EULA;
    legacy.EUTF = rec.EUTF;
    legacy.EUAK = rec.EUAK;
    legacy.EUSZ = rec.EUSZ;
}

// Clears the AB texts, the two flags and the parameter year. The EU fields keep whatever they
// held.
void ForgetLegacyAltPar(TParam &param)
{
    TParam::TLegacyAltPar &legacy = param.LegacyAltPar;
    for (QString *text : {&legacy.AB06, &legacy.AB07, &legacy.AB08, &legacy.AB09, &legacy.AB10, &legacy.AB12,
                          &legacy.AB26, &legacy.AB28})
        text->clear();
    legacy.MUNKASZAM = 0;
    legacy.AFAINT = 0;
    param.Ev = 0;
}

} // namespace

// Runs the upgrade against the current system date.
void TDorvinDB::UpgradeYearTables()
{
    UpgradeYearTables(QDate::currentDate());
}

// The date is a parameter so the cutoff test can be driven from outside. The legacy pass runs only
// when today is before the cutoff, while the KNAPLO column and the partner EU table are handled on
// every call.
void TDorvinDB::UpgradeYearTables(const QDate &today)
{
    TQuery query;
    query.SetDatabaseName(DataDir);
    if (today < QDate(2009, 12, 31)) {
        const QSet<QString> listed = ListLegacyTables(DataDir);
        for (int year = FirstLegacyYear; year <= LastLegacyYear; ++year)
            UpgradeLegacyYear(*this, query, year, listed);
    }
    AlterWhenColumns(*this, query, QStringLiteral("knaplo"), 44,
                     {QStringLiteral("ALTER TABLE KNAPLO ADD AFAGYUJT Char(2)")});
    CreatePartnerEuTable(query);
}

void TDorvinDB::CreateImportAfaTable(TQuery &query, int year, int kind)
{
    // Kind 1 gives the IAA table and any other kind gives IAS. An existing table only appends a
    // note to CreateLog and does not step the progress.
    const QString name = LegacyName(year, kind == 1 ? QStringLiteral("IAA") : QStringLiteral("IAS"));
    if (TableFile::Exists(DataDir, name)) {
        CreateLog.append(DataDir + QStringLiteral("ImportAfa már létezik"));
        return;
    }
    CreateTable(query, name,
                {QStringLiteral("SorID Integer"), QStringLiteral("Kulcs Autoinc"), QStringLiteral("hatarozat_szam Char(14)"),
                 QStringLiteral("hatarozat_datum Date"), QStringLiteral("fizetendo_ado Numeric"),
                 QStringLiteral("bef_bizszam Char(30)"), QStringLiteral("megfiz_dat Date"),
                 QStringLiteral("fizetett_ado Numeric")},
                QStringLiteral("SorID,Kulcs"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateFelbontasTable(TQuery &query, int year, int kind)
{
    // Kind 1 makes MSZ, keyed by SorID, Kh_kod, Kv_kod and M01 with an extra M01 index. Any other
    // kind makes MSA, which has an Autoinc Kulcs and is keyed by SorID and Kulcs.
    const bool byEntry = kind == 1;
    const QString name = LegacyName(year, byEntry ? QStringLiteral("MSZ") : QStringLiteral("MSA"));
    if (TableFile::Exists(DataDir, name)) {
        CreateLog.append(DataDir + QStringLiteral("Felbontas már létezik"));
        return;
    }
    QStringList columns{QStringLiteral("SorID Integer")};
    if (!byEntry)
        columns << QStringLiteral("Kulcs Autoinc");
    columns << QStringLiteral("Kh_kod Integer") << QStringLiteral("Kv_kod Integer") << QStringLiteral("M01 Char(13)")
            << QStringLiteral("F_ertek Numeric") << QStringLiteral("F_szazalek Numeric");
    CreateTable(query, name, columns,
                byEntry ? QStringLiteral("SorID,Kh_kod,Kv_kod,M01") : QStringLiteral("SorID,Kulcs"));
    if (byEntry)
        ExecQuery(query, {QStringLiteral("CREATE INDEX MUNKSZINDEX ON  \"") + DataDir + name + QStringLiteral("\" (M01)")});
    KozosWinTools->StepProgress(1);
}

// Order matters: the entries must open exclusively and the archive must open before the split
// tables are created. The ALT row supplies the MUNKASZAM mode that SplitAmount uses, and the EGYEZ
// index is added only after every table is closed.
void TDorvinDB::ConvertMunkaszam(int year)
{
    KozosWinTools->SetActivityText(QStringLiteral("Munkaszám konvertálása"));
    ConversionTables tables;
    tables.sav.SetExclusive(true);
    // Without its entries and archive the year is left for a later run to convert.
    if (!OpenTable(LegacyName(year, QStringLiteral("SAV")), QString(), tables.sav)
        || !OpenTable(LegacyName(year, QStringLiteral("ARC")), QString(), tables.arc))
        return;
    TQuery query;
    query.SetDatabaseName(DataDir);
    CreateFelbontasTable(query, year, 1);
    CreateFelbontasTable(query, year, 2);
    if (!OpenTable(LegacyName(year, QStringLiteral("MSZ")), QString(), tables.msz)
        || !OpenTable(LegacyName(year, QStringLiteral("MSA")), QString(), tables.msa))
        return;
    TAltParAdat altPar;
    TTable alt;
    // The mode comes from the year's ALT row; if reading it throws, ReadAltPar logs the error and
    // resets the shared parameters.
    OpenAltParTable(alt, year);
    ReadAltPar(alt, altPar);
    CloseAltParTable(alt);
    {
        const ProgressHider hider;
        ConvertRows(*this, tables, altPar.MUNKASZAM);
    }
    CloseTable(tables.sav);
    CloseTable(tables.arc);
    CloseTable(tables.msz);
    CloseTable(tables.msa);
    AddEgyezIndex(DataDir, LegacyName(year, QStringLiteral("SAV")));
}

bool TDorvinDB::OpenAltParTable(TTable &table, int year)
{
    return OpenTable(LegacyName(year, QStringLiteral("ALT")), QString(), table);
}

void TDorvinDB::CloseAltParTable(TTable &table)
{
    CloseTable(table);
}

// Reads the first row, fills empty account fields with defaults, and copies the result into Param.
// An exception is logged and clears the shared legacy parameters, with rec keeping whatever was
// read before the failure.
void TDorvinDB::ReadAltPar(TTable &table, TAltParAdat &rec)
{
    try {
        table.First();
        ReadAltParColumns(table, rec);
        ApplyAccountDefaults(rec);
        CopyToParam(rec, Param->LegacyAltPar);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadAltPar:" << error.what();
        ForgetLegacyAltPar(*Param);
    }
}

// Fills the six split columns inside WriteRow; isNew is passed through to WriteRow, and its result
// is returned unchanged.
int TDorvinDB::WriteFelbontas(TTable &table, const TFelbontasAdat &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        table.FieldByName(QStringLiteral("SorID"))->SetAsInteger(rec.SorID);
        table.FieldByName(QStringLiteral("Kh_kod"))->SetAsInteger(rec.Kh_kod);
        table.FieldByName(QStringLiteral("Kv_kod"))->SetAsInteger(rec.Kv_kod);
        table.FieldByName(QStringLiteral("M01"))->SetAsString(rec.M01);
        table.FieldByName(QStringLiteral("F_ertek"))->SetAsFloat(rec.F_ertek);
        table.FieldByName(QStringLiteral("F_szazalek"))->SetAsFloat(rec.F_szazalek);
    });
}

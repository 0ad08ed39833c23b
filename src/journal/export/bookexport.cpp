/*
 * Writes a company's master data and, on request, its journal as one XML document through
 * WriteXmlFile. Export writes the root element, WriteMasterData writes the company record, the
 * nman, kkamat and munksz tables and the partners, and WriteJournal walks every year JournalYears
 * finds, writing that year's parameters, code tables and entries, then the open items once. Each
 * table is opened through TSourceTable, which throws when opening fails and closes the table when
 * it leaves scope. Element values come from TRecordFields, which resolves the field pointers once
 * per table and formats each value through ValueText. Before a table's rows are written, the
 * writer is pointed at it with SetSource.
 */
#include "journal/export/bookexport.h"

#include "database/records/cegadat.h"
#include "database/company/dorvindb.h"
#include "database/records/partner.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "output/lists/xmlwriter.h"

#include "platform/tableengine/table.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <vector>

namespace BookExport {

namespace {

// The fields of the entries, the work-number items and the open items the file carries.
const QStringList EntryFields = {
    QStringLiteral("a02"), QStringLiteral("a04"), QStringLiteral("a08"), QStringLiteral("a10"),
    QStringLiteral("a11"), QStringLiteral("a12"), QStringLiteral("a14"), QStringLiteral("a16"),
    QStringLiteral("a18"), QStringLiteral("pkod"), QStringLiteral("a20"), QStringLiteral("a22"),
    QStringLiteral("afakey"), QStringLiteral("a24"), QStringLiteral("a26"), QStringLiteral("pbiz"),
    QStringLiteral("afadat")};
// The work-number item fields, in the order WorkNumberItems stores their texts and WriteEntries
// names them back.
const QStringList WorkNumberItemFields = {QStringLiteral("mt02"), QStringLiteral("mt08")};
const QStringList OpenItemFields = {
    QStringLiteral("f02"), QStringLiteral("f03"), QStringLiteral("pkod"), QStringLiteral("megjegyzes"),
    QStringLiteral("f05"), QStringLiteral("f06"), QStringLiteral("f07"), QStringLiteral("afakey"),
    QStringLiteral("f08"), QStringLiteral("f09"), QStringLiteral("f10"), QStringLiteral("f11")};
// The journal columns without their turnovers and used flag.
constexpr int ChartFieldCount = 11;
// Settlements of cash and bank entries: not open items of their own.
const QString SettlementKind = QStringLiteral("Z");

// A table of the export, open for its scope; closed on every way out.
class TSourceTable
{
public:
    // The opener fills m_table, and a false result throws a runtime_error naming the table.
    // Because the constructor then never completes, the destructor does not run, so no close is
    // attempted on a table that failed to open.
    TSourceTable(TDorvinDB &db, const QString &name, const std::function<bool(TTable &)> &open) : m_db(db)
    {
        if (!open(m_table))
            throw std::runtime_error(QStringLiteral("a(z) „%1” tábla nem nyitható meg").arg(name).toStdString());
    }
    // Closes through the owning database object on every exit, including exceptions thrown while
    // rows are being written.
    ~TSourceTable() { m_db.CloseTable(m_table); }
    // Copying is deleted so that each opened table is closed exactly once.
    TSourceTable(const TSourceTable &) = delete;
    TSourceTable &operator=(const TSourceTable &) = delete;

    TTable &operator*() { return m_table; }
    TTable *operator->() { return &m_table; }

private:
    TDorvinDB &m_db;
    TTable m_table;
};

// The value rule of the record elements.
QString ValueText(const TField &field)
{
    // Numeric fields give their trimmed text, or "0" when that is empty. Dates give an empty text
    // when null or 0, and every other type gives its trimmed text.
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftFloat: {
        const QString text = field.AsString().trimmed();
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        // Day 0 is what a row without that date holds.
        return field.IsNull() || field.AsFloat() == 0 ? QString() : field.AsString().trimmed();
    default:
        return field.AsString().trimmed();
    }
}

// The fields a record element writes, looked up once per table.
class TRecordFields
{
public:
    // Every field of the table, or the first `count`.
    explicit TRecordFields(const TTable &table, int count = -1)
    {
        // A negative count takes every field, and a larger count is capped at the table's field
        // count; for example, 11 on a 9-field table gives 9.
        const int fields = count < 0 ? table.FieldCount() : std::min(count, table.FieldCount());
        for (int index = 0; index < fields; ++index)
            Add(table.Fields(index), table.Fields(index)->FieldName().toLower());
    }
    TRecordFields(const TTable &table, const QStringList &names)
    {
        for (const QString &name : names) {
            // Every listed name must exist. A missing one aborts the whole export with a
            // runtime_error naming both the table and the field.
            const TField *field = table.FindField(name);
            if (!field)
                throw std::runtime_error(
                    QStringLiteral("a(z) „%1” tábla „%2” mezője hiányzik").arg(table.TableName(), name).toStdString());
            // The element takes the name as it is listed, not the table's own spelling of it.
            Add(field, name);
        }
    }

    void Write(TXmlWriter &xml) const
    {
        // Reads each field's current value, so the table must already stand on the row to be
        // written.
        for (const auto &[field, name] : m_fields)
            xml.Element(name, ValueText(*field));
    }
    QStringList Values() const
    {
        QStringList values;
        for (const auto &[field, name] : m_fields)
            values << ValueText(*field);
        return values;
    }
    // at() throws std::out_of_range for an index outside the resolved fields.
    QString Name(int index) const { return m_fields.at(size_t(index)).second; }

private:
    void Add(const TField *field, const QString &name) { m_fields.emplace_back(field, name); }

    // The field pointers belong to the table and are used only while its TSourceTable keeps it
    // open.
    std::vector<std::pair<const TField *, QString>> m_fields;
};

// "<list>", per row "<row>", its fields, "</row>", "</list>".
void WriteRows(TXmlWriter &xml, TTable &table, const QString &list, const QString &row, int fieldCount = -1)
{
    xml.SetSource(&table);
    const TRecordFields fields(table, fieldCount);
    xml.Line(QLatin1Char('<') + list + QLatin1Char('>'));
    // An empty table still produces the opening and closing list tags.
    for (table.First(); !table.Eof(); table.Next()) {
        xml.Line(QLatin1Char('<') + row + QLatin1Char('>'));
        fields.Write(xml);
        xml.Line(QStringLiteral("</") + row + QLatin1Char('>'));
    }
    xml.Line(QStringLiteral("</") + list + QLatin1Char('>'));
}

void WriteCompany(TXmlWriter &xml, TDorvinDB &db)
{
    TSourceTable table(db, QStringLiteral("nceg"), [&db](TTable &t) { return db.OpenCegadatTable(t); });
    TCegadat company;
    db.ReadCegadat(*table, company);
    xml.SetSource(&*table);
    xml.Line(QStringLiteral("<cegadat>"));
    // The company name comes from AktCeg, while the remaining lines come from the record read from
    // nceg.
    xml.Element(QStringLiteral("nev"), AktCeg->DisplayName);
    const std::pair<const char *, const QString *> lines[] = {
        {"Ceg_Telephelyorszag", &company.Ceg_Telephelyorszag}, {"Ceg_Telephelyvaros", &company.Ceg_Telephelyvaros},
        {"Ceg_Telephelyirsz", &company.Ceg_Telephelyirsz},     {"Ceg_Telephelyutca", &company.Ceg_Telephelyutca},
        {"Ceg_Levelorszag", &company.Ceg_Levelorszag},         {"Ceg_Levelvaros", &company.Ceg_Levelvaros},
        {"Ceg_Levelirsz", &company.Ceg_Levelirsz},             {"Ceg_Levelutca", &company.Ceg_Levelutca},
        {"Ceg_Bankszam", &company.Ceg_Bankszam},               {"Ceg_Adoszam", &company.Ceg_Adoszam},
        {"Ceg_Cegjegyzekszam", &company.Ceg_Cegjegyzekszam},   {"Ceg_StatisztikaiJel", &company.Ceg_StatisztikaiJel},
        {"Ceg_TBTorzsszam", &company.Ceg_TBTorzsszam}};
    for (const auto &[name, value] : lines)
        xml.Element(QLatin1String(name), *value);
    // Only the memo passes through XmlMemoText; the other lines are written as read.
    xml.Element(QStringLiteral("Ceg_Megjegyzes"), XmlMemoText(company.Ceg_Megjegyzes));
    xml.Line(QStringLiteral("</cegadat>"));
}

void WritePartners(TXmlWriter &xml, TDorvinDB &db)
{
    TSourceTable partners(db, QStringLiteral("partner"), [&db](TTable &t) { return db.OpenPartnerTable(t); });
    TSourceTable euNumbers(db, QStringLiteral("partnereu"), [&db](TTable &t) { return db.OpenPartnerEuTable(t); });
    xml.SetSource(&*partners);
    xml.Line(QStringLiteral("<partnerek>"));
    for (partners->First(); !partners->Eof(); partners->Next()) {
        TPartner partner;
        db.ReadPartner(*partners, partner);
        TPartnerEu eu;
        // partnereu is searched once per partner, and its data is passed only when FindPartnerEu
        // succeeds; otherwise a null pointer is passed.
        const bool hasEu = db.FindPartnerEu(*euNumbers, partner.Partner_Kod);
        if (hasEu)
            db.ReadPartnerEu(*euNumbers, eu);
        WritePartnerElement(xml, partner, hasEu ? &eu : nullptr);
    }
    xml.Line(QStringLiteral("</partnerek>"));
}

void WriteMasterData(TXmlWriter &xml, TDorvinDB &db)
{
    xml.Line(QStringLiteral("<torzsadatok>"));
    WriteCompany(xml, db);
    {
        // Each block closes its table before the next one opens.
        TSourceTable table(db, QStringLiteral("nman"), [&db](TTable &t) { return db.OpenDolgozoTable(t); });
        WriteRows(xml, *table, QStringLiteral("dolgozok"), QStringLiteral("dolgozo"));
    }
    {
        TSourceTable table(db, QStringLiteral("kkamat"), [&db](TTable &t) { return db.OpenKkamatTable(t); });
        WriteRows(xml, *table, QStringLiteral("kkamatok"), QStringLiteral("kkamat"));
    }
    {
        TSourceTable table(db, QStringLiteral("munksz"), [&db](TTable &t) { return db.OpenMunkszTable(t); });
        WriteRows(xml, *table, QStringLiteral("munkaszamok"), QStringLiteral("munkaszam"));
    }
    WritePartners(xml, db);
    xml.Line(QStringLiteral("</torzsadatok>"));
}

// The work-number items of a year by entry, read in one pass in key order: each entry's items
// as the texts of their two fields.
QHash<int, QList<QStringList>> WorkNumberItems(TZKDB &zkdb, int year)
{
    TSourceTable items(zkdb, TZKDB::YearTableName(year, QStringLiteral("MTE")),
                       [&zkdb, year](TTable &t) { return zkdb.OpenMteTable(t, year, 0); });
    const TRecordFields fields(*items, WorkNumberItemFields);
    const TField *entry = items->FieldByName(QStringLiteral("MT00"));
    QHash<int, QList<QStringList>> byEntry;
    for (items->First(); !items->Eof(); items->Next())
        byEntry[entry->AsInteger()].append(fields.Values());
    return byEntry;
}

void WriteEntries(TXmlWriter &xml, TZKDB &zkdb, int year)
{
    // The items are read, and their table closed, before the entry table opens, so the entry loop
    // works from the hash alone.
    const QHash<int, QList<QStringList>> itemsByEntry = WorkNumberItems(zkdb, year);
    TSourceTable entries(zkdb, TZKDB::YearTableName(year, QStringLiteral("SAV")),
                         [&zkdb, year](TTable &t) { return zkdb.OpenSavTable(t, year); });
    xml.SetSource(&*entries);
    const TRecordFields fields(*entries, EntryFields);
    const TField *match = entries->FieldByName(QStringLiteral("EGYEZ"));
    xml.Line(QStringLiteral("<savok>"));
    for (entries->First(); !entries->Eof(); entries->Next()) {
        xml.Line(QStringLiteral("<sav>"));
        fields.Write(xml);
        // Items are matched by the entry's EGYEZ against MT00. An entry without items gets no
        // munkaszam element, because value() returns an empty list.
        for (const QStringList &item : itemsByEntry.value(match->AsInteger())) {
            xml.Line(QStringLiteral("<munkaszam>"));
            for (int index = 0; index < item.size(); ++index)
                xml.Element(WorkNumberItemFields.at(index), item.at(index));
            xml.Line(QStringLiteral("</munkaszam>"));
        }
        xml.Line(QStringLiteral("</sav>"));
    }
    xml.Line(QStringLiteral("</savok>"));
}

using TYearOpener = bool (TZKDB::*)(TTable &, int);

void WriteYearTable(TXmlWriter &xml, TZKDB &zkdb, int year, const QString &code, TYearOpener open,
                    const QString &list, const QString &row, int fieldCount = -1)
{
    // The member-function pointer selects the opener, so one helper serves all six code tables;
    // these are named through YearCodeTableName.
    TSourceTable table(zkdb, TZKDB::YearCodeTableName(year, code),
                       [&zkdb, year, open](TTable &t) { return (zkdb.*open)(t, year); });
    WriteRows(xml, *table, list, row, fieldCount);
}

void WriteParameters(TXmlWriter &xml, TZKDB &zkdb, int year)
{
    TSourceTable table(zkdb, TZKDB::YearTableName(year, QStringLiteral("ALT")),
                       [&zkdb, year](TTable &t) { return zkdb.OpenAltTable(t, year); });
    xml.SetSource(&*table);
    const TRecordFields fields(*table);
    xml.Line(QStringLiteral("<parameterek>"));
    // Only the first row is written, straight inside parameterek with no row element; an empty
    // table leaves the element empty.
    table->First();
    if (!table->Eof())
        fields.Write(xml);
    xml.Line(QStringLiteral("</parameterek>"));
}

void WriteYear(TXmlWriter &xml, TZKDB &zkdb, int year)
{
    xml.Line(QStringLiteral("<konyveles ev=\"%1\">").arg(year));
    WriteParameters(xml, zkdb, year);
    // NAP writes only its first ChartFieldCount fields, which is 11.
    WriteYearTable(xml, zkdb, year, QStringLiteral("NAP"), &TZKDB::OpenNapTable, QStringLiteral("szamlaszamok"),
                   QStringLiteral("szamlaszam"), ChartFieldCount);
    WriteYearTable(xml, zkdb, year, QStringLiteral("ADO"), &TZKDB::OpenAdoTable, QStringLiteral("szjak"),
                   QStringLiteral("szja"));
    WriteYearTable(xml, zkdb, year, QStringLiteral("AFT"), &TZKDB::OpenAfaTable, QStringLiteral("afak"),
                   QStringLiteral("afa"));
    WriteYearTable(xml, zkdb, year, QStringLiteral("AKK"), &TZKDB::OpenAkkTable, QStringLiteral("akkodok"),
                   QStringLiteral("akkod"));
    WriteYearTable(xml, zkdb, year, QStringLiteral("HOO"), &TZKDB::OpenHooTable, QStringLiteral("hook"),
                   QStringLiteral("hoo"));
    WriteYearTable(xml, zkdb, year, QStringLiteral("KKA"), &TZKDB::OpenKkaTable, QStringLiteral("kkak"),
                   QStringLiteral("kka"));
    WriteEntries(xml, zkdb, year);
    xml.Line(QStringLiteral("</konyveles>"));
}

void WriteOpenItems(TXmlWriter &xml, TZKDB &zkdb)
{
    TSourceTable items(zkdb, QStringLiteral("nfolyo"), [&zkdb](TTable &t) { return zkdb.OpenNfolyoTable(t); });
    xml.SetSource(&*items);
    const TRecordFields fields(*items, OpenItemFields);
    const TField *kind = items->FieldByName(QStringLiteral("F03"));
    xml.Line(QStringLiteral("<folyok>"));
    for (items->First(); !items->Eof(); items->Next()) {
        // Rows whose trimmed F03 equals SettlementKind are skipped.
        if (kind->AsString().trimmed() == SettlementKind)
            continue;
        xml.Line(QStringLiteral("<folyo>"));
        fields.Write(xml);
        xml.Line(QStringLiteral("</folyo>"));
    }
    xml.Line(QStringLiteral("</folyok>"));
}

void WriteJournal(TXmlWriter &xml, TZKDB &zkdb)
{
    xml.Line(QStringLiteral("<konyvelesek>"));
    // Years come from the SAV files found in DataDir, so a year without one is not exported.
    for (const int year : JournalYears(zkdb.DataDir))
        WriteYear(xml, zkdb, year);
    WriteOpenItems(xml, zkdb);
    xml.Line(QStringLiteral("</konyvelesek>"));
}

} // namespace

QString ProposedFileName(int companyCode)
{
    // For example, company 12 gives naploexport_ceg12, with no extension.
    return QStringLiteral("naploexport_ceg%1").arg(companyCode);
}

QList<int> JournalYears(const QString &companyDir)
{
    // Matches names such as n1234sav.DB regardless of case and takes the four digits as the year.
    static const QRegularExpression name(QStringLiteral("^N(\\d{4})SAV\\.db$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<int> years;
    for (const QString &file : QDir(companyDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        // A year found twice under different casing is listed only once, and sorting makes the
        // years come out in ascending order.
        if (match.hasMatch() && !years.contains(match.captured(1).toInt()))
            years << match.captured(1).toInt();
    }
    std::sort(years.begin(), years.end());
    return years;
}

QString Export(TDorvinDB &db, TZKDB &zkdb, const QString &fileName, TScope scope)
{
    // Passes on WriteXmlFile's result; the journal is added only for MasterDataAndJournal.
    return WriteXmlFile(fileName, [&](TXmlWriter &xml) {
        xml.Line(QStringLiteral("<naploadatok>"));
        WriteMasterData(xml, db);
        if (scope == TScope::MasterDataAndJournal)
            WriteJournal(xml, zkdb);
        xml.Line(QStringLiteral("</naploadatok>"));
    });
}

} // namespace BookExport

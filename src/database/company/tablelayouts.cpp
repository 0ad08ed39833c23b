/*
 * Defines, as TableLayout values, the columns, key, year-table indexes and first row of every
 * table the program creates, and answers from them which layout a table name has. Known builds the
 * company layouts, the year specs, the entry layout and the three user-input layouts once, in a
 * function-local static. Because of that, ForName can hand out pointers that stay valid for the
 * program's life. ForName tries the company names first and then the year-table name patterns;
 * RunTables, Fits and StoredFits all go through it. Fits and StoredFits get the expected fields by
 * writing the layout's create statement and parsing it with LocalSql.
 */
#include "database/company/tablelayouts.h"

#include "database/records/rowaccess.h"
#include "database/text/stringhelpers.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/localsql.h"

#include <QRegularExpression>
#include <algorithm>

namespace TableLayouts {

namespace {

TableLayout AnaLayout()
{
    // Shared by both ANA entries of YearTableSpecs, the one for the year and the one with offset
    // 1. The egyezind index orders by EV, then EGYEZ.
    return {{"AFA1 Char(4)", "EGYEZ Integer", "EV Integer", "AFA3 Char(4)", "AFA5 Numeric", "AFA6 Numeric",
             "AFAKEY Integer", "AFA7 Numeric", "AFA8 Numeric", "AFA9 Char(4)", "BIZKOD Char(1)", "NH1 Integer",
             "NH2 Integer"},
            QStringLiteral("AFA1,EGYEZ,EV"),
            {{QStringLiteral("egyezind"), QStringLiteral("EV,EGYEZ")}},
            {}};
}

TableLayout ArcLayout()
{
    // AR00, an AUTOINC column, is the whole key; beside it the year table gets one index on EGYEZ
    // and one on AR03, KUSER, AR14.
    return {{"AR00 AUTOINC", "FIOKKOD SmallInt", "AR03 Char(4)", "KONYVD Date", "AR08 Char(4)", "AR10 Char(4)",
             "AR12 Char(15)", "AR14 Char(14)", "AR16 Char(30)", "PKOD Integer", "AR18 Numeric", "EGYEZ Integer",
             "HIV Char(14)", "BIZKOD Char(1)", "PBI Char(14)", "DNEM Char(3)", "BANKKOD Integer", "DARF Numeric",
             "ARFTIP Char(1)", "DERT Numeric", "KUSER Smallint", "NH1 Integer", "NH2 Integer"},
            QStringLiteral("AR00"),
            {{QStringLiteral("egyezind"), QStringLiteral("EGYEZ")},
             {QStringLiteral("dateind"), QStringLiteral("AR03,KUSER,AR14")}},
            {}};
}

TableLayout AltLayout()
{
    return {{"AP08 Char(80)", "AP10 Char(80)", "AP12 Char(80)", "AP14 Char(80)", "AP26 Char(100)",
             "Munkaszam SmallInt", "Afaint SmallInt", "AF02 Char(120)", "AF04 Char(120)", "AF06 Char(120)",
             "AF08 Char(120)", "ARC02 Char(120)", "ARC04 Char(120)", "ARC06 Char(120)", "ARC08 Char(120)",
             "AP06 Char(120)", "VEVNAP SmallInt", "K01 Char(120)", "K02 Char(120)", "K03 Char(120)"},
            QStringLiteral("AP08"),
            {},
            {}};
}

// Every period starts closed for posting.
TableLayout TilLayout()
{
    // Builds the thirteen columns T00 to T12 and their bare names side by side. The names make the
    // INSERT's column list, and the VALUES line holds one zero for each of the thirteen.
    QStringList columns;
    QStringList names;
    for (int period = 0; period <= 12; ++period) {
        columns << QStringLiteral("T%1 Smallint").arg(TwoDigits(period));
        names << QStringLiteral("T") + TwoDigits(period);
    }
    return {columns,
            QStringLiteral("T00"),
            {},
            {QStringLiteral("INSERT INTO %1 (") + names.join(QLatin1Char(',')) + QLatin1Char(')'),
             QStringLiteral("VALUES (0,0,0,0,0,0,0,0,0,0,0,0,0)")}};
}

TableLayout MteLayout()
{
    return {{"MT00 Integer", "MT02 Char(13)", "MT04 Numeric", "MT06 Numeric", "AFAKEY Integer", "MT08 Numeric",
             "AFAERT Numeric"},
            QStringLiteral("MT00,MT02"),
            {},
            {}};
}

TableLayout NapLayout()
{
    QStringList columns{"N04 Char(4)", "N06 Char(30)", "IDEGEN Char(30)", "N08 Char(1)", "N10 Char(1)",
                        "N12 Char(1)", "N15 Char(1)", "N18 Char(1)", "N20 Numeric", "AFAKEY Integer", "N22 Char(2)"};
    // TurnoverCount is 15, so GY00 to GY14 follow the eleven fixed columns and Hasznalt closes the
    // list, 27 columns in all.
    for (int month = 0; month < TurnoverCount; ++month)
        columns << QStringLiteral("GY%1 Numeric").arg(TwoDigits(month));
    columns << QStringLiteral("Hasznalt SmallInt");
    return {columns, QStringLiteral("N04"), {}, {}};
}

TableLayout UserTableLayout()
{
    // One layout serves every user-defined table, T01 to T19.
    return {{"K0 Numeric", "K1 Char(1)", "K2 Char(60)", "K25 Char(60)", "K00 Integer", "A Numeric", "AK Char(255)",
             "B Numeric", "BK Char(255)", "C Numeric", "CK Char(255)", "FontName Char(30)", "FontSize Integer",
             "FontStyle Integer", "Color Integer"},
            QStringLiteral("K0"),
            {},
            {}};
}

TableLayout ZarLayout()
{
    return {{"Z_1 Char(4)", "Z_2 Char(4)", "Z_3 Numeric", "Z01 Char(4)", "Z02 Char(4)", "Z03 Numeric",
             "Z04 Char(30)", "Z05 Numeric", "Z06 Char(30)", "Z07 Numeric", "Z08 Char(30)", "Z09 Numeric",
             "Z10 Char(30)", "Z11 Numeric", "Z12 Char(4)", "Z13 Char(4)", "Z14 Char(4)", "Z15 Char(4)",
             "Z16 Char(60)", "Z17 Char(60)", "Z18 Numeric", "Z19 Char(4)", "Z20 Char(4)", "Z21 Char(4)",
             "Z22 Char(4)"},
            QStringLiteral("Z_1"),
            {},
            {QStringLiteral("INSERT INTO %1 (Z_1,Z_3,Z03,Z05,Z07,Z09,Z11,Z18)"),
             QStringLiteral("VALUES (\"    \",0,0,0,0,0,0,0)")}};
}

TableLayout FolyoLayout()
{
    return {{"FIOKKOD Smallint", "KULCS AUTOINC", "S02 Char(1)", "S06 Char(14)", "S80 Integer", "S04 Char(30)",
             "S05 Date", "S07 Numeric", "S08 Numeric", "AFAKEY Integer", "S09 Char(4)", "S10 Date", "S11 Char(4)",
             "Devertek Numeric", "Kerekit Numeric", "Devtip Char(3)", "Arfolyam Numeric", "Devarf Char(1)",
             "DEVBANK Integer", "NUSER Integer", "TAROLVA Smallint"},
            QStringLiteral("FIOKKOD,KULCS"),
            {},
            {}};
}

// Every layout the program makes a table with, built once: each run names the tables it reads,
// a sheet for every evaluation, and building the year's layouts anew for each name cost a sixth
// of an evaluation.
struct TKnownLayouts
{
    // ForName compares these with the lower-cased table name, so they are stored in lower case.
    std::vector<std::pair<QString, TableLayout>> Company;  // by name in lower case
    // Kept in YearTableSpecs order; YearTableLayout takes the first entry with a matching code.
    std::vector<YearTableSpec> Year;
    // The layout of SAV, matched before the specs are searched.
    TableLayout Entry;
    // One entry per letter of UserInputKinds: A, M and F.
    std::vector<std::pair<QChar, TableLayout>> UserInput;  // by kind
};

const TKnownLayouts &Known()
{
    // A function-local static is initialised once, on first call, even with several threads, and
    // it lives to the end of the program. That lifetime is what keeps ForName's returned pointers
    // usable.
    static const TKnownLayouts known = [] {
        TKnownLayouts layouts;
        // nceg and nman map to Cegadat and Dolgozo; every other name here matches its function.
        layouts.Company = {
            {QStringLiteral("nfolyo"), Nfolyo()},       {QStringLiteral("npass"), Npass()},
            {QStringLiteral("nnaplo"), Nnaplo()},       {QStringLiteral("partner"), Partner()},
            {QStringLiteral("partnereu"), PartnerEu()}, {QStringLiteral("munksz"), Munksz()},
            {QStringLiteral("bank"), Bank()},           {QStringLiteral("deviza1"), Deviza1()},
            {QStringLiteral("deviza2"), Deviza2()},     {QStringLiteral("kkamat"), Kkamat()},
            {QStringLiteral("kjog"), Kjog()},           {QStringLiteral("grafika"), Grafika()},
            {QStringLiteral("greszlet"), Greszlet()},   {QStringLiteral("nceg"), Cegadat()},
            {QStringLiteral("nman"), Dolgozo()},
        };
        layouts.Year = YearTableSpecs();
        layouts.Entry = EntryLayout();
        for (const QChar kind : UserInputKinds())
            layouts.UserInput.emplace_back(kind, UserInputLayout(kind));
        return layouts;
    }();
    return known;
}

// A year table's code: N<yyyy><code>, and the VAT rates' K<yyyy>AFT.
const TableLayout *YearTableLayout(const QString &baseName)
{
    // Case-insensitive: N or K, exactly four digits, then the code. "N2024ARC" gives code ARC, and
    // "k2024aft" gives AFT.
    static const QRegularExpression yearTable(QStringLiteral("^([NK])\\d{4}(\\w+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Applied to the code, which is already upper case by then: two or more digits of the user
    // number, then the kind letter.
    static const QRegularExpression userInput(QStringLiteral("^\\d{2,}([AMF])$"));
    const QRegularExpressionMatch match = yearTable.match(baseName);
    if (!match.hasMatch())
        return nullptr;
    const bool vatRates = match.captured(1).toUpper() == QLatin1String("K");
    const QString code = match.captured(2).toUpper();
    // K goes only with AFT, and AFT only with K: "K2024ARC" and "N2024AFT" both give null.
    if (vatRates != (code == QLatin1String("AFT")))
        return nullptr;
    if (code == QLatin1String("SAV"))
        return &Known().Entry;
    const QRegularExpressionMatch input = userInput.match(code);
    // User input codes are tried before the year specs. "N202407A" gives the code "07A" and kind
    // A, and so the entry layout with the bizszamind index.
    if (input.hasMatch()) {
        for (const auto &[kind, layout] : Known().UserInput) {
            if (kind == input.captured(1).at(0))
                return &layout;
        }
    }
    // Otherwise the code must be one in YearTableSpecs, such as "T05" for a user-defined table;
    // any other code gives null.
    for (const YearTableSpec &spec : Known().Year) {
        if (spec.Code == code)
            return &spec.Layout;
    }
    return nullptr;
}

} // namespace

const TableLayout *ForName(const QString &tableName)
{
    // Only a trailing ".db", in any case, is dropped: "NPASS.DB" becomes "NPASS", then "npass",
    // which matches Npass's layout.
    QString baseName = tableName;
    if (baseName.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        baseName.chop(3);
    const QString folded = baseName.toLower();
    for (const auto &[name, layout] : Known().Company) {
        if (name == folded)
            return &layout;
    }
    // The year patterns see the unfolded name; they are case-insensitive and upper-case what they
    // capture.
    return YearTableLayout(baseName);
}

namespace {

QVector<TFieldDef> FieldsOf(const TableLayout &layout)
{
    // The table name in the statement is only a placeholder; only the parsed columns are kept.
    return LocalSql::Parse(CreateStatement(QStringLiteral("layout"), layout.Columns, layout.Key).join(u'\n'))
        .columns;
}

bool SameField(const TFieldDef &expected, const TFieldDef *actual)
{
    // A missing field (null) never matches. The caller's Find already matched the name, so only
    // type and size are compared here.
    return actual && actual->DataType == expected.DataType && actual->Size == expected.Size;
}

} // namespace

TableLayout Nfolyo()
{
    return {{"F00 AUTOINC", "FIOKKOD Smallint", "F02 Char(14)", "F03 Char(1)", "PKOD Integer", "F04 Char(30)",
             "Megjegyzes Char(15)", "F05 Date", "F06 Numeric", "F07 Numeric", "AFAKEY Integer", "F08 Char(4)",
             "F09 Date", "F10 Char(4)", "F11 Date", "EGYEZ Integer", "EVSZAM Integer", "BIZKOD Char(1)",
             "BANKKOD Integer", "DERT Numeric", "DNEM Char(3)", "ARFTIP Char(1)", "DARF Numeric", "DKEREK Numeric",
             "KIPONT Smallint", "KUSER Integer", "NH1 Integer", "NH2 Integer"},
            QStringLiteral("F00"),
            {},
            {}};
}

TableLayout Npass()
{
    return {{"Pass_Sorszam AUTOINC", "Pass_Nev Char(10)", "Pass_TNev Char(50)", "Pass_Jelszo Char(128)",
             "Pass_Ellenorzes Integer", "Bizonylat Smallint", "Elenorzo_ertek Smallint", "Ev Integer", "ABC Integer",
             "AFC Integer"},
            QStringLiteral("Pass_Sorszam"),
            {},
            {}};
}

TableLayout Nnaplo()
{
    // Has no key, so its create statement gets no PRIMARY KEY line. KULCS is a plain Integer here,
    // where EntryLayout makes it AUTOINC.
    return {{"EV Smallint", "KULCS Integer", "FIOKKOD Smallint", "DELDAT Date", "EGYEZ Integer", "A02 Char(2)",
             "A04 Char(2)", "A08 Char(4)", "A10 Char(4)", "A11 Char(4)", "A12 Char(14)", "A14 Char(14)",
             "A16 Char(15)", "A18 Char(30)", "PKOD Integer", "PNEV Char(30)", "A20 Numeric", "A22 Numeric",
             "AFAKEY Integer", "A24 Numeric", "A26 Numeric", "Munksz Smallint", "PBIZ Char(14)", "Devertek Numeric",
             "Kerekit Numeric", "Devtip Char(3)", "AFADAT DAte", "Arfolyam Numeric", "Devarf Char(1)",
             "DEVBANK Integer", "AFATIP Smallint", "NUSER Integer", "TAROLVA Smallint", "Akk Char(10)",
             "DELNOTES Char(200)"},
            QString(),
            {},
            {}};
}

TableLayout Partner()
{
    return {{"Partner_Kod AUTOINC", "Partner_Cskod Char(4)", "Partner_Nev Char(30)",
             "Partner_Telephelyorszag Char(20)", "Partner_Telephelyvaros Char(30)", "Partner_Telephelyirsz Char(8)",
             "Partner_Telephelyutca Char(30)", "Partner_Levelorszag Char(20)", "Partner_Levelvaros Char(30)",
             "Partner_Levelirsz Char(8)", "Partner_Levelutca Char(30)", "Partner_Bankszam Char(24)",
             "Partner_Adoszam Char(20)", "Partner_Fszvevo Char(10)", "Partner_Fszszallito Char(10)",
             "Partner_Engedmeny Numeric", "Partner_Artipus SmallInt", "Partner_Teljesites SmallInt",
             "Partner_Megjegyzes Blob(20,1)", "Partner_Rogzdat Date", "Partner_Hasznalt Boolean",
             "Partner_Felhasznalo Integer"},
            QStringLiteral("Partner_Kod"),
            {},
            {}};
}

TableLayout PartnerEu()
{
    return {{"Partner_Kod Integer", "Partner_EuAdoszam Char(20)"}, QStringLiteral("Partner_Kod"), {}, {}};
}

TableLayout Munksz()
{
    return {{"M01 Char(13)", "M02 Char(30)", "M03 Char(30)", "Munkaszam_Hasznalt Smallint"},
            QStringLiteral("M01"),
            {},
            {}};
}

TableLayout Bank()
{
    return {{"BANKKOD AUTOINC", "RNEV Char(3)", "HNEV Char(30)", "Bank_hasznalt Smallint"},
            QStringLiteral("BANKKOD"),
            {},
            {}};
}

TableLayout Deviza1()
{
    return {{"ROVNEV Char(3)", "DEVNEV Char(25)", "Devizanem_hasznalt Smallint"}, QStringLiteral("ROVNEV"), {}, {}};
}

TableLayout Deviza2()
{
    return {{"ROVNEV Char(3)", "BANKKOD Integer", "DEVDAT Date", "DEVERTV Numeric", "DEVERTE Numeric",
             "DEVERTK Numeric", "Arfolyam_hasznalt SmallInt"},
            QStringLiteral("ROVNEV,BANKKOD,DEVDAT"),
            {},
            {}};
}

TableLayout Kkamat()
{
    return {{"ERVKEZD Date", "ERVVEG Date", "KesKamat Numeric"}, QStringLiteral("ERVKEZD,ERVVEG"), {}, {}};
}

TableLayout Kjog()
{
    // Its one column holds the scrambled right keys and is also the key.
    return {{"Jog Char(20)"}, QStringLiteral("Jog"), {}, {}};
}

TableLayout Grafika()
{
    return {{"listakod AUTOINC", "listanev Char(40)", "fejlec Char(60)", "racs Smallint", "xtengely Char(10)",
             "ytengely Char(10)", "jellege Char(1)", "tipus Char(1)", "adat Char(1)"},
            QStringLiteral("listakod"),
            {},
            {}};
}

TableLayout Greszlet()
{
    return {{"listakod integer", "oszlopsz integer", "keplet Char(180)", "felirat Char(10)", "szin integer"},
            QStringLiteral("listakod,oszlopsz"),
            {},
            {}};
}

TableLayout Cegadat()
{
    return {{"Ceg_Nev Char(30)", "Ceg_Telephelyorszag Char(20)", "Ceg_Telephelyvaros Char(30)",
             "Ceg_Telephelyirsz Char(8)", "Ceg_Telephelyutca Char(30)", "Ceg_Levelorszag Char(20)",
             "Ceg_Levelvaros Char(30)", "Ceg_Levelirsz Char(8)", "Ceg_Levelutca Char(30)", "Ceg_Bankszam Char(24)",
             "Ceg_Adoszam Char(20)", "Ceg_StatisztikaiJel Char(20)", "Ceg_Cegjegyzekszam Char(20)",
             "Ceg_TBTorzsszam Char(20)", "Ceg_Megjegyzes Blob(20,1)"},
            QStringLiteral("Ceg_Nev"),
            {},
            {}};
}

TableLayout Dolgozo()
{
    return {{"Nev Char(30)", "SORSZAM AUTOINC", "TELEFON Char(50)", "EMAIL Char(50)", "Megjegyzes Blob(20,1)"},
            QStringLiteral("Nev,SORSZAM"),
            {},
            {}};
}

QString UserTableCode(int number)
{
    // Number 5 gives "T05"; YearTableSpecs calls this for 1 to 19.
    return QStringLiteral("T") + TwoDigits(number);
}

TableLayout EntryLayout()
{
    return {{"FIOKKOD Smallint", "KULCS AUTOINC", "EGYEZ Integer", "A02 Char(2)", "A04 Char(2)", "A08 Char(4)",
             "A10 Char(4)", "A11 Char(4)", "A12 Char(14)", "A14 Char(14)", "A16 Char(15)", "A18 Char(30)",
             "PKOD Integer", "PNEV Char(30)", "A20 Numeric", "A22 Numeric", "AFAKEY Integer", "A24 Numeric",
             "A26 Numeric", "Munksz Smallint", "PBIZ Char(14)", "Devertek Numeric", "Kerekit Numeric",
             "Devtip Char(3)", "AFADAT DAte", "Arfolyam Numeric", "Devarf Char(1)", "DEVBANK Integer",
             "AFATIP Smallint", "NUSER Integer", "TAROLVA Smallint", "Akk Char(10)"},
            QStringLiteral("FIOKKOD,KULCS"),
            {},
            {}};
}

std::vector<YearTableSpec> YearTableSpecs()
{
    // The list's order is the order of creation. ANA appears twice, with year offsets 0 and 1,
    // over the same layout.
    std::vector<YearTableSpec> specs{
        {QStringLiteral("ANA"), 0, AnaLayout()},
        {QStringLiteral("ANA"), 1, AnaLayout()},
        {QStringLiteral("KKA"), 0,
         {{"KK00 AutoInc", "KK02 Char(30)", "KK04 Char(120)", "KK06 Char(120)", "KK08 Char(120)", "KK10 Char(120)"},
          QStringLiteral("KK00"), {}, {}}},
        {QStringLiteral("HOO"), 0,
         {{"H00 Numeric", "H02 Char(1)", "H04 Char(40)", "H06 Char(2)", "H08 Char(120)", "H10 Char(120)"},
          QStringLiteral("H00"), {}, {}}},
        {QStringLiteral("ADO"), 0,
         {{"SORSZAM Integer", "KOD AUTOINC", "H02 Numeric", "H04 Numeric", "H06 Numeric", "H08 Numeric"},
          QStringLiteral("SORSZAM,KOD"), {}, {}}},
        {QStringLiteral("ARC"), 0, ArcLayout()},
        {QStringLiteral("ALT"), 0, AltLayout()},
        {QStringLiteral("TIL"), 0, TilLayout()},
        {QStringLiteral("MTE"), 0, MteLayout()},
        {QStringLiteral("AFT"), 0,
         {{"AFAszazalek Numeric", "AFAKEY AutoInc", "NEV Char(20)", "Hasznalt Smallint", "NH1 Integer",
           "NH2 Integer"},
          QStringLiteral("AFAszazalek,AFAKEY"), {}, {}}},
        {QStringLiteral("NAP"), 0, NapLayout()},
        {QStringLiteral("AKK"), 0,
         {{"AKK02 Char(10)", "AKK04 Char(4)", "AKK06 Char(4)", "AKK08 Char(30)", "AKK10 Char(15)"},
          QStringLiteral("AKK02"), {}, {}}},
        {QStringLiteral("OSZ"), 0,
         {{"SORSZAM Integer", "MEGNMegn Char(60)", "SRSZMEGN Char(6)", "AMEGN Char(20)", "AKELL Smallint",
           "BMEGN Char(20)", "BKELL Smallint", "CMEGN Char(20)", "CKELL Smallint"},
          QStringLiteral("SORSZAM"), {}, {}}},
        {QStringLiteral("TBL"), 0, {{"SORSZAM Integer", "B01 Char(30)"}, QStringLiteral("SORSZAM"), {}, {}}},
    };
    // The user-defined tables T01 to T19 come after TBL and are followed by STA, ZAR and ZAS, 36
    // specs in all.
    for (int number = 1; number <= UserTableCount; ++number)
        specs.push_back({UserTableCode(number), 0, UserTableLayout()});
    specs.push_back({QStringLiteral("STA"), 0,
                     {{"Fkod SmallInt", "Mkod SmallInt", "TKEY AutoInc", "BE timestamp", "KI timestamp",
                       "SRec integer"},
                      QStringLiteral("Fkod,Mkod,TKEY"), {}, {}}});
    specs.push_back({QStringLiteral("ZAR"), 0, ZarLayout()});
    specs.push_back({QStringLiteral("ZAS"), 0,
                     {{"Kulcs Autoinc", "B00 Char(30)", "B01 Char(4)", "B02 Char(4)", "B03 Numeric"},
                      QStringLiteral("Kulcs,B00"), {}, {}}});
    return specs;
}

QString UserInputKinds()
{
    // The order here is the order in which the user-input layouts are built and searched.
    return QStringLiteral("AMF");
}

TableLayout UserInputLayout(QChar kind)
{
    // Any kind other than M or F, A among them, gets the entry layout.
    if (kind == u'M')
        return MteLayout();
    if (kind == u'F')
        return FolyoLayout();
    // The document total of the row being typed or browsed sums the rows of one document.
    TableLayout layout = EntryLayout();
    // Replaces the index list outright; EntryLayout itself has none.
    layout.Indexes = {{QStringLiteral("bizszamind"), QStringLiteral("A12,A02,A04")}};
    return layout;
}

QStringList CreateStatement(const QString &tableName, const QStringList &columns, const QString &primaryKey)
{
    // Columns {"A Integer", "B Char(4)"} with key "A" for table X give the lines "CREATE TABLE X",
    // "(", "A Integer,", "B Char(4),", "PRIMARY KEY (A)", ")". An empty key leaves out the PRIMARY
    // KEY line.
    QStringList lines{QStringLiteral("CREATE TABLE ") + tableName, QStringLiteral("(")};
    for (const QString &column : columns)
        lines.append(column + u',');
    if (!primaryKey.isEmpty())
        lines << QStringLiteral("PRIMARY KEY (%1)").arg(primaryKey);
    lines << QStringLiteral(")");
    return lines;
}

QStringList RunTables(const QStringList &companyTables, const QList<int> &years, const QStringList &yearCodes)
{
    QStringList names;
    // Keeps only names ForName knows, in the order they are added; the rest are logged and
    // dropped.
    const auto add = [&names](const QString &name) {
        if (ForName(name))
            names.append(name);
        else
            qCWarning(lcDatabase) << "A run names a table the program makes none of:" << name;
    };
    for (const QString &table : companyTables)
        add(table);
    // Company tables come first, then, for each year, every code in turn. AFT takes the K prefix
    // and every other code takes N.
    for (int year : years) {
        for (const QString &code : yearCodes)
            add(RowAccess::YearTableName(code == QLatin1String("AFT") ? QStringLiteral("K") : QStringLiteral("N"), year, code));
    }
    return names;
}

bool Fits(const QString &tableName, const TFieldDefs &fields)
{
    const TableLayout *layout = ForName(tableName);
    // A name without a layout is not checked and fits.
    if (!layout)
        return true;
    const QVector<TFieldDef> expected = FieldsOf(*layout);
    // Needs equal counts and every expected field found by name with the same type and size. A
    // table with one extra field fails on the count.
    return fields.Count() == expected.size()
           && std::all_of(expected.cbegin(), expected.cend(),
                          [&fields](const TFieldDef &field) { return SameField(field, fields.Find(field.Name)); });
}

bool StoredFits(const QString &tableName, const TFieldDefs &fields, const QVector<StoredColumn> &stored)
{
    const TableLayout *layout = ForName(tableName);
    // With no layout, the table's own field definitions are what the stored columns must match.
    const QVector<TFieldDef> expected = layout ? FieldsOf(*layout) : fields.Items();
    const auto declared = [&stored](const TFieldDef &field) {
        return std::any_of(stored.cbegin(), stored.cend(), [&field](const StoredColumn &column) {
            // A stored column counts only if it is not hidden and its name and declared type equal
            // the field's, ignoring case. Sizes are not compared.
            return !column.Hidden && column.Name.compare(field.Name, Qt::CaseInsensitive) == 0
                   && column.Type.compare(TableFile::DeclaredType(field.DataType), Qt::CaseInsensitive) == 0;
        });
    };
    // Hidden columns still count in stored.size(), so a file with one beside the expected columns
    // fails the size test.
    return stored.size() == expected.size() && std::all_of(expected.cbegin(), expected.cend(), declared);
}

} // namespace TableLayouts

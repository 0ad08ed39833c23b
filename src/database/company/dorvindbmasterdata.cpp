/*
 * Moves single rows between the company's master-data and year tables and their record structs,
 * working on tables the callers open and position. Readers copy fields inside ReadQuietly, so an
 * error ends the copy without a message. Writers build on the RowAccess helpers Guarded, WriteRow,
 * StartCodedWrite and FillAndPost and pass on their 0/1/-1 answers. Finders and deleters go
 * through the quiet key helpers. Some accessors also update shared state: ReadCegadat renews
 * AktCeg's display name, WriteCegadat renews Cegadat, and ReadVezerlo fills Vezerlo and Param's
 * PeriodOpen.
 */
#include "database/company/dorvindb.h"

#include "database/records/afaadat.h"
#include "database/records/dolgozoadat.h"
#include "database/records/grafika.h"
#include "database/records/keskamatadat.h"
#include "database/records/munkaszam.h"
#include "database/context/param.h"
#include "database/records/partner.h"
#include "database/records/rowaccess.h"
#include "database/records/statisztika.h"
#include "database/context/tceg.h"
#include "database/records/vezerlo.h"

#include "platform/log/logcategories.h"

#include <QVariant>
#include <exception>

using namespace RowAccess;

namespace {

// Names a period's flag column as T plus two zero-padded decimal digits: period 0 gives T00, 5
// gives T05, 12 gives T12.
QString PeriodColumn(int period)
{
    return QStringLiteral("T%1").arg(period, 2, 10, QLatin1Char('0'));
}

// Partner_Kod, Partner_Rogzdat, Partner_Hasznalt and Partner_Felhasznalo are not set here, so an
// edit keeps the values the row already holds.
void SetPartnerColumns(TTable &table, const TPartner &rec)
{
    table.FieldByName("Partner_Cskod")->SetAsString(rec.Partner_Cskod);
    table.FieldByName("Partner_Nev")->SetAsString(rec.Partner_Nev);
    table.FieldByName("Partner_Telephelyorszag")->SetAsString(rec.Partner_Telephelyorszag);
    table.FieldByName("Partner_Telephelyvaros")->SetAsString(rec.Partner_Telephelyvaros);
    table.FieldByName("Partner_Telephelyirsz")->SetAsString(rec.Partner_Telephelyirsz);
    table.FieldByName("Partner_Telephelyutca")->SetAsString(rec.Partner_Telephelyutca);
    table.FieldByName("Partner_Levelorszag")->SetAsString(rec.Partner_Levelorszag);
    table.FieldByName("Partner_Levelvaros")->SetAsString(rec.Partner_Levelvaros);
    table.FieldByName("Partner_Levelirsz")->SetAsString(rec.Partner_Levelirsz);
    table.FieldByName("Partner_Levelutca")->SetAsString(rec.Partner_Levelutca);
    table.FieldByName("Partner_Bankszam")->SetAsString(rec.Partner_Bankszam);
    table.FieldByName("Partner_Adoszam")->SetAsString(rec.Partner_Adoszam);
    table.FieldByName("Partner_Fszvevo")->SetAsString(rec.Partner_Fszvevo);
    table.FieldByName("Partner_Fszszallito")->SetAsString(rec.Partner_Fszszallito);
    table.FieldByName("Partner_Engedmeny")->SetAsFloat(rec.Partner_Engedmeny);
    table.FieldByName("Partner_Artipus")->SetAsInteger(rec.Partner_Artipus);
    table.FieldByName("Partner_Teljesites")->SetAsInteger(rec.Partner_Teljesites);
    // MemoText joins the record's comment lines into the single text column; ReadPartner splits
    // them back with MemoLines.
    table.FieldByName("Partner_Megjegyzes")->SetAsString(MemoText(rec.Partner_Megjegyzes));
}

// Fills only the descriptive columns; WriteCegadat positions the single row of nceg and puts it
// into edit state before this runs.
void SetCegadatColumns(TTable &table, const TCegadat &rec)
{
    table.FieldByName("Ceg_Nev")->SetAsString(rec.Ceg_Nev);
    table.FieldByName("Ceg_Telephelyorszag")->SetAsString(rec.Ceg_Telephelyorszag);
    table.FieldByName("Ceg_Telephelyvaros")->SetAsString(rec.Ceg_Telephelyvaros);
    table.FieldByName("Ceg_Telephelyirsz")->SetAsString(rec.Ceg_Telephelyirsz);
    table.FieldByName("Ceg_Telephelyutca")->SetAsString(rec.Ceg_Telephelyutca);
    table.FieldByName("Ceg_Levelorszag")->SetAsString(rec.Ceg_Levelorszag);
    table.FieldByName("Ceg_Levelvaros")->SetAsString(rec.Ceg_Levelvaros);
    table.FieldByName("Ceg_Levelirsz")->SetAsString(rec.Ceg_Levelirsz);
    table.FieldByName("Ceg_Levelutca")->SetAsString(rec.Ceg_Levelutca);
    table.FieldByName("Ceg_Bankszam")->SetAsString(rec.Ceg_Bankszam);
    table.FieldByName("Ceg_Adoszam")->SetAsString(rec.Ceg_Adoszam);
    table.FieldByName("Ceg_Cegjegyzekszam")->SetAsString(rec.Ceg_Cegjegyzekszam);
    table.FieldByName("Ceg_StatisztikaiJel")->SetAsString(rec.Ceg_StatisztikaiJel);
    table.FieldByName("Ceg_TBTorzsszam")->SetAsString(rec.Ceg_TBTorzsszam);
    table.FieldByName("Ceg_Megjegyzes")->SetAsString(MemoText(rec.Ceg_Megjegyzes));
}

} // namespace

// Work numbers

bool TDorvinDB::OpenMunkszTable(TTable &table)
{
    return OpenTable("munksz", QString(), table);
}

void TDorvinDB::CloseMunkszTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadMunkaszam(TTable &table, TMunkaszam &rec)
{
    ReadQuietly([&] {
        rec.M01 = Text(table, "M01", 13);
        rec.M02 = Text(table, "M02", 30);
        rec.M03 = Text(table, "M03", 30);
        // The flag is read as a plain integer, and IsMunkaszamUsed counts any nonzero value as
        // used.
        rec.Munkaszam_Hasznalt = qint16(table.FieldByName("Munkaszam_Hasznalt")->AsInteger());
    });
}

int TDorvinDB::WriteMunkaszam(TTable &table, const TMunkaszam &rec, bool isNew)
{
    return Guarded(table, [&] {
        // StartCodedWrite prepares the row for code M01 according to isNew. FillAndPost then fills
        // and posts it, and Guarded returns the combined answer.
        StartCodedWrite(table, QStringLiteral("M01"), rec.M01, isNew);
        return FillAndPost(table, [&] {
            table.FieldByName("M01")->SetAsString(rec.M01);
            table.FieldByName("M02")->SetAsString(rec.M02);
            table.FieldByName("M03")->SetAsString(rec.M03);
            // A new work number starts at 0. An edit leaves the stored flag untouched, so a used
            // number stays used.
            if (isNew)
                table.FieldByName("Munkaszam_Hasznalt")->SetAsInteger(0);
        });
    });
}

bool TDorvinDB::DeleteMunkaszam(TTable &table, const QString &code)
{
    // munksz is opened on its primary key, so the code alone is the key searched for.
    return DeleteByKey(table, {code});
}

void TDorvinDB::FindNearestMunkaszam(TTable &table, const QString &code)
{
    FindNearestQuietly(table, {code});
}

bool TDorvinDB::IsMunkaszamUsed(TTable &table)
{
    try {
        // An error while reading the flag is logged, and the number is reported as unused.
        return table.FieldByName("Munkaszam_Hasznalt")->AsInteger() != 0;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "IsMunkaszamUsed:" << error.what();
        return false;
    }
}

bool TDorvinDB::SetMunkaszamUsed(TTable &table, const QString &code, bool used)
{
    // The flag is an int so it can be compared with AsInteger below.
    const int flag = used ? 1 : 0;
    // The lambda answers 0 for a missing code and 1 for a found one. Because of the == 1 test, any
    // other answer from Guarded also gives false.
    return Guarded(table, [&] {
        if (!table.FindKey({code}))
            return 0;
        // When the flag already matches, no edit is started and nothing is posted.
        if (table.FieldByName("Munkaszam_Hasznalt")->AsInteger() != flag) {
            table.Edit();
            table.FieldByName("Munkaszam_Hasznalt")->SetAsInteger(flag);
            PostAndRefresh(table);
        }
        return 1;
    }) == 1;
}

bool TDorvinDB::MunkaszamExists(TTable &table, const QString &code)
{
    try {
        // FindKey positions the cursor. The string comparison makes the answer true only when the
        // stored M01 equals code character for character.
        return table.FindKey({code}) && table.FieldByName("M01")->AsString() == code;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "MunkaszamExists:" << code << error.what();
        return false;
    }
}

// Partners

bool TDorvinDB::OpenPartnerTable(TTable &table)
{
    return OpenTable("partner", QString(), table);
}

void TDorvinDB::ClosePartnerTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadPartner(TTable &table, TPartner &rec)
{
    ReadQuietly([&] {
        rec.Partner_Kod = table.FieldByName("Partner_Kod")->AsInteger();
        rec.Partner_Cskod = Text(table, "Partner_Cskod", 4);
        rec.Partner_Nev = Text(table, "Partner_Nev", 30);
        rec.Partner_Telephelyorszag = Text(table, "Partner_Telephelyorszag", 20);
        rec.Partner_Telephelyvaros = Text(table, "Partner_Telephelyvaros", 30);
        rec.Partner_Telephelyirsz = Text(table, "Partner_Telephelyirsz", 8);
        rec.Partner_Telephelyutca = Text(table, "Partner_Telephelyutca", 30);
        rec.Partner_Levelorszag = Text(table, "Partner_Levelorszag", 20);
        rec.Partner_Levelvaros = Text(table, "Partner_Levelvaros", 30);
        rec.Partner_Levelirsz = Text(table, "Partner_Levelirsz", 8);
        rec.Partner_Levelutca = Text(table, "Partner_Levelutca", 30);
        rec.Partner_Bankszam = Text(table, "Partner_Bankszam", 24);
        rec.Partner_Adoszam = Text(table, "Partner_Adoszam", 20);
        rec.Partner_Fszvevo = Text(table, "Partner_Fszvevo", 10);
        rec.Partner_Fszszallito = Text(table, "Partner_Fszszallito", 10);
        rec.Partner_Engedmeny = table.FieldByName("Partner_Engedmeny")->AsFloat();
        rec.Partner_Artipus = qint16(table.FieldByName("Partner_Artipus")->AsInteger());
        rec.Partner_Teljesites = qint16(table.FieldByName("Partner_Teljesites")->AsInteger());
        // The inverse direction of MemoText in SetPartnerColumns.
        rec.Partner_Megjegyzes = MemoLines(table.FieldByName("Partner_Megjegyzes")->AsString());
        rec.Partner_Rogzdat = table.FieldByName("Partner_Rogzdat")->AsDateTime();
        rec.Partner_Hasznalt = table.FieldByName("Partner_Hasznalt")->AsBoolean();
        rec.Partner_Felhasznalo = table.FieldByName("Partner_Felhasznalo")->AsInteger();
    });
}

int TDorvinDB::WritePartner(TTable &table, const TPartner &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        SetPartnerColumns(table, rec);
        if (!isNew)
            return;
        // A new partner gets DateTimeUtil::Today() as its recording date and Param->UserNo as its
        // recording user.
        table.FieldByName("Partner_Rogzdat")->SetAsDateTime(DateTimeUtil::Today());
        table.FieldByName("Partner_Hasznalt")->SetAsBoolean(false);
        table.FieldByName("Partner_Felhasznalo")->SetAsInteger(Param->UserNo);
    });
}

bool TDorvinDB::DeletePartner(TTable &table, int code)
{
    return DeleteByKey(table, {code});
}

bool TDorvinDB::SetPartnerIndex(TTable &table, const QString &indexName)
{
    try {
        // On failure the error is logged and the table stays on whatever index it had.
        table.SetIndexName(indexName);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "SetPartnerIndex:" << indexName << error.what();
        return false;
    }
}

void TDorvinDB::FindNearestPartner(TTable &table, const QVariant &value)
{
    FindNearestQuietly(table, {value});
}

bool TDorvinDB::PartnerNameExists(TTable &table, const QString &name)
{
    // The current index name is saved so that it can be restored after searching on Nevindex.
    const QString indexName = table.IndexName();
    bool exists = false;
    try {
        table.SetIndexName("Nevindex");
        exists = table.FindKey({name}) && table.FieldByName("Partner_Nev")->AsString() == name;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "PartnerNameExists:" << name << error.what();
        exists = false;
    }
    // The restore runs outside the try, so the original index comes back after a hit, a miss or an
    // error. A failure of the restore itself is only logged by SetPartnerIndex.
    SetPartnerIndex(table, indexName);
    return exists;
}

bool TDorvinDB::FindPartner(TTable &table, int code)
{
    return FindKeyQuietly(table, {code});
}

int TDorvinDB::SetPartnerUsed(TTable &table, int code)
{
    return Guarded(table, [&] {
        // Unlike SetMunkaszamUsed, this passes on the writer codes: 1 when the code is missing, 0
        // when the partner is now or already used.
        if (!table.FindKey({code}))
            return 1;
        // A partner that is already used is not edited again.
        if (!table.FieldByName("Partner_Hasznalt")->AsBoolean()) {
            table.Edit();
            table.FieldByName("Partner_Hasznalt")->SetAsBoolean(true);
            PostAndRefresh(table);
        }
        return 0;
    });
}

bool TDorvinDB::IsPartnerUsed(TTable &table)
{
    try {
        return table.FieldByName("Partner_Hasznalt")->AsBoolean();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "IsPartnerUsed:" << error.what();
        return false;
    }
}

bool TDorvinDB::OpenPartnerEuTable(TTable &table)
{
    return OpenTable("partnereu", QString(), table);
}

void TDorvinDB::ClosePartnerEuTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadPartnerEu(TTable &table, TPartnerEu &rec)
{
    ReadQuietly([&] {
        rec.Partner_Kod = table.FieldByName("Partner_Kod")->AsInteger();
        rec.Partner_EUAdoszam = Text(table, "Partner_EUAdoszam", 20);
    });
}

bool TDorvinDB::DeletePartnerEu(TTable &table, int code)
{
    return DeleteByKey(table, {code});
}

bool TDorvinDB::FindPartnerEu(TTable &table, int code)
{
    return FindKeyQuietly(table, {code});
}

// The company's own data

bool TDorvinDB::OpenCegadatTable(TTable &table)
{
    return OpenTable("nceg", QString(), table);
}

void TDorvinDB::CloseCegadatTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadCegadat(TTable &table, TCegadat &rec)
{
    ReadQuietly([&] {
        // nceg holds one row, so the cursor is moved to it no matter where the caller left the
        // table.
        table.First();
        rec.Ceg_Nev = Text(table, "Ceg_Nev", 30);
        rec.Ceg_Telephelyorszag = Text(table, "Ceg_Telephelyorszag", 20);
        rec.Ceg_Telephelyvaros = Text(table, "Ceg_Telephelyvaros", 30);
        rec.Ceg_Telephelyirsz = Text(table, "Ceg_Telephelyirsz", 8);
        rec.Ceg_Telephelyutca = Text(table, "Ceg_Telephelyutca", 30);
        rec.Ceg_Levelorszag = Text(table, "Ceg_Levelorszag", 20);
        rec.Ceg_Levelvaros = Text(table, "Ceg_Levelvaros", 30);
        rec.Ceg_Levelirsz = Text(table, "Ceg_Levelirsz", 8);
        rec.Ceg_Levelutca = Text(table, "Ceg_Levelutca", 30);
        rec.Ceg_Bankszam = Text(table, "Ceg_Bankszam", 24);
        rec.Ceg_Adoszam = Text(table, "Ceg_Adoszam", 20);
        rec.Ceg_Cegjegyzekszam = Text(table, "Ceg_Cegjegyzekszam", 20);
        rec.Ceg_StatisztikaiJel = Text(table, "Ceg_StatisztikaiJel", 20);
        rec.Ceg_TBTorzsszam = Text(table, "Ceg_TBTorzsszam", 20);
        rec.Ceg_Megjegyzes = MemoLines(table.FieldByName("Ceg_Megjegyzes")->AsString());
        // This is set last inside the guarded copy, so the display name changes only when every
        // field before it was read without error.
        AktCeg->DisplayName = rec.Ceg_Nev;
    });
}

int TDorvinDB::WriteCegadat(TTable &table, const TCegadat &rec)
{
    const int result = Guarded(table, [&] {
        // First and then Edit put the single row into edit state before SetCegadatColumns fills
        // it.
        table.First();
        table.Edit();
        return FillAndPost(table, [&] { SetCegadatColumns(table, rec); });
    });
    // Only a successful write re-reads the row into the member Cegadat, which also renews AktCeg's
    // display name. A failed write leaves both as they were.
    if (result == 0)
        ReadCegadat(table, Cegadat);
    return result;
}

// Contact persons

bool TDorvinDB::OpenDolgozoTable(TTable &table)
{
    return OpenTable("nman", QString(), table);
}

void TDorvinDB::CloseDolgozoTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadDolgozo(TTable &table, TDolgozoAdat &rec)
{
    ReadQuietly([&] {
        rec.SORSZAM = table.FieldByName("SORSZAM")->AsInteger();
        rec.NEV = Text(table, "NEV", 30);
        rec.TELEFON = Text(table, "TELEFON", 50);
        rec.EMAIL = Text(table, "EMAIL", 50);
        rec.Megjegyzes = MemoLines(table.FieldByName("Megjegyzes")->AsString());
    });
}

int TDorvinDB::WriteDolgozo(TTable &table, const TDolgozoAdat &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        // SORSZAM is not written, so an edit keeps the row's number.
        table.FieldByName("NEV")->SetAsString(rec.NEV);
        table.FieldByName("TELEFON")->SetAsString(rec.TELEFON);
        table.FieldByName("EMAIL")->SetAsString(rec.EMAIL);
        table.FieldByName("Megjegyzes")->SetAsString(MemoText(rec.Megjegyzes));
    });
}

bool TDorvinDB::DeleteDolgozo(TTable &table, int sorSzam, const QString &name)
{
    // Key values are passed name first, then sorSzam. This is the reverse of the parameter order.
    return DeleteByKey(table, {name, sorSzam});
}

void TDorvinDB::FindNearestDolgozo(TTable &table, const QString &name)
{
    FindNearestQuietly(table, {name});
}

// Late-payment interest rates

bool TDorvinDB::OpenKkamatTable(TTable &table)
{
    return OpenTable("kkamat", QString(), table);
}

void TDorvinDB::CloseKkamatTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadKesKamat(TTable &table, TKesedelmiKamatAdat &rec)
{
    ReadQuietly([&] {
        rec.KesKamat = table.FieldByName("KesKamat")->AsFloat();
        rec.ERVKEZD = table.FieldByName("ERVKEZD")->AsDateTime();
    });
}

int TDorvinDB::WriteKesKamat(TTable &table, const TKesedelmiKamatAdat &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        table.FieldByName("KesKamat")->SetAsFloat(rec.KesKamat);
        table.FieldByName("ERVKEZD")->SetAsDateTime(rec.ERVKEZD);
    });
}

bool TDorvinDB::DeleteKesKamat(TTable &table, const TKesedelmiKamatAdat &rec)
{
    // ERVKEZD alone is the key value, so the rate percentage plays no part in finding the row.
    return DeleteByKey(table, {rec.ERVKEZD});
}

bool TDorvinDB::KesKamatExists(TTable &table, const TKesedelmiKamatAdat &rec)
{
    try {
        // As in MunkaszamExists, the found row's ERVKEZD must equal the record's exactly for the
        // answer to be true.
        return table.FindKey({rec.ERVKEZD}) && table.FieldByName("ERVKEZD")->AsDateTime() == rec.ERVKEZD;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "KesKamatExists:" << error.what();
        return false;
    }
}

// Graph definitions

bool TDorvinDB::OpenGrafikaTable(TTable &table)
{
    return OpenTable("grafika", QString(), table);
}

void TDorvinDB::CloseGrafikaTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadGrafika(TTable &table, TGrafika &rec)
{
    ReadQuietly([&] {
        rec.listakod = table.FieldByName("listakod")->AsInteger();
        rec.listanev = Text(table, "listanev", 40);
        rec.fejlec = Text(table, "fejlec", 60);
        rec.racs = qint16(table.FieldByName("racs")->AsInteger());
        rec.xtengely = Text(table, "xtengely", 10);
        rec.ytengely = Text(table, "ytengely", 10);
        rec.jellege = Text(table, "jellege", 1);
        rec.tipus = Text(table, "tipus", 1);
        rec.adat = Text(table, "adat", 1);
    });
}

int TDorvinDB::WriteGrafika(TTable &table, const TGrafika &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        // listakod is not among the columns written, so an edit never changes a definition's code.
        table.FieldByName("listanev")->SetAsString(rec.listanev);
        table.FieldByName("fejlec")->SetAsString(rec.fejlec);
        table.FieldByName("racs")->SetAsInteger(rec.racs);
        table.FieldByName("xtengely")->SetAsString(rec.xtengely);
        table.FieldByName("ytengely")->SetAsString(rec.ytengely);
        table.FieldByName("jellege")->SetAsString(rec.jellege);
        table.FieldByName("tipus")->SetAsString(rec.tipus);
        table.FieldByName("adat")->SetAsString(rec.adat);
    });
}

bool TDorvinDB::DeleteGrafika(TTable &table, int listaKod)
{
    return DeleteByKey(table, {listaKod});
}

bool TDorvinDB::OpenGReszletTable(TTable &table)
{
    return OpenTable("greszlet", QString(), table);
}

void TDorvinDB::CloseGReszletTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadGReszlet(TTable &table, TGReszlet &rec)
{
    ReadQuietly([&] {
        rec.listakod = table.FieldByName("listakod")->AsInteger();
        rec.oszlopsz = table.FieldByName("oszlopsz")->AsInteger();
        rec.keplet = Text(table, "keplet", 180);
        rec.felirat = Text(table, "felirat", 10);
        rec.szin = table.FieldByName("szin")->AsInteger();
    });
}

int TDorvinDB::WriteGReszlet(TTable &table, const TGReszlet &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        // The key columns listakod and oszlopsz are written too, so an edit can move the row to
        // another key.
        table.FieldByName("listakod")->SetAsInteger(rec.listakod);
        table.FieldByName("oszlopsz")->SetAsInteger(rec.oszlopsz);
        table.FieldByName("keplet")->SetAsString(rec.keplet);
        table.FieldByName("felirat")->SetAsString(rec.felirat);
        table.FieldByName("szin")->SetAsInteger(rec.szin);
    });
}

bool TDorvinDB::DeleteGReszlet(TTable &table, int listaKod, int oszlopSz)
{
    return DeleteByKey(table, {listaKod, oszlopSz});
}

// VAT rates of a year

bool TDorvinDB::OpenAfaTable(TTable &table, int year)
{
    // YearTableName builds the K<yyyy>AFT name for the year; the table opens on its primary key.
    return OpenTable(YearTableName("K", year, "AFT"), QString(), table);
}

void TDorvinDB::CloseAfaTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadAfa(TTable &table, TAfaAdat &rec)
{
    ReadQuietly([&] {
        rec.Afaszazalek = table.FieldByName("Afaszazalek")->AsFloat();
        rec.NEV = Text(table, "NEV", 20);
        rec.AFAKEY = table.FieldByName("AFAKEY")->AsInteger();
        rec.Hasznalt = qint16(table.FieldByName("Hasznalt")->AsInteger());
        rec.NH1 = table.FieldByName("NH1")->AsInteger();
        rec.NH2 = table.FieldByName("NH2")->AsInteger();
    });
}

int TDorvinDB::WriteAfa(TTable &table, const TAfaAdat &rec, bool isNew)
{
    return WriteRow(table, isNew, [&] {
        table.FieldByName("Afaszazalek")->SetAsFloat(rec.Afaszazalek);
        table.FieldByName("NEV")->SetAsString(rec.NEV);
        table.FieldByName("NH1")->SetAsInteger(rec.NH1);
        table.FieldByName("NH2")->SetAsInteger(rec.NH2);
    });
}

bool TDorvinDB::DeleteAfa(TTable &table)
{
    // Deletes the row the caller positioned. No key lookup is done here, because a rate is
    // identified by both percent and AFAKEY.
    return DeleteCurrent(table);
}

void TDorvinDB::FindNearestAfa(TTable &table, double percent)
{
    // Only the percent is given, so the search uses the leading key field and lands on the first
    // row at or after it.
    FindNearestQuietly(table, {percent});
}

bool TDorvinDB::FindAfa(TTable &table, int afaKey, double percent)
{
    // Key values are passed percent first, then afaKey. This is the reverse of the parameter
    // order.
    return FindKeyQuietly(table, {percent, afaKey});
}

bool TDorvinDB::SetAfaUsed(TTable &table, int afaKey, double percent)
{
    return Guarded(table, [&] {
        // As in SetMunkaszamUsed, the lambda answers 0 for missing and 1 for found, and == 1 maps
        // every other answer to false.
        if (!table.FindKey({percent, afaKey}))
            return 0;
        // This only ever sets the flag to 1; nothing on this path clears it.
        if (table.FieldByName("Hasznalt")->AsInteger() != 1) {
            table.Edit();
            table.FieldByName("Hasznalt")->SetAsInteger(1);
            PostAndRefresh(table);
        }
        return 1;
    }) == 1;
}

// The control record of a year

bool TDorvinDB::OpenVezerloTable(TTable &table, int year)
{
    return OpenTable(YearTableName("N", year, "TIL"), QString(), table);
}

void TDorvinDB::CloseVezerloTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadVezerlo(TTable &table, TVezerlo &rec)
{
    try {
        // The control table holds one row; the cursor moves there before the period columns are
        // read.
        table.First();
        // Thirteen periods, 0 to 12, read from the columns T00 to T12.
        for (int period = 0; period < 13; ++period) {
            const qint16 flag = qint16(table.FieldByName(PeriodColumn(period))->AsInteger());
            rec.PeriodFlags[period] = flag;
            // Each flag goes to three places: the caller's record, Param's PeriodOpen and the
            // member Vezerlo.
            Param->PeriodOpen[period] = flag;
            Vezerlo->PeriodFlags[period] = flag;
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "ReadVezerlo:" << error.what();
        // When an error occurs partway through, PeriodOpen is zeroed, closing every period. rec
        // and Vezerlo keep the flags copied before the failure.
        Param->PeriodOpen.fill(0);
    }
}

int TDorvinDB::WriteVezerlo(TTable &table, const TVezerlo &rec)
{
    return Guarded(table, [&] {
        table.First();
        table.Edit();
        // All 13 period columns are written from rec, inside the edit of the single row.
        return FillAndPost(table, [&] {
            for (int period = 0; period < 13; ++period)
                table.FieldByName(PeriodColumn(period))->SetAsInteger(rec.PeriodFlags[period]);
        });
    });
}

// Usage statistics of a year

bool TDorvinDB::OpenStatisztikaTable(TTable &table, int year)
{
    return OpenTable(YearTableName("N", year, "STA"), QString(), table);
}

void TDorvinDB::CloseStatisztikaTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::ReadStatisztika(TTable &table, TStatisztika &rec)
{
    ReadQuietly([&] {
        rec.Fkod = qint16(table.FieldByName("Fkod")->AsInteger());
        rec.Mkod = qint16(table.FieldByName("Mkod")->AsInteger());
        rec.TKey = table.FieldByName("TKey")->AsInteger();
        rec.BE = table.FieldByName("BE")->AsDateTime();
        rec.KI = table.FieldByName("KI")->AsDateTime();
        rec.SRec = table.FieldByName("SRec")->AsInteger();
    });
}

int TDorvinDB::WriteStatisztika(TTable &table, const TStatisztika &rec, bool isNew)
{
    return Guarded(table, [&] {
        // A new row is appended. An edit first finds the row by the three-part key; when the key
        // is missing, neither Append nor Edit runs and the write answers 1.
        if (isNew)
            table.Append();
        else if (table.FindKey({int(rec.Fkod), int(rec.Mkod), rec.TKey}))
            table.Edit();
        return FillAndPost(table, [&] {
            table.FieldByName("Fkod")->SetAsInteger(rec.Fkod);
            table.FieldByName("Mkod")->SetAsInteger(rec.Mkod);
            table.FieldByName("BE")->SetAsDateTime(rec.BE);
            table.FieldByName("KI")->SetAsDateTime(rec.KI);
            // TKey is not written; the engine numbers it on new rows.
            table.FieldByName("SRec")->SetAsInteger(rec.SRec);
        });
    });
}

// Year tables opened through the bookkeeping object

void TDorvinDB::CloseFokSzamTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::CloseAkkGridTable(TTable &table)
{
    CloseTable(table);
}

void TDorvinDB::FindNearestAkk(TTable &table, const QString &code)
{
    // The code is matched against the leading field of whatever index the table is on.
    FindNearestQuietly(table, {code});
}

bool TDorvinDB::IsRowUsed(TTable &table)
{
    try {
        // FindField gives a null pointer for a table without the Hasznalt column, which makes the
        // answer false.
        const TField *used = table.FindField("Hasznalt");
        return used && used->AsInteger() != 0;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "IsRowUsed:" << table.TableName() << error.what();
        return false;
    }
}

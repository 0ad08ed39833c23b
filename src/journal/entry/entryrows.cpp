/*
 * Moves entry rows between the table engine and in-memory records. ReadSorAdat and
 * ReadSorAdatFolyo copy the current table row into a record, the Clear functions reset a record
 * for a new entry, and the Store functions write a record back through TInputRowWriter. Each write
 * goes through WriteByMode, which appends or edits by mode, lets a fill lambda set the fields,
 * then posts and flushes. The writer looks its fields up by name on its first store and reuses
 * them, so one writer must stay with one table. The Copy functions take a record's content but
 * keep the destination's identity fields.
 */
#include "journal/entry/entryrows.h"

#include "database/records/folyoadat.h"
#include "database/records/rowaccess.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

namespace EntryRows {

namespace {

QString Text(const TTable &table, const char *name, int size)
{
    return RowAccess::Text(table, QLatin1String(name), size);
}

int Integer(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsInteger();
}

double Number(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsFloat();
}

TDateTime Date(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsDateTime();
}

QString OrDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A row's own fields (the currency fields and the flags aside).
void ReadEntryFields(const TTable &table, TSorAdat &row)
{
    // The number after each name is the length passed to RowAccess::Text for that field.
    row.A08 = Text(table, "A08", 4);
    row.A10 = Text(table, "A10", 4);
    row.A11 = Text(table, "A11", 4);
    row.A12 = Text(table, "A12", 14);
    row.A14 = Text(table, "A14", 14);
    row.A16 = Text(table, "A16", 15);
    row.A18 = Text(table, "A18", 30);
    row.PNEV = Text(table, "PNEV", 30);
    row.PKOD = Integer(table, "PKOD");
    row.A20 = Number(table, "A20");
    row.A22 = Number(table, "A22");
    row.AFAKEY = Integer(table, "AFAKEY");
    row.A24 = Number(table, "A24");
    row.A26 = Number(table, "A26");
    row.Munksz = qint16(Integer(table, "Munksz"));
    row.PBIZ = Text(table, "PBIZ", 14);
}

void ReadCurrencyFields(const TTable &table, TSorAdat &row)
{
    row.Devertek = Number(table, "Devertek");
    row.Kerekit = Number(table, "Kerekit");
    row.Devtip = Text(table, "Devtip", 3);
    row.AFADAT = Date(table, "AFADAT");
    row.Arfolyam = Number(table, "Arfolyam");
    // A Devarf read as empty becomes "K"; ReadSorAdatFolyo below takes Devarf as stored, with no
    // default.
    row.Devarf = OrDefault(Text(table, "Devarf", 1), QStringLiteral("K"));
    row.DEVBANK = Integer(table, "DEVBANK");
}

// The fields a stored record writes, in the order of their layout.
enum EntryField {
    // These enumerators index both EntryFieldNames and the vector FindFields returns, so the two
    // must list the fields in the same order, with EntryFieldCount last.
    eFIOKKOD, eA02, eA04, eA08, eA10, eA11, eA12, eA14, eA16, eA18, ePKOD, ePNEV, eA20, eA22, eAFAKEY,
    eA24, eA26, eMunksz, ePBIZ, eDevertek, eKerekit, eDevtip, eAFADAT, eArfolyam, eDevarf, eDEVBANK,
    eAFATIP, eAkk, EntryFieldCount
};
constexpr const char *EntryFieldNames[EntryFieldCount] = {
    "FIOKKOD", "A02", "A04", "A08", "A10", "A11", "A12", "A14", "A16", "A18", "PKOD", "PNEV", "A20", "A22", "AFAKEY",
    "A24", "A26", "Munksz", "PBIZ", "Devertek", "Kerekit", "Devtip", "AFADAT", "Arfolyam", "Devarf", "DEVBANK",
    "AFATIP", "Akk"};

enum FolyoField { fFIOKKOD, fS02, fS06, fS80, fS04, fS05, fS07, fS08, fAFAKEY, fS09, fS10, fS11, FolyoFieldCount };
constexpr const char *FolyoFieldNames[FolyoFieldCount] = {"FIOKKOD", "S02", "S06", "S80", "S04", "S05",
                                                          "S07", "S08", "AFAKEY", "S09", "S10", "S11"};

// Every name is looked up once, in array order, so field[e] below is the field named
// EntryFieldNames[e].
template <size_t Count>
std::vector<TField *> FindFields(const TTable &table, const char *const (&names)[Count])
{
    std::vector<TField *> fields;
    fields.reserve(Count);
    for (const char *name : names)
        fields.push_back(table.FieldByName(QLatin1String(name)));
    return fields;
}

void WriteEntryFields(const std::vector<TField *> &field, const TSorAdat &row, int workNumberMode)
{
    field[eFIOKKOD]->SetAsInteger(row.FIOKKOD);
    field[eAkk]->SetAsString(row.Akk);
    field[eA02]->SetAsString(row.A02);
    field[eA04]->SetAsString(row.A04);
    field[eA08]->SetAsString(row.A08);
    field[eA10]->SetAsString(row.A10);
    field[eA11]->SetAsString(row.A11);
    field[eA12]->SetAsString(row.A12);
    field[eA14]->SetAsString(row.A14);
    field[eA16]->SetAsString(row.A16);
    field[eA18]->SetAsString(row.A18);
    field[ePNEV]->SetAsString(row.PNEV);
    field[ePKOD]->SetAsInteger(row.PKOD);
    field[eA20]->SetAsFloat(row.A20);
    field[eA22]->SetAsFloat(row.A22);
    field[eAFAKEY]->SetAsInteger(row.AFAKEY);
    field[eAFATIP]->SetAsInteger(row.AFATIP);
    field[eA24]->SetAsFloat(row.A24);
    field[eA26]->SetAsFloat(row.A26);
    // Munksz is written from the mode passed in, not from row.Munksz: mode Base gives 1, and None
    // (4) or any other value gives 0.
    field[eMunksz]->SetAsInteger(workNumberMode == WorkNumberModes::Base ? 1 : 0);
    field[ePBIZ]->SetAsString(row.PBIZ);
    field[eDevertek]->SetAsFloat(row.Devertek);
    field[eDevtip]->SetAsString(row.Devtip);
    field[eKerekit]->SetAsFloat(row.Kerekit);
    field[eAFADAT]->SetAsDateTime(row.AFADAT);
    field[eArfolyam]->SetAsFloat(row.Arfolyam);
    field[eDevarf]->SetAsString(row.Devarf);
    field[eDEVBANK]->SetAsInteger(row.DEVBANK);
}

void WriteFolyoFields(const std::vector<TField *> &field, const TSorAdatFolyo &row)
{
    field[fFIOKKOD]->SetAsInteger(row.FIOKKOD);
    field[fS02]->SetAsString(row.S02);
    field[fS06]->SetAsString(row.S06);
    field[fS80]->SetAsInteger(row.S80);
    field[fS04]->SetAsString(row.S04);
    field[fS05]->SetAsDateTime(row.S05);
    field[fS07]->SetAsFloat(row.S07);
    field[fS08]->SetAsFloat(row.S08);
    field[fAFAKEY]->SetAsInteger(row.AFAKEY);
    field[fS09]->SetAsString(row.S09);
    field[fS10]->SetAsDateTime(row.S10);
    field[fS11]->SetAsString(row.S11);
}

// Puts the table into the state the edit mode asks for, fills and posts; Browse writes
// nothing.
template <class Fill>
bool WriteByMode(TTable &table, TEntryEditMode mode, Fill fill)
{
    // Browse counts as success and leaves the table untouched.
    if (mode == TEntryEditMode::Browse)
        return true;
    try {
        // New appends a row, while Modify edits the current one, so the table must already be on
        // the row being changed.
        if (mode == TEntryEditMode::New)
            table.Append();
        else
            table.Edit();
        fill();
        table.Post();
        table.FlushBuffers();
        // The posted row is current as stored; a transaction writing many rows has the table
        // read again once, when it ends.
        if (!table.InTransaction())
            table.Refresh();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "input row not stored:" << table.TableName() << error.what();
        RowAccess::CancelQuietly(table);
        return false;
    }
}

} // namespace

void ReadSorAdat(const TTable &table, TEntryTag tag, TSorAdat &row)
{
    row.FIOKKOD = qint16(Integer(table, "FIOKKOD"));
    row.KULCS = Integer(table, "KULCS");
    // EGYEZ is read only in maintenance and Akk only in the other windows; whichever is not read
    // keeps the value the record already held.
    if (tag == TEntryTag::Archive)
        row.EGYEZ = Integer(table, "EGYEZ");
    // A month or day read as empty becomes "01", so the record holds both after the read.
    row.A02 = OrDefault(Text(table, "A02", 2), QStringLiteral("01"));
    row.A04 = OrDefault(Text(table, "A04", 2), QStringLiteral("01"));
    if (tag != TEntryTag::Archive)
        row.Akk = Text(table, "Akk", 10);
    ReadEntryFields(table, row);
    ReadCurrencyFields(table, row);
    row.NUSER = Integer(table, "NUSER");
    row.TAROLVA = qint16(Integer(table, "TAROLVA"));
    row.AFATIP = qint16(Integer(table, "AFATIP"));
}

void ReadSorAdatFolyo(const TTable &table, TSorAdatFolyo &row)
{
    row.FIOKKOD = qint16(Integer(table, "FIOKKOD"));
    row.S02 = Text(table, "S02", 1);
    row.S06 = Text(table, "S06", 14);
    row.S80 = Integer(table, "S80");
    row.S04 = Text(table, "S04", 30);
    row.S05 = Date(table, "S05");
    row.S07 = Number(table, "S07");
    row.S08 = Number(table, "S08");
    row.AFAKEY = Integer(table, "AFAKEY");
    row.S09 = Text(table, "S09", 4);
    row.S10 = Date(table, "S10");
    row.S11 = Text(table, "S11", 4);
    row.Devertek = Number(table, "Devertek");
    row.Kerekit = Number(table, "Kerekit");
    row.Devtip = Text(table, "Devtip", 3);
    row.Arfolyam = Number(table, "Arfolyam");
    row.Devarf = Text(table, "Devarf", 1);
    row.DEVBANK = Integer(table, "DEVBANK");
    row.NUSER = Integer(table, "NUSER");
    row.TAROLVA = qint16(Integer(table, "TAROLVA"));
}

void ClearSorAdat(TSorAdat &row, const TSorAdat &prev, const TClearContext &context)
{
    const int key = row.KULCS;
    const int voucher = row.EGYEZ;
    // KULCS and EGYEZ survive the reset, so a cleared record still carries the same KULCS and
    // EGYEZ.
    row = TSorAdat{};
    row.KULCS = key;
    row.EGYEZ = voucher;
    row.FIOKKOD = qint16(context.Drawer);
    switch (context.Tag) {
    case TEntryTag::Archive:
        row.A02 = row.A04 = QStringLiteral("01");
        break;
    case TEntryTag::Opening:
        row.A02 = row.A04 = QStringLiteral("00");
        break;
    // In the monthly window a new entry continues the previous entry's month and day, e.g. a
    // previous A02 "05" with an empty A04 gives "05" and "01".
    case TEntryTag::Entry:
        row.A02 = OrDefault(prev.A02, QStringLiteral("01"));
        row.A04 = OrDefault(prev.A04, QStringLiteral("01"));
        break;
    }
    // The cleared record's Munksz follows the mode the same way the store does: Base gives 1,
    // anything else 0.
    row.Munksz = context.WorkNumberMode == WorkNumberModes::Base ? 1 : 0;
    row.NUSER = context.User;
}

void KeepMonthAndDay(TSorAdat &prev)
{
    // Everything in prev except A02 and A04 returns to the TSorAdat defaults.
    TSorAdat kept;
    kept.A02 = prev.A02;
    kept.A04 = prev.A04;
    prev = kept;
}

void ClearSorAdatFolyo(TSorAdatFolyo &row, const QString &kind, const TClearContext &context)
{
    // No field of the old invoice row survives; only the drawer, the kind in S02 and the user are
    // set.
    row = TSorAdatFolyo{};
    row.FIOKKOD = qint16(context.Drawer);
    row.S02 = kind;
    row.NUSER = context.User;
}

void ClearFolyoAdat(TFolyoAdat &row, const QString &kind, const TClearContext &context)
{
    // The open item is reset the same way, with the kind in F03 and the user in KUSER.
    row = TFolyoAdat{};
    row.FIOKKOD = qint16(context.Drawer);
    row.F03 = kind;
    row.KUSER = context.User;
}

bool StoreSorAdat(TTable &table, TEntryEditMode mode, const TSorAdat &row, int workNumberMode)
{
    // Each call builds a new writer, so the field lookup is repeated on every store; keeping a
    // TInputRowWriter reuses the lookup.
    return TInputRowWriter(table).StoreSorAdat(mode, row, workNumberMode);
}

bool StoreSorAdatFolyo(TTable &table, TEntryEditMode mode, const TSorAdatFolyo &row)
{
    return TInputRowWriter(table).StoreSorAdatFolyo(mode, row);
}

TInputRowWriter::TInputRowWriter(TTable &table)
    : m_table(table)
{
}

// The fields are found inside the write, so that a table without them is an engine error
// like any other.
bool TInputRowWriter::StoreSorAdat(TEntryEditMode mode, const TSorAdat &row, int workNumberMode)
{
    return WriteByMode(m_table, mode, [&] {
        // The vector is filled once per writer; after the first store the same TField pointers are
        // used again.
        if (m_entryFields.empty())
            m_entryFields = FindFields(m_table, EntryFieldNames);
        WriteEntryFields(m_entryFields, row, workNumberMode);
    });
}

bool TInputRowWriter::StoreSorAdatFolyo(TEntryEditMode mode, const TSorAdatFolyo &row)
{
    return WriteByMode(m_table, mode, [&] {
        if (m_folyoFields.empty())
            m_folyoFields = FindFields(m_table, FolyoFieldNames);
        WriteFolyoFields(m_folyoFields, row);
    });
}

void CopySorAdat(const TSorAdat &source, TSorAdat &dest)
{
    // The destination is copied first so that its identity fields can be put back after the
    // whole-record assignment.
    const TSorAdat kept = dest;
    dest = source;
    // KULCS, EGYEZ, NUSER, TAROLVA and DELNOTES stay those of dest; every other field comes from
    // source.
    dest.KULCS = kept.KULCS;
    dest.EGYEZ = kept.EGYEZ;
    dest.NUSER = kept.NUSER;
    dest.TAROLVA = kept.TAROLVA;
    dest.DELNOTES = kept.DELNOTES;
}

void CopySorAdatFolyo(const TSorAdatFolyo &source, TSorAdatFolyo &dest)
{
    const TSorAdatFolyo kept = dest;
    dest = source;
    // For invoice rows it is the currency fields, NUSER and TAROLVA that stay those of dest.
    dest.Devertek = kept.Devertek;
    dest.Kerekit = kept.Kerekit;
    dest.Devtip = kept.Devtip;
    dest.Arfolyam = kept.Arfolyam;
    dest.Devarf = kept.Devarf;
    dest.DEVBANK = kept.DEVBANK;
    dest.NUSER = kept.NUSER;
    dest.TAROLVA = kept.TAROLVA;
}

} // namespace EntryRows

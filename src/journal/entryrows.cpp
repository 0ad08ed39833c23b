/*
 * Moves entry rows between TTable records and the TSorAdat and TSorAdatFolyo structures, and
 * resets or copies those structures for the entry window. The read functions fill a struct field
 * by field, reading each text with the width given and substituting defaults for an empty month,
 * day or Devarf. The store functions go through WriteByMode, which appends or edits, fills, posts
 * and flushes, or writes nothing in Browse mode. The clear functions keep a row's identity and set
 * the drawer, user and month from a TClearContext, and the copy functions take a source row while
 * keeping some of the destination's own fields.
 */
#include "entryrows.h"

#include "database/folyoadat.h"
#include "database/rowaccess.h"
#include "database/soradat.h"
#include "database/soradatfolyo.h"

#include "log/logcategories.h"
#include "platform/tableengine/table.h"

namespace EntryRows {

namespace {

// Each of these wrappers looks its field up by name on every call and converts the name from
// Latin-1 text.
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

// Only an empty text is replaced; any other text, whatever it holds, is kept as it is.
QString OrDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A row's own fields (the currency fields and the flags aside).
void ReadEntryFields(const TTable &table, TSorAdat &row)
{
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
    // Munksz is narrowed to 16 bits on reading. On writing, the stored value is not copied back
    // but recomputed from the work-number mode.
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
    // An empty Devarf reads as "K" here, whereas ReadSorAdatFolyo leaves it empty.
    row.Devarf = OrDefault(Text(table, "Devarf", 1), QStringLiteral("K"));
    row.DEVBANK = Integer(table, "DEVBANK");
}

void SetText(TTable &table, const char *name, const QString &value)
{
    table.FieldByName(QLatin1String(name))->SetAsString(value);
}

void SetNumber(TTable &table, const char *name, double value)
{
    table.FieldByName(QLatin1String(name))->SetAsFloat(value);
}

void SetInteger(TTable &table, const char *name, qint64 value)
{
    table.FieldByName(QLatin1String(name))->SetAsInteger(value);
}

void WriteEntryFields(TTable &table, const TSorAdat &row, int workNumberMode)
{
    // Writes the row's own, currency and VAT type fields; KULCS, EGYEZ, NUSER and TAROLVA are
    // never written by this function.
    SetInteger(table, "FIOKKOD", row.FIOKKOD);
    SetText(table, "Akk", row.Akk);
    SetText(table, "A02", row.A02);
    SetText(table, "A04", row.A04);
    SetText(table, "A08", row.A08);
    SetText(table, "A10", row.A10);
    SetText(table, "A11", row.A11);
    SetText(table, "A12", row.A12);
    SetText(table, "A14", row.A14);
    SetText(table, "A16", row.A16);
    SetText(table, "A18", row.A18);
    SetText(table, "PNEV", row.PNEV);
    SetInteger(table, "PKOD", row.PKOD);
    SetNumber(table, "A20", row.A20);
    SetNumber(table, "A22", row.A22);
    SetInteger(table, "AFAKEY", row.AFAKEY);
    SetInteger(table, "AFATIP", row.AFATIP);
    SetNumber(table, "A24", row.A24);
    SetNumber(table, "A26", row.A26);
    // Munksz becomes 1 only in the Base work-number mode and 0 in every other mode, whatever
    // row.Munksz holds.
    SetInteger(table, "Munksz", workNumberMode == WorkNumberModes::Base ? 1 : 0);
    SetText(table, "PBIZ", row.PBIZ);
    SetNumber(table, "Devertek", row.Devertek);
    SetText(table, "Devtip", row.Devtip);
    SetNumber(table, "Kerekit", row.Kerekit);
    table.FieldByName(QStringLiteral("AFADAT"))->SetAsDateTime(row.AFADAT);
    SetNumber(table, "Arfolyam", row.Arfolyam);
    SetText(table, "Devarf", row.Devarf);
    SetInteger(table, "DEVBANK", row.DEVBANK);
}

void WriteFolyoFields(TTable &table, const TSorAdatFolyo &row)
{
    // Neither the currency fields nor NUSER and TAROLVA are written here, although
    // ReadSorAdatFolyo reads them.
    SetInteger(table, "FIOKKOD", row.FIOKKOD);
    SetText(table, "S02", row.S02);
    SetText(table, "S06", row.S06);
    SetInteger(table, "S80", row.S80);
    SetText(table, "S04", row.S04);
    table.FieldByName(QStringLiteral("S05"))->SetAsDateTime(row.S05);
    SetNumber(table, "S07", row.S07);
    SetNumber(table, "S08", row.S08);
    SetInteger(table, "AFAKEY", row.AFAKEY);
    SetText(table, "S09", row.S09);
    table.FieldByName(QStringLiteral("S10"))->SetAsDateTime(row.S10);
    SetText(table, "S11", row.S11);
}

// Puts the table into the state the edit mode asks for, fills and posts; Browse writes
// nothing.
template <class Fill>
bool WriteByMode(TTable &table, TEntryEditMode mode, Fill fill)
{
    // Browse counts as success, so callers get true without the table being touched.
    if (mode == TEntryEditMode::Browse)
        return true;
    try {
        // New appends a record; every other mode edits the current record.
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
    // FIOKKOD is narrowed to 16 bits, as are TAROLVA and AFATIP further down.
    row.FIOKKOD = qint16(Integer(table, "FIOKKOD"));
    row.KULCS = Integer(table, "KULCS");
    // EGYEZ is read only for the archive and Akk only outside it; in each case the other field
    // keeps whatever the struct held before.
    if (tag == TEntryTag::Archive)
        row.EGYEZ = Integer(table, "EGYEZ");
    // An empty month (A02) or day (A04) reads as "01".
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
    // Resets every field but restores KULCS and EGYEZ, so the cleared row still refers to the same
    // record.
    row = TSorAdat{};
    row.KULCS = key;
    row.EGYEZ = voucher;
    row.FIOKKOD = qint16(context.Drawer);
    switch (context.Tag) {
    // Archive rows start at "01"/"01" and opening rows at "00"/"00". Monthly entries take the
    // previous row's month and day, using "01" where that was empty.
    case TEntryTag::Archive:
        row.A02 = row.A04 = QStringLiteral("01");
        break;
    case TEntryTag::Opening:
        row.A02 = row.A04 = QStringLiteral("00");
        break;
    case TEntryTag::Entry:
        row.A02 = OrDefault(prev.A02, QStringLiteral("01"));
        row.A04 = OrDefault(prev.A04, QStringLiteral("01"));
        break;
    }
    // Munksz follows the same mode rule that WriteEntryFields applies on storing.
    row.Munksz = context.WorkNumberMode == WorkNumberModes::Base ? 1 : 0;
    row.NUSER = context.User;
}

void KeepMonthAndDay(TSorAdat &prev)
{
    // Blanks every field of prev except month A02 and day A04, so a later ClearSorAdat with this
    // prev still carries them over.
    TSorAdat kept;
    kept.A02 = prev.A02;
    kept.A04 = prev.A04;
    prev = kept;
}

void ClearSorAdatFolyo(TSorAdatFolyo &row, const QString &kind, const TClearContext &context)
{
    // After the reset only the drawer, the kind in S02 and the user are set; everything else holds
    // its default.
    row = TSorAdatFolyo{};
    row.FIOKKOD = qint16(context.Drawer);
    row.S02 = kind;
    row.NUSER = context.User;
}

void ClearFolyoAdat(TFolyoAdat &row, const QString &kind, const TClearContext &context)
{
    // The open-item record is reset the same way, with the kind going into F03 and the user into
    // KUSER.
    row = TFolyoAdat{};
    row.FIOKKOD = qint16(context.Drawer);
    row.F03 = kind;
    row.KUSER = context.User;
}

bool StoreSorAdat(TTable &table, TEntryEditMode mode, const TSorAdat &row, int workNumberMode)
{
    // workNumberMode, not row.Munksz, decides the stored Munksz.
    return WriteByMode(table, mode, [&] { WriteEntryFields(table, row, workNumberMode); });
}

bool StoreSorAdatFolyo(TTable &table, TEntryEditMode mode, const TSorAdatFolyo &row)
{
    return WriteByMode(table, mode, [&] { WriteFolyoFields(table, row); });
}

void CopySorAdat(const TSorAdat &source, TSorAdat &dest)
{
    // Copies every field from source, then restores dest's KULCS, EGYEZ, NUSER, TAROLVA and
    // DELNOTES, so the target keeps its key and its posted flag.
    const TSorAdat kept = dest;
    dest = source;
    dest.KULCS = kept.KULCS;
    dest.EGYEZ = kept.EGYEZ;
    dest.NUSER = kept.NUSER;
    dest.TAROLVA = kept.TAROLVA;
    dest.DELNOTES = kept.DELNOTES;
}

void CopySorAdatFolyo(const TSorAdatFolyo &source, TSorAdatFolyo &dest)
{
    // Here the target also keeps its six currency fields along with NUSER and TAROLVA; S02 and the
    // other plain fields come from the source.
    const TSorAdatFolyo kept = dest;
    dest = source;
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

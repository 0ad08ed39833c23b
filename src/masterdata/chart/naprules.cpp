/*
 * Keeps the rules of the journal columns apart from any window: conversion between a stored row
 * and the dialog's TInput, the read, write and delete rules that the grid and the store share, the
 * dialog's field checks and the printed list. Store cuts the input to its widths with RecordOf.
 * StoreRow then finds the row again, and Apply lays the edited fields over it. The code check can
 * return a main column, which InheritFromMainColumn copies into the input. The checks show their
 * own messages and report only whether they passed.
 */
#include "masterdata/chart/naprules.h"

#include "masterdata/chart/columnrecord.h"

#include "database/context/textsstorable.h"
#include "database/records/afaadat.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/formatfloat.h"

#include <cmath>

namespace NapRules {

namespace {

// Stored widths of the code, the names and the VAT main column; a main column's code is the first
// MainColumnWidth characters of a longer code.
constexpr int CodeWidth = 4;
constexpr int NameWidth = 30;
constexpr int VatMainWidth = 2;
constexpr int MainColumnWidth = 2;

QString YesNo(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

bool Used(const TFokSzamAdat &column)
{
    // A nonzero Hasznalt marks a column in use: Rules refuses to delete it and Apply keeps its
    // code, side and bookable flag.
    return column.Hasznalt != 0;
}

} // namespace

TInput InputOf(const TFokSzamAdat &column)
{
    // Flags count as set only when they are exactly 1, so any other stored value shows as
    // unchecked.
    return {column.N04,      column.N06,       column.IDEGEN, column.N10 == 1, column.N15 == 1,
            column.N12 == 1, column.N22,       column.N18 == 1, column.N20,    column.AFAKEY};
}

TFokSzamAdat RecordOf(const TInput &input)
{
    TFokSzamAdat column;
    // The code is trimmed before it is cut, so " 1234 " becomes "1234"; the names are cut but not
    // trimmed.
    column.N04 = input.Code.trimmed().left(CodeWidth);
    column.N06 = input.NameHu.left(NameWidth);
    column.IDEGEN = input.NameForeign.left(NameWidth);
    // Only the credit side is stored; debit is its negation, as ListRow prints it.
    column.N10 = BoolToFlag(input.Credit);
    column.N12 = BoolToFlag(input.VatContent);
    column.N15 = BoolToFlag(input.Bookable);
    column.N18 = BoolToFlag(input.VatColumn);
    column.N20 = input.VatPercent;
    column.AFAKEY = input.VatKey;
    column.N22 = input.VatMainColumn.trimmed().left(VatMainWidth);
    return column;
}

TRecordRules<TFokSzamAdat> Rules(TZKDB &db)
{
    TRecordRules<TFokSzamAdat> rules;
    rules.Read = [&db](TTable &table, TFokSzamAdat &row) { db.ReadNapRow(table, row); };
    rules.Write = [&db](TTable &table, const TFokSzamAdat &row, bool isNew) {
        return db.WriteNapRow(table, row, isNew);
    };
    // A column is deleted by its code alone, the same field that Key uses.
    rules.Delete = [&db](TTable &table, const TFokSzamAdat &row) { return db.DeleteNapRow(table, row.N04); };
    rules.Key = [](const TFokSzamAdat &row) { return QVariantList{row.N04}; };
    // Other users' postings change the turnovers all the time: the column store asks nothing.
    rules.Same = [](const TFokSzamAdat &, const TFokSzamAdat &) { return true; };
    rules.Used = Used;
    rules.ExistsMessage = {CodeTaken.Number, TMessageIcon::None};
    rules.UsedMessage = UsedNoDelete;
    rules.DeleteFailedMessage = {MasterMessages::DeleteFailed.Number, TMessageIcon::Information};
    return rules;
}

TMessageRef Apply(const TFokSzamAdat &edited, TFokSzamAdat &row)
{
    // Only the fields that tie posted amounts to the column are guarded, so a used column's names
    // and VAT settings can still change. If a used column 1234 is edited to 1235, RowNotChangeable
    // is returned and nothing is copied.
    if (Used(row) && (edited.N04 != row.N04 || edited.N10 != row.N10 || edited.N15 != row.N15))
        return MasterMessages::RowNotChangeable;
    CopyFokSzamAdat(row, edited);
    return {};
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, const TFokSzamAdat &snapshot, const TInput &input)
{
    // Names with characters that cannot be stored stop the store before any row is read.
    if (!TextsStorable({input.NameHu, input.NameForeign}))
        return false;
    const TFokSzamAdat edited = RecordOf(input);
    return StoreRow<TFokSzamAdat>(table, Rules(db), mode, snapshot,
                                  [&edited](TFokSzamAdat &row) { return Apply(edited, row); });
}

TCodeCheck CheckCodeField(TZKDB &db, TTable &napTable, TEditMode mode, const QString &startCode,
                          const QString &text)
{
    const QString code = text.trimmed();
    // CheckColumnCode shows its own message; an invalid code returns Passed = false with no main
    // column.
    if (!CheckColumnCode(code))
        return {};
    // In Modify mode an unchanged code skips the uniqueness check; otherwise the column's own row
    // would be reported as taken.
    const bool changed = mode == TEditMode::New || code != startCode;
    if (!changed)
        return {true, std::nullopt};
    if (db.NapRowExists(napTable, code)) {
        ShowMessage(CodeTaken);
        return {};
    }
    // Codes of up to two characters are main columns themselves. For code "1234", "12" is looked
    // up, and when it exists its row is read and returned for inheriting.
    if (code.size() <= MainColumnWidth || !db.NapRowExists(napTable, code.left(MainColumnWidth)))
        return {true, std::nullopt};
    TFokSzamAdat mainColumn;
    db.ReadNapRow(napTable, mainColumn);
    // A bookable main column only warns; the code still passes and the main column is still
    // returned.
    if (mainColumn.N15 == 1)
        ShowMessage(MainColumnBookable);
    return {true, mainColumn};
}

void InheritFromMainColumn(TInput &input, const TFokSzamAdat &mainColumn)
{
    // The new column is always bookable. The VAT main column, percent and key are cleared when the
    // main column's matching flag is off, so earlier input values do not remain.
    input.Bookable = true;
    input.Credit = mainColumn.N10 == 1;
    input.VatContent = mainColumn.N12 == 1;
    input.VatMainColumn = input.VatContent ? mainColumn.N22 : QString();
    input.VatColumn = mainColumn.N18 == 1;
    input.VatPercent = input.VatColumn ? mainColumn.N20 : 0;
    input.VatKey = input.VatColumn ? mainColumn.AFAKEY : 0;
}

TVatMainCheck CheckVatMainColumn(TZKDB &db, TTable &napTable, const QString &text, bool credit, const QString &code,
                                 bool typed)
{
    const QString vatMain = text.trimmed();
    // Exactly two characters are required: an empty text gives ColumnRequired, while "1" or "123"
    // gives UnknownColumn.
    if (vatMain.size() != VatMainWidth) {
        ShowMessage(vatMain.isEmpty() ? ColumnRequired : UnknownColumn);
        return TVatMainCheck::Failed;
    }
    if (!db.NapRowExists(napTable, vatMain)) {
        ShowMessage(UnknownColumn);
        return TVatMainCheck::Failed;
    }
    TFokSzamAdat vatMainColumn;
    db.ReadNapRow(napTable, vatMainColumn);
    const QString field = QStringLiteral("ÁFA főoszlop");
    // The side checks run only for a typed value and return Warned, not Failed. A debit column
    // (credit false) pointing at a credit main column (N10 == 1) gets OnlyDebitColumn.
    if (typed && !credit && vatMainColumn.N10 == 1) {
        MessageService().ShowMessage(OnlyDebitColumn, {field});
        return TVatMainCheck::Warned;
    }
    if (typed && credit && vatMainColumn.N10 == 0) {
        MessageService().ShowMessage(OnlyCreditColumn, {field});
        return TVatMainCheck::Warned;
    }
    // The own code is trimmed before the comparison, so "12" against " 12" still counts as the
    // same column.
    if (vatMain == code.trimmed()) {
        ShowMessage(SameColumns);
        return TVatMainCheck::Failed;
    }
    return TVatMainCheck::Passed;
}

bool SamePercent(double a, double b)
{
    // The default rounding mode rounds halves to even.
    return std::nearbyint(a * 100) == std::nearbyint(b * 100);
}

std::optional<int> CheckVatPercent(TDorvinDB &db, TTable &vatList, int key, double percent)
{
    db.FindAfa(vatList, key, percent);
    TAfaAdat rate;
    // A closed list or an invalid bookmark means no rate was reached; the rate is read only when
    // the list stands on one.
    const bool onRate = vatList.Active() && vatList.GetBookmark().Valid;
    if (onRate)
        db.ReadAfa(vatList, rate);
    // The rate the list stands on is compared with the typed percent again, so a list left on some
    // other rate still fails.
    if (!onRate || !SamePercent(rate.Afaszazalek, percent)) {
        ShowMessage(UnknownVatPercent);
        return std::nullopt;
    }
    return rate.AFAKEY;
}

TPdfListDef List(int year)
{
    TPdfListDef list{QStringLiteral("fokszamok.pdf"),
                     QStringLiteral("Főkönyvi törzs"),
                     QStringLiteral("N") + FormatFloat(QStringLiteral("0000"), year) + QStringLiteral("NAP.DB"),
                     {QStringLiteral("Oszlop"), QStringLiteral("Megnevezés"), QStringLiteral("K0nyv."),
                      QStringLiteral("Tartozik"), QStringLiteral("Követel"), QStringLiteral("ÁFA tartalom"),
                      QStringLiteral("ÁFA főoszl"), QStringLiteral("ÁFA oszlop"), QStringLiteral("ÁFA%")},
                     {10, 32, 8, 8, 8, 8, 8, 8, 10}};
    // Only the percent column is right-aligned; the nine widths match the nine captions.
    list.Align = {0, 0, 0, 0, 0, 0, 0, 0, TPdfListDef::Right};
    return list;
}

QStringList ListRow(const TFokSzamAdat &column)
{
    return {column.N04,
            column.N06,
            YesNo(column.N15 == 1),
            YesNo(column.N10 == 0),
            YesNo(column.N10 != 0),
            YesNo(column.N12 == 1),
            column.N22,
            YesNo(column.N18 == 1),
            FormatFloat(QStringLiteral("#0.00"), column.N20)};
}

} // namespace NapRules

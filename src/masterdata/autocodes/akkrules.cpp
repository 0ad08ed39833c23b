/*
 * Holds the window-free rules for automatic account codes: the record rules that StoreRow works
 * with, the checks run on leaving the code and column fields, the per-side filtering of the column
 * list, and the PDF list layout. Store first reports every missing required field in one box. It
 * then checks that the texts can be stored, and only after that writes the row, cut to the stored
 * widths.
 */
#include "masterdata/autocodes/akkrules.h"

#include "masterdata/chart/columnrecord.h"
#include "masterdata/family/lastrow.h"
#include "masterdata/chart/naprules.h"

#include "database/context/textsstorable.h"
#include "database/records/fokszamadat.h"
#include "database/context/messages.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace AkkRules {

namespace {

// Stored widths of AKK02, AKK04/AKK06, AKK08 and AKK10; Store cuts the input to them.
constexpr int CodeWidth = 10;
constexpr int ColumnWidth = 10;
constexpr int NameWidth = 30;
constexpr int NoteWidth = 15;

} // namespace

TInput InputOf(const TAkkAdat &akk)
{
    return {akk.AKK02, akk.AKK04, akk.AKK06, akk.AKK08, akk.AKK10};
}

TRecordRules<TAkkAdat> Rules(TZKDB &db)
{
    TRecordRules<TAkkAdat> rules;
    // The lambdas hold db by reference, so the rules must not outlive it.
    rules.Read = [&db](TTable &table, TAkkAdat &row) { db.ReadAkkRow(table, row); };
    rules.Write = [&db](TTable &table, const TAkkAdat &row, bool isNew) { return db.WriteAkkRow(table, row, isNew); };
    rules.Delete = [&db](TTable &table, const TAkkAdat &row) { return db.DeleteAkkRow(table, row.AKK02); };
    // Rows are matched by AKK02 alone, while Same compares all five stored fields.
    rules.Key = [](const TAkkAdat &row) { return QVariantList{row.AKK02}; };
    rules.Same = [](const TAkkAdat &a, const TAkkAdat &b) {
        return a.AKK02 == b.AKK02 && a.AKK04 == b.AKK04 && a.AKK06 == b.AKK06 && a.AKK08 == b.AKK08
               && a.AKK10 == b.AKK10;
    };
    rules.ExistsMessage = CodeExists;
    rules.DeleteFailedMessage = {MasterMessages::RowUsedNoDelete.Number, TMessageIcon::None};
    return rules;
}

TMissing MissingFields(const TInput &input)
{
    QStringList lines;
    int first = 0;
    // Adds a line for each blank field and keeps the tag of the first one; a field of blanks only
    // counts as blank.
    const auto missing = [&](const QString &text, int field, const QString &line) {
        if (!text.trimmed().isEmpty())
            return;
        lines << line;
        if (first == 0)
            first = field;
    };
    missing(input.Code, CodeField, GetMessageText(CodeRequired.Number));
    missing(input.Debit, DebitField, FormatMessage(FieldMissing, {QStringLiteral("Tartozik oszlop")}));
    missing(input.Credit, CreditField, FormatMessage(FieldMissing, {QStringLiteral("Követel oszlop")}));
    // Example: a code with debit and credit left blank gives two lines and FirstField 2
    // (DebitField). Name and note are never required.
    return {lines.join(QLatin1Char('\r')), first};
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, const TAkkAdat &snapshot, const TInput &input)
{
    if (const TMissing missing = MissingFields(input); missing.FirstField != 0) {
        MessageService().ShowText(missing.Text, TMessageIcon::Warning);
        return false;
    }
    // Runs after the missing-field check, so a blank required field is reported before any text
    // problem.
    if (!TextsStorable({input.Code, input.Name, input.Note}))
        return false;
    return StoreRow<TAkkAdat>(table, Rules(db), mode, snapshot, [&input](TAkkAdat &row) {
        // The code is cut but not trimmed, while the columns are trimmed before the cut, so a
        // column typed with leading blanks is stored without them.
        row.AKK02 = input.Code.left(CodeWidth);
        row.AKK04 = input.Debit.trimmed().left(ColumnWidth);
        row.AKK06 = input.Credit.trimmed().left(ColumnWidth);
        row.AKK08 = input.Name.left(NameWidth);
        row.AKK10 = input.Note.left(NoteWidth);
        return TMessageRef{};
    });
}

bool CheckCodeField(TZKDB &db, TTable &akkTable, TEditMode mode, const QString &startCode, const QString &text)
{
    if (!akkTable.Active())
        return true;
    if (text.trimmed().isEmpty()) {
        ShowMessage(CodeRequired);
        return false;
    }
    // When a modified code is left unchanged the lookup is skipped; otherwise it would find the
    // row itself.
    if ((mode == TEditMode::New || text != startCode) && db.AkkRowExists(akkTable, text)) {
        ShowMessage(CodeExists);
        return false;
    }
    return true;
}

bool CheckColumnField(TZKDB &db, TTable &columnList, const QString &text, const QString &otherText)
{
    const QString code = text.trimmed();
    const bool exists = db.NapRowExists(columnList, code);
    if (!CheckColumnCode(code))
        return false;
    if (!exists) {
        ShowMessage(NapRules::UnknownColumn);
        return false;
    }
    TFokSzamAdat column;
    db.ReadNapRow(columnList, column);
    // Only an N15 of 1 marks a bookable column.
    if (column.N15 != 1) {
        ShowMessage(NotBookable);
        return false;
    }
    // Both sides are compared trimmed, so a debit and credit that differ only in blanks still
    // count as the same column.
    if (code == otherText.trimmed()) {
        ShowMessage(NapRules::SameColumns);
        return false;
    }
    return true;
}

void ShowColumnsFor(TTable &columnList, int field, const QString &code)
{
    // N08 or N10 flagged 'I' selects the debit or credit columns; any other field gets no filter,
    // that is, every column.
    const QString filter = field == DebitField    ? QStringLiteral("N08 = 'I'")
                           : field == CreditField ? QStringLiteral("N10 = 'I'")
                                                  : QString();
    // The list and its grid only read: one read of the file.
    const TTableReadScope read(columnList);
    const TDisabledControls quiet(columnList);
    try {
        if (filter.isEmpty()) {
            // Switching the filter off goes to the first row itself.
            columnList.SetFiltered(false);
            columnList.SetFilter(filter);
        } else {
            // With a filter the list goes to the nearest row for the code; StayOnLastRow covers a
            // code beyond every filtered column.
            columnList.FilterNearest(filter, {code});
            StayOnLastRow(columnList);
        }
    } catch (const std::exception &error) {
        // A failed filter is only logged, and the list stays as the failure left it.
        qCWarning(lcMasterData) << "column list filter failed:" << error.what();
    }
}

TPdfListDef List(int year)
{
    return {QStringLiteral("autkontkodok.pdf"),
            QStringLiteral("Automata kontírkód"),
            QStringLiteral("N") + FormatFloat(QStringLiteral("0000"), year) + QStringLiteral("AKK.DB"),
            {QStringLiteral("Automata kontírkód"), QStringLiteral("Tartozik"), QStringLiteral("Követel"),
             QStringLiteral("Megnevezés"), QStringLiteral("Megjegyzés")},
            {10, 10, 10, 35, 35}};
}

QStringList ListRow(const TAkkAdat &akk)
{
    return {akk.AKK02, akk.AKK04, akk.AKK06, akk.AKK08, akk.AKK10};
}

} // namespace AkkRules

/*
 * Supplies the monthly summary definitions with the record rules that the generic StoreRow uses,
 * the choice of fields each row type uses, and the checks run before a row is stored. Rules wires
 * the database's HOO row calls into read, write, delete, key and compare callbacks. Store fixes
 * the insert position first and then hands StoreRow those rules together with a fill step that
 * cuts the editor's values to their widths. CheckInput runs the missing-field check, then the list
 * items, then the name; it stops at the first step that shows a message.
 */
#include "reports/monthly/haviosszrules.h"

#include "database/books/zkdb.h"
#include "database/context/messages.h"
#include "database/context/textsstorable.h"
#include "database/records/fokszamadat.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "reports/frame/columnlistedit.h"

#include <algorithm>

namespace HaviOsszRules {

namespace {

constexpr quint16 FieldMissing = 166; // "Nem töltötte ki a ' %s ' mezőt!"

// True only for a one-character type whose letter is among the given ones, so "SE" or an empty
// type never matches; for example Is("E", "SEBKJ") is true and Is("X", "UA") is false.
bool Is(const QString &type, const char *letters)
{
    return type.size() == 1 && QByteArray(letters).contains(type.at(0).toLatin1());
}

void Refuse(const QString &text)
{
    qCWarning(lcReports) << "monthly summary definition refused:" << text;
    MessageService().ShowText(text, TMessageIcon::Warning);
}

} // namespace

TInput InputOf(const THaviOsszAdat &row)
{
    return {row.H02, row.H04, row.H06, row.H08, row.H10};
}

TRecordRules<THaviOsszAdat> Rules(TZKDB &db, bool insertBefore)
{
    TRecordRules<THaviOsszAdat> rules;
    rules.Read = [&db](TTable &table, THaviOsszAdat &row) {
        db.ReadHooRow(table, row);
        // H00, the value Key returns below, is taken straight from the table's own field as a
        // float after the row is read.
        row.H00 = table.FieldByName(QStringLiteral("H00"))->AsFloat();
    };
    rules.Write = [&db, insertBefore](TTable &table, const THaviOsszAdat &row, bool isNew) {
        // The write goes through a copy, so whatever the database call does to the row never
        // reaches the caller's const row.
        THaviOsszAdat stored = row;
        const bool written = isNew ? db.AddHooRow(table, stored, insertBefore) : db.UpdateHooRow(table, stored);
        // The rules report success as 0 and a failed add or update as -1.
        return written ? 0 : -1;
    };
    rules.Delete = [&db](TTable &table, const THaviOsszAdat &) { return db.DeleteHooRow(table); };
    rules.Key = [](const THaviOsszAdat &row) { return QVariantList{row.H00}; };
    // Only the five editor fields take part in the comparison; H00 is left out.
    rules.Same = [](const THaviOsszAdat &a, const THaviOsszAdat &b) { return InputOf(a) == InputOf(b); };
    return rules;
}

TFieldsUsed FieldsUsed(const QString &type, bool hasColumns)
{
    // For example FieldsUsed("S", true) gives name and main column but no lists, FieldsUsed("S",
    // false) gives only the name, and an empty type gives nothing at all.
    return {!type.isEmpty() && !Is(type, "UA"), hasColumns && Is(type, "S"), hasColumns && Is(type, "E")};
}

QString MissingFields(const TInput &input)
{
    const auto line = [](const char *field) { return FormatMessage(FieldMissing, {QString::fromUtf8(field)}); };
    // An empty type returns its own line at once, so none of the other checks run for it.
    if (input.Type.trimmed().isEmpty())
        return line("Sor típusa");
    QStringList lines;
    const QString type = input.Type.trimmed();
    // The type is trimmed before this, so " S " still counts as a named type here.
    if (Is(type, "SEBKJ") && input.Name.trimmed().isEmpty())
        lines << line("Megnevezés");
    if (type == QLatin1String("S") && input.MainColumn.trimmed().isEmpty())
        lines << line("Főoszlop");
    // An "E" row needs at least one of the two lists; either one alone is enough.
    if (type == QLatin1String("E") && input.Increasing.trimmed().isEmpty() && input.Decreasing.trimmed().isEmpty())
        lines << line("növelő oszlopok és/vagy a csökkentő oszlopok");
    // When nothing is missing the join of no lines gives the empty string that CheckInput tests
    // for.
    return lines.join(QLatin1Char('\r'));
}

bool CheckInput(const TInput &input)
{
    if (const QString missing = MissingFields(input); !missing.isEmpty()) {
        MessageService().ShowText(missing, TMessageIcon::Warning);
        return false;
    }
    // A true result means an empty item was refused and its message already shown.
    if (ColumnListEdit::RefuseEmptyItems({input.Increasing, input.Decreasing}))
        return false;
    return TextsStorable({input.Name});
}

bool CheckMainColumn(TZKDB &db, TTable &napTable, const QString &text)
{
    const QString code = text.trimmed();
    if (!db.NapRowExists(napTable, code)) {
        ShowMessage(UnknownColumn);
        return false;
    }
    TFokSzamAdat column;
    db.ReadNapRow(napTable, column);
    // The stricter main-column check runs only for a column whose N15 is 1; other existing columns
    // pass as they are.
    if (column.N15 == 1 && !db.CheckMainColumn(napTable, code)) {
        ShowMessage(NotMainColumn);
        return false;
    }
    return true;
}

std::optional<QString> DropOnMainColumn(const QString &code)
{
    // For example " 123 " trims to "123", three characters, which is over the width of 2 and is
    // refused; " 12 " comes back as "12".
    if (code.trimmed().size() > MainColumnWidth) {
        Refuse(QStringLiteral("Főoszlopnak csak legfeljebb kétjegyű oszlopkód adható meg, a(z) %1 nem.")
                   .arg(code.trimmed()));
        return std::nullopt;
    }
    return code.trimmed();
}

bool Store(TZKDB &db, TTable &table, TEditMode mode, const THaviOsszAdat &snapshot, const TInput &input)
{
    // The new row goes before the row the insert started on; when another user deleted that
    // meanwhile, before the row the table found instead (after the last one when none).
    if (mode == TEditMode::Insert)
        MasterRecordDetail::FindRow(table, {snapshot.H00});
    // The rules insert before the current row only in insert mode; the fill step keeps the first
    // letter of the type and cuts every other field to its width before the row is written.
    return StoreRow<THaviOsszAdat>(table, Rules(db, mode == TEditMode::Insert), mode, snapshot,
                                   [&input](THaviOsszAdat &row) {
                                       row.H02 = input.Type.left(1);
                                       row.H04 = input.Name.left(NameWidth);
                                       row.H06 = input.MainColumn.left(MainColumnWidth);
                                       row.H08 = input.Increasing.left(ListWidth);
                                       row.H10 = input.Decreasing.left(ListWidth);
                                       return TMessageRef{};
                                   });
}

} // namespace HaviOsszRules

/*
 * Holds the rules for munksz rows. Rules wires the database's read, write and delete calls into a
 * TRecordRules keyed on M01. Store first checks the dialog's texts, then hands StoreRow the mode,
 * the snapshot and Apply, which fills the row. List and ListRow describe the PDF list of the three
 * texts.
 */
#include "masterdata/worknumbers/munkaszamrules.h"

#include "database/context/textsstorable.h"
#include "database/company/dorvindb.h"

namespace MunkaszamRules {

namespace {

// Apply cuts the texts to these widths with left, so a 15-character code keeps its first 13
// characters.
constexpr int CodeWidth = 13;
constexpr int NameWidth = 30;

bool Used(const TMunkaszam &row)
{
    // Any nonzero flag counts as used.
    return row.Munkaszam_Hasznalt != 0;
}

} // namespace

TRecordRules<TMunkaszam> Rules(TDorvinDB &db)
{
    TRecordRules<TMunkaszam> rules;
    rules.Read = [&db](TTable &table, TMunkaszam &row) { db.ReadMunkaszam(table, row); };
    rules.Write = [&db](TTable &table, const TMunkaszam &row, bool isNew) {
        return db.WriteMunkaszam(table, row, isNew);
    };
    rules.Delete = [&db](TTable &table, const TMunkaszam &row) { return db.DeleteMunkaszam(table, row.M01); };
    rules.Key = [](const TMunkaszam &row) { return QVariantList{row.M01}; };
    // Only the three texts are compared; the used flag is left out.
    rules.Same = [](const TMunkaszam &a, const TMunkaszam &b) {
        return a.M01 == b.M01 && a.M02 == b.M02 && a.M03 == b.M03;
    };
    rules.Used = Used;
    rules.ExistsMessage = CodeExists;
    return rules;
}

bool CheckInput(const TInput &input)
{
    // Trimming is used only for this test: a code of spaces alone is refused, but a code with
    // leading spaces is stored as typed.
    if (input.Code.trimmed().isEmpty()) {
        ShowMessage(CodeRequired);
        return false;
    }
    return TextsStorable({input.Code, input.NameHu, input.NameForeign});
}

TMessageRef Apply(const TInput &input, TMunkaszam &row)
{
    const QString code = input.Code.left(CodeWidth);
    // Example: a used row with code "A1" and input "A2" returns RowNotChangeable and leaves the
    // row as it was. Input "A1" with new names passes and changes only the names.
    if (Used(row) && code != row.M01)
        return MasterMessages::RowNotChangeable;
    row.M01 = code;
    row.M02 = input.NameHu.left(NameWidth);
    row.M03 = input.NameForeign.left(NameWidth);
    return {};
}

bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TMunkaszam &snapshot, const TInput &input)
{
    if (!CheckInput(input))
        return false;
    return StoreRow<TMunkaszam>(table, Rules(db), mode, snapshot,
                                [&input](TMunkaszam &row) { return Apply(input, row); });
}

TPdfListDef List()
{
    return {QStringLiteral("munkaszamok.pdf"),
            QStringLiteral("Munkaszámok"),
            QStringLiteral("munksz.db"),
            {QStringLiteral("Munkaszám"), QStringLiteral("Megnevezés (magyar)"), QStringLiteral("Megnevezés (idegen)")},
            {20, 40, 40}};
}

QStringList ListRow(TDorvinDB &db, TTable &table)
{
    TMunkaszam row;
    db.ReadMunkaszam(table, row);
    return {row.M01, row.M02, row.M03};
}

} // namespace MunkaszamRules

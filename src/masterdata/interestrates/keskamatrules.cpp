/*
 * Holds the rules of the kkamat rates. It turns the dialog's texts into a start date and a rate.
 * It tells the generic record code how rows are read, written, deleted, keyed by their start date
 * and compared. `StartTaken` reloads the table and looks for a rate with a given start date.
 * `Store` checks the texts, and then hands the converted values to `StoreRow`.
 */
#include "masterdata/interestrates/keskamatrules.h"

#include "database/company/dorvindb.h"

#include "platform/tableengine/datetime.h"

namespace KesKamatRules {

bool DateTextEmpty(const QString &text)
{
    QString typed = text;
    // For example, the mask's untouched display of blanks and dots becomes the empty string, so it
    // counts as empty. Any typed digit makes it non-empty.
    typed.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    return typed.isEmpty();
}

std::optional<TDateTime> ParseDate(const QString &text)
{
    QString typed = text;
    // Only the blanks go; the dots stay as separators for `TryStrToDate`.
    typed.remove(QLatin1Char(' '));
    TDateTime date = 0;
    if (!DateTimeUtil::TryStrToDate(typed, date))
        return std::nullopt;
    return date;
}

std::optional<double> ParseRate(const QString &text)
{
    QString typed = text.trimmed();
    typed.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = typed.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return rate;
}

QString DateText(TDateTime date)
{
    return DateTimeUtil::DateToStr(date);
}

TRecordRules<TKesedelmiKamatAdat> Rules(TDorvinDB &db)
{
    TRecordRules<TKesedelmiKamatAdat> rules;
    rules.Read = [&db](TTable &table, TKesedelmiKamatAdat &row) { db.ReadKesKamat(table, row); };
    rules.Write = [&db](TTable &table, const TKesedelmiKamatAdat &row, bool isNew) {
        return db.WriteKesKamat(table, row, isNew);
    };
    rules.Delete = [&db](TTable &table, const TKesedelmiKamatAdat &row) { return db.DeleteKesKamat(table, row); };
    // The key is the start date alone, so two rates with the same start date share one key.
    rules.Key = [](const TKesedelmiKamatAdat &row) { return QVariantList{row.ERVKEZD}; };
    rules.Same = [](const TKesedelmiKamatAdat &a, const TKesedelmiKamatAdat &b) {
        // Both fields are compared exactly, the rate as a `double`.
        return a.ERVKEZD == b.ERVKEZD && a.KesKamat == b.KesKamat;
    };
    rules.DeleteFailedMessage = MasterMessages::RowNotDeletable;
    return rules;
}

bool StartTaken(TDorvinDB &db, TTable &table, TDateTime date)
{
    try {
        // A failed refresh is only logged, and the check goes on against the rows as they were
        // last read.
        table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "interest rates not read again:" << error.what();
    }
    // Only the start date of the probe is set; it is what `KesKamatExists` is given to look up.
    TKesedelmiKamatAdat probe;
    probe.ERVKEZD = date;
    return db.KesKamatExists(table, probe);
}

bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TKesedelmiKamatAdat &snapshot, const TInput &input)
{
    // The empty test comes first, so a blank mask gives the missing-date message rather than the
    // bad-date one.
    if (DateTextEmpty(input.DateText)) {
        ShowMessage(DateMissing);
        return false;
    }
    const std::optional<TDateTime> date = ParseDate(input.DateText);
    if (!date) {
        ShowMessage(BadDate);
        return false;
    }
    const std::optional<double> rate = ParseRate(input.RateText);
    if (!rate) {
        MessageService().ShowText(QStringLiteral("A késedelmi kamat nem szám: „%1”.").arg(input.RateText.trimmed()),
                                  TMessageIcon::Warning);
        return false;
    }
    return StoreRow<TKesedelmiKamatAdat>(table, Rules(db), mode, snapshot, [&](TKesedelmiKamatAdat &row) {
        row.ERVKEZD = *date;
        row.KesKamat = *rate;
        // The filler sets both fields and returns an empty message, so it refuses nothing itself.
        return TMessageRef{};
    });
}

} // namespace KesKamatRules

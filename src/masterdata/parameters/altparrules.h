#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/naploaltparadat.h"

#include <array>
#include <limits>
#include <optional>

class TZKDB;

// The general parameters of the open year (the one row of N<yyyy>ALT) and the interval of the
// warning-formula evaluation (a setting): what their window shows, checks and stores.
namespace AltParRules {

// "Az adatok nem módosíthatók, mert nincs minden ablak bezárva...".
inline constexpr quint16 ReadOnlyMessage = 93;
inline constexpr TMessageRef FatalError{4, TMessageIcon::Warning};   // "Végzetes hiba!"
inline constexpr TMessageRef RowTaken{128, TMessageIcon::Warning};   // "Létező tétel vagy foglalt a sor!"
inline constexpr int MaxIntervalSeconds = 3600;
inline const QString ColumnListCharacters = QStringLiteral("0123456789,");
// The customer-debt days are whole days that their SmallInt keeps without a sign.
inline constexpr int MaxCustomerDebtDays = std::numeric_limits<qint16>::max();
inline const QString CustomerDebtDaysLabel = QStringLiteral("Vevői tartozás áfára kiható napok");

// The radio items.
enum TWorkNumberItem { WorkNumbersByBase = 0, NoWorkNumbers = 1 };
enum TVatIntervalItem { Monthly = 0, Quarterly = 1, Yearly = 2 };

// The column lists of the window, each with its field: what the pages show and the checks name.
enum TColumnList {
    AverageVatBase, CashIn, CashOut, BankIn, BankOut,
    IncomeVatDebit, IncomeVatCredit, ExpenseVatDebit, ExpenseVatCredit,
    IncomeDebit, IncomeCredit, ExpenseDebit, ExpenseCredit,
    RetailPurchase, RetailSales, RetailSalesVat,
    ColumnListCount
};

struct TInput
{
    QString Formula;
    std::array<QString, ColumnListCount> Lists;
    QString DaysText;
    int WorkNumberItem = NoWorkNumbers;
    int VatIntervalItem = Monthly;
    int IntervalSeconds = 0;
};

// The label of a column list, as its message names it.
QString ListLabel(int list);
int ListWidth(int list);

// What the window shows of the row and of the interval (milliseconds): 1 "Alapra", any other
// mode "Nincs"; intervals 1..3 their item, any other "Havi"; the interval in whole seconds
// (halves to even) within 0..3600.
TInput InputOf(const TNaploAltParAdat &params, int evaluateIntervalMs);
// The row the input makes: texts cut to their widths, "Alapra" 1 and "Nincs" 4, the interval
// item + 1, the days 0 unless the text is an integer.
TNaploAltParAdat RecordOf(const TInput &input);

// The days a text holds when it is an integer of 0..MaxCustomerDebtDays.
std::optional<qint16> CustomerDebtDays(const QString &text);

// A column list with another character than digits and commas, customer-debt days that are
// filled in but are no such days, or a formula with a character that cannot be stored, is
// refused with its message.
bool CheckInput(const TInput &input);

// Checks and writes the row and the interval setting. Param follows the stored row: after a
// failure (message 4 or 128) it is read back, and keeps the open year even when the reading
// fails. True when stored.
bool Store(TZKDB &db, TTable &table, const TInput &input);

} // namespace AltParRules

/*
 * Evaluates the formulas of a loaded table's rows through a TKif context and fills the
 * placeholders in its texts. EvaluateTable sets the context's months and rows, runs pass 1 over
 * every row, then re-runs only the formulas that hold cell references for the remaining passes,
 * and can finally scale values to thousands. EvaluateCell evaluates one formula and stores its
 * value or the failure text. Cell holds member pointers, so one loop serves columns A, B and C.
 */
#include "sheetevaluator.h"

#include "tables/formula/kif.h"
#include "tables/formula/kifformula.h"

#include "database/context/param.h"
#include "database/text/rounding.h"
#include "platform/log/logcategories.h"

#include <array>

namespace {

constexpr int TextWidth = 60;
// RoundByMode's unit of whole numbers.
constexpr qint16 WholeUnits = 2;
// A formula evaluated without a fixed month: its SUM arguments count.
constexpr qint16 AnyMonth = -1;

// Only T and N rows hold formulas; other kinds are skipped both in evaluation and in thousands
// rounding.
bool IsTableRow(const TTablazat2SorAdat &row)
{
    return row.K1 == u"T" || row.K1 == u"N";
}

void FillText(QString &text, const TSheetPlaceholders &values)
{
    // Blank texts are left exactly as they are, not trimmed or cut.
    if (!text.trimmed().isEmpty())
        text = TSheetEvaluator::FillPlaceholders(text, values).left(TextWidth);
}

} // namespace

// One value column of a row: its letter, formula, value and the table's flag that shows it.
struct TSheetEvaluator::Cell
{
    QChar Letter;
    QString TTablazat2SorAdat::*Formula;
    double TTablazat2SorAdat::*Value;
    bool TOszlop::*Shown;
};

TSheetEvaluator::TSheetEvaluator(TKif &kif)
    : m_kif(kif)
{
}

QString TSheetEvaluator::FillPlaceholders(const QString &text, const TSheetPlaceholders &values)
{
    // Every placeholder begins with "{": most texts hold none and stay as they are.
    if (!text.contains(u'{'))
        return text;
    QString result = text;
    const std::pair<const char16_t *, const QString &> placeholders[] = {
        {u"{ev}", values.Year},   {u"{tol}", values.FromMonth}, {u"{ig}", values.ToMonth},
        {u"{ceg}", values.Company}, {u"{dat}", values.Date},    {u"{ido}", values.Time},
        {u"{adoszam}", values.TaxNumber},
    };
    for (const auto &[token, value] : placeholders)
        result = TParam::ReplaceFirst(result, QString::fromUtf16(token), value);
    return result;
}

bool TSheetEvaluator::EvaluateTable(TTablazat2 &table, const TSheetEvaluation &how)
{
    m_failure.clear();
    // In months mode, FromMonth 3 and ToMonth 5 give TOL 3 and IG 5; period mode always uses 0 and
    // 12.
    m_kif.FromMonth = qint16(how.PeriodMode ? 0 : how.FromMonth);
    m_kif.ToMonth = qint16(how.PeriodMode ? 12 : how.ToMonth);
    m_kif.Rows = &table.Rows;

    static const std::array<Cell, 3> columns{{
        {u'A', &TTablazat2SorAdat::AK, &TTablazat2SorAdat::A, &TOszlop::AKELL},
        {u'B', &TTablazat2SorAdat::BK, &TTablazat2SorAdat::B, &TOszlop::BKELL},
        {u'C', &TTablazat2SorAdat::CK, &TTablazat2SorAdat::C, &TOszlop::CKELL},
    }};
    // Hidden columns are neither evaluated nor rounded.
    std::vector<const Cell *> shown;
    for (const Cell &cell : columns) {
        if (table.Oszlop.*cell.Shown)
            shown.push_back(&cell);
    }

    // The formulas with cell references, noted in pass 1, are the only ones evaluated again,
    // each read once for the run.
    std::vector<std::vector<std::pair<const Cell *, TKifFormula>>> referring(table.Rows.size());
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        TTablazat2SorAdat &row = table.Rows[r];
        FillText(row.K2, how.Placeholders);
        FillText(row.K25, how.Placeholders);
        if (IsTableRow(row)) {
            for (const Cell *cell : shown) {
                // An empty formula leaves the row's stored value in place.
                const QString text = (row.*cell->Formula).trimmed();
                if (text.isEmpty())
                    continue;
                TKifFormula formula(text);
                // Returning here leaves the later rows with unfilled texts and their stored
                // values.
                if (!EvaluateCell(row, *cell, formula))
                    return false;
                // HasCellRef reflects the evaluation just done; the formula is moved in only after
                // its last use above.
                if (m_kif.HasCellRef)
                    referring[r].emplace_back(cell, std::move(formula));
            }
        }
        // Called for every row, text rows included, so the progress total is rows times passes.
        RowDone();
    }
    // With Passes 3, passes 2 and 3 run; with Passes at 1 or below, only pass 1 runs.
    for (int pass = 2; pass <= how.Passes; ++pass) {
        for (size_t r = 0; r < table.Rows.size(); ++r) {
            for (const auto &[cell, formula] : referring[r]) {
                if (!EvaluateCell(table.Rows[r], *cell, formula))
                    return false;
            }
            RowDone();
        }
    }
    if (how.Thousands) {
        for (TTablazat2SorAdat &row : table.Rows) {
            if (!IsTableRow(row))
                continue;
            for (const Cell *cell : shown)
                row.*cell->Value = RoundByMode(WholeUnits, row.*cell->Value / 1000);
        }
    }
    return true;
}

bool TSheetEvaluator::EvaluateCell(TTablazat2SorAdat &row, const Cell &cell, const TKifFormula &formula)
{
    double value = 0;
    if (m_kif.EvaluateFormula(formula, value, AnyMonth)) {
        row.*cell.Value = value;
        return true;
    }
    // A row with a non-negative K00 is named by its number and name, otherwise by its quoted name;
    // the cell's value stays as it was.
    const QString where = row.K00 >= 0 ? QStringLiteral("%1. sor (%2)").arg(row.K00).arg(row.K2.trimmed())
                                       : QStringLiteral("A(z) „%1” sor").arg(row.K2.trimmed());
    m_failure = QStringLiteral("%1, %2 oszlop: %3").arg(where, QString(cell.Letter), m_kif.ErrorText);
    qCWarning(lcTables) << "table formula failed:" << m_failure;
    return false;
}

void TSheetEvaluator::RowDone()
{
    // Without a callback, progress is simply not reported.
    if (OnRowDone)
        OnRowDone();
}

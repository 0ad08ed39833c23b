/*
 * Checks the month text and reads the definitions for a run, apart from any window.
 */
#include "reports/budget/koltskapcschoice.h"

#include "database/books/zkdb.h"
#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <QLineEdit>

namespace KoltsKapcsChoice {

namespace {

constexpr quint16 WrongMonthMessage = 25; // "Hibás hónap!"

} // namespace

bool CheckMonthText(QString &text)
{
    // Trimming comes before padding, so " 7" becomes "07"; a longer text such as "123" is left
    // unpadded and fails the size check.
    text = text.trimmed().rightJustified(2, QLatin1Char('0'));
    return text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit() && text >= QLatin1String("00")
           && text <= QLatin1String("13");
}

bool CheckMonthField(QLineEdit &field)
{
    QString text = field.text();
    const bool valid = CheckMonthText(text);
    // The padded text goes back into the field even when it is refused.
    field.setText(text);
    if (!valid) {
        qCWarning(lcReports) << "budget linkage: month refused:" << text;
        MessageService().ShowMessage(WrongMonthMessage, {}, TMessageIcon::Warning);
        field.setFocus();
    }
    return valid;
}

std::vector<std::unique_ptr<TKoltsKapcsAdat>> ReadDefinitions(TZKDB &db, TTable &definitions,
                                                              const QSet<int> &ticked)
{
    std::vector<std::unique_ptr<TKoltsKapcsAdat>> rows;
    const TTableReadScope read(definitions);
    for (definitions.First(); !definitions.Eof(); definitions.Next()) {
        auto row = std::make_unique<TKoltsKapcsAdat>();
        db.ReadKkaRow(definitions, *row);
        // Every row is returned, ticked or not; FillResult later keeps only those marked Chosen.
        row->Chosen = ticked.contains(row->KK00);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace KoltsKapcsChoice

/*
 * Runs the record check on one year's posted rows and reports what it found. RunRecordCheck calls
 * VerifyBizKods under a busy cursor, which collects the problem lines and returns a result code.
 * It then lists the lines in the error window and looks up the code in ResultMessages to choose
 * the message box, in that order.
 */
#include "recordcheck.h"

#include "database/context/messageservice.h"
#include "database/books/zkdb.h"
#include "frmcrchiba.h"
#include "output/windows/waitcursor.h"

namespace {

// One row of the result table: the code it matches, the message number to show, an optional table
// name passed as the message argument, and the icon.
struct TResultMessage
{
    int result;
    quint16 number;
    const char16_t *table;
    TMessageIcon icon;
};

// Finding no error is good news, not a warning.
constexpr TResultMessage ResultMessages[] = {
    {0, 114, nullptr, TMessageIcon::Information},
    {1, 115, u"Az archív", TMessageIcon::Warning},
    {2, 115, u"Az áfát tartalmazó", TMessageIcon::Warning},
    {3, 115, u"A folyó", TMessageIcon::Warning},
    {4, 116, u"Archív", TMessageIcon::Warning},
    {5, 116, u"Áfa", TMessageIcon::Warning},
    {6, 116, u"Folyó", TMessageIcon::Warning},
    {-1, 4, nullptr, TMessageIcon::Warning},
};

void ReportResult(int result)
{
    // Searches the table linearly. For example, result 2 shows message 115 with the argument "Az
    // áfát tartalmazó" and a warning icon. A code that is not in the table shows no message at
    // all.
    for (const TResultMessage &message : ResultMessages) {
        if (message.result != result)
            continue;
        QVariantList args;
        if (message.table)
            args.append(QString::fromUtf16(message.table));
        MessageService().ShowMessage(message.number, args, message.icon);
        return;
    }
}

void ShowErrorLines(const QStringList &lines, QWidget *parent)
{
    TfrmCrcHiba window(parent);
    for (const QString &line : lines)
        window.AddLine(line);
    window.ShowIfAny();
}

} // namespace

void RunRecordCheck(TZKDB &db, int year, bool restamp, QWidget *parent)
{
    QStringList errorLines;
    int result;
    {
        // The busy cursor is scoped to the check only, so it is gone before either window opens.
        TWaitCursor wait;
        result = db.VerifyBizKods(year, restamp, errorLines);
    }
    // The error lines come first and the summary message follows once that window is closed.
    ShowErrorLines(errorLines, parent);
    ReportResult(result);
}

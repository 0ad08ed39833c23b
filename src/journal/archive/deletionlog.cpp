/*
 * Builds the deletion-log PDF. A query copies a period's deleted journal rows out of NNAPLO.DB
 * into the caller's table. A separate reader then turns each copied row into two printed lines,
 * and the report is written. Each entry prints as a row of values under bold captions, then a row
 * with the deletion date and note, then a small gap. A total of the gross amounts closes the list.
 * The calls go in order: CopyDeletedEntries, then ReadEntries on the same table, then WriteReport.
 */
#include "journal/archive/deletionlog.h"

#include "masterdata/family/pdflist.h"
#include "output/lists/listak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/batchmove.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QScopeGuard>
#include <cmath>

namespace DeletionLog {

namespace {

// EntryRow and DeletionRow are the slots in report.RowDefs that hold the two row definitions.
constexpr int EntryRow = 1;
constexpr int DeletionRow = 2;
constexpr qint16 TextSize = 8;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RightAligned = 2;
// The vertical gap, in millimetres, left after each entry's pair of rows.
constexpr double EntryGapMm = 3;
// The columns of the total line: the caption under "Bruttó", the amount beside it.
constexpr int TotalCaptionColumn = 9;
constexpr int TotalColumn = 10;
const QString AmountMask = QStringLiteral("#0.00");

// The thirteenth column has neither caption nor width.
const QStringList EntryCaptions{QStringLiteral("K. dát."),  QStringLiteral("TO"),         QStringLiteral("KO"),
                                QStringLiteral("ÁO"),       QStringLiteral("B.szám"),     QStringLiteral("Hiv.szám"),
                                QStringLiteral("Megjegyzés"), QStringLiteral("Partner / Megnev."),
                                QStringLiteral("Bruttó"),   QStringLiteral("ÁFA %"),      QStringLiteral("Nettó"),
                                QStringLiteral("ÁFA"),      QString()};
// The twelve real widths add up to 100 (8+4+4+4+10+10+12+15+9+6+9+9), and the deletion row's
// 20+40+40 also does, matching WidthScale 100.
const QList<double> EntryWidths{8, 4, 4, 4, 10, 10, 12, 15, 9, 6, 9, 9, 0};
const QList<double> DeletionWidths{20, 40, 40};

QString Text(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->AsString();
}

double Amount(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->AsFloat();
}

TEntryLines LinesOf(const TTable &row)
{
    // A nonzero PKOD makes the partner column show PNEV; otherwise it shows A18.
    const bool partner = row.FieldByName(QStringLiteral("PKOD"))->AsInteger() != 0;
    TEntryLines lines;
    // The gross amount is also kept as a number, so WriteReport can add it up without parsing the
    // text.
    lines.Gross = Amount(row, "A20");
    lines.Entry = {Text(row, "kdat"), Text(row, "A08"), Text(row, "A10"), Text(row, "A11"),
                   Text(row, "A12"),  Text(row, "A14"), Text(row, "A16"),
                   partner ? Text(row, "PNEV") : Text(row, "A18"),
                   FormatFloat(AmountMask, lines.Gross), FormatFloat(AmountMask, Amount(row, "A22")),
                   FormatFloat(AmountMask, Amount(row, "A24")), FormatFloat(AmountMask, Amount(row, "A26"))};
    // Three columns: the label, the deletion date and the note asked at deletion.
    lines.Deletion = {QStringLiteral("Törölve"), Text(row, "DELDAT"), Text(row, "DELNOTES")};
    return lines;
}

// Captions bold ("Data" is the caption role of a row definition), a rule under them, the
// whole width.
void DefineRow(TPdfRowDef &row, const QStringList &captions, const QList<double> &widths)
{
    // The column count follows the widths, so the entry row has 13 columns and the deletion row 3.
    row.ColCount = qint16(widths.size());
    row.HeaderSize = TextSize;
    row.DataSize = TextSize;
    row.DataStyle = BoldStyle;
    row.RuleUnder = true;
    row.WidthScale = 100;
    row.Indent = 0;
    for (int column = 1; column <= row.ColCount; ++column) {
        // Captions sit at indexes 1..ColCount, while SetData writes values at 20 plus the column;
        // value() leaves a column empty when there are fewer captions, as for the deletion row.
        row.Texts[column] = captions.value(column - 1);
        row.WidthPct[column] = widths.at(column - 1);
    }
}

void DefineRows(TPDFReport &report)
{
    TPdfRowDef &entry = report.RowDefs[EntryRow];
    DefineRow(entry, EntryCaptions, EntryWidths);
    // The four amount columns, 9 to 12, are right-aligned.
    for (int column = 9; column <= 12; ++column)
        entry.Align[column] = RightAligned;
    TPdfRowDef &deletion = report.RowDefs[DeletionRow];
    DefineRow(deletion, {}, DeletionWidths);
    // The "Törölve" label in column 1 is right-aligned and bold.
    deletion.Align[1] = RightAligned;
    deletion.HeaderStyleOv[1] = BoldStyle;
}

void SetData(TPdfRowDef &row, const QStringList &texts)
{
    // A shorter list leaves the remaining columns empty, so an empty list clears the row.
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = texts.value(column - 1);
}

void PrintTotal(TPDFReport &report, double total)
{
    // A rule across the full width separates the last entry from the total.
    report.DrawRule(100, 0);
    TPdfRowDef &row = report.RowDefs[EntryRow];
    // This clears the values left over from the last entry before the total is written into the
    // same row.
    SetData(row, {});
    row.HeaderStyle = BoldStyle;
    row.Texts[20 + TotalCaptionColumn] = QStringLiteral("Összesen:");
    row.Texts[20 + TotalColumn] = FormatFloat(AmountMask, total);
    report.PrintRow(EntryRow, false);
}

} // namespace

TPeriod YearPeriod(int year)
{
    // The period runs from the first to the last day of the given year.
    return {DateTimeUtil::EncodeDate(year, 1, 1), DateTimeUtil::EncodeDate(year, 12, 31)};
}

QStringList QueryLines()
{
    // kdat joins EV, A02 and A04 with dots; the two "?" marks are bound in order to the period's
    // start and end.
    return {QStringLiteral("SELECT Cast(EV as char(4))+\".\"+A02+\".\"+A04 kdat,EV, KULCS, FIOKKOD,"),
            QStringLiteral("DELDAT, EGYEZ, A02, A04, A08, A10, A11, A12, A14, A16, A18, PKOD, PNEV, A20, A22, "
                           "AFAKEY, A24, A26, Munksz, PBIZ, Devertek, Kerekit, Devtip, AFADAT, Arfolyam, Devarf, "
                           "DEVBANK, AFATIP, NUSER, TAROLVA, Akk, DELNOTES"),
            QStringLiteral("FROM \"NNAPLO.DB\" "),
            QStringLiteral("WHERE "),
            QStringLiteral("DELDAT >= ?"),
            QStringLiteral("AND DELDAT <= ?")};
}

int CopyDeletedEntries(const QString &companyDir, const TPeriod &period, TTable &copy)
{
    TQuery query;
    query.SetDatabaseName(companyDir);
    query.SQL() = QueryLines();
    // Only whole days are passed, since each bound loses its fractional part: 45000.75 becomes
    // 45000.
    query.Params() = {qint64(std::floor(period.Start)), qint64(std::floor(period.End))};
    query.Open();
    // The guard is set after Open, so the query is closed after the move even if Execute throws.
    const auto close = qScopeGuard([&query] { query.Close(); });
    TBatchMove move;
    move.Source = &query;
    move.Destination = &copy;
    move.Execute();
    return move.MovedCount();
}

QList<TEntryLines> ReadEntries(const TTable &copy)
{
    // A separate read-only table opened on the copy's name and index returns the rows in that
    // index order without moving the caller's table.
    TTable reader;
    reader.SetDatabaseName(copy.DatabaseName());
    reader.SetTableName(copy.TableName());
    reader.SetIndexName(copy.IndexName());
    reader.SetReadOnly(true);
    reader.Open();
    const auto close = qScopeGuard([&reader] { reader.Close(); });
    QList<TEntryLines> entries;
    for (reader.First(); !reader.Eof(); reader.Next())
        entries.append(LinesOf(reader));
    return entries;
}

bool WriteReport(const QList<TEntryLines> &entries, const THtmlPar &options, const QString &periodText)
{
    TPDFReport report;
    BeginPdfList(report, options);
    report.Header.Cim = QStringLiteral("Törlési napló");
    report.Header.AddCondition(QStringLiteral("A törlés dátuma szerinti időintervallum: ") + periodText);
    report.Header.Alap = QStringLiteral("NNAPLO.DB");
    report.PrintMainHeader();
    DefineRows(report);
    double total = 0;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const TEntryLines &entry = entries.at(index);
        SetData(report.RowDefs[EntryRow], entry.Entry);
        // The flag passed to PrintRow is true only for the first entry.
        report.PrintRow(EntryRow, index == 0);
        total += entry.Gross;
        SetData(report.RowDefs[DeletionRow], entry.Deletion);
        report.PrintRow(DeletionRow, false);
        report.MoveDown(EntryGapMm);
    }
    // The total is printed even when there are no entries, and then reads 0.00.
    PrintTotal(report, total);
    report.FinishPages();
    // The result is whatever SavePdf reports.
    return report.SavePdf();
}

} // namespace DeletionLog

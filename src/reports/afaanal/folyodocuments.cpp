/*
 * Reads the open items table once in index order and groups consecutive rows into documents. A new
 * document starts when the partner code or document number changes. Each finished group is passed
 * to the callback. The table is closed on both the normal and the exceptional path.
 */
#include "reports/afaanal/folyodocuments.h"

#include "database/books/zkdb.h"
#include "database/context/kozoswintools.h"
#include "database/records/folyoadat.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <limits>
#include <stdexcept>

namespace {

// The fields the VAT listings read, in the order of the page request.
enum TFolyoField { PKOD, F02, F03, F04, F05, F06, F07, AFAKEY, F08, F09, Megjegyzes, FieldCount };
// Must follow the TFolyoField order. The page request lists the fields in this order and RowOf
// indexes the values by the enum.
constexpr const char *FieldNames[FieldCount] = {"PKOD", "F02", "F03", "F04",    "F05",       "F06",
                                                "F07",  "AFAKEY", "F08", "F09", "Megjegyzes"};

TFolyoAdat RowOf(std::span<QVariant> values)
{
    TFolyoAdat row;
    row.PKOD = values[PKOD].toInt();
    row.F02 = values[F02].toString();
    row.F03 = values[F03].toString();
    row.F04 = values[F04].toString();
    row.F05 = values[F05].toDouble();
    row.F06 = values[F06].toDouble();
    row.F07 = values[F07].toDouble();
    row.AFAKEY = values[AFAKEY].toInt();
    row.F08 = values[F08].toString();
    row.F09 = values[F09].toDouble();
    row.Megjegyzes = values[Megjegyzes].toString();
    return row;
}

} // namespace

void VisitFolyoDocuments(TZKDB &db, const std::function<void(const std::vector<TFolyoAdat> &rows)> &visit)
{
    TTable nfolyo;
    if (!db.OpenNfolyoTable(nfolyo))
        throw std::runtime_error("the open items cannot be opened");
    nfolyo.SetIndexName(QStringLiteral("hivszamidx"));
    TTable::TPageRequest all;
    // One page as large as an int can count, so every record is visited in a single VisitPage
    // call.
    all.Count = std::numeric_limits<int>::max();
    for (const char *name : FieldNames)
        all.Fields.push_back(nfolyo.FieldDefs().IndexOf(QLatin1String(name)));
    // The bar's range is one more than the record count, and each row steps it once.
    KozosWinTools->StartProgress(1, nfolyo.RecordCount() + 1);
    std::vector<TFolyoAdat> document;
    try {
        nfolyo.VisitPage(all, [&](qint64, std::span<QVariant> values) {
            TFolyoAdat row = RowOf(values);
            // Grouping only compares with the document being built, so it depends on the index
            // keeping one document's rows adjacent.
            if (!document.empty() && (row.PKOD != document.front().PKOD || row.F02 != document.front().F02)) {
                visit(document);
                document.clear();
            }
            document.push_back(std::move(row));
            KozosWinTools->StepProgress(1);
        });
        // The last document has no following row to flush it, so it is visited here.
        if (!document.empty())
            visit(document);
    } catch (...) {
        db.CloseNfolyoTable(nfolyo);
        throw;
    }
    db.CloseNfolyoTable(nfolyo);
}

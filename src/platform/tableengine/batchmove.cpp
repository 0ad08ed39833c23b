/*
 * Copies the rows of an open source dataset into a destination table. The destination is closed
 * and dropped if it exists, then created anew from the source's field definitions. All rows are
 * inserted through one insert plan inside one SQLite write scope, and m_moved counts each inserted
 * row.
 */
#include "batchmove.h"

#include "dberror.h"
#include "fileregistry.h"
#include "query.h"
#include "rowstore.h"
#include "sqlitedb.h"
#include "table.h"
#include "tablefile.h"

namespace {

TFieldDefs SourceDefs(TDataSet *source)
{
    TFieldDefs defs;
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TFieldDef &def = source->Fields(i)->Def();
        // The copy keeps the numbers the source had, so they are no longer the engine's.
        const TFieldType type = def.DataType == TFieldType::ftAutoInc ? TFieldType::ftInteger : def.DataType;
        defs.Add(def.Name, type, def.Size);
    }
    return defs;
}

} // namespace

void TBatchMove::Execute()
{
    m_moved = 0;
    if (!Source || !Destination)
        throw EDatabaseError(QStringLiteral("A másoláshoz forrás és cél tábla kell"));
    if (!Source->Active())
        throw EDatabaseError(QStringLiteral("A másolás forrása nincs megnyitva"));
    if (Destination->Active())
        Destination->Close();
    // The old destination table is dropped before any row is copied.
    if (Destination->Exists())
        Destination->DeleteTable();
    TableSchema schema;
    schema.Fields = SourceDefs(Source);
    TableFile::Create(Destination->DatabaseName(), Destination->TableName(), schema);

    auto file = FileRegistry::Acquire(Destination->FilePath());
    SqliteWriteScope scope(*file->Access().Db);
    RowStore::InsertPlan plan(schema);
    // Reads the source from First, so its cursor is left at Eof.
    for (Source->First(); !Source->Eof(); Source->Next()) {
        // Values are matched by position: source field i goes into schema field i.
        QVector<QVariant> values(schema.Fields.Count());
        for (int i = 0; i < values.size(); ++i)
            values[i] = Source->Fields(i)->Value();
        RowStore::Insert(*file, schema, plan, values);
        ++m_moved;
    }
    // The rows are committed only here, after the last one is inserted.
    scope.Commit();
}

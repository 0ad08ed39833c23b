#pragma once

#include "dataset.h"

#include <QStringList>
#include <QVector>

// A statement of the program's local SQL on the tables of a directory. SELECT results are
// read whole when the query opens; the other statements run with ExecSQL.
class TQuery : public TDataSet
{
public:
    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &dir) { m_databaseName = dir; }
    // The statement text as lines.
    QStringList &SQL() { return m_sql; }
    // The values of the statement's '?' markers, in order; bound, never pasted into the text.
    QVariantList &Params() { return m_params; }

    void Open();
    void ExecSQL();
    void Close();
    int RowsAffected() const { return m_rowsAffected; }
    const TFieldDefs &ResultFieldDefs() const { return m_resultDefs; }

    void First() override;
    void Next() override;
    void Last();
    void Prior();
    bool Eof() const override { return m_eof; }
    bool Bof() const override { return m_bof; }
    int RecordCount() override { return int(m_rows.size()); }

private:
    void Show(int row);

    QString m_databaseName;
    QStringList m_sql;
    QVariantList m_params;
    TFieldDefs m_resultDefs;
    QVector<QVector<QVariant>> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_rowsAffected = 0;
};

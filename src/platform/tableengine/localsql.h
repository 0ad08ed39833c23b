#pragma once

#include "fielddefs.h"
#include "sqlexpr.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Recognises the few statement forms of the old local SQL that the program issues; every other
// text is refused.
namespace LocalSql {

enum class Kind { CreateTable, CreateIndex, Insert, AlterTableAdd, Update, Delete, Select };

struct SelectItem
{
    SqlExpr::NodePtr expr;
    QString alias;  // may be empty
};

struct Statement
{
    Kind kind = Kind::Select;
    QString tableName;       // base name as written, without directory and without a ".db" ending
    QString tableDirectory;  // directory of a quoted file name ('\' turned into '/'), else empty
    QVector<TFieldDef> columns;  // CREATE TABLE columns, ALTER TABLE added columns
    QStringList primaryKey;      // CREATE TABLE
    QString indexName;           // CREATE INDEX
    QStringList indexFields;     // CREATE INDEX
    QStringList insertColumns;                                    // INSERT
    QVector<SqlExpr::NodePtr> insertValues;                       // INSERT, literals only
    QVector<QPair<QString, SqlExpr::NodePtr>> assignments;        // UPDATE SET
    SqlExpr::NodePtr where;      // UPDATE / DELETE / SELECT; nullptr when none
    bool selectAll = false;      // SELECT *
    QVector<SelectItem> selectItems;  // SELECT list otherwise
};

// The statement's lines joined with '\n', each '?' in an expression standing for the next of
// params (all of them must be used); throws EDatabaseError.
Statement Parse(const QString &text, const QVariantList &params = {});

} // namespace LocalSql

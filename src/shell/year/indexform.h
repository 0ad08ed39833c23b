#pragma once

#include "platform/tableengine/table.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
class TZKDB;

// Rebuilds the indexes of the company tables (companyTables) and then of each year's tables
// through table, which the caller opens exclusively. A failed rebuild is reported with
// "Indexelési hiba: " and its file, and the run goes on with the next one. First removes what
// killed processes left behind (see TCompanyLocks::RemoveLeftovers).
void RunIndexing(TZKDB &db, TTable &table, bool companyTables, const QList<int> &years);

// The re-indexing dialog ("Indexelés"): all tables, or the company tables and/or the open
// year's. Shown modally; closes after one run.
class Tindexform : public QDialog
{
    Q_OBJECT

public:
    explicit Tindexform(TZKDB &db, QWidget *parent = nullptr);

private:
    void EnableParts(bool allTables);
    void Index();

    TZKDB &m_db;
    TTable Table1;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QPushButton *index;
    QPushButton *megsem;
};

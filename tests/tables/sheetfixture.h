/*
 * Gives the sheet tests a company year with two user-defined tables already described in storage.
 * SetUp first runs the book setup, whose dir and Year every later step uses. It then opens the
 * year's table-name table and column table through TTablazatDB and appends one record per table to
 * each. Row builds rows only in memory. StoredRows reads a table's rows back through a storage
 * object of its own, so tests can check what was actually written.
 */
#pragma once

#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"
#include "database/usertables/tablazatdb.h"

// A company year whose user-defined table 1 ("Mérleg") has titles and shown columns A and B,
// and table 2 ("Eredmény") hidden columns only. Both start without rows.
class SheetFixture : public BookFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the storage below is opened on the dir and Year this sets up.
        BookFixture::SetUp();
        TTablazatDB storage(dir);
        TTable tbl;
        // ASSERT_TRUE returns from SetUp on failure, so nothing is appended to a table that did
        // not open.
        ASSERT_TRUE(storage.OpenTblTable(tbl, Year));
        AddTableName(tbl, 1, QStringLiteral("Mérleg"));
        AddTableName(tbl, 2, QStringLiteral("Eredmény"));
        TTable osz;
        ASSERT_TRUE(storage.OpenOszTable(osz, Year));
        AddTitles(osz, 1, true);
        AddTitles(osz, 2, false);
    }

    static void AddTableName(TTable &tbl, int number, const QString &name)
    {
        tbl.Append();
        tbl.FieldByName(QStringLiteral("SORSZAM"))->SetAsInteger(number);
        tbl.FieldByName(QStringLiteral("B01"))->SetAsString(name);
        tbl.Post();
    }

    static void AddTitles(TTable &osz, int number, bool shown)
    {
        osz.Append();
        osz.FieldByName(QStringLiteral("SORSZAM"))->SetAsInteger(number);
        osz.FieldByName(QStringLiteral("MEGNMegn"))->SetAsString(QStringLiteral("Megnevezés"));
        osz.FieldByName(QStringLiteral("SRSZMEGN"))->SetAsString(QStringLiteral("Sorsz"));
        osz.FieldByName(QStringLiteral("AMEGN"))->SetAsString(QStringLiteral("Előző év"));
        // A KELL value of 0 shows the column and 1 hides it. AddTitles(osz, 1, true) therefore
        // writes AKELL = BKELL = 0, while column C is written as 1 for both tables.
        osz.FieldByName(QStringLiteral("AKELL"))->SetAsInteger(shown ? 0 : 1);
        osz.FieldByName(QStringLiteral("BMEGN"))->SetAsString(QStringLiteral("Tárgyév"));
        osz.FieldByName(QStringLiteral("BKELL"))->SetAsInteger(shown ? 0 : 1);
        osz.FieldByName(QStringLiteral("CMEGN"))->SetAsString(QStringLiteral("Változás"));
        osz.FieldByName(QStringLiteral("CKELL"))->SetAsInteger(1);
        osz.Post();
    }

    // K25 is the name with " (en)" appended, for example "Anyag" becomes "Anyag (en)", so the
    // foreign text of each row differs from its own text. Rows of kind "A" get point size 5 and
    // all others 10.
    static TTablazat2SorAdat Row(const QString &kind, int number, const QString &name)
    {
        TTablazat2SorAdat row;
        row.K1 = kind;
        row.K00 = number;
        row.K2 = name;
        row.K25 = name + QStringLiteral(" (en)");
        row.FontName = QStringLiteral("Arial");
        row.FontSize = kind == QStringLiteral("A") ? 5 : 10;
        return row;
    }

    // The stored rows of a table in key order: key, kind and name.
    QList<std::tuple<double, QString, QString>> StoredRows(int number = 1)
    {
        // EXPECT_TRUE is used because gtest's ASSERT_* cannot return from a function that returns
        // a value. If opening fails, the loop still runs over the unopened table.
        TTablazatDB storage(dir);
        TTable rows;
        EXPECT_TRUE(storage.OpenRowTable(rows, Year, number));
        QList<std::tuple<double, QString, QString>> result;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            result.append({rows.FieldByName(QStringLiteral("K0"))->AsFloat(), rows.FieldByName(QStringLiteral("K1"))->AsString(),
                           rows.FieldByName(QStringLiteral("K2"))->AsString()});
        }
        return result;
    }

    RecordingMessageService messages;
};

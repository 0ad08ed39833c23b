/*
 * Shared helpers for the master-data tests. It seeds work-number rows, reads them back as text,
 * and runs a separate peer process that edits or deletes rows the way another program instance
 * would. Its messages member records the message numbers shown and hands out queued answers.
 */
#pragma once

#include "support/fixtures/bookfixture.h"
#include "support/peers/tablepeer.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/records/munkaszam.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// A company with an open year and work numbers, for the master-data windows.
class MasterDataFixture : public BookFixture
{
protected:
    // The foreign name is derived from the Hungarian one, so "Első" gets "Első (en)"; used
    // defaults to 0.
    void AddWorkNumber(const QString &code, const QString &name, int used = 0)
    {
        TTable table;
        ASSERT_TRUE(db->OpenMunkszTable(table));
        table.Append();
        table.FieldByName(QStringLiteral("M01"))->SetAsString(code);
        table.FieldByName(QStringLiteral("M02"))->SetAsString(name);
        table.FieldByName(QStringLiteral("M03"))->SetAsString(name + QStringLiteral(" (en)"));
        table.FieldByName(QStringLiteral("Munkaszam_Hasznalt"))->SetAsInteger(used);
        table.Post();
        db->CloseMunkszTable(table);
    }

    // Every work number as "code|name|foreign|used", in code order.
    QStringList WorkNumbers()
    {
        TTable table;
        EXPECT_TRUE(db->OpenMunkszTable(table));
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            TMunkaszam row;
            db->ReadMunkaszam(table, row);
            // A seeded first row reads "A1|Első|Első (en)|0".
            rows << QStringLiteral("%1|%2|%3|%4").arg(row.M01, row.M02, row.M03).arg(row.Munkaszam_Hasznalt);
        }
        db->CloseMunkszTable(table);
        return rows;
    }

    // Another program instance edits a text or number column of the row with the key.
    void PeerEdit(const QString &table, const QString &key, const QString &field, const QString &value)
    {
        // The peer gets the database directory and must exit with code 0.
        ASSERT_EQ(RunTablePeer({QStringLiteral("edit"), dir, table, key, field, value}), 0);
    }
    void PeerDelete(const QString &table, const QString &key)
    {
        ASSERT_EQ(RunTablePeer({QStringLiteral("delete"), dir, table, key}), 0);
    }

    // Fails the test if the window does not become active.
    static void ShowActive(QWidget &window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    RecordingMessageService messages;
};

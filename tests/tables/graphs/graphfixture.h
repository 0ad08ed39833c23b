/*
 * Builds a company year whose chart carries monthly turnovers for two accounts and has the graph
 * tables created, for the graph tests to draw from. SetUp runs the base BookFixture::SetUp first,
 * because db, Year and the chart table come from it. Both accounts are added as columns before
 * their months are written. Graph and Column are builders for graph and column records, and
 * messages records every message the code under test shows.
 */
#pragma once

#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "tables/formula/kif.h"

#include "database/records/fokszamadat.h"
#include "database/records/grafika.h"

#include <QMap>

// A year whose chart has 511 (opening 20, January 10, March 100, April 50) and 521 (March 5,
// December 7), and the company's graph tables.
class GraphFixture : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        db->CreateGrafikaTables();
        AddColumn(QStringLiteral("511"));
        AddColumn(QStringLiteral("521"));
        SetMonths(QStringLiteral("511"), {{0, 20}, {1, 10}, {3, 100}, {4, 50}});
        SetMonths(QStringLiteral("521"), {{3, 5}, {12, 7}});
    }

    // Opens the year's chart table, finds the account's row by code and writes each map entry as
    // the turnover of the month that TurnoverField names for its key. In this fixture key 0
    // carries the opening value and 12 carries December. The whole map goes into one Edit/Post.
    void SetMonths(const QString &code, const QMap<int, double> &turnovers)
    {
        TTable chart;
        ASSERT_TRUE(db->OpenNapTable(chart, Year));
        ASSERT_TRUE(chart.FindKey({code}));
        chart.Edit();
        for (auto it = turnovers.begin(); it != turnovers.end(); ++it)
            chart.FieldByName(TurnoverField(it.key()))->SetAsFloat(it.value());
        chart.Post();
        db->CloseNapTable(chart);
    }

    // Fills every caption with a fixed text, so tests vary only jellege, tipus and racs. racs is
    // narrowed to qint16 to fit the record field.
    static TGrafika Graph(const QString &jellege, const QString &tipus, int racs = 0)
    {
        TGrafika graph;
        graph.listanev = QStringLiteral("Ráfordítások");
        graph.fejlec = QStringLiteral("Ráfordítások havonta");
        graph.xtengely = QStringLiteral("Hónap");
        graph.ytengely = QStringLiteral("Ft");
        graph.jellege = jellege;
        graph.tipus = tipus;
        graph.racs = qint16(racs);
        return graph;
    }

    // Only caption and formula are required; szin stays 0x0000FF unless the caller gives another
    // value.
    static TGReszlet Column(const QString &caption, const QString &formula, int szin = 0x0000FF)
    {
        TGReszlet column;
        column.felirat = caption;
        column.keplet = formula;
        column.szin = szin;
        return column;
    }

    RecordingMessageService messages;
};

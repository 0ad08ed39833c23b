/*
 * Checks that TGraphOutput sends one chart to a preview or to a metafile. SetUp replaces both of
 * its hooks with lambdas. The preview lambda records the page count it would show. The name dialog
 * returns fileName, which an empty value makes a cancelled dialog. Each test judges Show's return
 * value, the recorded pages, the temporary directory and the message recorder.
 */
#include "tables/graphs/graphoutput.h"

#include "support/recorders/recordingmessageservice.h"

#include "platform/charts/chartspec.h"
#include "platform/report/qrprinter.h"
#include "platform/tableengine/cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two points coloured one by one, with a legend. The title, foot and labels hold accented letters
// so the metafile test can look for their code page 1250 bytes.
TChartSpec YearlyBars()
{
    TChartSpec chart;
    chart.Title = QStringLiteral("Költségek őszig");
    chart.Foot = QStringLiteral("Időszak: március - május");
    chart.ColorByPoint = true;
    chart.Legend = true;
    chart.Series.append({QString(), QColor(), {{"Anyag", 155, Qt::green}, {"Bér", 172, Qt::blue}}});
    return chart;
}

class GraphOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records the available page count of each preview instead of opening one.
        output.Preview = [this](const TQRPrinter &pages) { previewPages.append(pages.AvailablePages()); };
        output.AskMetafileName = [this] { return fileName; };
    }

    QTemporaryDir dir;
    QString fileName;
    TGraphOutput output;
    QList<int> previewPages;
    RecordingMessageService messages;
};

} // namespace

TEST_F(GraphOutputTest, TheScreenShowsOnePage)
{
    EXPECT_TRUE(output.Show(YearlyBars()));
    EXPECT_EQ(previewPages, QList<int>({1}));
}

TEST_F(GraphOutputTest, ACancelledSaveDialogWritesNothingAndShowsNothing)
{
    // fileName is still empty, which acts as the cancelled dialog: nothing is written or shown and
    // no message is given.
    output.Destination = TGraphDestination::Metafile;
    EXPECT_FALSE(output.Show(YearlyBars()));
    EXPECT_TRUE(previewPages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(GraphOutputTest, TheMetafileHoldsTheChartsTextsAndNoPreviewOpens)
{
    output.Destination = TGraphDestination::Metafile;
    fileName = dir.filePath(QStringLiteral("költség.wmf"));
    EXPECT_TRUE(output.Show(YearlyBars()));
    EXPECT_EQ(output.WmfFileName, fileName);
    EXPECT_TRUE(previewPages.isEmpty());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QString &text : {QStringLiteral("Költségek őszig"), QStringLiteral("Időszak: március - május"),
                                QStringLiteral("Anyag"), QStringLiteral("Bér")})
        EXPECT_TRUE(bytes.contains(Cp1250::Encode(text))) << text.toStdString();
}

TEST_F(GraphOutputTest, AMetafileThatCannotBeWrittenSaysSo)
{
    output.Destination = TGraphDestination::Metafile;
    // The subdirectory nincs is never created, so the write fails. The one message must quote the
    // full path.
    fileName = dir.filePath(QStringLiteral("nincs/költség.wmf"));
    EXPECT_FALSE(output.Show(YearlyBars()));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(messages.Entries()[0].text.contains(fileName));
}

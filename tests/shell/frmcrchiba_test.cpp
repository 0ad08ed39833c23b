/*
 * Tests that the error-list window stays hidden while empty, and that once it holds lines
 * ShowIfAny blocks until Button1 is clicked; the zero-delay timer does the click from inside that
 * wait.
 */
#include "shell/services/frmcrchiba.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(FrmCrcHibaTest, ShowsOnlyWhenItHoldsLines)
{
    TfrmCrcHiba window;
    EXPECT_EQ(window.windowTitle(), "Hibák...");
    EXPECT_FALSE(window.ShowIfAny());
    EXPECT_FALSE(window.isVisible());

    window.AddLine("N2024ARC: 12. sor hibás");
    window.AddLine("N2024ANA: 3. sor hibás");
    EXPECT_EQ(window.Lines(), QStringList({"N2024ARC: 12. sor hibás", "N2024ANA: 3. sor hibás"}));
    QTimer::singleShot(0, &window, [&window] { window.findChild<QPushButton *>("Button1")->click(); });
    EXPECT_TRUE(window.ShowIfAny());
    EXPECT_FALSE(window.isVisible());
}

#include "journal/entry/frmrogzhiba.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Each refusal puts its own caption and lines into the one open list; a closed list is gone.
TEST(TfrmRogzHibaTest, EveryShowReplacesCaptionAndLinesOfTheOneWindow)
{
    QWidget owner;
    RogzHiba::Show(&owner, QStringLiteral("Rögzitési hibák"), {QStringLiteral("Talált hibák:"), QStringLiteral("első")});
    ASSERT_TRUE(frmRogzHiba);
    TfrmRogzHiba *first = frmRogzHiba;
    RogzHiba::Show(&owner, QStringLiteral("Könyvelési hibák"), {QStringLiteral("második")});
    EXPECT_EQ(first, frmRogzHiba.data());
    EXPECT_EQ(frmRogzHiba->windowTitle(), QStringLiteral("Könyvelési hibák"));
    EXPECT_EQ(frmRogzHiba->Lines(), QStringList{QStringLiteral("második")});
    RogzHiba::Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRogzHiba);
}

// Escape closes the list from its read-only lines, the only control that takes the focus.
TEST(TfrmRogzHibaTest, EscapeClosesTheList)
{
    QWidget owner;
    RogzHiba::Show(&owner, QStringLiteral("Rögzitési hibák..."), {QStringLiteral("Talált hibák:")});
    ASSERT_TRUE(frmRogzHiba);
    frmRogzHiba->memRogzHiba->setFocus();
    QTest::keyClick(frmRogzHiba->memRogzHiba, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRogzHiba);
    RogzHiba::Close();
}

/*
 * Checks that FindSorTip returns the 1-based position of each code in SorTipok and -1 for anything
 * else, and reads the labels stored at two positions.
 */
#include "database/usertables/sortip.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(SorTip, FindSorTipGivesThePositionOfEachCode)
{
    const QString codes = QStringLiteral("TLJBKA_FN");
    ASSERT_EQ(codes.size(), SorTipCount);
    for (int i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes.at(i).toLatin1());
        EXPECT_EQ(FindSorTip(codes.at(i)), i + 1);
    }
}

TEST(SorTip, FindSorTipComparesExactly)
{
    // There is no case folding: lowercase letters, a space, NUL and an accented letter all give
    // -1.
    for (QChar kod : {u't', u'a', u' ', u'X', u'\0', u'Á'}) {
        SCOPED_TRACE(int(kod.unicode()));
        EXPECT_EQ(FindSorTip(kod), -1);
    }
}

TEST(SorTip, LabelsOfAPosition)
{
    // FindSorTip counts from 1, so the array index is one less.
    const TSorTip &thickness = SorTipok[FindSorTip(u'_') - 1];
    EXPECT_EQ(thickness.Nev, QString::fromUtf8("Vonal vastagsága: "));
    EXPECT_EQ(thickness.IdegenNev, QStringLiteral("Line size: "));
    const TSorTip &noPrint = SorTipok[FindSorTip(u'N') - 1];
    EXPECT_EQ(noPrint.Nev, QString::fromUtf8("Nem nyomtatandó"));
    EXPECT_EQ(noPrint.IdegenNev, QStringLiteral("No print"));
}

} // namespace

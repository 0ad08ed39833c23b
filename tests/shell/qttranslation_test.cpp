#include "shell/frame/qttranslation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The windows under test show Qt's texts as the program does: in Hungarian.
class THungarianQtTexts : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(InstallQtTranslation()); }
};

const auto *const hungarianQtTexts =
    ::testing::AddGlobalTestEnvironment(new THungarianQtTexts);

TEST(QtTranslationTest, InstallingAgainKeepsOneTranslator)
{
    ASSERT_TRUE(InstallQtTranslation());
    ASSERT_TRUE(InstallQtTranslation());
    EXPECT_EQ(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly).size(), 1);
}

} // namespace

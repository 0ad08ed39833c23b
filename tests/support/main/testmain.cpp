#include "support/main/testenvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

// The main of the test binaries whose tests need widgets, fonts or rendering.
int main(int argc, char **argv)
{
    TestEnvironment environment;
    if (!environment.IsValid())
        return 2;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/main/testenvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The main of the test binaries of the widget-free libraries: they link no widgets at all.
int main(int argc, char **argv)
{
    TestEnvironment environment;
    if (!environment.IsValid())
        return 2;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

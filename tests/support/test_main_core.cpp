#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The core runs without a window system: no QGuiApplication exists here.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QCoreApplication>

#include <gtest/gtest.h>

// The GUI-thread queue, and the child processes some tests start, need an application object
// with its event loop on the main thread.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

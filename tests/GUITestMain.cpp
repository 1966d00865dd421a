#include <QApplication>

#include <gtest/gtest.h>

// Windows need an application object with its event loop on the main thread; the tests run
// on the offscreen platform in the program's own look.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
